// Start and stop of the program: the usage text, opening the WAD, the
// graphics check with the break handler, the interactive start-up and the
// farewell box.
#pragma once

#include <string>

#include "dos/console.h"
#include "host/host.h"

namespace drv {

// The title and the usage text on standard output, then status 1.
[[noreturn]] void usage_and_die();
// The usage text's lines after the title ("Usage: kesto [options]" ...).
std::string usage_lines();

// Opens the WAD the program names (program().wadname); the fatal
// conditions end the program (a file that cannot be opened also shows
// the usage text).  With `batch` set (the batch dump) a read-only WAD is
// noted on the error stream here; the menu notes it on the screen, and the
// batch patch's refusal to write names it there.
// A save interrupted last time and undone at the open is said on the error
// stream by the batch modes, on the first menu by the interactive program.
void open_wad(bool batch);
// The WAD's open notice (wad::Wad::open_notice) on the error stream, if any.
void say_open_notice();

// The graphics check: detects the adapter, sets tk::ScrnXmax/ScrnYmax and
// installs the break handler.  close_grafix: text mode back, screen cleared.
void open_grafix();
void close_grafix();

// The interactive start-up up to the main menu: text mode, version, the
// WAD, then the window from `make_host` (a missing display ends the program
// with status 1), the graphics check.  The host made is kept in `window`.
void init(const host::HostFactory& make_host, std::unique_ptr<host::Host>& window);

// With KESTO_STATS=1 in the environment, the window's counters as one line
// on standard error, "frames: P presented, U uploaded, I inputs" (all 0
// without a window, as in the batch modes).
void report_frames(const host::Host* window);

// The farewell box on standard output (the box in UTF-8 line drawing).
void goodbye();
// The farewell box's 19 lines, each 79 columns and a newline.
std::string farewell_box();

} // namespace drv
