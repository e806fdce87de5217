// Node lumps for a map whose shape changed: the map in (its THINGS,
// LINEDEFS, SIDEDEFS, VERTEXES and SECTORS), the lumps a DOOM engine walks
// out (SEGS, SSECTORS, NODES, BLOCKMAP, REJECT, and VERTEXES with the split
// vertices the segs need appended after the map's own).  The builder behind
// this interface is a real one (glbsp's library); no other lump's records
// are pruned, merged or renumbered.
#pragma once

#include <cstddef>
#include <vector>

#include "wad/map.h"
#include "wad/records.h"
#include "wad/status.h"

namespace nodes {

struct NodeLumps {
    std::vector<wad::Vertex> verts; // the map's own, then the split vertices
    std::vector<wad::Seg> segs;
    std::vector<wad::Subsector> ssects;
    std::vector<wad::Node> nodes;
    std::vector<std::byte> reject, blockmap;
};

// Whether this build has a node builder at all.
bool builder_available();

// Builds the node lumps of `m` (whose THINGS, LINEDEFS, SIDEDEFS, VERTEXES
// and SECTORS must be loaded).  The vertices only segs use are left out
// first (own_vertex_count), so that they never pile up.  A failure says
// why: "the node builder failed: ...".  The builder's files go in a private
// folder in `tmpdir` (the value of TMPDIR; "" for /tmp), gone again when
// this returns.
wad::Result<NodeLumps> build(const wad::Map& m, const std::string& tmpdir = "");

// The map's own vertices: those up to the highest one a linedef uses.  The
// ones after it are the split vertices of the last build, which only segs
// use; KESTO neither shows nor edits them.
int own_vertex_count(const wad::Map& m);

// Puts `built` into `m` and flags the lumps it changed in `edited`.
void put(wad::Map& m, NodeLumps built, wad::EditedFlags& edited);

} // namespace nodes
