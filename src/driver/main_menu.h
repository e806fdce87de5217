// The text-mode main menu, its loop and the lump summary screen.
#pragma once

#include <string>

namespace drv {

// The last menu key code: scan code, plus 512 with Ctrl held.
extern unsigned key;
// The line typed at a file-name prompt (the original's `inline`, a C++
// keyword).
extern std::string inputline;
// 78 blanks, to erase text.
extern const char* const blank80;

// Draws the menu, waits for a key and returns its menu key code.  A request
// to close the window reads as Q.
unsigned menu();
// The main loop: runs commands until Esc or Q (or a closed window), then
// prints the farewell box and ends the program with status 0.
[[noreturn]] void main_loop();
// H: where each lump of the current map lies in the file; any key returns.
void lump_summary();
// The ten lines of the lump summary of the current map.
std::string lump_summary_line(int code);

void reset_menu(); // the start-up state (tests)

} // namespace drv
