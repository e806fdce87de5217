#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>

#include "fileio/io_faults.h"
#include "nodes/check.h"
#include "nodes/geometry.h"
#include "nodes/nodes.h"
#include "nodes_fixture.h"

namespace {

using nodes_fixture::map_of;

bool same_bytes(const std::vector<std::byte>& a, const std::vector<std::byte>& b)
{
    return a == b;
}

class Build : public ::testing::TestWithParam<const char*> {};

fixture::MapData map_named(const std::string& name)
{
    return name == "square room" ? nodes_fixture::square_room() : nodes_fixture::two_rooms();
}

TEST_P(Build, GivesNodesThatPassTheCheckAndKeepsTheOtherLumps)
{
    if (!nodes::builder_available()) GTEST_SKIP() << "no node builder in this build";
    wad::Map m = map_of(map_named(GetParam()));
    const auto things = m.things.bytes(), lines = m.lines.bytes(), sides = m.sides.bytes(),
               sects = m.sects.bytes(), verts = m.verts.bytes();
    wad::Result<nodes::NodeLumps> built = nodes::build(m);
    ASSERT_TRUE(built) << built.error();
    EXPECT_FALSE(built->segs.empty());
    EXPECT_FALSE(built->ssects.empty());
    EXPECT_FALSE(built->blockmap.empty());
    const size_t sectors = static_cast<size_t>(m.sects.count());
    EXPECT_EQ(built->reject.size(), (sectors * sectors + 7) / 8);

    wad::EditedFlags edited{};
    nodes::put(m, std::move(*built), edited);
    EXPECT_EQ(nodes::check(m), std::vector<std::string>{});
    EXPECT_TRUE(same_bytes(m.things.bytes(), things));
    EXPECT_TRUE(same_bytes(m.lines.bytes(), lines));
    EXPECT_TRUE(same_bytes(m.sides.bytes(), sides));
    EXPECT_TRUE(same_bytes(m.sects.bytes(), sects));
    // The map's own vertices first, as they were.
    const auto now = m.verts.bytes();
    ASSERT_GE(now.size(), verts.size());
    EXPECT_TRUE(std::equal(verts.begin(), verts.end(), now.begin()));
    for (int code : std::initializer_list<int>{wad::MAPLUMP_VERTS, wad::MAPLUMP_SEGS,
                                               wad::MAPLUMP_SSECTS, wad::MAPLUMP_NODES,
                                               wad::MAPLUMP_REJECT, wad::kBuiltBlockmapFlag})
        EXPECT_TRUE(edited[code]) << code;
    EXPECT_FALSE(edited[wad::MAPLUMP_THINGS] || edited[wad::MAPLUMP_LINES] ||
                 edited[wad::MAPLUMP_SIDES] || edited[wad::MAPLUMP_SECTS]);
}

INSTANTIATE_TEST_SUITE_P(SmallMaps, Build, ::testing::Values("square room", "two rooms"));

// The builder's files go in the folder it is given, through the checked
// file layer: whether the build is made or writing its input fails,
// nothing of it stays there.
TEST(Build, LeavesNothingInItsTemporaryFolder)
{
    if (!nodes::builder_available()) GTEST_SKIP() << "no node builder in this build";
    using fileio::io_faults::Op;
    fixture::TempDir tmp;
    const auto left = [&] {
        return std::distance(std::filesystem::directory_iterator(tmp.path()),
                             std::filesystem::directory_iterator());
    };
    const wad::Map m = map_of(nodes_fixture::square_room());
    const wad::Result<nodes::NodeLumps> built = nodes::build(m, tmp.path());
    ASSERT_TRUE(built) << built.error();
    EXPECT_EQ(left(), 0);

    for (const Op op : {Op::create, Op::write, Op::close}) {
        SCOPED_TRACE(static_cast<int>(op));
        fileio::io_faults::set_hook([op](Op at) { return at == op ? ENOSPC : 0; });
        const wad::Result<nodes::NodeLumps> failed = nodes::build(m, tmp.path());
        fileio::io_faults::set_hook({});
        ASSERT_FALSE(failed);
        EXPECT_EQ(failed.error(), "the node builder failed: cannot write its input");
        EXPECT_EQ(failed.status().kind(), fileio::ErrorKind::no_space);
        EXPECT_EQ(left(), 0);
    }

    const wad::Result<nodes::NodeLumps> nowhere = nodes::build(m, tmp.file("gone"));
    EXPECT_EQ(nowhere.error(), "the node builder failed: no temporary folder");
    EXPECT_EQ(nowhere.status().kind(), fileio::ErrorKind::not_found);
}

TEST(Build, DropsTheSplitVerticesOfTheLastBuildFirst)
{
    if (!nodes::builder_available()) GTEST_SKIP() << "no node builder in this build";
    wad::Map m = map_of(nodes_fixture::two_rooms());
    // Split vertices of an earlier build, which only segs use.
    m.verts.append_whole({64, 0});
    m.verts.append_whole({64, 128});
    EXPECT_EQ(nodes::own_vertex_count(m), 6);
    for (int round = 0; round < 3; ++round) {
        wad::Result<nodes::NodeLumps> built = nodes::build(m);
        ASSERT_TRUE(built) << built.error();
        wad::EditedFlags edited{};
        nodes::put(m, std::move(*built), edited);
        EXPECT_EQ(nodes::own_vertex_count(m), 6);
        EXPECT_EQ(nodes::check(m), std::vector<std::string>{});
    }
    wad::Map fresh = map_of(nodes_fixture::two_rooms());
    wad::Result<nodes::NodeLumps> once = nodes::build(fresh);
    ASSERT_TRUE(once);
    EXPECT_EQ(m.verts.count(), static_cast<int>(once->verts.size())) << "the vertices piled up";
}

TEST(Build, AMapWithoutLinesFailsWithAReason)
{
    if (!nodes::builder_available()) GTEST_SKIP() << "no node builder in this build";
    fixture::MapData d = nodes_fixture::square_room();
    d.lines.clear();
    d.sides.clear();
    wad::Map m = map_of(d);
    wad::Result<nodes::NodeLumps> built = nodes::build(m);
    ASSERT_FALSE(built);
    EXPECT_EQ(built.error().rfind("the node builder failed: ", 0), 0u) << built.error();
    EXPECT_GT(built.error().size(), std::string("the node builder failed: ").size());
}

TEST(Geometry, ChangesWithTheShapeAloneNotWithThingsOrHeights)
{
    const wad::Map loaded = map_of(nodes_fixture::two_rooms());
    const nodes::Geometry shape(loaded);
    struct Case {
        const char* what;
        void (*edit)(wad::Map&);
        bool changes;
    };
    const Case cases[] = {
        {"a thing moved", [](wad::Map& m) { m.things[2].x = 100; }, false},
        {"a floor raised", [](wad::Map& m) { m.sects[0].floor_ht = 64; }, false},
        {"a texture offset", [](wad::Map& m) { m.sides[0].xoff = 8; }, false},
        {"a linedef's flags", [](wad::Map& m) { m.lines[0].flag = 0; }, false},
        {"split vertices added",
         [](wad::Map& m) {
             m.verts.append_whole({1, 1});
         },
         false},
        {"a vertex moved", [](wad::Map& m) { m.verts[3].x = 300; }, true},
        {"a linedef turned", [](wad::Map& m) { std::swap(m.lines[0].from, m.lines[0].to); }, true},
        {"a sidedef's sector", [](wad::Map& m) { m.sides[3].sect_idx = 0; }, true},
        {"a sector added", [](wad::Map& m) { m.sects.append_whole(m.sects[0]); }, true},
    };
    for (const Case& c : cases) {
        wad::Map m = map_of(nodes_fixture::two_rooms());
        c.edit(m);
        EXPECT_EQ(nodes::shape_changed(m, shape), c.changes) << c.what;
    }
}

TEST(SectorAt, FindsTheRoomAndNothingOutsideOrOnALine)
{
    const wad::Map m = map_of(nodes_fixture::two_rooms());
    EXPECT_EQ(nodes::sector_at(m, 64, 64), 0);
    EXPECT_EQ(nodes::sector_at(m, 192, 64), 1);
    EXPECT_EQ(nodes::sector_at(m, 1024, -512), std::nullopt);
    EXPECT_EQ(nodes::sector_at(m, 128, 64), std::nullopt);
    // On the rays through the vertices at y 0 and 128 alone: still found.
    EXPECT_EQ(nodes::sector_at(m, 64, 0.5), 0);
}

} // namespace
