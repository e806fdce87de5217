// The extended node format modern engines read (ZDoom's "XNOD", and
// "ZNOD", the same zlib-compressed) for a map past what vanilla's records
// hold: 32-bit vertex, seg, subsector and node numbers, all in NODES, with
// SEGS and SSECTORS empty and the split vertices in NODES too.
#pragma once

#include <cstddef>
#include <span>
#include <vector>

#include "nodes/bsp_tree.h"
#include "wad/status.h"

namespace nodes {

// Whether a NODES lump holds extended nodes.
bool is_extended(std::span<const std::byte> nodes_lump);

// The NODES lump of `tree` as XNOD.
std::vector<std::byte> write_extended(const BspTree& tree);

// The tree in an XNOD or ZNOD lump (split vertices rounded to whole units,
// segs without angle and offset, which engines work out themselves).
wad::Result<BspTree> read_extended(std::span<const std::byte> nodes_lump);

} // namespace nodes
