// The command line, read from left to right.
#pragma once

#include "driver/command.h"

namespace drv {

// The command the arguments make: -w, -e, -m and the long options that only
// set something are gathered; reading stops at -d or -p, so that nothing
// after them is looked at, as the classic parser had it, while a long
// option that runs a mode takes the whole line, and a second mode after it
// is refused.  Nothing is opened
// here: the -e and -m numbers are checked once the WAD is open.  A command
// line that cannot be read shows the usage text on standard output (after
// a line saying what is wrong, when that is more than an unknown option)
// and ends with status 1.
Command read_options(int argc, char** argv);

} // namespace drv
