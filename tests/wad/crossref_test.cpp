// Loading a map for the view: reference checks and the cross references.
#include <vector>

#include "wad_fixture.h"

namespace {

using fixture::Bytes;

fixture::Bytes wad_with_e1m1(const fixture::MapData& m)
{
    fixture::WadImage img = fixture::classic_wad();
    fixture::WadImage out;
    out.lumps.assign(img.lumps.begin(), img.lumps.begin() + 6);
    out.add_map(0, 0, m);
    out.lumps.insert(out.lumps.end(), img.lumps.begin() + 6 + 11, img.lumps.end());
    return out.bytes();
}

// The cross references as the view expects them, built the plain way:
// every sector scans every sidedef.
struct Expected {
    std::vector<int> sideline, sectline, linelist;
};
Expected plain_build(const wad::Map& m)
{
    Expected e;
    e.sideline.assign(static_cast<size_t>(m.sides.count()), -1);
    for (int i = 0; i < m.lines.count(); ++i) {
        e.sideline[m.lines[i].side_idx] = i;
        if (m.lines[i].side2_idx != wad::kNoIndex) e.sideline[m.lines[i].side2_idx] = i;
    }
    for (int s = 0; s < m.sects.count(); ++s) {
        e.sectline.push_back(static_cast<int>(e.linelist.size()));
        for (int j = 0; j < m.sides.count(); ++j)
            if (m.sides[j].sect_idx == s && e.sideline[j] >= 0) e.linelist.push_back(e.sideline[j]);
        e.linelist.push_back(-1);
    }
    return e;
}

TEST_F(WadTest, CrossReferencesOfTheSampleMap)
{
    open(fixture::classic_wad().bytes());
    ASSERT_EQ(getmapmem(), "");
    EXPECT_EQ(m.sideline, (std::vector<int>{0, 1, 1, 2, 3, 4, 5, 6}));
    EXPECT_EQ(m.sectline, (std::vector<int>{0, 5}));
    EXPECT_EQ(m.linelist, (std::vector<int>{0, 1, 2, 3, -1, 1, 4, 5, 6, -1}));
    for (const bool none : {m.things.empty(), m.segs.empty(), m.ssects.empty(), m.nodes.empty()})
        EXPECT_FALSE(none);
    m.release(wad::MAPLUMP_ALL);
    EXPECT_TRUE(m.sideline.empty());
    EXPECT_TRUE(m.linelist.empty());
    EXPECT_TRUE(m.lines.empty());
}

// A linedef whose sides both face one sector is listed twice; a sector no
// sidedef faces has only the end mark; a sidedef no linedef uses bounds
// nothing and is left out.
TEST_F(WadTest, CrossReferencesOfOddSectors)
{
    fixture::MapData data = fixture::sample_map(0, 0);
    data.sides[2].sect_idx = 0;          // line 1 faces sector 0 twice
    data.sects.push_back(data.sects[0]); // sector 2: no sidedef
    data.sides.push_back(data.sides[0]); // sidedef 8: no linedef
    open(wad_with_e1m1(data));
    ASSERT_EQ(getmapmem(), "");
    EXPECT_EQ(m.sideline, (std::vector<int>{0, 1, 1, 2, 3, 4, 5, 6, -1}));
    EXPECT_EQ(m.sectline, (std::vector<int>{0, 6, 10}));
    EXPECT_EQ(m.linelist, (std::vector<int>{0, 1, 1, 2, 3, -1, 4, 5, 6, -1, -1}));
}

// A linedef with no sidedef on either side (0xFFFF both, as real maps
// have) loads: it is part of no sector and uses no sidedef.
TEST_F(WadTest, SidelessLinedefsLoad)
{
    fixture::MapData data = fixture::sample_map(0, 0);
    data.lines.push_back({0, 3, 1, 0, 0, wad::kNoIndex, wad::kNoIndex}); // line 7, sideless
    data.lines[6].side_idx = wad::kNoIndex; // line 6 keeps only no side
    open(wad_with_e1m1(data));
    ASSERT_EQ(getmapmem(), "");
    EXPECT_EQ(m.lines.count(), 8);
    EXPECT_EQ(m.sideline, (std::vector<int>{0, 1, 1, 2, 3, 4, 5, -1}));
    EXPECT_EQ(m.linelist, (std::vector<int>{0, 1, 2, 3, -1, 1, 4, 5, -1}));
}

TEST_F(WadTest, BadReferencesKeepTheMapOutOfTheView)
{
    fixture::MapData base = fixture::sample_map(0, 0);
    struct {
        fixture::MapData map;
        const char* message;
    } cases[] = {
        {fixture::with_bad_vertex(base, 3, 9999),
         "E1M1 in doom.wad: LINEDEFS 3 names vertex 9999, the map has 6"},
        // Indices are unsigned: the word 0xfffe names vertex 65534.
        {fixture::with_bad_vertex(base, 0, 0xFFFE),
         "E1M1 in doom.wad: LINEDEFS 0 names vertex 65534, the map has 6"},
        {[&] {
             auto m = base;
             m.lines[5].side_idx = 0xFFFE;
             return m;
         }(),
         "E1M1 in doom.wad: LINEDEFS 5 names sidedef 65534, the map has 8"},
        {[&] {
             auto m = base;
             m.lines[1].side2_idx = 8;
             return m;
         }(),
         "E1M1 in doom.wad: LINEDEFS 1 names sidedef 8, the map has 8"},
        {[&] {
             auto m = base;
             m.sides[7].sect_idx = 2;
             return m;
         }(),
         "E1M1 in doom.wad: SIDEDEFS 7 names sector 2, the map has 2"},
    };
    for (const auto& c : cases) {
        open(wad_with_e1m1(c.map));
        EXPECT_EQ(getmapmem(), c.message);
        EXPECT_TRUE(m.lines.empty());
        EXPECT_TRUE(m.sideline.empty());
        // Listings and dumps still read such a map.
        EXPECT_EQ(wadread(wad::MAPLUMP_LINES), "");
        m.release(wad::MAPLUMP_LINES);
    }
}

TEST_F(WadTest, CrossReferencesOfEveryFreedoomMap)
{
    if (!fixture::have_freedoom()) GTEST_SKIP() << "freedoom1.wad is not installed";
    ASSERT_EQ(open_path(fixture::copy_freedoom(dir)).status, -1);
    for (int slot = 0; slot < w.episodes() * wad::kMapsPerEpisode; ++slot) {
        select(slot / 9, slot % 9);
        ASSERT_EQ(getmapmem(), "") << slot;
        Expected e = plain_build(m);
        EXPECT_EQ(m.sideline, e.sideline) << slot;
        EXPECT_EQ(m.sectline, e.sectline) << slot;
        EXPECT_EQ(m.linelist, e.linelist) << slot;
        EXPECT_EQ(m.linelist.size(), static_cast<size_t>(m.sides.count() + m.sects.count()))
            << slot;
        m.release(wad::MAPLUMP_ALL);
    }
}

} // namespace
