// The text console and PC keyboard as the program uses them: the conio
// calls of a DOS C library, working on the emulated PC's text screen and
// BIOS keyboard.  Coordinates are 1-based (column 1-80, row 1-25).
#pragma once

#include <cstdint>
#include <functional>
#include <string>

namespace con {

inline constexpr int C80 = 3;      // textmode(): 80 x 25 colour
inline constexpr int NOCURSOR = 0; // _setcursortype(), the DOS library's values
inline constexpr int SOLIDCURSOR = 1;
inline constexpr int NORMALCURSOR = 2;

struct text_info {
    int winleft, wintop, winright, winbottom;
    int attribute;
    int normattr;
    int currmode;
    int screenheight, screenwidth;
    int curx, cury;
};

void textmode(int mode); // switch to 80 x 25 colour text; clears
void _setcursortype(int type);
void gettextinfo(text_info* ti);
void textbackground(int colour);
void textcolor(int colour);
void textattr(int attribute);
void clrscr(); // clear in the current background, cursor (1, 1)
void gotoxy(int col, int row);
int wherex();
int wherey();
// Formatted text at the cursor in the current colours.  Like a PC text
// screen, output wraps at column 80 and scrolls at row 25; '\n' moves down a
// row (and to column 1), '\r' to column 1, '\a' sounds the bell.
int cprintf(const char* fmt, ...) __attribute__((format(printf, 1, 2)));
int putch(int c);        // 7 sounds the bell
void delay(unsigned ms); // waits on the machine clock

// bioskey(0): wait for a key and remove it (scan code << 8 | character);
// bioskey(1): nonzero when a key waits (it stays waiting);
// bioskey(2): shift state (1 right Shift, 2 left Shift, 4 Ctrl, 8 Alt).
// These read keys as the classic BIOS did (pc::classic_keystroke: grey
// Enter is 1C0Dh); 0x10, 0x11 and 0x12 are the enhanced calls, which give
// the grey keys their own codes (grey Enter E00Dh, grey Home 47E0h).
int bioskey(int cmd);

// Discard waiting keys, then read one line with echo at the cursor, ended by
// Enter.  Returns false, with `line` empty, when the window was closed.
// With `field_cols` > 0 the echo stays within that many cells from the
// cursor: a line too long for them scrolls, its end and the cursor always
// in view, and never wraps onto the next row.  A break clears the screen
// meanwhile; `after_break`, when given, then draws the screen around the
// line again and leaves the cursor where the line starts, and the line
// typed so far is shown there again.
bool read_line(std::string& line, size_t max_chars = 200, int field_cols = 0,
               const std::function<void()>& after_break = {});

// True once the user has asked to close the program's window.
bool quit_requested();

// Whether Ctrl+C breaks (1, as at start-up) or is read as a key (0), as the
// DOS library's setcbrk sets DOS's check; the value set.
int setcbrk(int cbrkvalue);

// Number of bells sounded so far (for tests; the host may also beep).
int bell_count();

// Back to the start-up state (tests).
void reset();

} // namespace con
