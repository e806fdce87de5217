// The batch modes for scripts and the shell: dumps of every map, to a file
// or to standard output, the whole-WAD text for git diff, pictures of a
// map, the listings as text, --help and --version.  Each runs at once and
// ends the program: status 0, or one line on the error stream and status 1
// with nothing written.
#pragma once

#include <string>

#include "driver/command.h"

namespace drv {

// --help: the usage text and the long options, status 0.
[[noreturn]] void show_help();
// --version: "kesto 0.11", status 0.
[[noreturn]] void show_version();

// -d after --all-maps: the chosen lumps of every map of the WAD, in the
// order of its map table, appended to the command's file ("-": standard
// output).
[[noreturn]] void batch_dump_all(const Command& command);
// --textconv FILE: every record lump of every map of FILE on standard output.
[[noreturn]] void batch_textconv(const Command& command);
// --png FILE, --svg FILE: the selected map's full view.
[[noreturn]] void batch_picture(const Command& command);
// --list, --census, --lumps: the L, O and H screens of the selected map as
// text, without paging.
[[noreturn]] void batch_listing(const Command& command);

} // namespace drv
