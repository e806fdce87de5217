// Text longer than a panel row, broken at blanks over the rows below.
#pragma once

#include <string>
#include <vector>

namespace mv {

// `text` broken at blanks into lines of at most `width` characters, the
// lines after the first `indent` blanks in; a word longer than a line is
// cut where the line ends.
std::vector<std::string> wrap_lines(const std::string& text, int width, int indent = 0);
// The characters a row of viewport slot `vp` holds.
int row_width(int vp);

// Clears rows [row, row + rows) of viewport slot `vp` and prints `text`
// there, wrapped to the slot's width; what does not fit is left out.
void print_wrapped(int vp, int row, int rows, const std::string& text, int indent = 0);

} // namespace mv
