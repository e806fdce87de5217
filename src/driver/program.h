// The state of one run of the program: the open WAD, the selected map, the
// file name of the dump and patch prompts, the last menu key and typed line,
// the text-mode state at start, and the map view, whose history keeps the
// edited flags from one view to the next.  reset_run() is the one list of everything a
// run starts from, used by the program's entry and by test sessions alike.
#pragma once

#include <memory>
#include <string>

#include "dos/console.h"
#include "driver/environment.h"
#include "mapview/view.h"
#include "settings/settings.h"
#include "wad/map.h"
#include "wad/status.h"
#include "wad/wad.h"

namespace drv {

// 78 blanks, to erase a line of the text screen (`blank80`).
inline constexpr const char* kBlankLine =
    "                                                                              ";

struct Program {
    // The open WAD; the one place that holds the name of the file worked on
    // (wad.name()), which a save as changes to the copy's.
    wad::Wad wad;
    // The game's IWAD beside a PWAD (iwad.h), opened for reading alone;
    // null for an IWAD run, or a PWAD for which none was named or found.
    std::unique_ptr<const wad::Wad> iwad;
    bool iwad_wanted = false; // a PWAD, named with -i or looked for: the menu names its IWAD
    wad::MapId selection;     // `ep`, `map`: the map every command works on
    std::string fname = "things.pat"; // the dump and patch prompts' file name
    unsigned menu_key = 0;            // `key`: scan code, plus 512 with Ctrl held
    // The line typed at a file-name prompt (`inline`, a C++ keyword).
    std::string inputline;
    con::text_info start_text{}; // `ti`: its attribute comes back on quitting
    bool notice_due = true;      // the read-only notice, shown over the first menu
    // The map view; it holds a map only while it is open.  Its history's
    // edited flags are set by the view's edits and cleared only when the
    // WAD is opened: every save writes each lump flagged since.
    mv::View view;
    // The user's kept choices, read when the run starts; the view keeps
    // its own in it.  None are read or kept in the classic mode.
    settings::Settings settings;
    // The classic mode (--classic, or "classic = yes" in the settings): the
    // classic program's screens and streams, with every addition off.
    bool classic = false;
    mv::Additions additions;
    // The environment the run was started in, read once as it starts.
    Environment environment;
};

// The state of the run in progress.
Program& program();

// Everything a run starts from, in order: the console, the title, the key
// and mouse polls, then a fresh program state (no WAD open) with the
// environment read; choose_mode() then reads the kept choices.
void reset_run();

// Decides once, from the command line and the kept choices, whether the run
// is the classic program's: then no settings are kept, nor the choices
// read used, and the view and the listings get every addition off.
void choose_mode(bool classic_option);

// True when the selected map can be used; else its absence is the message
// at the message position.
bool map_at_hand();

// A failure after which the program cannot go on: its text on standard
// output, then status 1.
[[noreturn]] void end_with(const wad::Status& fatal);
// The same in a batch mode, on the error stream: standard output may be
// the data.
[[noreturn]] void end_batch_with(const wad::Status& fatal);
[[noreturn]] void end_batch_with(const std::string& line);

} // namespace drv
