// --extract and --play: a map (every map after --all-maps) written as a
// PWAD of its own, byte for byte, and a map played in a fake engine that
// records the argument vector and the PWAD it was given.
#include <gtest/gtest.h>

#include <optional>

#include <sys/stat.h>

#include "fake_engine.h"
#include "nodes/check.h"
#include "nodes/nodes.h"
#include "program_run.h"
#include "support/temp_files.h"
#include "wad/wad.h"

namespace {

using program::kesto;
using program::lines_of;

// Names in directory order, the map marker included, so a comparison checks the order of the lumps
// as well as their presence.
std::vector<std::string> names_in(const fixture::Bytes& wad)
{
    std::vector<std::string> out;
    for (const fixture::Entry& e : fixture::directory(wad)) out.push_back(e.name);
    return out;
}

TEST(Extract, WritesTheSelectedMapByteForByte)
{
    // GTEST_SKIP returns from the test, so nothing below runs where Freedoom 2 is not at hand.
    if (!fixture::have_freedoom2()) GTEST_SKIP();
    fixture::TempDir dir;
    const std::string path = fixture::copy_freedoom2(dir);
    // Read before the run for two uses: the lumps to compare with, and the proof at the end that
    // the source WAD was left as it was.
    const fixture::Bytes before = fixture::read_file(path);
    const std::string out = dir.file("map07 only.wad");
    const support::RunResult r = kesto({"-w", path, "-m", "7", "--extract", out});
    EXPECT_EQ(r.status, 0) << r.err;
    const fixture::Bytes pwad = fixture::read_file(out);
    // One line names what was written, and its size with the thousands
    // grouped; -q says nothing.
    std::string size = std::to_string(pwad.size());
    // Works from the right so that earlier commas do not shift later places: "1234567" becomes
    // "1234,567" at 7, then "1,234,567" at 4, and stops at 1. The test at > 3 also keeps a
    // three-digit size from getting a comma in front.
    for (size_t at = size.size(); at > 3; at -= 3) size.insert(at - 3, ",");
    EXPECT_EQ(r.err, "MAP07 of freedoom2.wad written to " + out + " (" + size + " bytes)\n");
    // This writes the same file a second time. The checks below use the bytes of the first run,
    // already read into pwad.
    EXPECT_EQ(kesto({"-q", "-w", path, "-m", "7", "--extract", out}).err, "");
    // The order matters, not just the names: Doom engines find a map's lumps by their place after
    // the marker.
    EXPECT_EQ(names_in(pwad), (std::vector<std::string>{"MAP07", "THINGS", "LINEDEFS", "SIDEDEFS",
                                                        "VERTEXES", "SEGS", "SSECTORS", "NODES",
                                                        "SECTORS", "REJECT", "BLOCKMAP"}));
    size_t lumps = 0;
    for (const char* name : {"THINGS", "LINEDEFS", "SIDEDEFS", "VERTEXES", "SEGS", "SSECTORS",
                             "NODES", "SECTORS", "REJECT", "BLOCKMAP"}) {
        EXPECT_EQ(fixture::map_lump(pwad, "MAP07", name), fixture::map_lump(before, "MAP07", name))
            << name;
        lumps += fixture::map_lump(before, "MAP07", name).size();
    }
    // A WAD has a 12-byte header and 16 bytes for each directory entry. There are 11 entries, the
    // ten lumps and the marker, which has no data. Padding or a stray lump would make the file
    // longer than this sum.
    EXPECT_EQ(pwad.size(), 12 + lumps + 11 * 16) << "no byte but the map's";
    EXPECT_EQ(fixture::read_file(path), before);
}

TEST(Extract, EveryMapOnItsOwnAnUnbuiltOneGetsNodesAndAHexenOneIsSaid)
{
    if (!fixture::have_freedoom2()) GTEST_SKIP();
    fixture::TempDir dir;
    const fixture::Bytes doom2 = fixture::read_file(fixture::copy_freedoom2(dir));
    // One map for each outcome: MAP01 is complete, MAP02 has no node lumps at all, and MAP03 is in
    // the Hexen format, which is refused.
    const fixture::WadImage img = fixture::pwad_of({
        fixture::map_lumps(doom2, "MAP01", "MAP01"),
        fixture::without(fixture::map_lumps(doom2, "MAP02", "MAP02"), fixture::kNodeLumps),
        fixture::as_hexen_map(fixture::map_lumps(doom2, "MAP03", "MAP03")),
    });
    const std::string path = dir.file("maps.wad");
    fixture::write_file(path, img.bytes());
    const std::string out = dir.file("out.wad");
    const support::RunResult r = kesto({"-w", path, "--all-maps", "--extract", out});
    // One refused map makes the run fail, yet the PWAD is still written with the other two.
    EXPECT_EQ(r.status, 1);
    const std::vector<std::string> lines = lines_of(r.err);
    // Keeps size() - 2 below from wrapping around. More lines may come first; only the last two,
    // the refusal and the summary, are looked at.
    ASSERT_GE(lines.size(), 2u);
    const std::string& hexen = lines[lines.size() - 2];
    EXPECT_NE(hexen.find("MAP03"), std::string::npos) << r.err;
    EXPECT_NE(hexen.find("Hexen"), std::string::npos) << r.err;
    // rfind with position 0 can match only at the start, so this is a prefix test. It stops at the
    // bracket because the size depends on the nodes that were built.
    EXPECT_EQ(lines.back().rfind("2 maps of maps.wad written to " + out + " (", 0), 0u) << r.err;
    const fixture::Bytes pwad = fixture::read_file(out);
    std::vector<std::string> markers;
    for (const std::string& name : names_in(pwad))
        if (name.rfind("MAP", 0) == 0) markers.push_back(name);
    EXPECT_EQ(markers, (std::vector<std::string>{"MAP01", "MAP02"}));
    // A map that has its nodes keeps them byte for byte; they are not built anew.
    EXPECT_EQ(fixture::map_lump(pwad, "MAP01", "NODES"),
              fixture::map_lump(doom2, "MAP01", "NODES"));
    // A build may lack the node builder, and then nothing is asked of MAP02's nodes.
    if (nodes::builder_available()) {
        EXPECT_FALSE(fixture::map_lump(pwad, "MAP02", "NODES").empty()) << "built for the PWAD";
    }
}

// SEGS, SSECTORS and NODES of no bytes, as many PWADs ship them: copied as
// they are, they made engines crash.
TEST(Extract, AMapWithEmptyNodeLumpsGetsThemBuilt)
{
    if (!fixture::have_freedoom2()) GTEST_SKIP();
    if (!nodes::builder_available()) GTEST_SKIP() << "no node builder in this build";
    fixture::TempDir dir;
    const fixture::Bytes doom2 = fixture::read_file(fixture::copy_freedoom2(dir));
    std::vector<fixture::Lump> map = fixture::map_lumps(doom2, "MAP01", "MAP01");
    // Only the data goes; the three names stay in the directory. That differs from MAP02 in the
    // test above, where the lumps themselves are missing, so looking for the names alone would not
    // find this case.
    for (fixture::Lump& l : map)
        if (l.name == "SEGS" || l.name == "SSECTORS" || l.name == "NODES") l.data.clear();
    const std::string path = dir.file("empty nodes.wad");
    fixture::write_file(path, fixture::pwad_of({map}).bytes());
    const std::string out = dir.file("out.wad");
    const support::RunResult r = kesto({"-w", path, "-m", "1", "--extract", out});
    EXPECT_EQ(r.status, 0) << r.err;
    wad::Wad extract;
    ASSERT_TRUE(extract.open(out).ok());
    // The numbers in a MapId count from 0, so this is MAP01.
    wad::Result<wad::Map> m = extract.load_map(wad::MapId{0, 0, wad::Numbering::ByMap});
    ASSERT_TRUE(m.ok()) << m.error();
    // The three node lumps are loaded into the map before its nodes are looked at and checked.
    for (int code : {wad::MAPLUMP_SEGS, wad::MAPLUMP_SSECTS, wad::MAPLUMP_NODES})
        ASSERT_TRUE(extract.load_lump(*m, code).ok()) << code;
    EXPECT_FALSE(m->nodes.empty());
    // check returns its complaints as text, so an empty list means the nodes hold together.
    // Comparing with an empty vector prints the complaints when it fails.
    EXPECT_EQ(nodes::check(*m), std::vector<std::string>{});
}

TEST(Extract, ToStandardOutputAndAMapThatIsNotThere)
{
    fixture::TempDir dir;
    const std::string path = dir.file("doom.wad");
    fixture::write_file(path, fixture::classic_wad().bytes());
    const support::RunResult r = kesto({"-w", path, "-e", "2", "-m", "3", "--extract", "-"});
    EXPECT_EQ(r.status, 0) << r.err;
    // The captured output is binary. Taking it by pointer and size keeps the zero bytes that a C
    // string would stop at.
    const fixture::Bytes out(reinterpret_cast<const std::byte*>(r.out.data()),
                             reinterpret_cast<const std::byte*>(r.out.data() + r.out.size()));
    EXPECT_EQ(names_in(out).front(), "E2M3");
    // sample_map counts from 0, so (1, 2) is E2M3.
    EXPECT_EQ(fixture::map_lump(out, "E2M3", "THINGS"),
              fixture::to_bytes(fixture::sample_map(1, 2).things));

    // The same path now gets a PWAD with E1M1 alone. With no -e the episode is 1, so -m 2 asks for
    // E1M2, which is not there.
    fixture::WadImage one;
    one.ident = "PWAD";
    for (fixture::Lump& l : fixture::lumps_of("E1M1", fixture::sample_map(0, 0)))
        one.lumps.push_back(l);
    fixture::write_file(path, one.bytes());
    const std::string target = dir.file("e1m2.wad");
    const support::RunResult absent = kesto({"-w", path, "-m", "2", "--extract", target});
    EXPECT_EQ(absent.status, 1);
    EXPECT_EQ(absent.err, "E1M2 is not in doom.wad\n");
    // A refused map must not leave an empty or partial file behind.
    EXPECT_FALSE(fixture::exists(target));
}

// The map's file keeps the stricter of the WAD's bits and a new file's; a
// file it is written over keeps its own, within the WAD's.
TEST(Extract, TheFileIsNoMoreOpenThanTheWadOrTheFileItReplaces)
{
    fixture::TempDir dir;
    const std::string path = dir.file("doom.wad"), target = dir.file("e1m1.wad");
    fixture::write_file(path, fixture::classic_wad().bytes());
    // A fixed mask makes a new file 0644 whatever the user's own setting is. The mask belongs to
    // the whole process, so it is put back after the loop.
    const mode_t mask = ::umask(022);
    const uint32_t kNew = 0; // no file there before
    // Each result is the bits that both sides allow: 0664 under a 0644 WAD gives 0644, and 0644
    // under a 0600 WAD gives 0600. A new file counts as 0644, so a 0640 WAD gives 0640.
    const struct {
        uint32_t wad, before, after;
    } cases[] = {
        {0644, kNew, 0644}, {0600, kNew, 0600}, {0640, kNew, 0640},
        {0644, 0600, 0600}, {0644, 0664, 0644}, {0600, 0644, 0600},
    };
    for (const auto& c : cases) {
        // to_string writes decimal, so 0644 shows up in a failure as 420 and 0600 as 384.
        SCOPED_TRACE(std::to_string(c.wad) + " onto " + std::to_string(c.before));
        ASSERT_EQ(::chmod(path.c_str(), c.wad), 0);
        ::unlink(target.c_str());
        if (c.before != kNew) {
            fixture::write_file(target, {});
            // chmod is not subject to the umask, so 0664 is set in full, where creating the file
            // under 022 would have dropped the group's write bit.
            ASSERT_EQ(::chmod(target.c_str(), c.before), 0);
        }
        const support::RunResult r = kesto({"-w", path, "--extract", target});
        ASSERT_EQ(r.status, 0) << r.err;
        struct stat st {};
        ASSERT_EQ(::stat(target.c_str(), &st), 0);
        // The mask drops the file type that st_mode also carries and leaves the permission bits.
        EXPECT_EQ(st.st_mode & 07777, c.after);
    }
    ::umask(mask);
}

// Puts a fake engine in place of a real one through KESTO_ENGINE; what it was given is then read
// back from args.txt and pwad.wad in bin. The order of the members matters: bin is made from dir
// and engine from bin, and as members are destroyed in reverse, dir outlives the settings that
// point into it.
class Play : public testing::Test {
protected:
    fixture::TempDir dir;
    const std::string bin = dir.file("bin");
    const std::string engine = fake_engine::install(bin, "chocolate-doom");
    fixture::EnvSetting kesto_engine{"KESTO_ENGINE", engine};
    fixture::EnvSetting tmpdir{"TMPDIR", dir.path()};
    // The file is there only after the engine has run, so it is read at the call. It has one
    // argument to a line, the engine's own path first.
    std::vector<std::string> args() const { return fake_engine::lines_of(bin + "/args.txt"); }
};

TEST_F(Play, StartsTheEngineOnTheMapAndWaitsForIt)
{
    // A shell would split this name at the spaces and the semicolon and expand $x. It has to reach
    // the engine as one argument, which the comparison of got[2] shows.
    const std::string path = dir.file("my doom; $x.wad");
    fixture::write_file(path, fixture::classic_wad().bytes());
    const support::RunResult r = kesto({"-w", path, "-e", "3", "-m", "2", "--play"});
    EXPECT_EQ(r.status, 0) << r.err;
    const std::vector<std::string> got = args();
    // Ten arguments: the engine, -iwad and its path, -file and the PWAD, -warp with two numbers,
    // and -skill with one. ASSERT, because the lines below index into the list.
    ASSERT_EQ(got.size(), 10u);
    EXPECT_EQ((std::vector<std::string>{got[0], got[1], got[2], got[3]}),
              (std::vector<std::string>{engine, "-iwad", path, "-file"}));
    // got[4] is left out, as the name of the temporary PWAD is not known beforehand. The skill is
    // 3 when --skill is not given.
    EXPECT_EQ((std::vector<std::string>(got.begin() + 5, got.end())),
              (std::vector<std::string>{"-warp", "3", "2", "-skill", "3"}));
    EXPECT_FALSE(fixture::exists(got[4])) << "the temporary PWAD is removed";
    // The temporary PWAD is gone by now, so the test reads the copy that the fake engine left in
    // bin. (2, 1) counted from 0 is E3M2.
    EXPECT_EQ(fixture::map_lump(fixture::read_file(bin + "/pwad.wad"), "E3M2", "THINGS"),
              fixture::to_bytes(fixture::sample_map(2, 1).things));
}

TEST_F(Play, TakesTheSkillAndWarpsToAMapxxMap)
{
    if (!fixture::have_freedoom2()) GTEST_SKIP();
    const std::string path = fixture::copy_freedoom2(dir);
    const support::RunResult r = kesto({"-w", path, "-m", "7", "--skill", "5", "--play"});
    EXPECT_EQ(r.status, 0) << r.err;
    const std::vector<std::string> got = args();
    // One fewer than for an ExMy map: a MAPxx map is warped to by a single number, written with
    // two digits as "07".
    ASSERT_EQ(got.size(), 9u);
    EXPECT_EQ((std::vector<std::string>(got.begin() + 5, got.end())),
              (std::vector<std::string>{"-warp", "07", "-skill", "5"}));
}

TEST_F(Play, APwadIsPlayedOnItsIwad)
{
    const std::string iwad = dir.file("the game's.wad");
    fixture::write_file(iwad, fixture::classic_wad().bytes());
    fixture::WadImage pwad;
    pwad.ident = "PWAD";
    for (fixture::Lump& l : fixture::lumps_of("E1M1", fixture::sample_map(0, 0)))
        pwad.lumps.push_back(l);
    const std::string path = dir.file("mine.wad");
    fixture::write_file(path, pwad.bytes());
    const support::RunResult r = kesto({"-w", path, "-i", iwad, "--play"});
    EXPECT_EQ(r.status, 0) << r.err;
    const std::vector<std::string> got = args();
    ASSERT_EQ(got.size(), 10u);
    // The game file is now the one from -i, not the WAD the map comes from, as it was in the first
    // test of --play.
    EXPECT_EQ(got[2], iwad);
    EXPECT_EQ(fixture::map_lump(fixture::read_file(bin + "/pwad.wad"), "E1M1", "THINGS"),
              fixture::map_lump(pwad.bytes(), "E1M1", "THINGS"));
}

// The engine names and follows the map as the WAD's UMAPINFO says.
TEST_F(Play, ThePlayedPwadCarriesTheWadsUmapinfo)
{
    const std::string iwad = dir.file("doom.wad");
    fixture::write_file(iwad, fixture::classic_wad().bytes());
    fixture::WadImage pwad =
        fixture::pwad_of({fixture::lumps_of("E1M1", fixture::sample_map(0, 0))});
    const std::string text = "MAP E1M1 { levelname = \"Hall\" }\n";
    fixture::Bytes umapinfo;
    for (char c : text) umapinfo.push_back(static_cast<std::byte>(c));
    pwad.add("UMAPINFO", umapinfo);
    const std::string path = dir.file("mine.wad");
    fixture::write_file(path, pwad.bytes());
    const support::RunResult r = kesto({"-w", path, "-i", iwad, "--play"});
    EXPECT_EQ(r.status, 0) << r.err;
    const fixture::Bytes played = fixture::read_file(bin + "/pwad.wad");
    // The lump has to come after the map's own lumps, so its entry is the last one. The directory
    // must not be empty before back() is used.
    const std::vector<fixture::Entry> dir_of = fixture::directory(played);
    ASSERT_FALSE(dir_of.empty());
    EXPECT_EQ(dir_of.back().name, "UMAPINFO");
    // adr counts from the start of the file, so adr and size cut out the lump's bytes. They must
    // be the same as in the WAD, not written anew.
    EXPECT_EQ(fixture::Bytes(played.begin() + dir_of.back().adr,
                             played.begin() + dir_of.back().adr + dir_of.back().size),
              umapinfo);
    EXPECT_EQ(fixture::map_lump(played, "E1M1", "THINGS"),
              fixture::to_bytes(fixture::sample_map(0, 0).things));
}

TEST_F(Play, RefusesWhatItCannotPlay)
{
    const std::string path = dir.file("doom.wad");
    fixture::write_file(path, fixture::classic_wad().bytes());
    // The fake engine takes its exit status from this file. The second case below needs it; the
    // first never gets as far as starting the engine.
    fixture::write_file(bin + "/status.txt", fixture::Bytes{std::byte{'3'}});

    const struct {
        std::vector<std::string> args;
        std::string engine; // KESTO_ENGINE, "" to keep the fake one
        std::string err;
    } cases[] = {
        {{"-w", path, "--play"},
         dir.file("none"),
         "cannot start " + dir.file("none") + ": No such file or directory\n"},
        {{"-w", path, "--play"}, "", "chocolate-doom: the engine ended with status 3\n"},
    };
    for (const auto& c : cases) {
        // The setting lasts for one pass of the loop: the optional is destroyed at its end, and
        // the second case relies on KESTO_ENGINE naming the fake engine again.
        std::optional<fixture::EnvSetting> other;
        if (!c.engine.empty()) other.emplace("KESTO_ENGINE", c.engine);
        const support::RunResult r = kesto(c.args);
        EXPECT_EQ(r.status, 1) << c.err;
        EXPECT_EQ(r.err, c.err);
    }
    // 5, taken in a test above, is the highest skill, so 6 is refused. Only the status is checked,
    // not the message.
    EXPECT_EQ(program::run({"-w", path, "--skill", "6", "--play"}, {}).result.status, 1);
}

} // namespace
