// Removing records renumbers every reference to the ones after them, and
// the cross references are built as the map loader builds them.
#include <gtest/gtest.h>

#include "mapedit/mapedit.h"
#include "rooms.h"
#include "wad/wad.h"

namespace {

// Each refusal names the lowest user: linedefs 1, 2 and 4 meet at vertex 2, and sidedefs 3, 5, 6
// and 7 face sector 1.
TEST(Remove, RecordsStillUsedStay)
{
    wad::Map m = rooms::two_rooms();
    EXPECT_EQ(shape::remove_vertex(m, 2).message, "Vertex 2 is used by linedef 1");
    EXPECT_EQ(shape::remove_sidedef(m, 3).message, "Sidedef 3 is used by linedef 2");
    EXPECT_EQ(shape::remove_sector(m, 1).message, "Sector 1 is used by sidedef 3");
    // The linedefs run from 0 to 6, so 7 is the first number past the end.
    EXPECT_FALSE(shape::remove_linedef(m, 7));
    EXPECT_EQ(shape::map_consistency(m), "");
}

TEST(Remove, LaterRecordsAreRenumbered)
{
    wad::Map m = rooms::two_rooms();
    // The references are raised by hand to match: linedef 0 goes from vertexes 0-1 to 0-2, and
    // removing vertex 1 must bring it back.
    m.verts.insert(1, {-50, -50}); // an unused vertex 1: the map's vertexes 1-5 move up
    for (wad::Linedef& l : m.lines) {
        if (l.from >= 1) ++l.from;
        if (l.to >= 1) ++l.to;
    }
    // Its sector number, 1, becomes 2 in the sidedef loop below, so it is no use of the new sector
    // 0.
    m.sides.insert(0, rooms::side(1)); // an unused sidedef 0
    for (wad::Linedef& l : m.lines) {
        ++l.side_idx;
        // kNoIndex marks a one-sided linedef and is no sidedef number, so it must not move with
        // the rest.
        if (l.side2_idx != wad::kNoIndex) ++l.side2_idx;
    }
    m.sects.insert(0, rooms::sector(-8, 8)); // an unused sector 0
    for (wad::Sidedef& s : m.sides) ++s.sect_idx;
    EXPECT_EQ(shape::unused_vertexes(m), std::vector<int>{1});
    EXPECT_EQ(shape::unused_sidedefs(m), std::vector<int>{0});
    EXPECT_EQ(shape::unused_sectors(m), std::vector<int>{0});
    ASSERT_TRUE(shape::remove_vertex(m, 1));
    ASSERT_TRUE(shape::remove_sidedef(m, 0));
    EXPECT_EQ(shape::unused_sectors(m), std::vector<int>{0});
    ASSERT_TRUE(shape::remove_sector(m, 0));
    const wad::Map plain = rooms::two_rooms();
    EXPECT_EQ(m.verts.bytes(), plain.verts.bytes());
    EXPECT_EQ(m.lines.bytes(), plain.lines.bytes());
    EXPECT_EQ(m.sides.bytes(), plain.sides.bytes());
    EXPECT_EQ(m.sects.bytes(), plain.sects.bytes());
}

TEST(Consistency, NamesTheFirstFault)
{
    struct Fault {
        void (*make)(wad::Map&);
        const char* says;
    };
    // Records count from 0, so sector 2 is already past the end of a map with 2. 0xFFFE is not
    // kNoIndex and must be read as the unsigned number 65534. Linedef 1 gets one vertex for both
    // ends, while linedef 0 keeps two vertexes that lie at one place.
    const Fault faults[] = {
        {[](wad::Map& m) { m.lines[3].to = 9; }, "linedef 3 uses vertex 9, the map has 6"},
        {[](wad::Map& m) { m.lines[2].side2_idx = 8; }, "linedef 2 uses sidedef 8, the map has 8"},
        {[](wad::Map& m) { m.lines[0].side_idx = 0xFFFE; },
         "linedef 0 uses sidedef 65534, the map has 8"},
        {[](wad::Map& m) { m.sides[5].sect_idx = 2; }, "sidedef 5 uses sector 2, the map has 2"},
        {[](wad::Map& m) { m.lines[1].to = 1; }, "linedef 1 uses vertex 1 twice"},
        {[](wad::Map& m) { m.verts[1] = m.verts[0]; }, "linedef 0 has length zero at (0, 0)"},
    };
    EXPECT_EQ(shape::map_consistency(rooms::two_rooms()), "");
    for (const Fault& f : faults) {
        // A fresh map each time, as a fault left from the case before could be the one reported.
        wad::Map m = rooms::two_rooms();
        f.make(m);
        EXPECT_EQ(shape::map_consistency(m), f.says);
    }
}

TEST(CrossReferences, BuiltAsTheLoaderBuildsThem)
{
    wad::Wad w;
    if (!w.open_file(KESTO_FREEDOOM2_WAD, true).ok() || !w.read_tables().ok())
        GTEST_SKIP() << "no " << KESTO_FREEDOOM2_WAD;
    wad::Result<wad::Map> loaded = w.load_map(wad::MapId{0, 0, wad::Numbering::ByMap});
    ASSERT_TRUE(loaded.ok()) << loaded.error();
    wad::Map& m = *loaded;
    // Copies of what load_map built, since the rebuild works on the same map.
    const std::vector<int> sideline = m.sideline, sectline = m.sectline, linelist = m.linelist;
    shape::rebuild_cross_references(m);
    EXPECT_EQ(m.sideline, sideline);
    EXPECT_EQ(m.sectline, sectline);
    EXPECT_EQ(m.linelist, linelist);
}

} // namespace
