// The interaction loop of the map view.  Each pass reads the pointer, runs
// a click in the menu panel or a drag in the map area, refreshes the info
// panel when the pointer moved, and handles a waiting key.  The mouse poll
// sleeps in the host once it has nothing new to report, so a view that
// nobody touches costs no processor time.
#include "mapview/mapmode.h"

#include "dos/console.h"
#include "dos/mouse.h"
#include "host/host.h"
#include "mapview/loop_screen.h"
#include "mapview/mapview.h"
#include "mapview/menu.h"
#include "mapview/mode.h"
#include "mapview/multi_select.h"
#include "mapview/redraw.h"
#include "mapview/scale.h"
#include "mapview/selection.h"
#include "mapview/view_checks.h"
#include "pc/keymap.h"
#include "pc/machine.h"
#include "toolkit/viewport.h"

namespace mv {

namespace {

void enter(View& v)
{
    v.loop = LoopState{};
    v.loop.breaks_seen = host::breaks_handled();
    v.doc.history.start_view();
    dos::resetmouse();
    // The wheel zooms as PgUp and PgDn do; a driver without the wheel
    // extension just never reports one.
    dos::checkwheel(nullptr);
    dos::setupmouse();
    draw_map(v);
    dos::showmouse();
    pixel_to_map(v, map_width() / 2, map_height() / 2);
    show_mem_left(v);
}

// A left button press over the map area belongs to the mode that has the
// pointer (mode.h), which follows it until the button comes up.  A mode
// that does not take the press hears it again at the next pass while the
// button is held.
void map_press(View& v)
{
    // The classic view follows a press only to drag a thing.
    if (!v.additions.view_keys && v.sel.mode != Mode::Things) return;
    const MapMode& mode = pointer_mode(v);
    v.loop.press_x = v.loop.px;
    v.loop.press_y = v.loop.py;
    // Shift+click and the rubber band choose many records; a tool under
    // way (a drawing) has every press to itself.
    const Press press = tool_under_way(v) ? Press::Mode : many_press(v, con::bioskey(2));
    if (press == Press::Taken) return;
    if (press == Press::Mode && (!mode.down || !mode.down(v))) return;
    int x = v.loop.px, y = v.loop.py, last_x = x, last_y = y;
    bool released = true;
    for (;;) {
        if (!(dos::mouse_status(&x, &y) & pc::kButtonLeft)) break;
        if (con::quit_requested()) {
            released = false;
            break;
        }
        if (x == last_x && y == last_y) continue;
        last_x = x;
        last_y = y;
        if (mode.move) mode.move(v, x, y);
    }
    if (mode.up) mode.up(v, x, y, released);
}

// A left button press over the menu panel acts on the row where it went
// down, once the button comes up.
void menu_press(View& v)
{
    const int b = tk::which_row(v.loop.px, v.loop.py);
    int x = v.loop.px, y = v.loop.py;
    if (wait_for_release(x, y)) menu_click(v, b);
}

void after_key(View& v);

// A press on the map while a menu page is shown (only where the pointer
// may leave the panel): the menu closes and the press is the map's, the
// pointer staying where it went down.
void leave_menu_at_pointer(View& v)
{
    close_edit_menu(v);
    dos::movemouse(v.loop.px, v.loop.py);
    pixel_to_map(v, v.loop.px, v.loop.py);
}

// One notch over the map area zooms around the pointer and leaves the
// pointer where it is (the redraw would put it in the centre, as PgDn does);
// elsewhere it is one PgDn (toward the user: PgUp), which over a list
// scrolls it.
void wheel_notch(View& v, bool in)
{
    if (v.sel.mouse_vp != tk::kMapVP) {
        handle_key(v, in ? pc::scan::PgDn : pc::scan::PgUp, 0);
        after_key(v);
        return;
    }
    const int px = v.loop.px, py = v.loop.py;
    if (zoom_at_pixel(v, in, px, py)) v.loop.redraw = 1;
    after_key(v);
    dos::movemouse(px, py);
}

// Each notch of the wheel with all that follows a key; between two notches
// the pointer is read again, as the polling pass between two keys reads it.
void turn_wheel(View& v, int notches)
{
    while (notches != 0) {
        wheel_notch(v, notches < 0);
        notches += notches < 0 ? 1 : -1;
        if (notches == 0) break;
        notches += dos::wheel_count(dos::mouse_status_now(&v.loop.px, &v.loop.py));
        v.sel.mouse_vp = tk::which_vp(v.loop.px, v.loop.py);
        if (v.sel.mouse_vp == tk::kMapVP) pixel_to_map(v, v.loop.px, v.loop.py);
    }
}

void polling_pass(View& v)
{
    const int bx = dos::mouse_status(&v.loop.px, &v.loop.py);
    const int buttons = bx & 0xFF;
    v.sel.mouse_vp = tk::which_vp(v.loop.px, v.loop.py);
    if (const int notches = dos::wheel_count(bx); notches && v.additions.view_keys)
        turn_wheel(v, notches);
    if (v.sel.mouse_vp == tk::kMenuVP && (buttons & pc::kButtonLeft)) menu_press(v);
    if (v.sel.mouse_vp == tk::kMapVP && (buttons & pc::kButtonLeft)) {
        if (v.sel.cur_menu != MENU_NONE) leave_menu_at_pointer(v);
        map_press(v);
    }
    if (v.sel.mouse_vp == tk::kMapVP && (v.loop.px != v.loop.ox || v.loop.py != v.loop.oy)) {
        if (const auto hover = pointer_mode(v).hover) hover(v);
    }
    if (v.loop.show_data ||
        (v.sel.mouse_vp == tk::kMapVP && (v.loop.px != v.loop.ox || v.loop.py != v.loop.oy)))
        info_refresh(v);
    remember_thing(v);
}

void after_key(View& v)
{
    if (v.sel.mouse_vp == tk::kMapVP) pixel_to_map(v, v.loop.px, v.loop.py);
    if (v.loop.redraw) {
        v.loop.ox = -1;
        redraw_step(v);
        v.loop.redraw = 0;
    }
}

} // namespace

bool wait_for_release(int& x, int& y)
{
    while (dos::mouse_status(&x, &y) & pc::kButtonLeft)
        if (con::quit_requested()) return false;
    return true;
}

void map_mode(View& v)
{
    enter(v);
    while (!v.loop.leave) {
        // A break may come in any wait: in this loop's polls, or in the
        // field editor, the exit question or a drag that a key or click ran.
        if (break_since_drawn(v)) repaint_after_break(v);
        show_view_title(v);
        refresh_checks(v);
        polling_pass(v);
        if (break_since_drawn(v)) repaint_after_break(v);
        if (con::quit_requested()) {
            leave_for_close(v);
            continue;
        }
        if (!key_waiting()) continue;
        const int key = con::bioskey(0);
        const int shift = con::bioskey(2);
        // Without a mouse the keyboard poll may have taken in a close, and
        // the key is then the Esc that the closed window sends.
        if (con::quit_requested()) {
            leave_for_close(v);
            continue;
        }
        // A name list reads what is typed; the view's keys take the rest.
        if (!name_list_keystroke(v, key)) handle_key(v, (key >> 8) & 0xFF, shift);
        if (!v.loop.leave) {
            remember_thing(v);
            after_key(v);
        }
    }
}

} // namespace mv
