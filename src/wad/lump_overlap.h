// A map lump whose bytes lie over the WAD's header or its directory cannot
// be written without destroying the file: such a map counts as damaged.
#pragma once

#include <string>

#include "wad/records.h"

namespace wad {

// "THINGS overlaps the WAD header" / "... the WAD directory" (with
// `lump_name` first), or "" when `lump` lies clear of both.  A lump of no
// bytes overlaps nothing.
std::string lump_overlap(const WadHeader& head, const DirEntry& lump, const std::string& lump_name);

} // namespace wad
