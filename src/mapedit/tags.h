// Tags: the numbers that tie a linedef's action to the sectors it moves.
#pragma once

#include "wad/map.h"

namespace shape {

// The lowest tag above 0 that no sector and no linedef uses.
int next_unused_tag(const wad::Map& m);

} // namespace shape
