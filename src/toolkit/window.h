// Pop-up windows over the graphics screen.  Opening one saves the area it
// covers in memory, whatever its size (a whole screen is some 300 KB), so
// that nothing is ever written to the current folder: as one image block
// when the surface can make one, else one block per pixel row.  Closing
// puts the area back.  The window draws in viewport slot 4 and the mouse is confined to
// it while it is open.  At most one window is open.
#pragma once

#include <cstdint>
#include <memory>

namespace tk {

struct WINDOW_DATA {
    int vp;                               // the viewport slot the window uses (4)
    std::unique_ptr<uint8_t[]> holdImage; // the saved area
    int flags;                            // kNotSaved, kSavedWhole or kSavedByRows
};

inline constexpr int kNotSaved = 0;
inline constexpr int kSavedWhole = 1;  // holdImage is one block of the area
inline constexpr int kSavedByRows = 2; // holdImage is the blocks of its rows, top first

inline constexpr int kMaxWindows = 1;

// The open windows from the bottom up; entries past nwnd are unused.
extern WINDOW_DATA wnddat[kMaxWindows];
extern int nwnd; // open windows, 0 or 1

// Opens a window over the screen rectangle (x1, y1)-(x2, y2) with
// background bg: the covered area is saved, the window painted with a white
// border, the mouse confined to it and centred.  Returns the window's slot,
// 4, or 0 when no window was opened (one is open already, or there was no
// memory to save the area in).
int open_window(int x1, int y1, int x2, int y2, int bg); // `OpenWindow`
// vp 0 closes every open window, vp > 0 the top window if it uses slot vp;
// the saved area is put back and the mouse freed to the whole screen and
// centred.  Returns 1 when windows were closed, else 0.
int close_window(int vp); // `CloseWindow`

// Back to the start-up state, saved areas dropped (tests).
void reset_windows();

} // namespace tk
