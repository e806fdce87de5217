// Reading the emulated screen in tests: text rows, finding text, counting
// colours, and PNG snapshots saved into the build directory.  Rows and
// columns count from 1, as gotoxy does; pixels from 0.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "pc/machine.h"

namespace support {

std::string text_row(const pc::Machine& m, int row);    // 80 characters
std::string trimmed_row(const pc::Machine& m, int row); // without trailing blanks
std::string screen_text(const pc::Machine& m);          // trimmed rows, '\n' after each

struct TextPos {
    int col = 0, row = 0; // 0, 0: not found
    explicit operator bool() const { return row > 0; }
};
TextPos find_text(const pc::Machine& m, std::string_view text);

// Pixels of palette colour `colour` in the framebuffer rectangle
// (x1, y1)-(x2, y2), both corners included.
int count_colour(const pc::Machine& m, uint8_t colour, int x1, int y1, int x2, int y2);
int count_colour(const pc::Machine& m, uint8_t colour); // the whole screen

// Writes the current picture to <build dir>/snapshots/<name>.png and
// returns the path ("" when it could not be written).
std::string save_snapshot(const pc::Machine& m, const std::string& name);

} // namespace support
