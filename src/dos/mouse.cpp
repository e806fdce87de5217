// The mouse driver calls on the emulated PC's mouse.  Without a driver
// (mouse.present false) every call does nothing.
#include "dos/mouse.h"

#include <algorithm>

#include "host/host.h"

namespace dos {

// The crosshair: the screen mask keeps every pixel, the cursor mask inverts
// column 8 of rows 1-15 and the whole of row 8.
const uint16_t mousecursormask[32] = {
    0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF,
    0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF, 0x0000, 0x0080, 0x0080, 0x0080, 0x0080, 0x0080,
    0x0080, 0x0080, 0xFFFF, 0x0080, 0x0080, 0x0080, 0x0080, 0x0080, 0x0080, 0x0080,
};

namespace {

host::PollState mouse_poll;

pc::Machine& pc_machine()
{
    return host::machine();
}

// The host's pointer follows where the driver put the cursor, and the
// cursor is drawn there.
void follow(pc::Machine& m)
{
    if (host::Host* h = host::current()) h->warp_pointer(m.mouse.x, m.mouse.y);
    m.display.touch();
}

} // namespace

int resetmouse()
{
    pc::Machine& m = pc_machine();
    if (!m.mouse.present) return 0;
    m.mouse.reset();
    m.display.touch();
    return -1; // the driver's "installed" status word, 0xFFFF
}

void showmouse()
{
    pc::Machine& m = pc_machine();
    if (!m.mouse.present) return;
    // The driver's counter never rises above 0 (shown).
    m.mouse.visibility = std::min(m.mouse.visibility + 1, 0);
    m.display.touch();
}

void hidemouse()
{
    pc::Machine& m = pc_machine();
    if (!m.mouse.present) return;
    --m.mouse.visibility;
    m.display.touch();
}

namespace {

// Function 3 once the host's events are in.
int read_status(pc::Machine& m, int* pcol, int* prow)
{
    *pcol = m.mouse.x;
    *prow = m.mouse.y;
    int bx = m.mouse.buttons & 0xFF;
    if (m.mouse.wheel_enabled) {
        const int notches = std::clamp(m.mouse.wheel, -128, 127);
        m.mouse.wheel = 0;
        bx |= (notches & 0xFF) << 8;
    }
    return bx;
}

} // namespace

int mouse_status(int* pcol, int* prow)
{
    pc::Machine& m = pc_machine();
    if (!m.mouse.present) return 0;
    // Turned notches count as something to report: the poll must not sleep on them.
    host::poll(mouse_poll, m.mouse.wheel_enabled && m.mouse.wheel != 0);
    return read_status(m, pcol, prow);
}

int mouse_status_now(int* pcol, int* prow)
{
    pc::Machine& m = pc_machine();
    if (!m.mouse.present) return 0;
    host::sync();
    return read_status(m, pcol, prow);
}

int checkwheel(int* caps)
{
    pc::Machine& m = pc_machine();
    if (caps) *caps = 0;
    if (!m.mouse.present) return 0;
    m.mouse.wheel_enabled = true;
    if (caps) *caps = 1;
    return kWheelApi;
}

void movemouse(int col, int row)
{
    pc::Machine& m = pc_machine();
    if (!m.mouse.present) return;
    m.mouse.move_to(col, row);
    follow(m);
}

void limitmouse(int x1, int y1, int x2, int y2)
{
    pc::Machine& m = pc_machine();
    if (!m.mouse.present) return;
    const int old_x = m.mouse.x, old_y = m.mouse.y;
    m.mouse.set_limits(x1, y1, x2, y2);
    if (m.mouse.x != old_x || m.mouse.y != old_y) follow(m);
}

void setupmouse()
{
    pc::Machine& m = pc_machine();
    if (!m.mouse.present) return;
    std::copy(mousecursormask, mousecursormask + 16, m.mouse.screen_mask.begin());
    std::copy(mousecursormask + 16, mousecursormask + 32, m.mouse.cursor_mask.begin());
    m.mouse.hot_x = m.mouse.hot_y = 8;
    m.mouse.has_cursor = true;
    m.display.touch();
    limitmouse(0, 0, 640, 480);
}

void reset_mouse()
{
    mouse_poll = host::PollState{};
}

} // namespace dos
