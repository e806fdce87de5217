// Text longer than a panel row, broken at blanks over the rows below.
#pragma once

#include <string>

namespace mv {

// Clears rows [row, row + rows) of viewport slot `vp` and prints `text`
// there, broken at blanks to the slot's width; what does not fit is cut.
void print_wrapped(int vp, int row, int rows, const std::string& text);

} // namespace mv
