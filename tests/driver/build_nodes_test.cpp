// --build-nodes: a map's node lumps rebuilt in place, one line per map,
// every other lump's records kept; status 1 when a map could not be.
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cstdio>
#include <filesystem>
#include <sstream>

#include "fileio/io_faults.h"
#include "nodes/check.h"
#include "nodes/nodes.h"
#include "program_run.h"
#include "wad/wad.h"

namespace {

using program::kesto;
using program::lines_of;

TEST(BuildNodes, RebuildsTheSelectedMapAndKeepsItsOtherLumps)
{
    // The skip returns from the test, so nothing below runs without both the node builder and the
    // Freedoom WAD.
    if (!nodes::builder_available() || !fixture::have_freedoom()) GTEST_SKIP();
    fixture::TempDir dir;
    const std::string path = fixture::copy_freedoom(dir);
    // Read before the run, because the rebuild changes the file at this same path and the old
    // bytes are then gone.
    const fixture::Bytes before = fixture::read_file(path);
    const support::RunResult r = kesto({"-w", path, "-m", "2", "--build-nodes"});
    EXPECT_EQ(r.status, 0) << r.err;
    ASSERT_EQ(lines_of(r.err).size(), 1u) << r.err;
    // rfind with position 0 returns 0 only when the line starts with this text; what follows "in "
    // is left open.
    EXPECT_EQ(r.err.rfind("E1M2: nodes rebuilt in ", 0), 0u) << r.err;
    const fixture::Bytes after = fixture::read_file(path);
    // VERTEXES is left out here because a node builder may add vertexes where it splits lines. For
    // E1M1, which was not selected, the next loop does hold it to its old bytes.
    for (const char* name : {"THINGS", "LINEDEFS", "SIDEDEFS", "SECTORS"})
        EXPECT_EQ(fixture::map_lump(after, "E1M2", name), fixture::map_lump(before, "E1M2", name))
            << name;
    for (const char* name : {"THINGS", "VERTEXES", "SEGS", "NODES", "BLOCKMAP"})
        EXPECT_EQ(fixture::map_lump(after, "E1M1", name), fixture::map_lump(before, "E1M1", name))
            << name;

    wad::Wad w;
    ASSERT_TRUE(w.open(path).ok());
    // map_id counts from zero, so (0, 1) is E1M2, the map that -m 2 selected.
    wad::Result<wad::Map> m = w.load_map(w.map_id(0, 1));
    ASSERT_TRUE(m.ok()) << m.error();
    EXPECT_EQ(nodes::check(*m), std::vector<std::string>{});
}

// The save is whole and committed once the journal's name is gone; a
// folder that then cannot be synced is said, as -p says it, status 0.
TEST(BuildNodes, AFolderThatCannotBeSyncedAfterTheSaveIsSaid)
{
    if (!nodes::builder_available() || !fixture::have_freedoom()) GTEST_SKIP();
    fixture::TempDir dir;
    const std::string path = fixture::copy_freedoom(dir);
    using fileio::io_faults::Op;
    int syncs = 0;
    // The journal's creation is synced first; its removal last.
    fileio::io_faults::set_hook(
        [&](Op op) { return op == Op::sync_directory && ++syncs == 2 ? EIO : 0; });
    const support::RunResult r = kesto({"-w", path, "-m", "2", "--build-nodes"});
    fileio::io_faults::set_hook({});
    EXPECT_EQ(r.status, 0) << r.err;
    const std::vector<std::string> lines = lines_of(r.err);
    ASSERT_EQ(lines.size(), 2u) << r.err;
    EXPECT_EQ(lines[0].rfind("E1M2: nodes rebuilt in ", 0), 0u) << r.err;
    EXPECT_EQ(lines[1], "E1M2: saved, but the folder could not be synced: Input/output error");
    EXPECT_FALSE(fixture::exists(path + ".kesto-journal"));
}

TEST(BuildNodes, EveryMapOnItsOwnAnUnbuiltOneGetsItsLumpsAndAHexenOneIsSaid)
{
    if (!nodes::builder_available() || !fixture::have_freedoom2()) GTEST_SKIP();
    fixture::TempDir dir;
    const fixture::Bytes doom2 = fixture::read_file(fixture::copy_freedoom2(dir));
    // One map of each kind: MAP01 complete, MAP02 without its node lumps, MAP03 in the Hexen
    // format. MAP04 comes after the refused one to show that the run goes on past it.
    const fixture::WadImage img = fixture::pwad_of({
        fixture::map_lumps(doom2, "MAP01", "MAP01"),
        fixture::without(fixture::map_lumps(doom2, "MAP02", "MAP02"), fixture::kNodeLumps),
        fixture::as_hexen_map(fixture::map_lumps(doom2, "MAP03", "MAP03")),
        fixture::map_lumps(doom2, "MAP04", "MAP04"),
    });
    const std::string path = dir.file("maps.wad");
    fixture::write_file(path, img.bytes());
    const support::RunResult r = kesto({"-w", path, "--all-maps", "--build-nodes"});
    // One refused map is enough for status 1, even though the other three are rebuilt.
    EXPECT_EQ(r.status, 1);
    const std::vector<std::string> lines = lines_of(r.err);
    ASSERT_EQ(lines.size(), 4u) << r.err;
    EXPECT_EQ(lines[0].rfind("MAP01: nodes rebuilt in ", 0), 0u) << lines[0];
    EXPECT_EQ(lines[1].rfind("MAP02: nodes rebuilt in ", 0), 0u) << lines[1];
    EXPECT_EQ(lines[2], "MAP03 in maps.wad is in the Hexen format, which KESTO does not edit");
    EXPECT_EQ(lines[3].rfind("MAP04: nodes rebuilt in ", 0), 0u) << lines[3];

    // The unbuilt map now has its node lumps, in their usual order.
    const std::vector<fixture::Entry> entries = fixture::directory(fixture::read_file(path));
    std::vector<std::string> names;
    for (const fixture::Entry& e : entries) names.push_back(e.name);
    // If MAP02 is missing, find gives end() and this index equals names.size(); the size assertion
    // below then stops the test before any iterator runs past the end.
    const auto at = std::find(names.begin(), names.end(), "MAP02") - names.begin();
    const std::vector<std::string> want = {"THINGS", "LINEDEFS", "SIDEDEFS", "VERTEXES",
                                           "SEGS",   "SSECTORS", "NODES",    "SECTORS",
                                           "REJECT", "BLOCKMAP"};
    ASSERT_LE(static_cast<size_t>(at) + 11, names.size());
    // The ten names after the marker: with the marker at index 11, these are indexes 12 to 21.
    EXPECT_EQ(std::vector<std::string>(names.begin() + at + 1, names.begin() + at + 11), want);
    wad::Wad w;
    ASSERT_TRUE(w.open(path).ok());
    // MAP03 is not in this list, since it was refused and keeps its Hexen format.
    for (const char* marker : {"MAP01", "MAP02", "MAP04"}) {
        const wad::FoundMap* found = w.find(marker);
        ASSERT_TRUE(found && found->present()) << marker;
        EXPECT_EQ(found->absent_lumps(), "") << marker;
        wad::Result<wad::Map> m = w.load_map(found->id);
        ASSERT_TRUE(m.ok()) << m.error();
        EXPECT_EQ(nodes::check(*m), std::vector<std::string>{}) << marker;
    }
}

// A build that fails (a map whose vertices all lie on one point) harms
// neither the run nor the next build: its line names the map not saved,
// and the map after it is built, saved and whole.
TEST(BuildNodes, AFailedBuildIsFollowedByAGoodOne)
{
    if (!fixture::have_freedoom2()) GTEST_SKIP();
    fixture::TempDir dir;
    const fixture::Bytes doom2 = fixture::read_file(fixture::copy_freedoom2(dir));
    std::vector<fixture::Lump> collapsed = fixture::map_lumps(doom2, "MAP01", "MAP01");
    for (fixture::Lump& l : collapsed)
        if (l.name == "VERTEXES") std::fill(l.data.begin(), l.data.end(), std::byte{0});
    const fixture::WadImage img = fixture::pwad_of({
        collapsed,
        fixture::map_lumps(doom2, "MAP12", "MAP02"),
    });
    const std::string path = dir.file("maps.wad");
    fixture::write_file(path, img.bytes());
    const support::RunResult r = kesto({"-w", path, "--all-maps", "--build-nodes"});
    EXPECT_EQ(r.status, 1);
    const std::vector<std::string> lines = lines_of(r.err);
    ASSERT_EQ(lines.size(), 2u) << r.err;
    EXPECT_EQ(lines[0], "MAP01: the node builder failed: the map has no side of any length to "
                        "build from; MAP01 not saved");
    EXPECT_EQ(lines[1].rfind("MAP02: nodes rebuilt in ", 0), 0u) << lines[1];
    wad::Wad w;
    ASSERT_TRUE(w.open(path).ok());
    wad::Result<wad::Map> m = w.load_map(w.find("MAP02")->id);
    ASSERT_TRUE(m.ok()) << m.error();
    EXPECT_EQ(nodes::check(*m), std::vector<std::string>{});
    // Only split vertices some seg uses follow the map's own.
    std::vector<bool> used(static_cast<size_t>(m->verts.count()));
    for (const wad::Linedef& l : m->lines) used[l.from] = used[l.to] = true;
    for (const wad::Seg& s : m->segs) used[s.start] = used[s.end] = true;
    EXPECT_EQ(std::count(used.begin() + nodes::own_vertex_count(*m), used.end(), false), 0);
}

// Every map of both Freedoom WADs (and of FreeDM, where it is installed)
// rebuilt in one run: each passes the nodes check (which --build-nodes runs
// before it saves, and which runs here again on the saved file), and every
// vertex after the map's own is one some seg uses.
TEST(BuildNodes, EveryFreedoomMapRebuiltPassesTheCheck)
{
    if (!fixture::have_freedoom() || !fixture::have_freedoom2()) GTEST_SKIP();
    fixture::TempDir dir;
    std::vector<std::string> wads = {fixture::copy_freedoom(dir), fixture::copy_freedoom2(dir)};
    if (std::filesystem::exists(KESTO_FREEDM_WAD)) {
        wads.push_back(dir.file("freedm.wad"));
        fixture::write_file(wads.back(), fixture::read_file(KESTO_FREEDM_WAD));
    }
    for (const std::string& path : wads) {
        SCOPED_TRACE(path);
        const support::RunResult r = kesto({"-w", path, "--all-maps", "--build-nodes"});
        EXPECT_EQ(r.status, 0) << r.err;
        wad::Wad w;
        ASSERT_TRUE(w.open(path).ok());
        for (const wad::FoundMap& found : w.maps()) {
            wad::Result<wad::Map> m = w.load_map(found.id);
            ASSERT_TRUE(m.ok()) << m.error();
            EXPECT_EQ(nodes::check(*m), std::vector<std::string>{}) << found.id.name();
            std::vector<bool> used(static_cast<size_t>(m->verts.count()));
            for (const wad::Seg& s : m->segs) used[s.start] = used[s.end] = true;
            EXPECT_EQ(std::count(used.begin() + nodes::own_vertex_count(*m), used.end(), false), 0)
                << found.id.name();
        }
    }
}

TEST(BuildNodes, AMapThatIsNotThereFails)
{
    program::Wad w(fixture::classic_wad().bytes());
    const fixture::Bytes before = fixture::read_file(w.path);
    // Without -m the map number is 1, so -e 4 asks for E4M1.
    const support::RunResult r = kesto({"-w", w.path, "-e", "4", "--build-nodes"});
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err, "E4M1 is not in doom.wad\n");
    // The whole file is compared, so a failed run may not alter even one byte.
    EXPECT_EQ(fixture::read_file(w.path), before);
}

