// Map lumps lying over the WAD header or the directory.
#include <gtest/gtest.h>

#include "wad/lump_overlap.h"

namespace {

TEST(LumpOverlap, ALumpMustLieClearOfTheHeaderAndTheDirectory)
{
    // 10 entries of 16 bytes: the directory is [1000, 1160).
    const wad::WadHeader head = {{'I', 'W', 'A', 'D'}, 10, 1000};
    const struct {
        uint32_t adr, size;
        const char* want;
    } cases[] = {
        {0, 1, "THINGS overlaps the WAD header"},
        {11, 1, "THINGS overlaps the WAD header"},
        {4, 100000, "THINGS overlaps the WAD header"},
        {12, 988, ""},
        {12, 989, "THINGS overlaps the WAD directory"},
        {1159, 1, "THINGS overlaps the WAD directory"},
        {1100, 10, "THINGS overlaps the WAD directory"},
        {1160, 500, ""},
        {5, 0, ""}, // no bytes: nothing to overwrite
        {1050, 0, ""},
        {0xFFFFFFF0u, 0x20, ""}, // its end past 4 GiB does not wrap round to 0
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.adr) + " + " + std::to_string(c.size));
        wad::DirEntry lump = {c.adr, c.size, {'T', 'H', 'I', 'N', 'G', 'S'}};
        EXPECT_EQ(wad::lump_overlap(head, lump, "THINGS"), c.want);
    }

    // A directory of no entries takes no bytes, and one past 4 GiB is not
    // cut short.
    const wad::WadHeader empty = {{'I', 'W', 'A', 'D'}, 0, 1000};
    EXPECT_EQ(wad::lump_overlap(empty, {999, 10, {}}, "SECTORS"), "");
    const wad::WadHeader huge = {{'I', 'W', 'A', 'D'}, 0x10000000u, 0xFFFFFF00u};
    EXPECT_EQ(wad::lump_overlap(huge, {0xFFFFFFF0u, 4, {}}, "LINEDEFS"),
              "LINEDEFS overlaps the WAD directory");
}

} // namespace
