// What a click on a menu page does.  Every edit changes the loaded records
// in place; the lump of the page's record kind is marked for saving once
// the view holds unsaved changes.
#include <algorithm>
#include <cstring>
#include <string>

#include "catalogue/catalogue.h"
#include "mapgeom/appearance.h"
#include "mapview/code_click.h"
#include "mapview/code_pages.h"
#include "mapview/draw.h"
#include "mapview/edit.h"
#include "mapview/field_rows.h"
#include "mapview/group_edit.h"
#include "mapview/highlight.h"
#include "mapview/loop_screen.h"
#include "mapview/mapmode.h"
#include "mapview/menu.h"
#include "mapview/name_list.h"
#include "mapview/new_sectors.h"
#include "mapview/panel.h"
#include "mapview/selection.h"
#include "mapview/shown_value.h"
#include "toolkit/viewport.h"
#include "wad/map.h"

namespace mv {

namespace {

// Row 7 to 11 of the thing menu -> the flag bit it toggles.
constexpr int kToggleFirstRow = 7;
constexpr int kToggleBits[] = {kSkill12, kSkill3, kSkill4, kNetOnly, kOtherBit};

void mark_if_changed(View& v, int code)
{
    if (v.loop.changed) v.doc.history.mark(code);
}

// One field of the record under edit (or of every chosen record of its
// kind: group_edit.h), typed in at the clicked row; the page is shown
// again from its start whatever the outcome.  A word of bits is typed in
// hexadecimal whatever the view shows.
enum class Field { Number, Bits };
template <typename Record>
void edit_field(View& v, int row, int at_hand, int16_t Record::*member, Field how = Field::Number)
{
    type_field(v, row, at_hand, member, how == Field::Bits);
    v.menu_srow = 0;
    display_menu(v, v.sel.cur_menu, 0);
}

// The thing menu and the thing lists edit `it`.  It is a thing while the
// menu is open, but R over empty ground (or in a selection mode) forgets it;
// then there is nothing to edit.
bool thing_at_hand(const View& v)
{
    return valid(v.loop.it, v.doc.map.things.count());
}

void thing_menu_click(View& v, int b)
{
    if (b >= 0 && b <= 5) {
        show_page(v, new_menu[MENU_THING][b]);
    } else if (v.additions.code_rows && thing_code_click(v, b)) {
        // a flag bit past Doom's
    } else if (b >= kToggleFirstRow && b < kToggleFirstRow + 5 && thing_at_hand(v)) {
        toggle_each(
            v, doc::Kind::Things, v.loop.it,
            [&v](int i) -> int16_t& { return v.doc.map.things[i].flags; },
            kToggleBits[b - kToggleFirstRow]);
    }
    if (b >= 6) v.loop.show_data = 1;
    mark_if_changed(v, wad::MAPLUMP_THINGS);
}

void thing_list_click(View& v, int b)
{
    const cat::START_END range = menu_rows(v, v.sel.cur_menu);
    const int n = v.menu_srow + b;
    if (n > range.cnt - 1 || n < 0 || !thing_at_hand(v)) return; // below the last entry
    const int16_t item = known_things(v).entry(range.start + n).item;
    edit_each(v, doc::Kind::Things, v.loop.it, [&v, item](int i) {
        draw_thing(v, i, kEraseColour);
        v.doc.map.things[i].item = item;
        draw_thing(v, i, geo::kThingColour);
    });
    close_edit_menu(v);
    v.loop.show_data = 1;
    mark_if_changed(v, wad::MAPLUMP_THINGS);
}

void line_menu_click(View& v, int b)
{
    if (v.additions.code_rows && line_code_click(v, b)) {
        // a flag bit or the specials by kind
    } else if (valid(v.sel.lnum, v.doc.map.lines.count())) {
        if (b == 2) edit_field(v, b, v.sel.lnum, &wad::Linedef::flag, Field::Bits);
        if (b == 3) edit_field(v, b, v.sel.lnum, &wad::Linedef::special);
    }
    linenorm(v, v.sel.lnum);
    linebright(v, v.sel.lnum);
    v.loop.show_data = 1;
    mark_if_changed(v, wad::MAPLUMP_LINES);
}

void side_menu_click(View& v, int b)
{
    if (use_as_default_click(v, MENU_SIDE, b)) {
        // kept for new sectors
    } else if (b >= 0 && b <= 4) {
        constexpr NameField kRowField[] = {NameField::Upper, NameField::Middle, NameField::Lower};
        if (b >= 2 && v.additions.name_lists) open_name_list(v, kRowField[b - 2]);
        show_page(v, new_menu[MENU_SIDE][b]); // rows 0 and 1 name no page: the panel empties
    } else if (valid(v.sel.snum, v.doc.map.sides.count())) {
        if (b == 6) edit_field(v, b, v.sel.snum, &wad::Sidedef::xoff);
        if (b == 7) edit_field(v, b, v.sel.snum, &wad::Sidedef::yoff);
    }
    sidenorm(v, v.sel.snum);
    sidebright(v, v.sel.snum);
    v.loop.show_data = 1;
    mark_if_changed(v, wad::MAPLUMP_SIDES);
}

// A name chosen from a name list: set (one step of the history), the
// record drawn again, and the page the list was opened from shown again.
void take_name(View& v, const std::string& name)
{
    const NameField field = v.names.field;
    const int code = is_wall(field) ? wad::MAPLUMP_SIDES : wad::MAPLUMP_SECTS;
    if (name_field(v, field)) {
        const auto set = [&name](Name8& target) {
            std::memset(target, 0, sizeof target);
            std::memcpy(target, name.data(), std::min(sizeof target, name.size()));
        };
        wad::Map& m = v.doc.map;
        if (is_wall(field))
            edit_each(v, doc::Kind::Sidedefs, v.sel.snum, [&](int s) {
                wad::Sidedef& sd = m.sides[s];
                set(field == NameField::Upper    ? sd.upper
                    : field == NameField::Middle ? sd.middle
                                                 : sd.lower);
            });
        else
            edit_each(v, doc::Kind::Sectors, v.sel.cnum, [&](int k) {
                set(field == NameField::Ceil ? m.sects[k].ceil_desc : m.sects[k].floor_desc);
            });
    }
    if (is_wall(field)) {
        sidenorm(v, v.sel.snum);
        sidebright(v, v.sel.snum);
    } else {
        sectnorm(v, v.sel.cnum);
        sectbright(v, v.sel.cnum);
    }
    v.loop.show_data = 1;
    mark_if_changed(v, code);
    show_page(v, is_wall(field) ? MENU_SIDE : MENU_SECT);
}

void sect_menu_click(View& v, int b)
{
    if (use_as_default_click(v, MENU_SECT, b)) {
        // kept for new sectors
    } else if (b == 5 || b == 6) {
        if (v.additions.name_lists) open_name_list(v, b == 5 ? NameField::Ceil : NameField::Floor);
        show_page(v, new_menu[MENU_SECT][b]);
    } else if (v.additions.code_rows && sect_code_click(v, b)) {
        // the sector types
    } else if (valid(v.sel.cnum, v.doc.map.sects.count())) {
        if (b == 2) edit_field(v, b, v.sel.cnum, &wad::Sector::ceil_ht);
        if (b == 3) edit_field(v, b, v.sel.cnum, &wad::Sector::floor_ht);
    }
    sectnorm(v, v.sel.cnum);
    sectbright(v, v.sel.cnum);
    v.loop.show_data = 1;
    mark_if_changed(v, wad::MAPLUMP_SECTS);
}

} // namespace

bool name_list_keystroke(View& v, int key)
{
    if (!name_list_shown(v)) return false;
    const NameKey k = name_list_key(v, key);
    if (k.chosen) take_name(v, *k.chosen);
    return k.used;
}

void menu_click(View& v, int b)
{
    if (field_row_click(v, b)) {
        v.sel.mouse_vp = tk::kMenuVP;
        return;
    }
    switch (v.sel.cur_menu) {
    case MENU_THING: thing_menu_click(v, b); break;
    case MENU_LINE: line_menu_click(v, b); break;
    case MENU_SIDE: side_menu_click(v, b); break;
    case MENU_SECT: sect_menu_click(v, b); break;
    default:
        // An empty panel takes no clicks.
        if (is_thing_list(v.sel.cur_menu)) thing_list_click(v, b);
        if (is_code_page(v.sel.cur_menu)) code_page_click(v, b);
        if (name_list_shown(v))
            if (const auto name = name_list_clicked(v, b)) take_name(v, *name);
        break;
    }
    v.sel.mouse_vp = tk::kMenuVP;
}

} // namespace mv
