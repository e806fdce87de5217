// What a click on a menu page does.  Every edit changes the loaded records
// in place; the lump of the page's record kind is marked for saving once
// the view holds unsaved changes.
#include "catalogue/catalogue.h"
#include "mapview/draw.h"
#include "mapview/highlight.h"
#include "mapview/menu.h"
#include "mapview/panel.h"
#include "mapview/selection.h"
#include "toolkit/field_editor.h"
#include "toolkit/viewport.h"
#include "wad/mapdata.h"

namespace mv {

namespace {

constexpr int kFieldLen = 5; // hexadecimal fields of up to 5 characters
constexpr int kStartWithValue = 1, kHex = 1;

// Row 7 to 11 of the thing menu -> the flag bit it toggles.
constexpr int kToggleFirstRow = 7;
constexpr int kToggleBits[] = {kSkill12, kSkill3, kSkill4, kNetOnly, kOtherBit};

void mark_if_changed(const LoopState& s, int code)
{
    if (s.changed) wad::edited[code] = 1;
}

// One field of the record under edit, typed in at the clicked row; the
// page is shown again from its start whatever the outcome.
void edit_field(LoopState& s, int row, int16_t& field)
{
    tk::vp_rowclr(tk::kMenuVP, row, row);
    if (tk::vp_int_edit(tk::kMenuVP, row, 0, kFieldLen, &field, kStartWithValue, kHex))
        s.changed = 1;
    menu_srow = 0;
    display_menu(cur_menu, 0);
}

// The thing menu and the thing lists edit `it`.  It is a thing while the
// menu is open, but R over empty ground (or in a selection mode) forgets it;
// then there is nothing to edit.
bool thing_at_hand(const LoopState& s)
{
    return valid(s.it, wad::thingcnt);
}

void thing_menu_click(LoopState& s, int b)
{
    if (b >= 0 && b <= 5) {
        show_page(new_menu[MENU_THING][b]);
    } else if (b >= kToggleFirstRow && b < kToggleFirstRow + 5 && thing_at_hand(s)) {
        wad::things[s.it].flags =
            static_cast<int16_t>(wad::things[s.it].flags ^ kToggleBits[b - kToggleFirstRow]);
        s.changed = 1;
    }
    if (b >= 6) s.show_data = 1;
    mark_if_changed(s, wad::MAPLUMP_THINGS);
}

void thing_list_click(LoopState& s, int b)
{
    const cat::START_END& range = cat::Mrows[cur_menu];
    const int n = menu_srow + b;
    if (n > range.cnt - 1 || n < 0 || !thing_at_hand(s)) return; // below the last entry
    draw_thing(s.it, kEraseColour);
    wad::things[s.it].item = cat::id[range.start + n].item;
    draw_thing(s.it, kThingColour);
    s.changed = 1;
    close_edit_menu(s);
    s.show_data = 1;
    mark_if_changed(s, wad::MAPLUMP_THINGS);
}

void line_menu_click(LoopState& s, int b)
{
    if (valid(lnum, wad::linecnt)) {
        if (b == 2) edit_field(s, b, wad::lines[lnum].flag);
        if (b == 3) edit_field(s, b, wad::lines[lnum].tr_flag);
    }
    linenorm(lnum);
    linebright(lnum);
    s.show_data = 1;
    mark_if_changed(s, wad::MAPLUMP_LINES);
}

void side_menu_click(LoopState& s, int b)
{
    if (b >= 0 && b <= 4) {
        show_page(new_menu[MENU_SIDE][b]); // rows 0 and 1 name no page: the panel empties
    } else if (valid(snum, wad::sidecnt)) {
        if (b == 6) edit_field(s, b, wad::sides[snum].xoff);
        if (b == 7) edit_field(s, b, wad::sides[snum].yoff);
    }
    sidenorm(snum);
    sidebright(snum);
    s.show_data = 1;
    mark_if_changed(s, wad::MAPLUMP_SIDES);
}

void sect_menu_click(LoopState& s, int b)
{
    if (b == 5 || b == 6) {
        show_page(new_menu[MENU_SECT][b]);
    } else if (valid(cnum, wad::sectcnt)) {
        if (b == 2) edit_field(s, b, wad::sects[cnum].ceil_ht);
        if (b == 3) edit_field(s, b, wad::sects[cnum].floor_ht);
    }
    sectnorm(cnum);
    sectbright(cnum);
    s.show_data = 1;
    mark_if_changed(s, wad::MAPLUMP_SECTS);
}

} // namespace

void menu_click(LoopState& s, int b)
{
    switch (cur_menu) {
    case MENU_THING: thing_menu_click(s, b); break;
    case MENU_LINE: line_menu_click(s, b); break;
    case MENU_SIDE: side_menu_click(s, b); break;
    case MENU_SECT: sect_menu_click(s, b); break;
    default:
        // The name list pages take no clicks; neither does an empty panel.
        if (is_thing_list(cur_menu)) thing_list_click(s, b);
        break;
    }
    mouse_vp = tk::kMenuVP;
}

} // namespace mv
