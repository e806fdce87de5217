// The mouse driver calls (interrupt 33h functions 0-4 and 7-9) on the
// emulated PC's mouse.  Positions are screen pixels.
#pragma once

#include <cstdint>

namespace dos {

// The graphics cursor: 16 screen-mask words, then 16 cursor-mask words.
extern const uint16_t mousecursormask[32];

int resetmouse(); // nonzero when a mouse is present
void showmouse();
void hidemouse();
// Button bits: 1 left, 2 right, 4 middle.  A call that finds nothing new
// since the last one may sleep until the next input, so a loop on it idles.
int mouse_status(int* pcol, int* prow);
void movemouse(int col, int row);
void limitmouse(int x1, int y1, int x2, int y2);
void setupmouse(); // crosshair, hot spot (8, 8), range 0-640 x 0-480

// Back to the start-up state (tests).
void reset_mouse();

} // namespace dos
