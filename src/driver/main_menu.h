// The text-mode main menu, its loop and the lump summary screen.
#pragma once

#include <string>
#include <vector>

namespace drv {

// The menu screen alone, with the cursor at (1, 1).
void draw_menu();
// Waits for a key over the menu (bioskey(0)'s value, -1 when the window is
// closing); after a break the menu is drawn again and then `over_menu`, a
// question standing on it.
int key_over_menu(void (*over_menu)());
// Draws the menu, waits for a key and returns its menu key code.  A request
// to close the window reads as Q.
unsigned menu();
// The main loop: runs commands until Esc or Q (or a closed window), then
// prints the farewell box and ends the program with status 0.
[[noreturn]] void main_loop();
// H: where each lump of the current map lies in the file; any key returns.
void lump_summary();
// The ten lines of the lump summary of the current map; with `decimal`
// (--lumps --decimal) its offsets, sizes and counts in decimal.
std::string lump_summary_line(int code, bool decimal = false);
// The lines that follow the lump summary in a WAD of both numberings: the
// MAPxx maps it holds, present but not editable here; none otherwise.
std::vector<std::string> other_numbering_lines();
// F1: the page of the menu's keys; any key returns.
void menu_keys_page();
// The window's title at the menu: the WAD, and where the keys are told.
std::string menu_window_title();
// Map names on one of those lines.
inline constexpr size_t kNamesPerLine = 10;

} // namespace drv
