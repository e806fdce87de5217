// The side menu's pages and scrolling.
#include "mapview/menu.h"

#include <algorithm>

#include "catalogue/catalogue.h"
#include "dos/mouse.h"
#include "mapview/code_pages.h"
#include "mapview/field_rows.h"
#include "mapview/name_list.h"
#include "mapview/new_sectors.h"
#include "mapview/panel.h"
#include "mapview/selection.h"
#include "toolkit/markers.h"
#include "toolkit/viewport.h"

namespace mv {

namespace {

// Where display_menu() leaves the pointer: over the first row.
constexpr int kPointerDx = 20, kPointerDy = 7;

// A page is drawn from a table of these; a row number left out of a table stays blank, since
// display_menu() clears the panel before the rows are printed.
struct PageRow {
    int row;
    const char* text;
};

constexpr PageRow kThingRows[] = {
    {0, "Change item to:"}, {1, "ENEMY"},       {2, "WEAPON"},
    {3, "SPECIAL"},         {4, "MISC"},        {6, "Toggle:"},
    {7, "Skill 1 & 2"},     {8, "Skill 3"},     {9, "Skill 4"},
    {10, "Net Game Only"},  {11, "Other bit?"},
};
constexpr PageRow kLineRows[] = {{0, "Change Line flags:"}, {2, "Enter Flag1"}, {3, "Enter Flag2"}};
constexpr PageRow kSideRows[] = {
    {0, "-Side Editing-"},  {2, "Change High Side"}, {3, "Change Full Side"},
    {4, "Change Low Side"}, {6, "Enter Xoff"},       {7, "Enter Yoff"},
};
constexpr PageRow kSectRows[] = {
    {0, "Change sect info:"}, {2, "Enter Ceil  Ht"},  {3, "Enter Floor Ht"},
    {5, "New Ceil  Style"},   {6, "New Floor Style"},
};
constexpr PageRow kWallRows[] = {{0, "List of Wall Types"}};
constexpr PageRow kFloorRows[] = {{0, "List of Floor Types"}};
constexpr PageRow kCeilRows[] = {{0, "List of Ceil Types"}};

template <size_t N>
void print_rows(const PageRow (&rows)[N])
{
    for (const PageRow& r : rows) tk::vp_printf(tk::kMenuVP, r.row, 0, kNormal, "%s", r.text);
}

// Thing lists and code rows have no table here, so their pages fall through to the default and
// display_menu() draws them by other calls.
void print_page_rows(int menu)
{
    switch (menu) {
    case MENU_THING: print_rows(kThingRows); break;
    case MENU_LINE: print_rows(kLineRows); break;
    case MENU_SIDE: print_rows(kSideRows); break;
    case MENU_SECT: print_rows(kSectRows); break;
    case MENU_WALLS: print_rows(kWallRows); break;
    case MENU_FLOORS: print_rows(kFloorRows); break;
    case MENU_CEILS: print_rows(kCeilRows); break;
    default: break;
    }
}

// Starts `srow` entries into the category and stops at the panel's 20 rows or at `range.end`,
// which is exclusive. With a start of 40 and `srow` 10, the first row shows entry 50.
void print_thing_list(const View& v, int menu, int srow)
{
    const cat::ThingCatalogue& known = known_things(v);
    const cat::START_END range = menu_rows(v, menu);
    int row = 0;
    for (int a = range.start + srow; row < kMenuPanelRows && a < range.end; ++a, ++row)
        if (a >= 0 && a < known.itemcnt())
            tk::vp_printf(tk::kMenuVP, row, 0, kNormal, "%.30s", known.entry(a).name);
}

} // namespace

// Looked up from the view's current state at each call, so that menu_rows() and print_thing_list()
// index the same catalogue.
const cat::ThingCatalogue& known_things(const View& v)
{
    return cat::things_of(v.doc.map.id, v.iwad, v.target, v.additions.engine_names);
}

bool name_list_shown(const View& v)
{
    return v.additions.name_lists && is_name_list(v.sel.cur_menu);
}

cat::START_END menu_rows(const View& v, int page)
{
    if (is_code_list(page)) return code_list_rows(v.target, page);
    return known_things(v).category(page);
}

// Relies on the four list codes being consecutive, 11 to 14; a page code put between them would be
// taken for a thing list.
bool is_thing_list(int page)
{
    return page >= MENU_ENEMY && page <= MENU_MISC;
}

// Draws only: `cur_menu` and `menu_srow` are the caller's to set. The pointer stays hidden until
// the page is complete.
void display_menu(View& v, int menu, int srow)
{
    dos::hidemouse();
    tk::vp_clear(tk::kMenuVP, NO_VALUE, 1);
    tk::vp_limit(tk::kMenuVP);
    print_page_rows(menu);
    print_use_as_default_rows(v, menu);
    if (is_thing_list(menu)) print_thing_list(v, menu, srow);
    if (v.additions.code_rows) print_code_rows(v, menu, srow);
    print_field_rows(v, menu);
    if (v.additions.name_lists && is_name_list(menu)) draw_name_list(v);
    const tk::Viewport& panel = tk::vport[tk::kMenuVP];
    if (v.additions.modeless_menus) {
        // The pointer may go back to the map, whose click closes the menu.
        const tk::Viewport& map = tk::vport[tk::kMapVP];
        // Widens the limit set above to the smallest rectangle that holds both the map and the
        // panel.
        dos::limitmouse(std::min(map.sx1, panel.sx1), std::min(map.sy1, panel.sy1),
                        std::max(map.sx2, panel.sx2), std::max(map.sy2, panel.sy2));
    }
    dos::movemouse(panel.sx1 + kPointerDx, panel.sy1 + kPointerDy);
    // Set by hand to match the pointer's jump; split_line(), for one, acts only while this names
    // the map.
    v.sel.mouse_vp = tk::kMenuVP;
    dos::showmouse();
}

void show_page(View& v, int page)
{
    v.sel.cur_menu = page;
    v.menu_srow = 0;
    display_menu(v, page, 0);
}

void menu_scroll_up(View& v)
{
    if (name_list_shown(v)) return name_list_scroll(v, -1);
    // Below one full step there is nothing to go back to, so the subtraction cannot make the row
    // negative.
    if (v.menu_srow <= kScrollStep - 1) return;
    v.menu_srow -= kScrollStep;
    display_menu(v, v.sel.cur_menu, v.menu_srow);
}

void menu_scroll_down(View& v)
{
    if (name_list_shown(v)) return name_list_scroll(v, +1);
    // Pages without a list have a count of 0 and never scroll.
    if (menu_rows(v, v.sel.cur_menu).cnt - kMenuPanelRows <= v.menu_srow) return;
    // With a count of 45 the test above compares 25: rows 0, 10 and 20 still step on, and row 30
    // stops, showing the last 15 entries. A list of 20 or fewer never moves.
    v.menu_srow += kScrollStep;
    display_menu(v, v.sel.cur_menu, v.menu_srow);
}

} // namespace mv
