// The WADs the fuzz targets and their seed corpora are built from.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "support/fixture_wad.h"

namespace fuzzfix {

using fixture::Bytes;

// The WAD every patch input is applied to: the classic fixture layout with
// some twists that give the reader every kind of map to meet.
//   E1M1  Freedoom's E1M1 when freedoom1.wad is installed (real sizes),
//         else the sample map
//   E2M5  absent
//   E3M3  damaged (SIDEDEFS and LINEDEFS swapped in the directory)
//   E4M1  present, so that a fourth episode exists
//   every other ExMy of episodes 1-3: the sample map
Bytes patch_target_wad();

// The lumps of one map of freedoom1.wad as MapData; false when the WAD
// is not installed or has no such map.
bool freedoom_map(const std::string& marker, fixture::MapData& out);

// Named WAD files for the seed corpus of the WAD-open target: the fixtures,
// each way of damaging them, and small WADs made of Freedoom maps.
std::vector<std::pair<std::string, Bytes>> wad_seeds();

// A new empty file /tmp/<prefix>-XXXXXX, removed when the process exits
// (a fuzz target writes its inputs there).  Ends the process on failure.
std::string scratch_file(const char* prefix);

// Writes `bytes` to `path`, replacing what was there; false on failure.
bool put_file(const std::string& path, const void* bytes, size_t n);

} // namespace fuzzfix