TEST(BuildNodes, APatchThatMovesAVertexWritesItsRecordsAlone)
{
    // -p writes exactly the records a patch gives: no rebuild behind the
    // user's back.
    program::Wad w(fixture::classic_wad().bytes());
    const fixture::Bytes before = fixture::read_file(w.path);
    const std::string patch = w.dir.file("move.pat");
    fixture::write_file(patch, fixture::Bytes{});
    {
        std::FILE* f = std::fopen(patch.c_str(), "w");
        ASSERT_NE(f, nullptr);
        // The header counts episode and map from zero, so 0 0 is E1M1, and type 4 is VERTEXES.
        // Record 3 gets hexadecimal coordinates: 0120 is 288 and 0080 is 128. The % line ends the
        // records.
        std::fputs("0 0 4 0.11\n003 0120 0080\n%\n", f);
        // Closing flushes the buffered text, which the run below has to find in the file.
        std::fclose(f);
    }
    const support::RunResult r = kesto({"-w", w.path, "-p", patch});
    ASSERT_EQ(r.status, 0) << r.err;
    const fixture::Bytes after = fixture::read_file(w.path);
    // This proves the patch was applied; without it, a run that did nothing would pass the
    // comparisons that follow.
    EXPECT_NE(fixture::map_lump(after, "E1M1", "VERTEXES"),
              fixture::map_lump(before, "E1M1", "VERTEXES"));
    for (const char* name : {"SEGS", "SSECTORS", "NODES", "REJECT", "BLOCKMAP"})
        EXPECT_EQ(fixture::map_lump(after, "E1M1", name), fixture::map_lump(before, "E1M1", name))
            << name;
    // A vertex record has a fixed size, so the new values fit over the old ones and the file does
    // not grow.
    EXPECT_EQ(after.size(), before.size());
}

} // namespace

