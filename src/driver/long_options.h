// The long options (--name, --name value, --name=value), read among the
// classic ones from left to right.  The classic parser never accepted an
// argument beginning with "--", so none of them changes a classic command
// line.
#pragma once

#include <string>

#include "driver/command.h"

namespace drv {

// True for an argument the long-option reader takes ("--" and more).
bool is_long_option(const char* arg);

// Reads the long option at argv[i] into `command`: sets what it sets, or
// makes its mode the command's.  Returns how many
// arguments it used (1, or 2 when its value is the next one).  An unknown option is named on one
// line before the usage text, and a missing or bad value is said the same
// way; both end with status 1.
int read_long_option(int argc, char** argv, int i, Command& command);

// The long options' lines of --help, after the classic usage text.
std::string long_usage();

} // namespace drv
