// KESTO's own node builder: the binary space partition of a map's sides
// into convex subsectors, in this process, with all its state in one value
// per build (so no build can leave anything behind for the next one).
#pragma once

#include <cstdint>
#include <vector>

#include "nodes/time_limit.h"
#include "wad/map.h"
#include "wad/records.h"
#include "wad/status.h"

namespace nodes {

// What the partition gives, with indices wide enough for any map: the
// split vertices after the map's own `own` ones, the segs leaf by leaf,
// each subsector as a run of segs, and the nodes children first, the
// root last.  A child with kLeafBit is a subsector.
struct BspTree {
    static constexpr uint32_t kLeafBit = 0x80000000u;
    struct Seg {
        uint32_t start, end; // vertices: the map's own, then the split ones
        uint16_t linedef;
        uint8_t side;
        int16_t angle, offset;
    };
    struct Node {
        int16_t x, y, dx, dy;
        wad::BoundingBox box[2];
        uint32_t child[2]; // right (front), then left (back)
    };
    int own = 0;
    std::vector<wad::Vertex> split_verts;
    std::vector<Seg> segs;
    std::vector<uint32_t> leaf_sizes;
    std::vector<Node> nodes;
};

// Partitions the sides of `m` that have a sidedef of a sector; the first
// `own` vertices are the map's own, the ones its linedefs use.  Fails when
// no side is left to build from (every linedef of no length), or when the
// build runs past `limit`.
wad::Result<BspTree> partition(const wad::Map& m, int own, const TimeLimit& limit);

} // namespace nodes
