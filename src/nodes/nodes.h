// Node lumps for a map whose shape changed: the map in (its THINGS,
// LINEDEFS, SIDEDEFS, VERTEXES and SECTORS), the lumps a DOOM engine walks
// out (SEGS, SSECTORS, NODES, BLOCKMAP, REJECT, and VERTEXES with the split
// vertices the segs need appended after the map's own).  The builder behind
// this interface is KESTO's own (bsp_tree.h), run in this process with its
// state in one value per build; no other lump's records are pruned, merged
// or renumbered.
#pragma once

#include <chrono>
#include <cstddef>
#include <string>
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
    // For a map past vanilla's records: the NODES lump in the extended
    // format, with segs, ssects and nodes empty and verts the map's own.
    std::vector<std::byte> extended_nodes;
    bool blockmap_cut_short = false; // see Blockmap::cut_short
};

// What a build may have to say, after the map's name.
inline constexpr const char* kExtendedNote = "extended nodes: vanilla engines cannot load this map";
inline constexpr const char* kBlockmapCutNote =
    "the blockmap is cut short where its offsets end (65,535 words): engines that lift the "
    "limits build their own";

// The lines a save of `map` says of what the build gave, if anything
// ("MAP01: extended nodes: vanilla engines cannot load this map").
std::vector<std::string> build_notes(const std::string& map, const NodeLumps& built);

// The NODES lump of `built`.
std::vector<std::byte> nodes_lump(const NodeLumps& built);

// Whether this build has a node builder at all.
bool builder_available();

// How long a build may take before it fails, unless told otherwise: the
// largest maps build in well under a second.
constexpr std::chrono::seconds kDefaultTimeLimit{30};

struct BuildOptions {
    // The REJECT in full (reject.h); else all zeroes, every sector seeing
    // every other, as most builders write it by default.
    bool full_reject = false;
    // Past it the build fails ("it ran past its time limit of 30 s").
    std::chrono::milliseconds time_limit = kDefaultTimeLimit;
};

// Builds the node lumps of `m` (whose THINGS, LINEDEFS, SIDEDEFS, VERTEXES
// and SECTORS must be loaded).  The vertices only segs use are left out
// first (own_vertex_count), so that they never pile up, and only split
// vertices some seg uses are added.  A failure says why: "the node builder
// failed: ...".  No file is written.
wad::Result<NodeLumps> build(const wad::Map& m, const BuildOptions& options = {});

// The map's own vertices: those up to the highest one a linedef uses.  The
// ones after it are the split vertices of the last build, which only segs
// use; KESTO neither shows nor edits them.
int own_vertex_count(const wad::Map& m);

// Puts `built` into `m` and flags the lumps it changed in `edited`.
void put(wad::Map& m, NodeLumps built, wad::EditedFlags& edited);

} // namespace nodes
