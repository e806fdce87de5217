// The command line, read from left to right.
#pragma once

namespace drv {

// Sets the WAD's name and the selected episode and map from -w, -e and -m; runs the batch
// dump or patch when -d or -p is reached (they end the program).  A bad
// option shows the usage text (after a line saying what is wrong, when that
// is more than an unknown option) and ends with status 1.  Returns when the
// program is to start interactively.
void read_options(int argc, char** argv);

} // namespace drv
