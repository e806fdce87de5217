// Fitting a timed message to the rest of its row: a message that names a
// long file would otherwise run past column 80 onto the next row.
#pragma once

#include <string>

namespace con {

// The cells from `col` (1-based) to the end of an 80-column row.
constexpr size_t cells_from(int col)
{
    return col >= 1 && col <= 80 ? static_cast<size_t>(81 - col) : 0;
}

// `text` as it fits in `width` cells: unchanged when it fits; else its
// longest word (the file name such a message holds) shortened in the
// middle, its start and end kept around "...".  A text that still does not
// fit, or whose longest word is too short to give up the room, is left as
// it is: the name stays whole rather than cut to nothing.
std::string fit_message(const std::string& text, size_t width);

} // namespace con