namespace {

// A map the node builder refuses (no linedefs, no vertexes) beside one it
// builds: one line for the refused map, naming it as not saved, and the
// other map saved.
TEST(BuildNodes, AFailureIsOneLineNamingTheMapNotSaved)
{
    if (!nodes::builder_available()) GTEST_SKIP();
    fixture::MapData empty = fixture::sample_map(0, 1);
    empty.lines.clear();
    empty.sides.clear();
    empty.verts.clear();
    fixture::WadImage image =
        fixture::pwad_of({fixture::map_lumps(fixture::classic_wad().bytes(), "E1M1", "MAP01"),
                          fixture::lumps_of("MAP02", empty)});
    program::Wad w(image.bytes(), "x.wad");
    const support::RunResult r = kesto({"-w", w.path, "--all-maps", "--build-nodes"});
    EXPECT_EQ(r.status, 1);
    const std::vector<std::string> lines = lines_of(r.err);
    ASSERT_EQ(lines.size(), 2u) << r.err;
    EXPECT_EQ(lines[0].rfind("MAP01: nodes rebuilt in ", 0), 0u) << r.err;
    EXPECT_EQ(lines[1].rfind("MAP02: the node builder failed: ", 0), 0u) << r.err;
    EXPECT_TRUE(lines[1].ends_with("; MAP02 not saved")) << r.err;
    // Quiet, only the failure is said.
    const support::RunResult quiet = kesto({"-q", "-w", w.path, "--all-maps", "--build-nodes"});
    EXPECT_EQ(quiet.status, 1);
    EXPECT_EQ(quiet.err, lines[1] + "\n");
}

// --reject writes the REJECT in full: MAP20 of Freedoom 2 has areas no
// line of sight joins, and without it its REJECT is all zeroes.
TEST(BuildNodes, RejectWritesTheRejectInFull)
{
    if (!fixture::have_freedoom2()) GTEST_SKIP();
    fixture::TempDir dir;
    const std::string path = fixture::copy_freedoom2(dir);
    const auto ones = [&] {
        size_t n = 0;
        for (std::byte b : fixture::map_lump(fixture::read_file(path), "MAP20", "REJECT"))
            n += static_cast<size_t>(std::popcount(static_cast<unsigned>(b)));
        return n;
    };
    const size_t sectors = fixture::map_lump(fixture::read_file(path), "MAP20", "SECTORS").size() /
                           sizeof(wad::Sector);
    for (const bool full : {true, false}) {
        std::vector<std::string> args = {"-w", path, "-m", "20", "--build-nodes"};
        if (full) args.push_back("--reject");
        const support::RunResult r = kesto(args);
        ASSERT_EQ(r.status, 0) << r.err;
        EXPECT_EQ(fixture::map_lump(fixture::read_file(path), "MAP20", "REJECT").size(),
                  (sectors * sectors + 7) / 8);
        if (full)
            EXPECT_GT(ones(), sectors * sectors / 4);
        else
            EXPECT_EQ(ones(), 0u);
    }
}

// A build past --node-time-limit fails in one line, nothing saved; a limit
// that is no number of seconds is refused.
TEST(BuildNodes, ABuildPastItsTimeLimitFailsAndSavesNothing)
{
    if (!fixture::have_freedoom2()) GTEST_SKIP();
    fixture::TempDir dir;
    const std::string path = fixture::copy_freedoom2(dir);
    const fixture::Bytes before = fixture::read_file(path);
    const support::RunResult r =
        kesto({"-w", path, "-m", "12", "--build-nodes", "--node-time-limit", "0.001"});
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err, "MAP12: the node builder failed: it ran past its time limit of 1 ms; MAP12 "
                     "not saved\n");
    EXPECT_EQ(fixture::read_file(path), before);
    for (const char* bad : {"0", "-1", "ten", "1e9", ""}) {
        const support::RunResult refused =
            kesto({"-w", path, "--build-nodes", std::string("--node-time-limit=") + bad});
        EXPECT_NE(refused.status, 0) << bad;
        EXPECT_NE(refused.out.find("is not a number of seconds up to 86400"), std::string::npos)
            << bad << ": " << refused.out;
    }
    EXPECT_EQ(fixture::read_file(path), before);
}

} // namespace
