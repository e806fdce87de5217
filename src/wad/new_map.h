// Maps made from nothing: their lumps (the
// marker and its ten lumps, all empty), and adding such a map to a WAD that
// lacks it.  The node lumps stay empty until the first save with a shape
// builds them.
#pragma once

#include <optional>
#include <string>

#include "wad/map.h"
#include "wad/map_pwad.h"
#include "wad/status.h"

namespace wad {

class Wad;

// The marker and its ten lumps, each present and empty.
MapLumps empty_map_lumps(const MapId& id);

// The first map name `w` does not hold in its own numbering (MAP01 ...
// MAP99, or E1M1 ... E9M9 for a WAD numbered by episode); nothing when all
// are taken.
std::optional<MapId> first_free_map(const Wad& w);

// Adds the empty map `id` at the end of the directory of the open WAD `w`:
// a new directory after the file's last byte, then the header pointed at
// it, as one journaled change, so that the file is the old WAD or the new
// one.  Refused when `w` is an IWAD or already has a map of that name.
Status add_empty_map(Wad& w, const MapId& id);

} // namespace wad
