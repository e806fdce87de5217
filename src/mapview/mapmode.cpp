// The interaction loop of the map view.  Each pass reads the pointer, runs
// a click in the menu panel or a drag in the map area, refreshes the info
// panel when the pointer moved, and handles a waiting key.  The mouse poll
// sleeps in the host once it has nothing new to report, so a view that
// nobody touches costs no processor time.
#include "mapview/mapmode.h"

#include <string>

#include "catalogue/catalogue.h"
#include "dos/console.h"
#include "dos/mouse.h"
#include "dos/surface.h"
#include "host/host.h"
#include "mapview/draw.h"
#include "mapview/highlight.h"
#include "mapview/mapview.h"
#include "mapview/menu.h"
#include "mapview/redraw.h"
#include "mapview/scale.h"
#include "mapview/selection.h"
#include "pc/keymap.h"
#include "pc/machine.h"
#include "toolkit/markers.h"
#include "toolkit/viewport.h"
#include "wad/map.h"

namespace mv {

namespace {

constexpr int kMemRow = 17;

const char* yesno(int flags, int bit)
{
    return (flags & bit) ? "Yes" : "No";
}

void thing_details(View& v, int i)
{
    const wad::Thing& t = v.map.things[i];
    const int vp = tk::kInfoVP;
    tk::vp_printf(vp, 2, 0, kNormal, "Thing Num: 0x%03x", static_cast<unsigned>(i));
    tk::vp_printf(vp, 4, 0, kNormal, "%s", known_things(v).itemstr(t.item));
    tk::vp_printf(vp, 5, 0, kNormal, "Angle: %03d", static_cast<int>(t.ang));
    tk::vp_printf(vp, 6, 0, kNormal, "Skill 1 & 2:   %s", yesno(t.flags, kSkill12));
    tk::vp_printf(vp, 7, 0, kNormal, "Skill 3:       %s", yesno(t.flags, kSkill3));
    tk::vp_printf(vp, 8, 0, kNormal, "Skill 4:       %s", yesno(t.flags, kSkill4));
    tk::vp_printf(vp, 9, 0, kNormal, "Net Game Only: %s", yesno(t.flags, kNetOnly));
    tk::vp_printf(vp, 10, 0, kNormal, "Other Bit?:    %s", yesno(t.flags, kOtherBit));
}

void show_mem_text(View& v)
{
    if (!v.loop.mem_text.empty())
        tk::vp_printf(tk::kInfoVP, kMemRow, 0, kNormal, "%s", v.loop.mem_text.c_str());
}

void enter(View& v)
{
    v.loop = LoopState{};
    v.loop.breaks_seen = host::breaks_handled();
    v.history.start_view();
    dos::resetmouse();
    // The wheel zooms as PgUp and PgDn do; a driver without the wheel
    // extension just never reports one.
    dos::checkwheel(nullptr);
    dos::setupmouse();
    draw_map(v);
    dos::showmouse();
    pixel_to_map(v, map_width() / 2, map_height() / 2);
    v.loop.mem_text = "Mem Left: " + std::to_string(wad::mem_left());
    show_mem_text(v);
}

// A left button press over the menu panel acts on the row where it went
// down, once the button comes up.
void menu_press(View& v)
{
    const int b = tk::which_row(v.loop.px, v.loop.py);
    int x = v.loop.px, y = v.loop.py;
    if (wait_for_release(x, y)) menu_click(v, b);
}

// The position readout, and without a selection mode the details of the
// thing under the pointer.
void info_refresh(View& v)
{
    v.loop.show_data = 0;
    v.loop.ox = v.loop.px;
    v.loop.oy = v.loop.py;
    if (v.sel.mouse_vp == tk::kMapVP) pixel_to_map(v, v.loop.px, v.loop.py);
    tk::vp_printf(tk::kInfoVP, 0, 0, kNormal, "X: %04x  Y:%04x (%d)", hex16(map_pos_x(v)),
                  hex16(map_pos_y(v)), v.loop.changed);
    if (v.sel.things_on()) {
        tk::vp_rowclr(tk::kInfoVP, 2, 10);
        v.loop.it = at_item(v, map_pos_x(v), map_pos_y(v));
        if (v.loop.it >= 0) thing_details(v, v.loop.it);
        remember_thing(v);
    }
    tk::vp_switch(tk::kMapVP);
}

void after_key(View& v);

// Each notch of the wheel is one PgDn (toward the user: PgUp), with all
// that follows a key; between two notches the pointer is read again, as the
// polling pass between two keys reads it (a redraw puts it in the centre).
void turn_wheel(View& v, int notches)
{
    while (notches != 0) {
        handle_key(v, notches < 0 ? pc::scan::PgDn : pc::scan::PgUp, 0);
        after_key(v);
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
    if (const int notches = dos::wheel_count(bx)) turn_wheel(v, notches);
    if (v.sel.mouse_vp == tk::kMenuVP && (buttons & pc::kButtonLeft)) menu_press(v);
    if (v.sel.mouse_vp == tk::kMapVP && (buttons & pc::kButtonLeft)) drag_thing(v);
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

void set_up_screen(View& v)
{
    bgi::setgraphmode(bgi::getgraphmode());
    for (int vp = tk::kTitleVP; vp <= tk::kInfoVP; ++vp) tk::vp_create(tk::vport, vp);
    tk::vp_clear(tk::kTitleVP, NO_VALUE, 1);
    draw_header(v);
    tk::vp_clear(tk::kMenuVP, NO_VALUE, 1);
    tk::vp_clear(tk::kInfoVP, NO_VALUE, 1);
}

// A break took the screen back to text and cleared it, while the view
// holds on to everything it showed.  Graphics mode again and the picture
// drawn anew as it was: title strip, the menu page shown, the map with the
// selection, the info panel; the pointer stays where it was, confined as
// before.
void repaint_after_break(View& v)
{
    v.loop.breaks_seen = host::breaks_handled();
    const pc::Mouse pointer = host::machine().mouse;
    const int mouse_vp = v.sel.mouse_vp;
    set_up_screen(v);
    if (v.sel.cur_menu != MENU_NONE) display_menu(v, v.sel.cur_menu, v.menu_srow);
    draw_map(v);
    show_save_problem(v);
    show_things_full(v);
    show_mem_text(v);
    dos::limitmouse(pointer.min_x, pointer.min_y, pointer.max_x, pointer.max_y);
    dos::movemouse(pointer.x, pointer.y);
    v.sel.mouse_vp = mouse_vp;
    info_refresh(v);
}

bool break_since_drawn(const View& v)
{
    return host::breaks_handled() != v.loop.breaks_seen;
}

void clear_info_panel(View& v)
{
    tk::vp_clear(tk::kInfoVP, NO_VALUE, 1);
    v.loop.mem_text.clear();
    v.loop.save_problem.clear();
    v.loop.things_full = false;
}

bool key_waiting()
{
    // The mouse poll is the pass's one wait for input: it sleeps in the
    // host once nothing is new, and any input (a key too) wakes it.  So the
    // keyboard is only looked at here, and a pass never sleeps twice.
    // Without a mouse driver the mouse poll returns at once and the
    // keyboard poll must sleep.
    pc::Machine& m = host::machine();
    if (m.mouse.present) return m.keyboard.has_key();
    return con::bioskey(1) != 0;
}

void map_mode(View& v)
{
    enter(v);
    while (!v.loop.leave) {
        // A break may come in any wait: in this loop's polls, or in the
        // field editor, the exit question or a drag that a key or click ran.
        if (break_since_drawn(v)) repaint_after_break(v);
        show_view_title(v);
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
        handle_key(v, (key >> 8) & 0xFF, shift);
        if (!v.loop.leave) {
            remember_thing(v);
            after_key(v);
        }
    }
}

} // namespace mv
