// A lump added to a PWAD image in memory, after its last lump: how a
// play-test's PWAD of one map also carries the WAD's UMAPINFO, so that the
// engine names, scores and follows the map as the WAD has it.
#pragma once

#include <cstddef>
#include <span>
#include <string>
#include <vector>

#include "wad/status.h"

namespace wad {

// `image` (a whole WAD whose directory ends it, as pwad_image makes them)
// with lump `name` (1 to 8 characters) of `bytes` added at the end of its
// directory; a failure for an image that is not such a WAD.
Result<std::vector<std::byte>> with_lump_added(std::vector<std::byte> image,
                                               const std::string& name,
                                               std::span<const std::byte> bytes);

} // namespace wad
