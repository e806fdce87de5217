// Pop-up windows over the graphics screen.  Opening one saves the area it
// covers, in memory when the block fits one allocation of at most 65,516
// bytes, else row by row in a temporary image file TMP<n>.IMG in the current
// directory (n = 10, 11, ... never reused in a run); closing puts the area
// back and deletes the file.  The window draws in viewport slot 4 and the
// mouse is confined to it while it is open.  At most one window is open.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

namespace tk {

struct WINDOW_DATA {
    int vp;                               // the viewport slot the window uses (4)
    std::unique_ptr<uint8_t[]> holdImage; // the saved area, when kept in memory
    int flags;                            // 0 not saved, 1 in memory, >= 10 in file TMP<flags>.IMG
};

inline constexpr int kMaxWindows = 1;
inline constexpr unsigned kMaxMemoryBlock = 65516;
inline constexpr int kFirstFileNumber = 10;
inline constexpr int kRasterBuffer = 1024;

// The open windows from the bottom up; entries past nwnd are unused.
extern WINDOW_DATA wnddat[kMaxWindows];
extern int nwnd;                          // open windows, 0 or 1
extern int fileNumber;                    // the next temporary image file's number
extern uint8_t rasterBuff[kRasterBuffer]; // one row's block on its way to or from the file

// Test hook: false makes every in-memory save fail, so the file is used.
extern bool window_memory_available;

// Opens a window over the screen rectangle (x1, y1)-(x2, y2) with
// background bg: the covered area is saved, the window painted with a white
// border, the mouse confined to it and centred.  Returns the window's slot,
// 4, or 0 when no window was opened (one is open already, or the area could
// be saved neither in memory nor in a file).
int open_window(int x1, int y1, int x2, int y2, int bg); // `OpenWindow`
// vp 0 closes every open window, vp > 0 the top window if it uses slot vp;
// the saved area is put back and the mouse freed to the whole screen and
// centred.  Returns 1 when windows were closed, else 0.
int close_window(int vp); // `CloseWindow`

// The temporary image file's name for a number.
std::string window_file_name(int number);

// Back to the start-up state, saved areas dropped (tests).
void reset_windows();

} // namespace tk
