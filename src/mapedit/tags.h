// Tags: the numbers that tie a linedef's action to the sectors it moves.
#pragma once

#include "wad/map.h"

namespace shape {

// The lowest tag above 0 that no sector and no linedef of `m` uses: the
// tag a new door, lift or trigger can take without waking anything else.
// 0 when every tag up to 32767 is taken.
int next_unused_tag(const wad::Map& m);

} // namespace shape
