// How the info panel explains a failed save in its few narrow rows.  The
// system's reason is what the user needs to act on, so it is never cut:
// what precedes it is shortened until it fits, and only what follows it
// is clipped.
#pragma once

#include <string>
#include <vector>

namespace mv {

// The rows, at most `rows` of at most `cols` characters, that say why a
// save failed.  `why` is the failure as the WAD reports it: what was being
// done, each step followed by ": ", then the reason, then possibly more
// after a "; " ("THINGS of E1M1: cannot write 20 bytes at offset 12: File
// too large; ...").  The rows begin with "Not saved:".
std::vector<std::string> save_problem_rows(const std::string& why, int cols, int rows);
// The same rows for a save that went through with a note ("saved, but the
// folder could not be synced: <reason>"): the note, beginning "Saved".
std::vector<std::string> save_note_rows(const std::string& note, int cols, int rows);

} // namespace mv
