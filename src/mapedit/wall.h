// A linedef between a copied sector and one left behind, made the wall of
// the copied one, as a copy of a room takes it.
#pragma once

#include "wad/records.h"

namespace shape {

// `line` keeps only its side `keep` (0 the front, 1 the back), in front:
// turned round when it keeps the back; impassable and no longer two-sided.
void keep_one_side(wad::Linedef& line, int keep);
// A wall's sidedef with no middle texture gets its lower one there, else
// its upper one, else `fallback` (the middle of another wall of its
// sector; none: nothing), so that the wall is drawn.
void fill_wall_middle(wad::Sidedef& side, const char* fallback = nullptr);
// Whether a texture name is none ("" or "-").
bool blank_name(const char (&name)[8]);

} // namespace shape
