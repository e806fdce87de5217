// A map written as a PWAD of its own: the "PWAD" header, the map's marker,
// its lumps in their usual order laid out one after another with no gap,
// and the directory last.  Such a file is a few KB and loads with -file in
// DOOM engines, on top of the game's IWAD.
#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "wad/lump_codes.h"
#include "wad/map.h"
#include "wad/status.h"

namespace wad {

class Wad;

// The lumps of one map as its PWAD holds them, by lump code (the marker,
// code 0, has no data).  A lump the map lacks is left out of the file.
struct MapLumps {
    std::string marker; // "E1M1", "MAP07"
    std::array<std::optional<std::vector<std::byte>>, kLumpsPerMap> lumps;
};

// The lumps of `m` as they are in memory (edits not yet saved included);
// a lump it has not loaded is read from `w`, where the map has it.
Result<MapLumps> map_lumps(const Wad& w, const Map& m);

// The bytes of the PWAD holding `maps`, in that order.  A marker's entry
// points where its map's first lump starts, with size 0.
Result<std::vector<std::byte>> pwad_image(const std::vector<MapLumps>& maps);
Result<std::vector<std::byte>> pwad_image(const MapLumps& map);
// The size in bytes of that PWAD.
uint64_t pwad_size(const std::vector<MapLumps>& maps);

// Writes that PWAD to `path` through a replacement file: `path` holds its
// old bytes or the whole new file, never a part.  `note`, when given, gets
// the replacement's note ("saved, but the folder could not be synced: ...").
// The file gets no permission bit that `within` lacks: a map taken from a
// WAD only its owner may read is kept so (Wad::permission_bits).
Status write_pwad(const std::vector<MapLumps>& maps, const std::string& path,
                  std::string* note = nullptr, uint32_t within = 07777);
Status write_pwad(const MapLumps& map, const std::string& path, std::string* note = nullptr,
                  uint32_t within = 07777);

} // namespace wad
