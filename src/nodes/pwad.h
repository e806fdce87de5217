// The lumps of a map written as a PWAD of its own (wad/map_pwad.h), with
// node lumps an engine can play: built anew when the map's shape changed
// since its nodes were made, or when it lacks any of them (a map not built
// yet), as long as there is a node builder.
#pragma once

#include <string>

#include "nodes/nodes.h"
#include "wad/map_pwad.h"
#include "wad/wad.h"

namespace nodes {

// Puts `built` into `lumps`: VERTEXES (with the split vertices), SEGS,
// SSECTORS, NODES, REJECT and BLOCKMAP.
void put(wad::MapLumps& lumps, NodeLumps built);

// The lumps of `m` as edited (those it has not loaded read from `w`), the
// nodes rebuilt when `shape_changed` or when some are missing.  `note` gets
// "the nodes are stale: no node builder" when they should have been built
// and could not be, else "".  A build that fails is the failure.  The
// builder's temporary files go in `tmpdir` (as build() takes it).
wad::Result<wad::MapLumps> pwad_lumps(const wad::Wad& w, const wad::Map& m, bool shape_changed,
                                      std::string& note, const std::string& tmpdir = "");

} // namespace nodes
