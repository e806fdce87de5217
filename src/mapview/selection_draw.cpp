/*
 * Steps, selects and redraws the picked object of the active selection mode. What differs between
 * modes comes from mode_of: a pointer to the number's member in Selection, and optional count,
 * hide and show functions. Hide and show are given just the view, so a change of number goes
 * between draw_normal for the old object and draw_bright for the new one.
 */
#include "mapview/selection_draw.h"

#include "mapview/menu.h"
#include "mapview/mode.h"
#include "mapview/scale.h"
#include "pc/keymap.h"
#include "pc/machine.h"

namespace mv {

namespace {

constexpr int kShiftStep = 16;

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
        // Wraps past the end: with n = 10, object 3 goes to 4, or with Shift to 19 % 10 = 9.
        number = (number + by) % n;
    } else {
        number = (number - by) % n;
        if (number < 0) number = n - 1;
    }
    draw_bright(v, m);
}

} // namespace

int& mode_number(View& v, Mode m)
{
    int Selection::*selected = mode_of(v, m).selected;
    // A mode with no number of its own yields cnum, so the reference is valid for reading; step
    // and select_object leave in Things mode before writing.
    return v.sel.*(selected ? selected : &Selection::cnum);
}

int mode_count(View& v, Mode m)
{
    const MapMode& mode = mode_of(v, m);
    return mode.count ? mode.count(v) : 0;
}

void draw_normal(View& v, Mode m)
{
    if (const auto hide = mode_of(v, m).hide) hide(v);
}

void draw_bright(View& v, Mode m)
{
    if (const auto show = mode_of(v, m).show) show(v);
}

void select_object(View& v, int number)
{
    const Mode m = v.sel.mode;
    if (m == Mode::Things) return;
    draw_normal(v, m);
    // Stored as given, with no range check here.
    mode_number(v, m) = number;
    draw_bright(v, m);
}

bool selection_key(View& v, int scan, int shift)
{
    const bool shifted = (shift & (pc::kShiftLeft | pc::kShiftRight)) != 0;
    switch (scan) {
    case pc::scan::KpPlus:
    case pc::scan::CtrlUp: step(v, +1, shifted); return true;
    case pc::scan::KpMinus:
    case pc::scan::CtrlDown: step(v, -1, shifted); return true;
    case pc::scan::R:
    case pc::scan::Space: v.loop.it = -1; return true;
    default: return false;
    }
}

void open_edit_menu(View& v, int page, int lump)
{
    v.loop.edit_mode = lump;
    v.loop.ex = v.loop.px;
    v.loop.ey = v.loop.py;
    show_page(v, page);
}

bool begin_pick(View& v)
{
    // The map point is updated and the thing forgotten even when the answer is false.
    pixel_to_map(v, v.loop.px, v.loop.py);
    v.loop.it = -1;
    return v.sel.cur_menu == MENU_NONE;
}

} // namespace mv
