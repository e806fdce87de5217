/*
 * Builds a lump's name for messages; `code` indexes kLumpName unchecked, so it must stay below
 * kLumpsPerMap.
 */
#include "wad/lump_label.h"

#include "wad/lump_codes.h"

namespace wad {

std::string lump_label(MapId id, int code)
{
    return std::string(kLumpName[code]) + " of " + id.name();
}

} // namespace wad
