#include <gtest/gtest.h>

#include <cerrno>
#include <cmath>
#include <cstring>
#include <filesystem>

#include "fileio/io_faults.h"
#include "nodes/check.h"
#include "nodes/geometry.h"
#include "nodes/nodes.h"
#include "nodes_fixture.h"
#include "support/large_map.h"
#include "wad/wad.h"

namespace {

using nodes_fixture::map_of;

bool same_bytes(const std::vector<std::byte>& a, const std::vector<std::byte>& b)
{
    return a == b;
}

// The parameter is a map's name, resolved by map_named. The instantiation prefix makes this suite
// SmallMaps/Build, so the plain TEST(Build, ...) cases stay a separate suite.
class Build : public ::testing::TestWithParam<const char*> {};

// A name other than "square room" gives the two rooms, so a new parameter needs a branch here.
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

// The build is in this process and touches no file: with every file
// operation failing it still builds.
TEST(Build, WritesNoFile)
{
    const wad::Map m = map_of(nodes_fixture::two_rooms());
    fileio::io_faults::set_hook([](fileio::io_faults::Op) { return ENOSPC; });
    const wad::Result<nodes::NodeLumps> built = nodes::build(m, {.full_reject = true});
    fileio::io_faults::set_hook({});
    ASSERT_TRUE(built) << built.error();
}

// A failed build leaves nothing behind for the next: a map whose vertices
// all lie on one point fails, and the map built after it is whole.
TEST(Build, AFailureDoesNotHarmTheNextBuild)
{
    fixture::MapData collapsed = nodes_fixture::two_rooms();
    for (wad::Vertex& v : collapsed.verts) v = {32, 32};
    for (int round = 0; round < 2; ++round) {
        const wad::Result<nodes::NodeLumps> failed = nodes::build(map_of(collapsed));
        ASSERT_FALSE(failed);
        EXPECT_EQ(failed.error(),
                  "the node builder failed: the map has no side of any length to build from");
        wad::Map m = map_of(nodes_fixture::two_rooms());
        wad::Result<nodes::NodeLumps> built = nodes::build(m);
        ASSERT_TRUE(built) << built.error();
        wad::EditedFlags edited{};
        nodes::put(m, std::move(*built), edited);
        EXPECT_EQ(nodes::check(m), std::vector<std::string>{});
    }
}

// Past vanilla's records (40,000 linedefs, so more than 32,767 segs) the
// nodes are extended: NODES holds them, SEGS and SSECTORS are empty,
// VERTEXES is the map's own, the check reads them and finds them whole,
// and the blockmap, too large for 16-bit offsets, is cut short, not
// wrapped: every offset points at a list that ends in 0xFFFF.
TEST(Build, AMapPastVanillasRecordsGetsExtendedNodes)
{
    wad::Map m = map_of(fixture::large_map());
    wad::Result<nodes::NodeLumps> built = nodes::build(m);
    ASSERT_TRUE(built) << built.error();
    EXPECT_FALSE(built->extended_nodes.empty());
    EXPECT_EQ(nodes::build_notes("MAP01", *built),
              (std::vector<std::string>{
                  "MAP01: extended nodes: vanilla engines cannot load this map",
                  "MAP01: the blockmap is cut short where its offsets end (65,535 words): engines "
                  "that lift the limits build their own"}));
    const std::vector<std::byte>& bm = built->blockmap;
    std::vector<uint16_t> words(bm.size() / 2);
    std::memcpy(words.data(), bm.data(), words.size() * 2);
    ASSERT_GE(words.size(), 4u);
    const size_t blocks = size_t{words[2]} * words[3];
    for (size_t k = 0; k < blocks; ++k) {
        size_t at = words[4 + k];
        ASSERT_GT(at, 4 + blocks - 1) << "block " << k;
        while (at < words.size() && words[at] != 0xFFFF) ++at;
        ASSERT_LT(at, words.size()) << "block " << k;
    }
    const int verts = m.verts.count();
    wad::EditedFlags edited{};
    nodes::put(m, std::move(*built), edited);
    EXPECT_TRUE(nodes::has_extended_nodes(m));
    EXPECT_EQ(m.verts.count(), verts);
    EXPECT_EQ(nodes::check(m), std::vector<std::string>{});

    // Cut short, they are broken, in one line.
    std::vector<std::byte> cut = m.nodes.bytes();
    cut.resize(cut.size() / 2);
    m.nodes.set_bytes(cut);
    EXPECT_EQ(nodes::check(m), std::vector<std::string>{"NODES holds extended nodes cut short"});
}

// Linedefs use vertices 0 to 5, so the two appended as 6 and 7 do not count as the map's own.
TEST(Build, DropsTheSplitVerticesOfTheLastBuildFirst)
{
    if (!nodes::builder_available()) GTEST_SKIP() << "no node builder in this build";
    wad::Map m = map_of(nodes_fixture::two_rooms());
    // Split vertices of an earlier build, which only segs use.
    m.verts.append_whole({64, 0});
    m.verts.append_whole({64, 128});
    EXPECT_EQ(nodes::own_vertex_count(m), 6);
    // Each round builds on the output of the round before, so leftover split vertices would add
    // up.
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
    // The built list holds the map's own vertices as well as any new ones, so its size compares
    // directly with the map's count.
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
    // Searching backwards from position 0 can match only at the start, so this tests for a prefix.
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
    // Linedef 2 runs along x = 128 between the rooms, so this point belongs to neither.
    EXPECT_EQ(nodes::sector_at(m, 128, 64), std::nullopt);
    // On the rays through the vertices at y 0 and 128 alone: still found.
    EXPECT_EQ(nodes::sector_at(m, 64, 0.5), 0);
}

} // namespace

