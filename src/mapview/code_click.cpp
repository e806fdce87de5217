#include "mapview/code_click.h"

#include "catalogue/generalized.h"
#include "mapview/code_pages.h"
#include "mapview/edit.h"
#include "mapview/generalized_page.h"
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
    edit(v, wad::MAPLUMP_LINES,
         [&v, number] { v.doc.map.lines[v.sel.lnum].special = static_cast<int16_t>(number); });
    show_page(v, MENU_LINE);
    linenorm(v, v.sel.lnum);
    linebright(v, v.sel.lnum);
    mark_if_changed(v, wad::MAPLUMP_LINES);
}

void set_sector_type(View& v, int number)
{
    if (!sector_at_hand(v)) return;
    edit(v, wad::MAPLUMP_SECTS,
         [&v, number] { v.doc.map.sects[v.sel.cnum].special = static_cast<int16_t>(number); });
    show_page(v, MENU_SECT);
    sectnorm(v, v.sel.cnum);
    sectbright(v, v.sel.cnum);
    mark_if_changed(v, wad::MAPLUMP_SECTS);
}

void kinds_page_click(View& v, int b)
{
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
    if (page == MENU_SECTOR_TYPES && sector_at_hand(v) && cat::has_boom(v.target)) {
        // Boom's bits above the type stay as they are when the type is
        // picked; a bit's entry toggles it alone.
        const int now = v.doc.map.sects[v.sel.cnum].special;
        const int bit = sector_bit_at(v.target, i);
        set_sector_type(v, bit >= 0 ? now ^ (1 << bit)
                                    : (now & ~cat::kSectorDoomBits) | code_at(v.target, page, i));
    } else if (page == MENU_SECTOR_TYPES)
        set_sector_type(v, code_at(v.target, page, i));
    else
        set_special(v, code_at(v.target, page, i));
}

} // namespace

bool line_code_click(View& v, int b)
{
    const std::vector<int> bits = flag_bits_shown(v.target);
    if (b >= kFlagFirstRow && b < kFlagFirstRow + static_cast<int>(bits.size())) {
        if (line_at_hand(v)) {
            const int bit = bits[static_cast<size_t>(b - kFlagFirstRow)];
            edit(v, wad::MAPLUMP_LINES, [&v, bit] {
                wad::Linedef& ld = v.doc.map.lines[v.sel.lnum];
                ld.flag = static_cast<int16_t>(ld.flag ^ (1 << bit));
            });
            // The pointer stays on the row, for the next bit.
            print_flag_rows(v);
        }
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
    const int bit = bits[static_cast<size_t>(i)];
    edit(v, wad::MAPLUMP_THINGS, [&v, bit] {
        wad::Thing& t = v.doc.map.things[v.loop.it];
        t.flags = static_cast<int16_t>(t.flags ^ (1 << bit));
    });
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
    v.loop.show_data = 1;
}

} // namespace mv
