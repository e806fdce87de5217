// The mouse driver calls (interrupt 33h functions 0-4 and 7-9, and 11h of
// the wheel extension) on the emulated PC's mouse.  Positions are screen
// pixels.
#pragma once

#include <cstdint>

namespace dos {

// The graphics cursor: 16 screen-mask words, then 16 cursor-mask words.
extern const uint16_t mousecursormask[32];

int resetmouse(); // nonzero when a mouse is present
void showmouse();
void hidemouse();
// The driver's BX: button bits in the low byte (1 left, 2 right, 4 middle)
// and, once checkwheel() has turned the wheel on, the notches the wheel
// turned since the last call in the high byte (a signed byte, positive
// toward the user); the call clears that count.  A call that finds nothing
// new since the last one may sleep until the next input, so a loop on it
// idles.
int mouse_status(int* pcol, int* prow);
// The same for a caller with work in hand (more wheel notches to act on):
// takes in what the host has, but never sleeps.
int mouse_status_now(int* pcol, int* prow);
// The wheel count of a mouse_status() result, -128 to 127.
inline int wheel_count(int bx)
{
    return static_cast<signed char>(static_cast<unsigned char>((bx >> 8) & 0xFF));
}
inline constexpr int kWheelApi = 0x574D; // 'WM': the driver has the wheel extension
// Function 11h: kWheelApi when the driver has the wheel extension (0 when
// not, or without a driver), and from then on until the next reset
// mouse_status() reports the wheel.  *caps gets bit 0 when the pointing
// device has a wheel.
int checkwheel(int* caps);
void movemouse(int col, int row);
void limitmouse(int x1, int y1, int x2, int y2);
void setupmouse(); // crosshair, hot spot (8, 8), range 0-640 x 0-480

// Back to the start-up state (tests).
void reset_mouse();

} // namespace dos
