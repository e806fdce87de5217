// How messages name one lump of one map.
#pragma once

#include <string>

#include "wad/map.h"

namespace wad {

// "THINGS of E1M1": the lump's directory name (code 1-10) and its map's.
std::string lump_label(MapId id, int code);

} // namespace wad