// Lines longer than a node's 16-bit partition can hold (40,000 units): a
// triangle whose walls run corner to corner of the map's range, with a
// pillar in it.  The one whose direction has no smaller exact step is
// shortened; if it then misses its own pieces it is passed over, and the
// nodes still hold.
TEST(Build, LinesLongerThanAPartitionHoldsBuild)
{
    fixture::MapData d = nodes_fixture::square_room();
    d.verts = {{-20000, -20000}, {-20000, 20000}, {20000, -19999},                   // the room
               {-10000, -10000}, {-9000, -10000}, {-9000, -9000},  {-10000, -9000}}; // the pillar
    constexpr uint16_t none = wad::kNoIndex;
    d.lines = {{0, 1, 1, 0, 0, 0, none}, {1, 2, 1, 0, 0, 1, none}, {2, 0, 1, 0, 0, 2, none},
               {3, 4, 1, 0, 0, 3, none}, {4, 5, 1, 0, 0, 4, none}, {5, 6, 1, 0, 0, 5, none},
               {6, 3, 1, 0, 0, 6, none}};
    d.sides.assign(7, nodes_fixture::side_of(0));
    d.things = {{-15000, 0, 90, 1, 7}, {-9500, -11000, 0, 3001, 7}, {-9500, -8000, 0, 3001, 7}};
    wad::Map m = map_of(d);
    wad::Result<nodes::NodeLumps> built = nodes::build(m);
    ASSERT_TRUE(built) << built.error();
    wad::EditedFlags edited{};
    nodes::put(m, std::move(*built), edited);
    EXPECT_EQ(nodes::check(m), std::vector<std::string>{});
    EXPECT_GT(m.nodes.count(), 0);
}

namespace {

wad::Map freedoom2_map(const char* marker)
{
    fixture::TempDir dir;
    wad::Wad w;
    if (!w.open(fixture::copy_freedoom2(dir)).ok()) return {};
    wad::Result<wad::Map> m = w.load_map(w.find(marker)->id);
    return m.ok() ? std::move(*m) : wad::Map{};
}

uint16_t word_at(const std::vector<std::byte>& b, size_t i)
{
    uint16_t w = 0;
    std::memcpy(&w, b.data() + 2 * i, 2);
    return w;
}

} // namespace

