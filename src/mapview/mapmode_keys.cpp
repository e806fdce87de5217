// The keys of the map view: those every mode shares here, the rest handed
// to the modes (mode.h).  Only the scan code counts, so a keypad key means
// the same with or without Num Lock and the grey cursor keys act like their
// keypad twins.
#include "mapview/code_pages.h"
#include "mapview/constructions.h"
#include "mapview/copy_paste.h"
#include "mapview/field_rows.h"
#include "mapview/grid.h"
#include "mapview/group_keys.h"
#include "mapview/kept_settings.h"
#include "mapview/loop_screen.h"
#include "mapview/mapmode.h"
#include "mapview/menu.h"
#include "mapview/mode.h"
#include "mapview/multi_select.h"
#include "mapview/play_map.h"
#include "mapview/problem_list.h"
#include "mapview/scale.h"
#include "pc/keymap.h"
#include "pc/machine.h"
#include "toolkit/viewport.h"

namespace mv {

namespace {

// The info panel rows of the details (position, grid, selection, names),
// above the rows of a save's problem and free memory.
constexpr int kDetailRowsEnd = 11;

// Esc steps back one menu level; with no page shown it leaves the view.
// False when the mode is to hear it too (line mode then goes back to
// linedef 0).
bool escape(View& v)
{
    switch (v.sel.cur_menu) {
    case MENU_NONE:
        if (leaving_procedure(v)) {
            v.loop.leave = true;
            return true;
        }
        break;
    case MENU_THING:
    case MENU_LINE:
    case MENU_SIDE:
    case MENU_SECT:
    case MENU_VERTEX: close_edit_menu(v); break;
    case MENU_ENEMY:
    case MENU_SPECIAL:
    case MENU_WEAPON:
    case MENU_MISC: show_page(v, MENU_THING); break;
    case MENU_WALLS: show_page(v, MENU_SIDE); break;
    case MENU_FLOORS:
    case MENU_CEILS: show_page(v, MENU_SECT); break;
    default:
        if (is_code_page(v.sel.cur_menu)) {
            // Back to the menu of the same linedef: the selection stays,
            // or the menu would go on with linedef 0.
            show_page(v, code_page_parent(v.sel.cur_menu));
            return true;
        }
        break;
    }
    return false;
}

// Space closes an open edit menu; otherwise the mode opens its own.
bool space(View& v)
{
    if (v.loop.edit_mode == -1) return false;
    close_edit_menu(v);
    return true;
}

// P: true proportions on or off, and the whole map in the chosen shape.
void toggle_proportions(View& v)
{
    v.true_proportions = !v.true_proportions;
    keep_setting(v, "true-proportions", v.true_proportions);
    full_view(v);
}

// N: values in decimal or hexadecimal; the details shown are printed
// again in the new form (the rows below them, free memory and a save's
// problem, stay).
void toggle_decimal(View& v)
{
    v.decimal = !v.decimal;
    keep_setting(v, "decimal", v.decimal);
    tk::vp_rowclr(tk::kInfoVP, 0, kDetailRowsEnd);
    show_selection(v);
    show_grid_row(v);
    v.loop.ox = -1;
    v.loop.show_data = 1;
}

// Moves the view window unless a menu page is shown.
template <typename Op>
void move_window(View& v, Op op)
{
    if (v.sel.cur_menu != MENU_NONE) return;
    op(v);
    v.loop.redraw = 1;
}

void zoom_or_scroll(View& v, bool up)
{
    if (v.sel.mouse_vp == tk::kMenuVP && v.sel.cur_menu != MENU_NONE) {
        up ? menu_scroll_up(v) : menu_scroll_down(v);
        return;
    }
    // A refused zoom step changes nothing and redraws nothing.
    if (up ? zoom_out(v) : zoom_in(v)) v.loop.redraw = 1;
}

// The keys every mode shares; false for the keys they leave to the mode.
bool common_key(View& v, int scan, int shift)
{
    namespace k = pc::scan;
    const bool shifted = (shift & (pc::kShiftLeft | pc::kShiftRight)) != 0;
    const bool alt = (shift & pc::kAlt) != 0;
    const bool ctrl = (shift & pc::kCtrl) != 0;
    if (mode_switch_key(v, scan)) return true;
    switch (scan) {
    case k::Esc: return escape(v);
    case k::Space: return space(v);
    case k::S:
        if (alt) save_map(v);
        return true;
    case k::Home: move_window(v, full_view); return true;
    case k::P: move_window(v, toggle_proportions); return true;
    case k::Kp5: move_window(v, centre_view); return true;
    case k::Left: move_window(v, pan_left); return true;
    case k::Right: move_window(v, pan_right); return true;
    case k::Up: move_window(v, pan_up); return true;
    case k::Down: move_window(v, pan_down); return true;
    case k::PgUp: zoom_or_scroll(v, true); return true;
    case k::PgDn: zoom_or_scroll(v, false); return true;
    case k::G: toggle_grid(v); return true;
    case k::LeftBracket: change_grid(v, true); return true;
    case k::RightBracket: change_grid(v, false); return true;
    case k::Z:
        if (ctrl) shifted ? redo(v) : undo(v);
        return true;
    case k::Y:
        if (ctrl) redo(v);
        return true;
    case k::A:
        if (alt) save_as(v);
        return true;
    case k::F1: help_page(v); return true;
    case k::F3: problem_list(v); return true;
    case k::F9: play_map(v); return true;
    case k::N: toggle_decimal(v); return true;
    default: return false;
    }
}

bool is_letter(int scan)
{
    for (char c = 'a'; c <= 'z'; ++c)
        if (pc::letter_scan(c) == scan) return true;
    return false;
}

// A letter typed while a menu page is shown is meant for the menu (a name
// typed on after its list closed), not for the view; with Alt or Ctrl it is
// a command (Alt+S, Ctrl+Z) and acts.
bool typed_for_the_menu(const View& v, int scan, int shift)
{
    if (!v.additions.modeless_menus || v.sel.cur_menu == MENU_NONE) return false;
    return (shift & (pc::kAlt | pc::kCtrl)) == 0 && is_letter(scan);
}

// The keys of the classic view; every other key does nothing there.
bool classic_key(const View& v, int scan)
{
    namespace k = pc::scan;
    switch (scan) {
    case k::Insert: return v.sel.lmode(); // elsewhere it adds a thing
    case k::Esc:
    case k::R:
    case k::L:
    case k::C:
    case k::I:
    case k::KpPlus:
    case k::CtrlUp:
    case k::KpMinus:
    case k::CtrlDown:
    case k::Space:
    case k::S:
    case k::Home:
    case k::Kp5:
    case k::Left:
    case k::Right:
    case k::Up:
    case k::Down:
    case k::PgUp:
    case k::PgDn: return true;
    default: return false;
    }
}

} // namespace

// A tool under way (a drawing) hears a key first, then the keys every mode
// shares, then the selection mode.
void handle_key(View& v, int scan, int shift)
{
    if (typed_for_the_menu(v, scan, shift)) return;
    if (!v.additions.view_keys && !classic_key(v, scan)) return;
    if (const MapMode* tool = tool_under_way(v); tool && tool->key && tool->key(v, scan, shift))
        return;
    // Ctrl+A, Ctrl+C, Ctrl+X, Ctrl+V, and Esc while records are chosen,
    // before their other meanings.
    if (!tool_under_way(v) && (copy_paste_key(v, scan, shift) || many_key(v, scan, shift))) return;
    if (!tool_under_way(v) && group_key(v, scan, shift)) return;
    if (!tool_under_way(v) && construction_key(v, scan, shift)) return;
    if (common_key(v, scan, shift)) return;
    if (const auto key = selection_mode(v).key) key(v, scan, shift);
}

} // namespace mv
