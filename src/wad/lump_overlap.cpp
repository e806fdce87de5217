#include "wad/lump_overlap.h"

#include <cstdint>

namespace wad {

namespace {

// Whether [a, a + an) and [b, b + bn) share a byte; 64 bits, so that no end
// wraps around.
bool overlaps(uint64_t a, uint64_t an, uint64_t b, uint64_t bn)
{
    return an > 0 && bn > 0 && a < b + bn && b < a + an;
}

} // namespace

std::string lump_overlap(const WadHeader& head, const DirEntry& lump, const std::string& lump_name)
{
    if (overlaps(lump.adr, lump.size, 0, sizeof(WadHeader)))
        return lump_name + " overlaps the WAD header";
    if (overlaps(lump.adr, lump.size, head.dir_offset,
                 uint64_t{head.entry_count} * sizeof(DirEntry)))
        return lump_name + " overlaps the WAD directory";
    return "";
}

} // namespace wad
