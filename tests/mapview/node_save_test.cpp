// The view's saves and the node lumps: kept byte for byte while the shape
// stays, rebuilt (and checked) once a vertex moved, nothing saved when the
// builder fails.
#include <gtest/gtest.h>

#include "mapview/edit.h"
#include "mapview/mapmode.h"
#include "mapview/scale.h"
#include "nodes/check.h"
#include "nodes/nodes.h"
#include "support/fixture_wad.h"
#include "view_fixture.h"

namespace {

using Bytes = std::vector<std::byte>;

// The two rooms of the sample map drawn properly: every front facing into
// its room, with hand-made node lumps that pass the check.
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
    Bytes lump(const Bytes& wad, const char* name) const
    {
        return fixture::map_lump(wad, "E1M1", name);
    }
    // The map as the WAD holds it now, node lumps and all.
    wad::Map reloaded()
    {
        wad::Wad again;
        EXPECT_TRUE(again.open(w.name()).ok());
        wad::Result<wad::Map> m = again.load_map(sel);
        EXPECT_TRUE(m.ok());
        return std::move(*m);
    }
};

TEST_F(NodeSave, AMovedThingKeepsTheNodeLumpsByteForByte)
{
    show(two_rooms());
    const Bytes before = file();
    mv::edit(v, wad::MAPLUMP_THINGS, [&] { v.doc.map.things[0].x = 32; });
    ASSERT_TRUE(mv::save_map(v)) << v.loop.save_problem;
    const Bytes after = file();
    ASSERT_EQ(after.size(), before.size());
    for (const char* name : {"VERTEXES", "SEGS", "SSECTORS", "NODES", "REJECT", "BLOCKMAP"})
        EXPECT_EQ(lump(after, name), lump(before, name)) << name;
    EXPECT_NE(lump(after, "THINGS"), lump(before, "THINGS"));
}

TEST_F(NodeSave, AMovedVertexRebuildsTheNodesInTheSameSave)
{
    if (!nodes::builder_available()) GTEST_SKIP() << "no node builder in this build";
    show(two_rooms());
    const Bytes before = file();
    // The right room's far corner pulled out: the wall moves.
    mv::edit(v, wad::MAPLUMP_VERTS, [&] { v.doc.map.verts[3].x = 320; });
    ASSERT_TRUE(mv::save_map(v)) << v.loop.save_problem;
    const Bytes after = file();
    for (const char* name : {"SEGS", "SSECTORS", "NODES", "BLOCKMAP"})
        EXPECT_NE(lump(after, name), lump(before, name)) << name;
    for (const char* name : {"THINGS", "LINEDEFS", "SIDEDEFS", "SECTORS"})
        EXPECT_EQ(lump(after, name), lump(before, name)) << name;
    wad::Map m = reloaded();
    EXPECT_EQ(m.verts[3].x, 320);
    EXPECT_EQ(nodes::check(m), std::vector<std::string>{});

    // Saved again unchanged: the nodes are those of the shape now, and stay.
    mv::edit(v, wad::MAPLUMP_THINGS, [&] { v.doc.map.things[1].x = 200; });
    ASSERT_TRUE(mv::save_map(v)) << v.loop.save_problem;
    const Bytes again = file();
    for (const char* name : {"VERTEXES", "SEGS", "SSECTORS", "NODES", "BLOCKMAP"})
        EXPECT_EQ(lump(again, name), lump(after, name)) << name;
}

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

TEST_F(NodeSave, AnUnbuiltMapGetsItsNodeLumpsAdded)
{
    if (!nodes::builder_available()) GTEST_SKIP() << "no node builder in this build";
    graphics();
    dir.emplace();
    const std::string path = dir->file("unbuilt.wad");
    fixture::write_file(
        path, fixture::pwad_of(
                  {fixture::without(fixture::lumps_of("E1M1", two_rooms()), fixture::kNodeLumps)})
                  .bytes());
    ASSERT_TRUE(w.open(path).ok());
    sel = wad::MapId{};
    ASSERT_NE(w.at(sel)->absent_lumps(), "");
    wad::Result<wad::Map> loaded = w.load_map(sel);
    ASSERT_TRUE(loaded.ok()) << loaded.error();
    v = mv::View(w, std::move(*loaded));
    mv::compute_extents(v);
    mv::edit(v, wad::MAPLUMP_VERTS, [&] { v.doc.map.verts[3].y = 160; });
    ASSERT_TRUE(mv::save_map(v)) << v.loop.save_problem;
    EXPECT_EQ(w.at(sel)->absent_lumps(), "");
    wad::Map m = reloaded();
    EXPECT_EQ(m.verts[3].y, 160);
    EXPECT_FALSE(m.nodes.empty());
    EXPECT_EQ(nodes::check(m), std::vector<std::string>{});
}

} // namespace
