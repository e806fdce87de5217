// The interaction loop of the map view.  Each pass reads the pointer, runs
// a click in the menu panel or a drag in the map area, refreshes the info
// panel when the pointer moved, and handles a waiting key.  The mouse poll
// sleeps in the host once it has nothing new to report, so a view that
// nobody touches costs no processor time.
#include "mapview/mapmode.h"
#include "catalogue/catalogue.h"
#include "dos/console.h"
#include "dos/mouse.h"
#include "host/host.h"
#include "mapview/draw.h"
#include "mapview/highlight.h"
#include "mapview/mapview.h"
#include "mapview/menu.h"
#include "mapview/scale.h"
#include "mapview/selection.h"
#include "pc/machine.h"
#include "toolkit/viewport.h"
#include "wad/mapdata.h"

namespace mv {

namespace {

constexpr int kMemRow = 17;

const char* yesno(int flags, int bit)
{
    return (flags & bit) ? "Yes" : "No";
}

void thing_details(int i)
{
    const wad::THING_TYPE& t = wad::things[i];
    const int vp = tk::kInfoVP;
    tk::vp_printf(vp, 2, 0, kNormal, "Thing Num: 0x%03x", static_cast<unsigned>(i));
    tk::vp_printf(vp, 4, 0, kNormal, "%s", cat::itemstr(t.item));
    tk::vp_printf(vp, 5, 0, kNormal, "Angle: %03d", static_cast<int>(t.ang));
    tk::vp_printf(vp, 6, 0, kNormal, "Skill 1 & 2:   %s", yesno(t.flags, kSkill12));
    tk::vp_printf(vp, 7, 0, kNormal, "Skill 3:       %s", yesno(t.flags, kSkill3));
    tk::vp_printf(vp, 8, 0, kNormal, "Skill 4:       %s", yesno(t.flags, kSkill4));
    tk::vp_printf(vp, 9, 0, kNormal, "Net Game Only: %s", yesno(t.flags, kNetOnly));
    tk::vp_printf(vp, 10, 0, kNormal, "Other Bit?:    %s", yesno(t.flags, kOtherBit));
}

void enter(LoopState& s)
{
    s = LoopState{};
    reset_menu();
    dos::resetmouse();
    dos::setupmouse();
    draw_map();
    dos::showmouse();
    pixel_to_map(map_width() / 2, map_height() / 2);
    tk::vp_printf(tk::kInfoVP, kMemRow, 0, kNormal, "Mem Left: %ld", wad::mem_left());
}

// A left button press over the menu panel acts on the row where it went
// down, once the button comes up.
void menu_press(LoopState& s)
{
    const int b = tk::which_row(s.px, s.py);
    int x = s.px, y = s.py;
    if (wait_for_release(x, y)) menu_click(s, b);
}

// The position readout, and without a selection mode the details of the
// thing under the pointer.
void info_refresh(LoopState& s)
{
    s.show_data = 0;
    s.ox = s.px;
    s.oy = s.py;
    if (mouse_vp == tk::kMapVP) pixel_to_map(s.px, s.py);
    tk::vp_printf(tk::kInfoVP, 0, 0, kNormal, "X: %04x  Y:%04x (%d)", hex16(map_pos_x()),
                  hex16(map_pos_y()), s.changed);
    if (things_on) {
        tk::vp_rowclr(tk::kInfoVP, 2, 10);
        s.it = at_item(map_pos_x(), map_pos_y());
        if (s.it >= 0) thing_details(s.it);
    }
    tk::vp_switch(tk::kMapVP);
}

void polling_pass(LoopState& s)
{
    const int buttons = dos::mouse_status(&s.px, &s.py);
    mouse_vp = tk::which_vp(s.px, s.py);
    if (mouse_vp == tk::kMenuVP && (buttons & pc::kButtonLeft)) menu_press(s);
    if (mouse_vp == tk::kMapVP && (buttons & pc::kButtonLeft)) drag_thing(s);
    if (s.show_data || (mouse_vp == tk::kMapVP && (s.px != s.ox || s.py != s.oy))) info_refresh(s);
}

// The mouse poll is the pass's one wait for input: it sleeps in the host
// once nothing is new, and any input (a key too) wakes it.  So the keyboard
// is only looked at here, and a pass never sleeps twice.  Without a mouse
// driver the mouse poll returns at once and the keyboard poll must sleep.
bool key_waiting()
{
    pc::Machine& m = host::machine();
    if (m.mouse.present) return m.keyboard.has_key();
    return con::bioskey(1) != 0;
}

void after_key(LoopState& s)
{
    if (mouse_vp == tk::kMapVP) pixel_to_map(s.px, s.py);
    if (s.redraw) {
        s.ox = -1;
        redraw_step();
        s.redraw = 0;
    }
}

} // namespace

void map_mode()
{
    LoopState s;
    enter(s);
    while (!s.leave) {
        polling_pass(s);
        if (con::quit_requested()) {
            leave_for_close(s);
            continue;
        }
        if (!key_waiting()) continue;
        const int key = con::bioskey(0);
        const int shift = con::bioskey(2);
        // Without a mouse the keyboard poll may have taken in a close, and
        // the key is then the Esc that the closed window sends.
        if (con::quit_requested()) {
            leave_for_close(s);
            continue;
        }
        handle_key(s, (key >> 8) & 0xFF, shift);
        if (!s.leave) after_key(s);
    }
    reset_menu();
}

} // namespace mv
