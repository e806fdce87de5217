// A save from the view whose node build fails: why is shown, the view keeps
// its unsaved changes and the file stays as it was (the rule itself is the
// document's, tested with it).
#include <gtest/gtest.h>

#include "mapview/edit.h"
#include "mapview/mapmode.h"
#include "mapview/node_rebuild.h"
#include "nodes/check.h"
#include "nodes/nodes.h"
#include "nodes_fixture.h"
#include "settings/settings.h"
#include "support/fixture_wad.h"
#include "view_fixture.h"

namespace {

using Bytes = std::vector<std::byte>;

// The two rooms of the sample map drawn properly: every front facing into
// its room.
fixture::MapData two_rooms()
{
    fixture::MapData d = fixture::sample_map(0, 0);
    const auto side = [](int16_t sector) {
        wad::Sidedef s = fixture::sample_map(0, 0).sides[0];
        s.sect_idx = sector;
        return s;
    };
    d.verts = {{0, 0}, {128, 0}, {256, 0}, {256, 128}, {128, 128}, {0, 128}};
    d.lines = {{0, 5, 1, 0, 0, 0, wad::kNoIndex},
               {5, 4, 1, 0, 0, 1, wad::kNoIndex},
               {4, 1, 4, 0, 0, 2, 3},
               {1, 0, 1, 0, 0, 4, wad::kNoIndex},
               {4, 3, 1, 0, 0, 5, wad::kNoIndex},
               {3, 2, 1, 0, 0, 6, wad::kNoIndex},
               {2, 1, 1, 0, 0, 7, wad::kNoIndex}};
    d.sides = {side(0), side(0), side(0), side(1), side(0), side(1), side(1), side(1)};
    d.things = {{64, 64, 90, 1, 7}, {192, 64, 180, 3001, 7}};
    return d;
}

class NodeSave : public mvtest::ViewTest {
protected:
    Bytes file() const { return fixture::read_file(w.name()); }
};

TEST_F(NodeSave, AFailedBuildSaysWhyAndSavesNothing)
{
    if (!nodes::builder_available()) GTEST_SKIP() << "no node builder in this build";
    show(two_rooms());
    const Bytes before = file();
    // Every line drawn away to one point: nothing a builder can split.
    mv::edit(v, wad::MAPLUMP_VERTS, [&] {
        for (int i = 0; i < v.doc.map.verts.count(); ++i) v.doc.map.verts[i] = {5, 5};
    });
    EXPECT_FALSE(mv::save_map(v));
    EXPECT_EQ(v.loop.save_problem.rfind("nodes: the node builder failed: ", 0), 0u)
        << v.loop.save_problem;
    EXPECT_EQ(v.loop.changed, 1);
    EXPECT_EQ(file(), before);
}

// Two saves in one run: the failed build leaves nothing behind, so the
// reshape that follows it saves, with nodes that hold.
TEST_F(NodeSave, AFailedBuildDoesNotHarmTheNextSave)
{
    show(two_rooms());
    const std::vector<wad::Vertex> shape(v.doc.map.verts.begin(), v.doc.map.verts.end());
    mv::edit(v, wad::MAPLUMP_VERTS, [&] {
        for (int i = 0; i < v.doc.map.verts.count(); ++i) v.doc.map.verts[i] = {5, 5};
    });
    EXPECT_FALSE(mv::save_map(v));
    mv::edit(v, wad::MAPLUMP_VERTS, [&] {
        for (int i = 0; i < v.doc.map.verts.count(); ++i) v.doc.map.verts[i] = shape[size_t(i)];
        v.doc.map.verts[2].x = 320; // and the right room made wider
        v.doc.map.verts[3].x = 320;
    });
    EXPECT_TRUE(mv::save_map(v)) << v.loop.save_problem;
    EXPECT_EQ(v.loop.changed, 0);
    EXPECT_EQ(nodes::check(v.doc.map), std::vector<std::string>{});
    EXPECT_GT(v.doc.map.segs.count(), 0);
}

// A save whose blockmap is cut short says so in the panel; with
// `reject = full` in the settings it writes the REJECT in full (the two
// rooms cannot see each other: the bits of 0-1 and 1-0).
TEST_F(NodeSave, ABlockmapCutShortIsSaidAndTheSettingsGiveTheReject)
{
    settings::Settings kept;
    kept.set("reject", "full");
    show(nodes_fixture::far_rooms());
    v.settings = &kept;
    mv::edit(v, wad::MAPLUMP_VERTS, [&] { v.doc.map.verts[2].x += 8; });
    ASSERT_TRUE(mv::save_map(v)) << v.loop.save_problem;
    expect_info(
        {{12, "Saved; the blockmap"}, {13, "is cut short: too"}, {14, "large for vanilla"}});
    EXPECT_EQ(fixture::map_lump(file(), "E1M1", "REJECT"), Bytes{std::byte{0x06}});
    EXPECT_EQ(fixture::map_lump(file(), "E1M1", "BLOCKMAP"), Bytes{});
}

TEST(NodeBuildOptions, AreTheSettingsOrTheDefaults)
{
    mv::View v;
    EXPECT_FALSE(mv::build_options(v).full_reject);
    EXPECT_EQ(mv::build_options(v).time_limit, nodes::kDefaultTimeLimit);
    settings::Settings kept;
    v.settings = &kept;
    const struct {
        const char *reject, *limit;
        bool full;
        std::chrono::milliseconds time_limit;
    } cases[] = {
        {"full", "5", true, std::chrono::seconds(5)},
        {"zero", "86400", false, std::chrono::hours(24)},
        {"yes", "0", false, nodes::kDefaultTimeLimit},
        {"full", "ten", true, nodes::kDefaultTimeLimit},
    };
    for (const auto& c : cases) {
        kept.set("reject", c.reject);
        kept.set("node-time-limit", c.limit);
        EXPECT_EQ(mv::build_options(v).full_reject, c.full) << c.reject;
        EXPECT_EQ(mv::build_options(v).time_limit, c.time_limit) << c.limit;
    }
}

} // namespace
