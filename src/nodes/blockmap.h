// The BLOCKMAP an engine finds a moving thing's nearby linedefs by: the map
// in squares of 128 units, each with the list of linedefs that touch it.
#pragma once

#include <cstddef>
#include <vector>

#include "wad/map.h"

namespace nodes {

struct Blockmap {
    std::vector<std::byte> bytes;
    // Its lists did not all fit where 16-bit offsets reach: the squares
    // past that point have no linedefs (engines that lift the limits build
    // their own); `bytes` is empty when not even the table of offsets fits.
    bool cut_short = false;
};

// The blockmap of the linedefs of `m` over its first `own` vertices.
Blockmap make_blockmap(const wad::Map& m, int own);

// A REJECT that rejects nothing: every sector may see every other.
std::vector<std::byte> empty_reject(int sectors);

} // namespace nodes
