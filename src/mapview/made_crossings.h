// Lines that an edit in the view made cross: errors of the view's checks,
// where `--check` and the map as it was opened keep crossing-lines and
// overlapping-lines as warnings.  A map read from a file may have crossing
// lines an engine copes with (a hidden line, a decoration); a crossing the
// mapper just made by a drag or a drawing is a mistake, to be said at once.
//
// A crossing counts as made by an edit when it lies at a place where the
// map had none when the view first checked it, and one of its two
// linedefs is not where one of the map's linedefs was then (new, or moved):
// a split or a flip of an old crossing line leaves it a warning.
#pragma once

#include <cstdint>
#include <set>
#include <string>
#include <unordered_set>
#include <utility>

namespace mv {

struct View;

struct MadeCrossings {
    bool taken = false;                   // the map as first checked is known
    std::unordered_set<uint64_t> lines;   // each linedef's two ends, in either order
    std::set<std::pair<int, int>> places; // where its crossings were
    int made = 0;                         // counted at the last check
    bool noted = false;                   // the info panel says so
};

// After the view's checks ran: the crossings the view's edits made turned
// into errors (the document's count with them), and, when there are more
// than at the last check, the info panel says so until none is left.
void mark_made_crossings(View& v);

} // namespace mv
