// Opening the WAD: identification, directory checks, finding the maps.
#include <cstring>

#include "wad_fixture.h"

namespace {

using fixture::Bytes;

void expect_entry(const wad::DM_PTR& got, const fixture::Entry& want)
{
    EXPECT_EQ(got.adr, want.adr);
    EXPECT_EQ(got.cnt, want.cnt);
    EXPECT_EQ(std::string(got.name, strnlen(got.name, 8)), want.name);
}

TEST_F(WadTest, ClassicLayoutFillsTheTableByPosition)
{
    const Bytes bytes = fixture::classic_wad().bytes();
    ASSERT_EQ(open(bytes).status, -1);
    const auto dir = fixture::directory(bytes);
    for (int slot = 0; slot < 27; ++slot) {
        ASSERT_TRUE(wad::map_present[slot]) << slot;
        for (int code = 0; code < wad::kLumpsPerMap; ++code)
            expect_entry(wad::mapstuff[slot][code], dir[static_cast<size_t>(6 + slot * 11 + code)]);
    }
    for (int i = 0; i < 6; ++i) expect_entry(wad::premap[i], dir[static_cast<size_t>(i)]);
    for (int slot = 27; slot < wad::kMapSlots; ++slot) EXPECT_FALSE(wad::map_present[slot]);
    EXPECT_EQ(wad::episodes, 3);
    EXPECT_FALSE(wad::read_only);

    select(2, 8); // slot 26
    ASSERT_EQ(wad::wadread(wad::MAPLUMP_THINGS), "");
    EXPECT_EQ(wad::things[2].x, 64 + 26);
}

TEST_F(WadTest, OpeningAgainClearsEditedFlagsAndKeepsTheSelection)
{
    open(fixture::classic_wad().bytes());
    wad::edited[1] = 1;
    select(1, 4);
    open_path(path);
    EXPECT_EQ(wad::edited[1], 0);
    EXPECT_EQ(wad::ep, 1);
    EXPECT_EQ(wad::map, 4);
}

TEST_F(WadTest, RefusesFilesThatAreNotAnIwad)
{
    const Bytes good = fixture::classic_wad().bytes();
    Bytes pwad = good;
    std::memcpy(pwad.data(), "PWAD", 4);
    const struct {
        const char* what;
        Bytes bytes;
    } cases[] = {
        {"lower-case identification", fixture::with_lowercase_ident(good)},
        {"another kind of WAD", pwad},
        {"shorter than a header", fixture::truncated(good, 11)},
        {"empty", Bytes{}},
        {"directory past the end", fixture::with_directory_past_end(good)},
        {"cut inside the directory", fixture::truncated(good, good.size() - 1)},
    };
    for (const auto& c : cases) {
        Outcome o = open(c.bytes);
        EXPECT_EQ(o.out, "Error! Not a valid WAD file\n") << c.what;
        EXPECT_EQ(o.status, 1) << c.what;
    }
}

TEST_F(WadTest, MissingFileShowsTheUsageTextAndEndsWithStatusOne)
{
    static int usage_shown;
    usage_shown = 0;
    wad::wadname = dir.file("nosuch.wad");
    Outcome o = run_captured([] { wad::init_wad([] { ++usage_shown; }); });
    EXPECT_EQ(o.out, "Error opening file " + dir.file("nosuch.wad") + "\n");
    EXPECT_EQ(o.status, 1);
    EXPECT_EQ(usage_shown, 1);
}

TEST_F(WadTest, DamagedOrMissingMapsAreAbsentAndLoadNothing)
{
    fixture::WadImage img = fixture::classic_wad();
    // E1M2's marker renamed: that map is simply not there.
    img.lumps[6 + 1 * 11].name = "XXXX";
    // E1M3 has its SIDEDEFS and VERTEXES swapped.
    std::swap(img.lumps[6 + 2 * 11 + 3], img.lumps[6 + 2 * 11 + 4]);
    Bytes bytes = fixture::with_lump_past_end(img.bytes(), "E2M3", "SIDEDEFS");
    ASSERT_EQ(open(bytes).status, -1);

    struct {
        int ep, map;
        const char* message;
    } cases[] = {
        {0, 1, "E1M2 is not in doom.wad"},
        {0, 2, "E1M3 in doom.wad is damaged: VERTEXES stands where SIDEDEFS should be"},
        {1, 2, "E2M3 in doom.wad is damaged: SIDEDEFS lies outside the file"},
        {3, 0, "E4M1 is not in doom.wad"},
    };
    for (const auto& c : cases) {
        select(c.ep, c.map);
        EXPECT_FALSE(wad::current_map_present());
        EXPECT_EQ(wad::absent_map_message(), c.message);
        EXPECT_EQ(wad::wadread(wad::MAPLUMP_ALL), c.message);
        EXPECT_EQ(wad::getmapmem(), c.message);
        EXPECT_EQ(wad::things, nullptr);
        EXPECT_EQ(wad::save_wad(), c.message);
    }
    select(0, 0);
    EXPECT_TRUE(wad::current_map_present());
    select(1, 3);
    EXPECT_TRUE(wad::current_map_present());
}

TEST_F(WadTest, FourthEpisodeCountsOnlyWhenTheWadHasOne)
{
    fixture::WadImage img = fixture::classic_wad();
    img.add_map(3, 6, fixture::sample_map(3, 6));
    open(img.bytes());
    EXPECT_EQ(wad::episodes, 4);
    EXPECT_TRUE(wad::map_present[3 * 9 + 6]);
    EXPECT_FALSE(wad::map_present[3 * 9 + 0]);
}

// Freedoom's own layout starts with E1M1 and holds four episodes; every map
// is found by its name, and the big lumps load whole.
TEST_F(WadTest, FreedoomMapsAreFoundByName)
{
    if (!fixture::have_freedoom()) GTEST_SKIP() << "freedoom1.wad is not installed";
    const std::string copy = fixture::copy_freedoom(dir);
    ASSERT_EQ(open_path(copy).status, -1);
    EXPECT_EQ(wad::episodes, 4);
    const Bytes bytes = fixture::read_file(copy);
    const auto entries = fixture::directory(bytes);
    for (int slot = 0; slot < wad::kMapSlots; ++slot) {
        ASSERT_TRUE(wad::map_present[slot]) << slot;
        const std::string marker =
            "E" + std::to_string(slot / 9 + 1) + "M" + std::to_string(slot % 9 + 1);
        for (int code = 1; code < wad::kLumpsPerMap; ++code) {
            int i = fixture::find_map_lump(bytes, marker, wad::kLumpName[code]);
            expect_entry(wad::mapstuff[slot][code], entries[static_cast<size_t>(i)]);
        }
    }
    // The largest sidedefs lump of the file.
    int biggest = 0;
    for (int slot = 0; slot < wad::kMapSlots; ++slot)
        if (wad::mapstuff[slot][3].cnt > wad::mapstuff[biggest][3].cnt) biggest = slot;
    EXPECT_EQ(wad::mapstuff[biggest][3].cnt, 294930u);
    select(biggest / 9, biggest % 9);
    ASSERT_EQ(wad::wadread(wad::MAPLUMP_SIDES), "");
    EXPECT_EQ(wad::sidecnt, 294930 / 30);
    EXPECT_EQ(wad::waddat[3].size(), 294930u);
    const std::string marker =
        "E" + std::to_string(biggest / 9 + 1) + "M" + std::to_string(biggest % 9 + 1);
    EXPECT_TRUE(std::memcmp(wad::waddat[3].data(),
                            fixture::map_lump(bytes, marker, "SIDEDEFS").data(), 294930) == 0);
}

TEST_F(WadTest, ClassicCopyOfFreedoomReadsByPosition)
{
    if (!fixture::have_freedoom()) GTEST_SKIP() << "freedoom1.wad is not installed";
    const std::string copy = fixture::classic_freedoom(dir);
    ASSERT_EQ(open_path(copy).status, -1);
    EXPECT_EQ(wad::episodes, 3);
    const auto entries = fixture::directory(fixture::read_file(copy));
    ASSERT_EQ(entries.size(), 6u + 27 * 11);
    for (int slot = 0; slot < 27; ++slot)
        for (int code = 0; code < wad::kLumpsPerMap; ++code)
            expect_entry(wad::mapstuff[slot][code],
                         entries[static_cast<size_t>(6 + slot * 11 + code)]);
}

} // namespace
