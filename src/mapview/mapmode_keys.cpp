// The keys of the map view.  Only the scan code counts, so a keypad key
// means the same with or without Num Lock and the grey cursor keys act like
// their keypad twins.
#include "mapgeom/appearance.h"
#include "mapview/code_pages.h"
#include "mapview/draw.h"
#include "mapview/drawing.h"
#include "mapview/edit.h"
#include "mapview/grid.h"
#include "mapview/highlight.h"
#include "mapview/kept_settings.h"
#include "mapview/loop_screen.h"
#include "mapview/mapmode.h"
#include "mapview/menu.h"
#include "mapview/panel.h"
#include "mapview/play_map.h"
#include "mapview/problem_list.h"
#include "mapview/redraw.h"
#include "mapview/scale.h"
#include "mapview/selection.h"
#include "mapview/selection_draw.h"
#include "pc/keymap.h"
#include "pc/machine.h"
#include "toolkit/viewport.h"
#include "wad/map.h"

namespace mv {

namespace {

constexpr int kCtrlUp = 0x8D, kCtrlDown = 0x91;
constexpr int kShiftStep = 16;
constexpr int kLeftBracket = 0x1A, kRightBracket = 0x1B; // [ and ]
constexpr int kF9 = 0x43;
// The info panel rows of the details (position, grid, selection, names),
// above the rows of a save's problem and free memory.
constexpr int kDetailRowsEnd = 11;
constexpr int kF3 = 0x3D;

// ---- selection modes

// L, C and I: the info panel starts afresh, another mode goes off, this
// one flips.  The selected numbers stay, so a mode comes back where it was.
void toggle_mode(View& v, Mode m)
{
    clear_info_panel(v);
    v.loop.ox = -1;
    const Mode before = v.sel.mode;
    if (before != Mode::Things && before != m) {
        draw_normal(v, before);
        v.sel.mode = Mode::Things;
    }
    if (before == m) {
        v.sel.mode = Mode::Things;
        draw_normal(v, m);
    } else {
        v.sel.mode = m;
        draw_bright(v, m);
    }
    // The vertexes' squares come and go with vertex mode: drawn anew.
    if (before == Mode::Vertex || v.sel.mode == Mode::Vertex) draw_picture(v);
    show_grid_row(v);
}

// Keypad + / - (and Ctrl+Up / Ctrl+Down): the next or previous object, by
// 16 with Shift.  Going back past 0 lands on the last object, whatever the
// step.
void step(View& v, int direction, bool shifted)
{
    const Mode m = v.sel.mode;
    if (m == Mode::Things) return;
    const int n = mode_count(v, m);
    if (n <= 0) return; // a map without such records has nothing to step through
    const int by = shifted ? kShiftStep : 1;
    int& number = mode_number(v, m);
    draw_normal(v, m);
    if (direction > 0) {
        number = (number + by) % n;
    } else {
        number = (number - by) % n;
        if (number < 0) number = n - 1;
    }
    draw_bright(v, m);
}

// ---- things and menus

void rotate(View& v, bool shifted)
{
    v.loop.it = at_item(v, map_pos_x(v), map_pos_y(v));
    if (v.loop.it < 0) return;
    edit(v, wad::MAPLUMP_THINGS, [&v, shifted] {
        wad::Thing& t = v.doc.map.things[v.loop.it];
        draw_thing(v, v.loop.it, kEraseColour);
        // A truncating remainder: an angle outside 0-359 keeps its sign.
        t.ang = static_cast<int16_t>((t.ang + (shifted ? 315 : 45)) % 360);
        draw_thing(v, v.loop.it, geo::kThingColour);
    });
    v.loop.ox = -1;
}

void open_edit_menu(View& v, int page, int mode)
{
    v.loop.edit_mode = mode;
    v.loop.ex = v.loop.px;
    v.loop.ey = v.loop.py;
    show_page(v, page);
}

void space(View& v)
{
    if (v.loop.edit_mode != -1) {
        close_edit_menu(v);
    } else if (v.sel.lmode()) {
        open_edit_menu(v, MENU_LINE, wad::MAPLUMP_LINES);
    } else if (v.sel.sidemode() && v.doc.map.sides.empty()) {
        // Only sideless linedefs: the side menu would edit nothing.
        tk::vp_printf(tk::kInfoVP, 2, 0, kNormal, "No sidedefs");
        tk::vp_switch(tk::kMapVP);
    } else if (v.sel.sidemode()) {
        open_edit_menu(v, MENU_SIDE, wad::MAPLUMP_SIDES);
    } else if (v.sel.sectmode()) {
        open_edit_menu(v, MENU_SECT, wad::MAPLUMP_SECTS);
    } else {
        v.loop.it = at_item(v, map_pos_x(v), map_pos_y(v));
        if (v.loop.it >= 0) open_edit_menu(v, MENU_THING, wad::MAPLUMP_THINGS);
    }
}

// What Insert does in line mode, and Esc after it has stepped back a menu
// level: the line selection goes back to linedef 0.
void line_insert(View& v)
{
    if (!v.sel.lmode()) return;
    linenorm(v, v.sel.lnum);
    v.sel.lnum = 0;
    linebright(v, v.sel.lnum);
}

// Insert: in line mode as ever; with no selection mode on it adds a thing;
// in vertex mode it splits the linedef under the pointer.
void insert(View& v)
{
    if (v.sel.lmode())
        line_insert(v);
    else if (v.sel.things_on())
        add_thing(v);
    else if (v.sel.vertmode())
        split_line(v);
}

// Delete: the thing under the pointer, or in vertex and line mode the
// selected vertex or linedef.
void delete_key(View& v)
{
    if (v.sel.vertmode() || v.sel.lmode())
        delete_shape(v);
    else
        delete_thing(v);
}

// Esc steps back one menu level; with no page shown it leaves the view.
void escape(View& v)
{
    switch (v.sel.cur_menu) {
    case MENU_NONE:
        if (leaving_procedure(v)) {
            v.loop.leave = true;
            return;
        }
        break;
    case MENU_THING:
    case MENU_LINE:
    case MENU_SIDE:
    case MENU_SECT: close_edit_menu(v); break;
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
            return;
        }
        break;
    }
    line_insert(v);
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
    if (v.sel.mode != Mode::Things) draw_bright(v, v.sel.mode);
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

} // namespace

void handle_key(View& v, int scan, int shift)
{
    namespace k = pc::scan;
    const bool shifted = (shift & (pc::kShiftLeft | pc::kShiftRight)) != 0;
    const bool alt = (shift & pc::kAlt) != 0;
    const bool ctrl = (shift & pc::kCtrl) != 0;
    if (drawing_key(v, scan)) return;
    switch (scan) {
    case k::Esc: escape(v); break;
    case k::Insert: insert(v); break;
    case k::R: rotate(v, shifted); break;
    case k::L: toggle_mode(v, Mode::Line); break;
    case k::C: toggle_mode(v, Mode::Sect); break;
    case k::I: toggle_mode(v, Mode::Side); break;
    case k::KpPlus:
    case kCtrlUp: step(v, +1, shifted); break;
    case k::KpMinus:
    case kCtrlDown: step(v, -1, shifted); break;
    case k::Space: space(v); break;
    case k::S:
        if (alt) save_map(v);
        break;
    case k::Home: move_window(v, full_view); break;
    case k::P: move_window(v, toggle_proportions); break;
    case k::Kp5: move_window(v, centre_view); break;
    case k::Left: move_window(v, pan_left); break;
    case k::Right: move_window(v, pan_right); break;
    case k::Up: move_window(v, pan_up); break;
    case k::Down: move_window(v, pan_down); break;
    case k::PgUp: zoom_or_scroll(v, true); break;
    case k::PgDn: zoom_or_scroll(v, false); break;
    // Keys the view had left doing nothing.
    case k::Delete: delete_key(v); break;
    case k::V: toggle_mode(v, Mode::Vertex); break;
    case k::G: toggle_grid(v); break;
    case kLeftBracket: change_grid(v, true); break;
    case kRightBracket: change_grid(v, false); break;
    case k::F: flip_line(v); break;
    case k::Z:
        if (ctrl) shifted ? redo(v) : undo(v);
        break;
    case k::Y:
        if (ctrl) redo(v);
        break;
    case k::A:
        if (alt) save_as(v);
        break;
    case k::D: start_drawing(v); break;
    case k::F1: help_page(v); break;
    case kF9: play_map(v); break;
    case k::N: toggle_decimal(v); break;
    case kF3: problem_list(v); break;
    default: break;
    }
}

} // namespace mv
