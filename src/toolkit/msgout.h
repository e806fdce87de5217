// The timed one-line message of the text screens.
#pragma once

namespace con {

// Shows `text` at column x, row y (1-based) for 2000 ms, then blanks it
// (at most 78 columns).
void msgout(int x, int y, const char* text);

} // namespace con
