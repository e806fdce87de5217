// The record removals the edits share, beyond those in mapedit.h.
#pragma once

#include "wad/map.h"

namespace shape {

// How many linedef sides (front or back) name sidedef `side`.
int sidedef_uses(const wad::Map& m, int side);
// Linedef `line` removed, then each of its sidedefs that nothing else uses.
void remove_linedef_and_lone_sides(wad::Map& m, int line);

} // namespace shape
