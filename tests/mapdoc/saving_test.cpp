// The one rule for writing a map: a save into the WAD keeps the node lumps
// byte for byte while the shape stays and rebuilds them (checked) once it
// changed, saving nothing when the builder fails; the map as a PWAD of its
// own gets node lumps an engine can play, also when the WAD's are absent
// or empty.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "mapdoc/saving.h"
#include "nodes/check.h"
#include "nodes/nodes.h"
#include "nodes_fixture.h"
#include "support/fixture_wad.h"
#include "support/large_map.h"

namespace {

using Bytes = std::vector<std::byte>;

// The two rooms with their hand-made node lumps, and only the things
// inside them.
fixture::MapData two_rooms()
{
    fixture::MapData d = nodes_fixture::two_rooms();
    d.things.pop_back();
    return d;
}

fixture::MapData with_empty_node_lumps(fixture::MapData d)
{
    d.segs.clear();
    d.ssects.clear();
    d.nodes.clear();
    return d;
}

class Saving : public testing::Test {
protected:
    fixture::TempDir dir;
    const std::string path = dir.file("rooms.wad");
    wad::Wad w;

    // A PWAD holding `map` as E1M1, opened, with its map as a document.
    doc::Document open(const std::vector<fixture::Lump>& map)
    {
        fixture::write_file(path, fixture::pwad_of({map}).bytes());
        EXPECT_TRUE(w.open(path).ok());
        return loaded(w);
    }
    doc::Document open(const fixture::MapData& d) { return open(fixture::lumps_of("E1M1", d)); }
    static doc::Document loaded(const wad::Wad& from)
    {
        wad::Result<wad::Map> m = from.load_map(wad::MapId{});
        EXPECT_TRUE(m.ok()) << m.error();
        return m.ok() ? doc::Document(std::move(*m)) : doc::Document{};
    }
    // The map as the file holds it now, node lumps and all.
    doc::Document reload() const
    {
        wad::Wad again;
        EXPECT_TRUE(again.open(path).ok());
        return loaded(again);
    }
    Bytes lump(const char* name) const
    {
        return fixture::map_lump(fixture::read_file(path), "E1M1", name);
    }
};

TEST_F(Saving, AMovedThingKeepsTheNodeLumpsByteForByte)
{
    doc::Document d = open(two_rooms());
    const Bytes before = fixture::read_file(path);
    d.edit(wad::MAPLUMP_THINGS, [&] { d.map.things[0].x = 32; });
    wad::Result<doc::NodeNote> saved = doc::save(d, w);
    ASSERT_TRUE(saved) << saved.error();
    EXPECT_EQ(*saved, doc::NodeNote::None);
    EXPECT_EQ(d.history.changed(), 0);
    const Bytes after = fixture::read_file(path);
    ASSERT_EQ(after.size(), before.size());
    for (const char* name : {"VERTEXES", "SEGS", "SSECTORS", "NODES", "REJECT", "BLOCKMAP"})
        EXPECT_EQ(fixture::map_lump(after, "E1M1", name), fixture::map_lump(before, "E1M1", name))
            << name;
    EXPECT_NE(fixture::map_lump(after, "E1M1", "THINGS"),
              fixture::map_lump(before, "E1M1", "THINGS"));
}

TEST_F(Saving, AMovedVertexRebuildsTheNodesInTheSameSave)
{
    if (!nodes::builder_available()) GTEST_SKIP() << "no node builder in this build";
    doc::Document d = open(two_rooms());
    const Bytes before = fixture::read_file(path);
    // The right room's far corner pulled out: the wall moves.
    d.edit(wad::MAPLUMP_VERTS, [&] { d.map.verts[3].x = 320; });
    std::vector<bool> shown;
    wad::Result<doc::NodeNote> saved =
        doc::save(d, w, [&](bool building) { shown.push_back(building); });
    ASSERT_TRUE(saved) << saved.error();
    EXPECT_EQ(shown, (std::vector<bool>{true, false})) << "the build is said, then over";
    const Bytes after = fixture::read_file(path);
    // (The two subsectors stay two of the same segs.)
    for (const char* name : {"SEGS", "NODES", "BLOCKMAP"})
        EXPECT_NE(fixture::map_lump(after, "E1M1", name), fixture::map_lump(before, "E1M1", name))
            << name;
    for (const char* name : {"THINGS", "LINEDEFS", "SIDEDEFS", "SECTORS"})
        EXPECT_EQ(fixture::map_lump(after, "E1M1", name), fixture::map_lump(before, "E1M1", name))
            << name;
    doc::Document again = reload();
    EXPECT_EQ(again.map.verts[3].x, 320);
    EXPECT_EQ(nodes::check(again.map), std::vector<std::string>{});

    // Saved again unchanged in shape: the nodes are those of the shape now,
    // and stay.
    d.edit(wad::MAPLUMP_THINGS, [&] { d.map.things[1].x = 200; });
    shown.clear();
    ASSERT_TRUE(doc::save(d, w, [&](bool building) { shown.push_back(building); }));
    EXPECT_EQ(shown, std::vector<bool>{});
    for (const char* name : {"VERTEXES", "SEGS", "SSECTORS", "NODES", "BLOCKMAP"})
        EXPECT_EQ(lump(name), fixture::map_lump(after, "E1M1", name)) << name;
}

TEST_F(Saving, AFailedBuildSaysWhyAndSavesNothing)
{
    if (!nodes::builder_available()) GTEST_SKIP() << "no node builder in this build";
    doc::Document d = open(two_rooms());
    const Bytes before = fixture::read_file(path);
    // Every line drawn away to one point: nothing a builder can split.
    d.edit(wad::MAPLUMP_VERTS, [&] {
        for (int i = 0; i < d.map.verts.count(); ++i) d.map.verts[i] = {5, 5};
    });
    wad::Result<doc::NodeNote> saved = doc::save(d, w);
    ASSERT_FALSE(saved);
    EXPECT_EQ(saved.error().rfind("nodes: the node builder failed: ", 0), 0u) << saved.error();
    EXPECT_EQ(d.history.changed(), 1);
    EXPECT_EQ(fixture::read_file(path), before);
}

TEST_F(Saving, AnUnbuiltMapGetsItsNodeLumpsAddedOnceReshaped)
{
    if (!nodes::builder_available()) GTEST_SKIP() << "no node builder in this build";
    doc::Document d =
        open(fixture::without(fixture::lumps_of("E1M1", two_rooms()), fixture::kNodeLumps));
    ASSERT_NE(w.at(wad::MapId{})->absent_lumps(), "");
    // Unchanged in shape, a save keeps the map as the WAD has it.
    d.edit(wad::MAPLUMP_THINGS, [&] { d.map.things[0].x = 40; });
    ASSERT_TRUE(doc::save(d, w));
    EXPECT_NE(w.at(wad::MapId{})->absent_lumps(), "");

    d.edit(wad::MAPLUMP_VERTS, [&] { d.map.verts[3].y = 160; });
    ASSERT_TRUE(doc::save(d, w));
    EXPECT_EQ(w.at(wad::MapId{})->absent_lumps(), "");
    doc::Document again = reload();
    EXPECT_EQ(again.map.verts[3].y, 160);
    EXPECT_FALSE(again.map.nodes.empty());
    EXPECT_EQ(nodes::check(again.map), std::vector<std::string>{});
}

// A map past vanilla's records is saved with extended nodes, said by the
// save's note, and read back whole.
TEST_F(Saving, AMapPastVanillasRecordsIsSavedWithExtendedNodes)
{
    doc::Document d = open(fixture::lumps_of("E1M1", fixture::large_map()));
    d.edit(wad::MAPLUMP_VERTS, [&] { d.map.verts[2].x += 8; });
    wad::Result<doc::NodeNote> saved = doc::save(d, w);
    ASSERT_TRUE(saved) << saved.error();
    // (Its blockmap, too, is past what 16-bit offsets reach.)
    EXPECT_EQ(*saved, doc::NodeNote::ExtendedBlockmapCut);
    EXPECT_EQ(doc::node_note_line(*saved),
              "extended nodes: vanilla engines cannot load this map; the blockmap is cut short "
              "where its offsets end (65,535 words): engines that lift the limits build their own");
    doc::Document again = reload();
    EXPECT_TRUE(nodes::has_extended_nodes(again.map));
    EXPECT_EQ(nodes::check(again.map), std::vector<std::string>{});
}

// A blockmap cut short is said by the save, the map's own and as a PWAD.
TEST_F(Saving, ABlockmapCutShortIsSaid)
{
    doc::Document d = open(nodes_fixture::far_rooms());
    d.edit(wad::MAPLUMP_VERTS, [&] { d.map.verts[2].x += 8; });
    wad::Result<doc::PwadLumps> pwad = doc::pwad_lumps(w, d);
    ASSERT_TRUE(pwad) << pwad.error();
    EXPECT_EQ(pwad->note, doc::NodeNote::BlockmapCut);
    wad::Result<doc::NodeNote> saved = doc::save(d, w);
    ASSERT_TRUE(saved) << saved.error();
    EXPECT_EQ(*saved, doc::NodeNote::BlockmapCut);
    EXPECT_EQ(doc::node_note_line(*saved), nodes::kBlockmapCutNote);
    EXPECT_EQ(lump("BLOCKMAP"), Bytes{});
}

TEST_F(Saving, APwadKeepsTheNodeLumpsWhileTheShapeIsTheirs)
{
    doc::Document d = open(two_rooms());
    d.edit(wad::MAPLUMP_THINGS, [&] { d.map.things[0].x = 32; });
    wad::Result<doc::PwadLumps> pwad = doc::pwad_lumps(w, d);
    ASSERT_TRUE(pwad) << pwad.error();
    EXPECT_EQ(pwad->note, doc::NodeNote::None);
    EXPECT_EQ(pwad->lumps.marker, "E1M1");
    EXPECT_EQ(*pwad->lumps.lumps[wad::MAPLUMP_THINGS], d.map.lump_bytes(wad::MAPLUMP_THINGS));
    // The lumps the document has not loaded come from the file as it is.
    const fixture::Bytes file = fixture::read_file(path);
    for (int code = wad::MAPLUMP_LINES; code <= wad::MAPLUMP_BLOCKMAP; ++code) {
        const char* name = wad::kLumpName[code];
        ASSERT_TRUE(pwad->lumps.lumps[static_cast<size_t>(code)]) << name;
        EXPECT_EQ(*pwad->lumps.lumps[static_cast<size_t>(code)],
                  fixture::map_lump(file, "E1M1", name))
            << name;
    }
}

// The map written for an engine: node lumps built wherever the ones it has
// cannot be played, be they stale, absent or empty (such an extract made an
// engine crash), and the note when there is no builder to make them.
TEST_F(Saving, APwadGetsNodeLumpsAnEngineCanPlay)
{
    const struct {
        const char* what;
        std::vector<fixture::Lump> map;
        bool reshape;
        doc::NodeNote without_builder;
    } cases[] = {
        {"a reshaped map", fixture::lumps_of("E1M1", two_rooms()), true, doc::NodeNote::Stale},
        {"a map without node lumps",
         fixture::without(fixture::lumps_of("E1M1", two_rooms()), fixture::kNodeLumps), false,
         doc::NodeNote::Unbuilt},
        {"a map with empty SEGS, SSECTORS and NODES",
         fixture::lumps_of("E1M1", with_empty_node_lumps(two_rooms())), false,
         doc::NodeNote::Unbuilt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        doc::Document d = open(c.map);
        if (c.reshape) d.edit(wad::MAPLUMP_VERTS, [&] { d.map.verts[3].x = 320; });
        wad::Result<doc::PwadLumps> pwad = doc::pwad_lumps(w, d);
        ASSERT_TRUE(pwad) << pwad.error();
        if (!nodes::builder_available()) {
            EXPECT_EQ(pwad->note, c.without_builder);
            continue;
        }
        EXPECT_EQ(pwad->note, doc::NodeNote::None);
        // The PWAD's lumps read back as a map of their own.
        wad::Map written;
        for (int code = wad::MAPLUMP_THINGS; code <= wad::MAPLUMP_BLOCKMAP; ++code) {
            const auto& bytes = pwad->lumps.lumps[static_cast<size_t>(code)];
            ASSERT_TRUE(bytes) << code;
            written.set_lump(code, *bytes);
        }
        EXPECT_FALSE(written.segs.empty());
        EXPECT_FALSE(written.nodes.empty());
        EXPECT_EQ(nodes::check(written), std::vector<std::string>{});
        EXPECT_EQ(*pwad->lumps.lumps[wad::MAPLUMP_THINGS], d.map.lump_bytes(wad::MAPLUMP_THINGS));
        EXPECT_EQ(d.history.changed(), c.reshape ? 1 : 0) << "the document itself stays";
    }
}

} // namespace
