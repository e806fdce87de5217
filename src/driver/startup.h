// Start and stop of the program: the usage text, opening the WAD, the
// graphics check with the break handler, the interactive start-up and the
// farewell box.
#pragma once

#include <cstdio>
#include <memory>
#include <string>

#include "dos/console.h"
#include "driver/command.h"
#include "host/host.h"
#include "wad/status.h"

namespace drv {

// The title and the usage text on `stream` (standard output but where a
// batch mode refuses), then status 1.
[[noreturn]] void usage_and_die(std::FILE* stream = stdout);
// The usage text's lines after the title ("Usage: kesto [options]" ...).
std::string usage_lines();

// Who opens the WAD, which decides where its failures are said.
enum class OpenFor {
    Menu,         // the interactive start-up: standard output, as it always was
    ClassicBatch, // -p: the same texts on the error stream
    ClassicDump,  // -d: as -p, but the WAD is only read
    Script,       // the script modes: one line on the error stream; only read
};

// The one open of the run's WAD (command.wadname), then the -e and -m
// numbers checked in the order given against the numbers it takes, and the
// map to start on.  A WAD that cannot be opened or read first has the
// numbers checked against the classic limits.  Every failure ends the
// program with status 1; a file that cannot be opened, and a number out of
// range, show the usage text as well (but for the script modes).
// The modes that only read (-d and the script modes) open the WAD for
// reading alone and never play a journal back: they say that one waits.
// A save interrupted last time and undone at the open is said on the error
// stream by the batch modes, and by the interactive start-up when it ends
// before the first menu, which says it otherwise.  A PWAD's IWAD is opened
// after it (open_iwad).
void open_wad(const Command& command, OpenFor purpose);
// The same for --textconv (as OpenFor::Script), but a file that opens and
// is no WAD (its header or directory cannot be read from it) is the
// failure returned, so that the mode can say what the file is instead.
wad::Status open_wad_for_textconv(const Command& command);
// The WAD's open notice (wad::Wad::open_notice) on the error stream, if any.
void say_open_notice();

// The graphics check: detects the adapter, sets tk::ScrnXmax/ScrnYmax and
// installs the break handler.  close_grafix: text mode back, screen cleared.
void open_grafix();
void close_grafix();

// The interactive start-up up to the main menu: text mode, the WAD,
// version, then the window from `make_host` (a missing display ends the program
// with status 1), the graphics check.  The host made is kept in `window`.
void init(const Command& command, const host::HostFactory& make_host,
          std::unique_ptr<host::Host>& window);

// With KESTO_STATS=1 in the environment, the window's counters as one line
// on standard error, "frames: P presented, U uploaded, I inputs" (all 0
// without a window, as in the batch modes).
void report_frames(const host::Host* window);

// The farewell box on standard output (the box in UTF-8 line drawing).
void goodbye();
// The farewell box's 19 lines, each 79 columns and a newline.
std::string farewell_box();

} // namespace drv
