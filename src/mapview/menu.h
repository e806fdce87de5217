// The side menu of the map view: its pages, the page that a click on a row
// leads to, and the scrolling thing lists.  What a click on a page edits is
// the click handler's (menu_click, mapmode.h).
#pragma once

#include "mapview/view.h"

#include "catalogue/catalogue.h"

namespace mv {

// Menu page codes (Selection::cur_menu).
inline constexpr int MENU_NONE = -1;
inline constexpr int MENU_THING = 1, MENU_LINE = 2, MENU_SIDE = 3, MENU_SECT = 4;
inline constexpr int MENU_ENEMY = 11, MENU_SPECIAL = 12, MENU_WEAPON = 13, MENU_MISC = 14;
inline constexpr int MENU_WALLS = 21, MENU_FLOORS = 31, MENU_CEILS = 32;

inline constexpr int kMenuPanelRows = 20; // text rows of the menu panel
inline constexpr int kScrollStep = 10;    // half a page

// new_menu[page][row]: the page a click on that row of pages 0-4 shows
// next, -1 for none.
inline constexpr int kNewMenuPages = 5, kNewMenuRows = 10;
inline constexpr int new_menu[kNewMenuPages][kNewMenuRows] = {
    {-1, -1, -1, -1, -1, -1, -1, -1, -1, -1},
    {MENU_THING, MENU_ENEMY, MENU_WEAPON, MENU_SPECIAL, MENU_MISC, MENU_THING, MENU_THING,
     MENU_THING, MENU_THING, MENU_THING},
    {-1, -1, -1, -1, -1, -1, -1, -1, -1, -1},
    {-1, -1, MENU_WALLS, MENU_WALLS, MENU_WALLS, -1, -1, -1, -1, -1},
    {-1, -1, -1, -1, -1, MENU_CEILS, MENU_FLOORS, -1, -1, -1},
};

// The catalogue the view's thing lists and names come from: Doom II's
// things join Doom's for a map numbered MAPxx.
const cat::ThingCatalogue& known_things(const View& v);
// `Mrows`: the run of catalogue entries page `page` lists.  Only the thing
// list pages (11 ENEMY, 12 SPECIAL, 13 WEAPON, 14 MISC) have entries; every
// other page has an empty run.
cat::START_END menu_rows(const View& v, int page);

bool is_thing_list(int page);
// A texture or flat name list is shown and takes keys and clicks: never in
// the classic mode, whose list pages are their titles alone.
bool name_list_shown(const View& v);

// Shows page `menu` in the menu panel (a thing list from catalogue row
// `srow` of its category), confines the pointer to the panel and puts it
// over the first row.  Any code without a page leaves the panel empty.
void display_menu(View& v, int menu, int srow);
// Makes `page` the page shown, from its start.
void show_page(View& v, int page);

// PgUp and PgDn over a page: half a page up or down, where the list goes.
void menu_scroll_up(View& v);
void menu_scroll_down(View& v);

} // namespace mv
