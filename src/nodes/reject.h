// The REJECT lump in full: for each pair of sectors, whether a monster in
// one can never see a thing in the other, so that engines skip the line of
// sight between them.  It is conservative: a pair is rejected only when no
// line of sight can exist between them, because no chain of two-sided
// linedefs joins them, or no straight line passes such a chain
// (sight.h).
#pragma once

#include <cstddef>
#include <vector>

#include "nodes/bsp_tree.h"
#include "nodes/time_limit.h"
#include "wad/map.h"
#include "wad/status.h"

namespace nodes {

// The REJECT of `m`, whose nodes are `tree`.  Sectors are joined by every
// linedef with a sector on both sides (whatever its flags: a door that
// opens, a line a script makes two-sided), and by sharing a subsector (its
// sector is that of its first seg, so a subsector with segs of several
// sectors may put a thing in any of them).  A sector whose lines do not
// close around it (one that leaks into the void or another sector) and
// every sector joined to it reject nothing, and a group of sectors sharing
// a subsector is told apart from others only.  Things outside every
// sector's lines are not covered.  Fails when it runs past `limit` (the lump has a
// bit for every pair: 512 MiB for 65,535 sectors).
wad::Result<std::vector<std::byte>> full_reject(const wad::Map& m, const BspTree& tree,
                                                const TimeLimit& limit);

} // namespace nodes
