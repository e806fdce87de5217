/*
 * Turns a click on a row of the menus or code pages into an edit of the record at hand or a change
 * of page. The functions for the linedef, thing and sector menus report whether the row was
 * theirs, while code_page_click sends the click on by v.sel.cur_menu. Rows are mapped back to
 * bits, kinds and entries by the code_pages functions that also place them for printing, so both
 * have to work from the same target and scroll row. Specials and sector types are written through
 * edit_each, after which the page and the highlight are shown anew and the history is marked.
 */
#include "mapview/code_click.h"

#include <functional>

#include "catalogue/generalized.h"
#include "mapview/code_pages.h"
#include "mapview/edit.h"
#include "mapview/generalized_page.h"
#include "mapview/group_edit.h"
#include "mapview/highlight.h"
#include "mapview/menu.h"
#include "mapview/panel.h"
#include "mapview/selection.h"
#include "toolkit/viewport.h"
#include "wad/map.h"

namespace mv {

namespace {

bool line_at_hand(const View& v)
{
    return valid(v.sel.lnum, v.doc.map.lines.count());
}

bool sector_at_hand(const View& v)
{
    return valid(v.sel.cnum, v.doc.map.sects.count());
}

void mark_if_changed(View& v, int code)
{
    if (v.loop.changed) v.doc.history.mark(code);
}

void set_special(View& v, int number)
{
    if (!line_at_hand(v)) return;
    edit_each(v, doc::Kind::Linedefs, v.sel.lnum,
              [&v, number](int l) { v.doc.map.lines[l].special = static_cast<int16_t>(number); });
    show_page(v, MENU_LINE);
    linenorm(v, v.sel.lnum);
    linebright(v, v.sel.lnum);
    mark_if_changed(v, wad::MAPLUMP_LINES);
}

// Every sector the edit goes to (group_edit.h) gets type `to(its type)`.
void set_sector_type(View& v, const std::function<int(int)>& to)
{
    if (!sector_at_hand(v)) return;
    edit_each(v, doc::Kind::Sectors, v.sel.cnum, [&v, &to](int k) {
        int16_t& type = v.doc.map.sects[k].special;
        type = static_cast<int16_t>(to(type));
    });
    show_page(v, MENU_SECT);
    sectnorm(v, v.sel.cnum);
    sectbright(v, v.sel.cnum);
    mark_if_changed(v, wad::MAPLUMP_SECTS);
}

void kinds_page_click(View& v, int b)
{
    // A kind's place on the page is not its number, since kinds without specials get no row:
    // special_kind_at finds the kind, and its number gives the page. Without Boom's tables
    // generalized_row is -1, which is no row of the page.
    const int i = b - kFirstKindRow;
    if (i >= 0 && i < special_kind_count(v.target))
        show_page(v, MENU_SPECIALS_OF + static_cast<int>(special_kind_at(v.target, i)));
    else if (b == generalized_row(v.target))
        open_generalized_page(v);
    else if (b == no_special_row(v.target))
        set_special(v, 0);
}

void code_list_click(View& v, int b)
{
    const int page = v.sel.cur_menu;
    const int i = code_entry_at_row(v.target, page, v.menu_srow, b);
    if (i < 0) return; // below the last entry
    const int code = code_at(v.target, page, i);
    if (page == MENU_SECTOR_TYPES && sector_at_hand(v) && cat::has_boom(v.target)) {
        // Boom's bits above the type stay as they are when the type is
        // picked; a bit's entry toggles it alone (in every sector edited,
        // as the sector at hand has it toggled).
        const int bit = sector_bit_at(v.target, i);
        const int mask = bit >= 0 ? 1 << bit : 0;
        // The new state is taken once from the sector at hand, before edit_each runs, so that the
        // edited sectors end up alike. For bit 5 the mask is 32: with type 9 at hand the bit gets
        // set, giving 41, and another edited sector that already has the bit keeps it.
        const bool set = (v.doc.map.sects[v.sel.cnum].special & mask) == 0;
        if (bit >= 0)
            set_sector_type(v, [mask, set](int now) { return set ? now | mask : now & ~mask; });
        else
            set_sector_type(v, [code](int now) { return (now & ~cat::kSectorDoomBits) | code; });
    } else if (page == MENU_SECTOR_TYPES)
        set_sector_type(v, [code](int) { return code; });
    else
        set_special(v, code);
}

} // namespace

bool line_code_click(View& v, int b)
{
    const std::vector<int> bits = flag_bits_shown(v.target);
    if (b >= kFlagFirstRow && b < kFlagFirstRow + static_cast<int>(bits.size())) {
        if (line_at_hand(v)) {
            const int bit = bits[static_cast<size_t>(b - kFlagFirstRow)];
            toggle_field(v, v.sel.lnum, &wad::Linedef::flag, 1 << bit);
            // The pointer stays on the row, for the next bit.
            print_flag_rows(v);
        }
        // The row counts as handled even when there is no line at hand to toggle.
        return true;
    }
    if (b == special_kinds_row(v.target)) {
        show_page(v, MENU_SPECIAL_KINDS);
        return true;
    }
    return false;
}

bool thing_code_click(View& v, int b)
{
    const std::vector<int> bits = thing_flag_bits_shown(v.target);
    const int i = b - kThingFlagFirstRow;
    if (i < 0 || i >= static_cast<int>(bits.size())) return false;
    if (!valid(v.loop.it, v.doc.map.things.count())) return true;
    toggle_field(v, v.loop.it, &wad::Thing::flags, 1 << bits[static_cast<size_t>(i)]);
    print_thing_flag_rows(v); // the pointer stays on the row
    return true;
}

bool sect_code_click(View& v, int b)
{
    if (b != kSectorTypesRow) return false;
    show_page(v, MENU_SECTOR_TYPES);
    return true;
}

void code_page_click(View& v, int b)
{
    if (v.sel.cur_menu == MENU_SPECIAL_KINDS)
        kinds_page_click(v, b);
    else if (v.sel.cur_menu == MENU_GENERALIZED)
        generalized_page_click(v, b);
    else if (is_code_list(v.sel.cur_menu))
        code_list_click(v, b);
    // Set after a click that hit no entry too.
    v.loop.show_data = 1;
}

} // namespace mv