// What an engine takes from the lumps beyond the walk, on a real map: each
// seg's angle is its side's direction and its offset the distance from
// that side's start, and every linedef is in the blockmap list of every
// square it passes through (else things walk through it).
TEST(Build, SegAnglesOffsetsAndTheBlockmapAreAsEnginesReadThem)
{
    if (!fixture::have_freedoom2()) GTEST_SKIP();
    for (const char* marker : {"MAP01", "MAP12"}) {
        SCOPED_TRACE(marker);
        wad::Map m = freedoom2_map(marker);
        ASSERT_GT(m.lines.count(), 0);
        wad::Result<nodes::NodeLumps> built = nodes::build(m);
        ASSERT_TRUE(built) << built.error();
        const auto& verts = built->verts;
        for (const wad::Seg& s : built->segs) {
            const wad::Linedef& l = m.lines[s.linedef];
            const wad::Vertex& from = verts[s.side ? l.to : l.from];
            const wad::Vertex& to = verts[s.side ? l.from : l.to];
            const double turn = std::atan2(double(to.y - from.y), double(to.x - from.x));
            const int want = static_cast<int>(std::lround(turn * 32768 / M_PI)) & 0xFFFF;
            const int off = std::abs((uint16_t(s.angle) - want + 32768) % 65536 - 32768);
            ASSERT_LE(off, 1) << "linedef " << s.linedef;
            const wad::Vertex& start = verts[s.start];
            ASSERT_NEAR(s.offset, std::hypot(start.x - from.x, start.y - from.y), 1.5)
                << "linedef " << s.linedef;
        }
        const std::vector<std::byte>& bm = built->blockmap;
        const int left = int16_t(word_at(bm, 0)), bottom = int16_t(word_at(bm, 1));
        const int columns = word_at(bm, 2), rows = word_at(bm, 3);
        const auto listed = [&](int line, int column, int row) {
            if (column < 0 || row < 0 || column >= columns || row >= rows) return false;
            for (size_t at = word_at(bm, 4 + size_t(row * columns + column)) + 1;
                 word_at(bm, at) != 0xFFFF; ++at)
                if (word_at(bm, at) == line) return true;
            return false;
        };
        for (int i = 0; i < m.lines.count(); ++i) {
            const wad::Vertex& a = verts[m.lines[i].from];
            const wad::Vertex& b = verts[m.lines[i].to];
            const double length = std::hypot(b.x - a.x, b.y - a.y);
            for (double t = 0; t <= length; t += 1) {
                const double x = a.x + (b.x - a.x) * t / length, y = a.y + (b.y - a.y) * t / length;
                const int column = static_cast<int>(std::floor((x - left) / 128));
                const int row = static_cast<int>(std::floor((y - bottom) / 128));
                ASSERT_TRUE(listed(i, column, row)) << "linedef " << i << " at " << x << "," << y;
            }
        }
    }
}

// Rooms so far apart that the blockmap's table of offsets alone passes
// what 16-bit offsets reach: no blockmap rather than a wrapped one, said
// as a blockmap cut short; the nodes are vanilla's.
TEST(Build, ABlockmapNoOffsetsCanHoldIsLeftEmpty)
{
    wad::Map m = map_of(nodes_fixture::far_rooms());
    wad::Result<nodes::NodeLumps> built = nodes::build(m);
    ASSERT_TRUE(built) << built.error();
    EXPECT_TRUE(built->blockmap.empty());
    EXPECT_TRUE(built->blockmap_cut_short);
    EXPECT_TRUE(built->extended_nodes.empty());
    EXPECT_EQ(nodes::build_notes("MAP01", *built),
              std::vector<std::string>{std::string("MAP01: ") + nodes::kBlockmapCutNote});
    wad::EditedFlags edited{};
    nodes::put(m, std::move(*built), edited);
    EXPECT_EQ(nodes::check(m), std::vector<std::string>{});
}
