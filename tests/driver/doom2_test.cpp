// The program on Doom II maps and PWADs: the menu of a WAD numbered by map
// alone, its -e and -m, where it starts, the listings with Doom II names,
// maps in other formats refused in the menu and the batch modes, and the
// whole of freedoom2.wad dumped and patched back unchanged.
#include <cstdio>
#include <set>

#include "program_run.h"
#include "support/fixture_wad.h"
#include "wad/lump_codes.h"

namespace {

using program::Key;
using program::row;
using program::trimmed;
namespace scan = pc::scan;

std::string status_line(const std::string& screen)
{
    return trimmed(screen, 25).substr(0, 20);
}

std::string text_of(const std::string& path)
{
    std::FILE* f = std::fopen(path.c_str(), "rb");
    std::string out;
    if (!f) return out;
    char buf[65536];
    size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) out.append(buf, n);
    std::fclose(f);
    return out;
}

class FreedoomTwo : public testing::Test {
protected:
    void SetUp() override
    {
        if (!fixture::have_freedoom2()) GTEST_SKIP() << "freedoom2.wad is not installed";
        path = fixture::copy_freedoom2(dir);
    }
    fixture::TempDir dir;
    std::string path;
};

// The status line shows the map by its name; M steps through MAP01 to
// MAP32 and wraps; E has nothing to step.
TEST_F(FreedoomTwo, MenuStepsThroughTheMapsByNumber)
{
    std::vector<Key> keys = {{scan::E}};
    for (int i = 0; i < 32; ++i) keys.push_back({scan::M});
    keys.push_back({scan::E});
    keys.push_back({scan::Q});
    program::Run r = program::run({"-w", path}, keys);
    ASSERT_TRUE(r.result.ok()) << r.result.failure;
    ASSERT_EQ(r.screens.size(), keys.size());
    EXPECT_EQ(status_line(r.screens[0]).substr(0, 5), "MAP01");
    EXPECT_EQ(row(r.screens[0], 25).substr(5, 27), std::string(27, ' '));
    EXPECT_EQ(row(r.screens[0], 25).substr(32, 10), "Mem Left: ");
    EXPECT_EQ(status_line(r.screens[1]).substr(0, 5), "MAP01") << "E steps nothing";
    for (int i = 0; i < 32; ++i) {
        char want[8];
        std::snprintf(want, sizeof want, "MAP%02d", (i + 1) % 32 + 1);
        EXPECT_EQ(status_line(r.screens[static_cast<size_t>(i) + 2]).substr(0, 5), want) << i;
    }
    EXPECT_EQ(status_line(r.screens[34]).substr(0, 5), "MAP01");
}

TEST_F(FreedoomTwo, EpisodeAndMapOptionsTakeItsNumbers)
{
    const struct {
        std::vector<std::string> args;
        int status;
        const char* first_line; // of standard output, or the status line
    } cases[] = {
        {{"-w", path, "-m", "12"}, 0, "MAP12"},
        {{"-m", "32", "-w", path}, 0, "MAP32"}, // -w after -m names the WAD all the same
        {{"-w", path, "-e", "1", "-m", "7"}, 0, "MAP07"},
        {{"-w", path, "-m", "99"}, 0, "MAP99"},
        {{"-w", path, "-m", "100"}, 1, "Map number 100 is not between 1 and 99"},
        {{"-w", path, "-m", "0"}, 1, "Map number 0 is not between 1 and 9"},
        {{"-w", path, "-e", "2"}, 1, "Episode number 2 is not between 1 and 1"},
        {{"-w", path, "-e", "5"}, 1, "Episode number 5 is not between 1 and 1"},
    };
    for (const auto& c : cases) {
        program::Run r = program::run(c.args, {{scan::Q}});
        ASSERT_TRUE(r.result.ok()) << r.result.failure;
        EXPECT_EQ(r.result.status, c.status) << c.first_line;
        if (c.status == 0) {
            ASSERT_EQ(r.screens.size(), 1u);
            EXPECT_EQ(status_line(r.screens[0]).substr(0, 5), c.first_line);
        } else {
            EXPECT_EQ(r.result.out.substr(0, r.result.out.find('\n')), c.first_line);
            EXPECT_EQ(r.hosts_made, 0);
        }
    }
    // An episodic WAD keeps its limits.
    fixture::TempDir other;
    const std::string classic = other.file("doom.wad");
    fixture::write_file(classic, fixture::classic_wad().bytes());
    program::Run r = program::run({"-w", classic, "-m", "12"}, {});
    EXPECT_EQ(r.result.status, 1);
    EXPECT_EQ(r.result.out.substr(0, r.result.out.find('\n')),
              "Map number 12 is not between 1 and 9");
}

TEST_F(FreedoomTwo, AbsentMapsAreNamedByTheirOwnName)
{
    program::Run r = program::run({"-w", path, "-m", "33"}, {{scan::V}, {scan::Q}});
    ASSERT_TRUE(r.result.ok()) << r.result.failure;
    ASSERT_EQ(r.messages.size(), 1u);
    EXPECT_EQ(row(r.messages[0], 20).substr(19, 29), "MAP33 is not in freedoom2.wad");

    const support::RunResult d =
        program::run({"-w", path, "-m", "33", "-d", "things", dir.file("t.pat")}, {}).result;
    EXPECT_EQ(d.status, 1);
    EXPECT_EQ(d.err, "MAP33 is not in freedoom2.wad\n");
}

// L and O on MAP01 name every thing, the Doom II ones too; so does the
// census of MAP30, the boss brain's map.
TEST_F(FreedoomTwo, ListingsNameTheDoomTwoThings)
{
    const fixture::Bytes bytes = fixture::read_file(path);
    for (int number : {1, 30}) {
        char name[8];
        std::snprintf(name, sizeof name, "MAP%02d", number);
        const size_t things = fixture::map_lump(bytes, name, "THINGS").size() / 10;
        // The list ten lines a page to its end, then the census.
        std::vector<Key> keys = {{scan::L}};
        for (size_t i = 0; i < things / 10 + 1; ++i) keys.push_back({scan::Space});
        keys.push_back({scan::O});
        for (int i = 0; i < 4; ++i) keys.push_back({scan::Space});
        keys.push_back({scan::Q});
        program::Run r = program::run({"-w", path, "-m", std::to_string(number)}, keys);
        ASSERT_TRUE(r.result.ok()) << r.result.failure;
        std::string list, census;
        for (const std::string& s : r.screens)
            (s.find("unique items found") != std::string::npos ? census : list) += s;
        EXPECT_NE(list.find("List of all " + std::to_string(things) + " items"), std::string::npos);
        for (const std::string* text : {&list, &census}) {
            EXPECT_EQ(text->find("Not in list"), std::string::npos) << name;
            EXPECT_NE(text->find("Super Shotgun"), std::string::npos) << name;
        }
        if (number == 30) {
            for (const char* thing : {"->Boss Brain", "->Boss Shooter", "->Spawn Spot"})
                EXPECT_NE(census.find(thing), std::string::npos) << thing;
        }
    }
}

// The modes for scripts know the WAD's numbering and its things too.
TEST_F(FreedoomTwo, ScriptModesWorkOnItsMaps)
{
    support::RunResult r = program::run({"-w", path, "-m", "30", "--census"}, {}).result;
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out.find("Not in list"), std::string::npos);
    EXPECT_NE(r.out.find("->Boss Brain\n"), std::string::npos);
    r = program::run({"-w", path, "--list"}, {}).result;
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.out.find("Super Shotgun"), std::string::npos);
    r = program::run({"-w", path, "--all-maps", "-d", "things", "-"}, {}).result;
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out.substr(0, 11), "0 0 1 0.11\n");
    EXPECT_NE(r.out.find("\n0 31 1 0.11\n"), std::string::npos);
    const std::string png = dir.file("map12.png");
    r = program::run({"-w", path, "-m", "12", "--png", png}, {}).result;
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_GT(fixture::read_file(png).size(), 1000u);
}

// The whole job on real data: every map of freedoom2.wad dumped with -d all
// and patched back with -p leaves the file as it was; the messages name the
// maps MAP01 ... MAP32, and the headers give episode 0 and map xx - 1.
TEST_F(FreedoomTwo, EveryMapDumpedAndPatchedBackLeavesTheFileAsItWas)
{
    const fixture::Bytes before = fixture::read_file(path);
    const std::string out = dir.file("out.pat");
    std::string expected_err;
    for (int number = 1; number <= 32; ++number) {
        char name[8];
        std::snprintf(name, sizeof name, "MAP%02d", number);
        for (int code = 1; code <= 8; ++code) {
            const auto entries = fixture::directory(before);
            const int i = fixture::find_map_lump(before, name, wad::kLumpName[code]);
            const uint32_t n = entries[static_cast<size_t>(i)].size /
                               static_cast<uint32_t>(wad::kRecordSize[code]);
            if (n > 0)
                expected_err +=
                    std::to_string(n) + " " + wad::kLumpName[code] + " patched for " + name + "\n";
        }
        const support::RunResult r =
            program::run({"-w", path, "-m", std::to_string(number), "-d", "all", out}, {}).result;
        ASSERT_EQ(r.status, 0) << name << ": " << r.err;
    }
    const std::string dump = text_of(out);
    EXPECT_EQ(dump.substr(0, 11), "0 0 1 0.11\n");
    EXPECT_NE(dump.find("\n0 11 1 0.11\n"), std::string::npos) << "MAP12's THINGS";
    EXPECT_NE(dump.find("\n0 31 8 0.11\n"), std::string::npos) << "MAP32's SECTORS";

    const support::RunResult r = program::run({"-w", path, "-p", out}, {}).result;
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.err, expected_err);
    EXPECT_TRUE(fixture::read_file(path) == before) << "the file changed";
}

// Headers that name no map of a WAD numbered by map alone are refused by
// the name they give.
TEST_F(FreedoomTwo, PatchHeadersNamingNoMapAreRefused)
{
    const std::string fix = dir.file("fix.pat");
    const std::string text = "0 32 1 0.11\n%\n1 0 1 0.11\n%\n0 150 1 0.11\n%\n";
    fixture::write_file(
        fix, fixture::Bytes(reinterpret_cast<const std::byte*>(text.data()),
                            reinterpret_cast<const std::byte*>(text.data()) + text.size()));
    const fixture::Bytes before = fixture::read_file(path);
    const support::RunResult r = program::run({"-w", path, "-p", fix}, {}).result;
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err, "Line 1: MAP33 is not in freedoom2.wad\n"
                     "Line 3: E2M1 is not in freedoom2.wad\n"
                     "Line 5: MAP151 is not in freedoom2.wad\n");
    EXPECT_TRUE(fixture::read_file(path) == before);
}

// PWADs start on the first map they hold when E1M1 or MAP01 is not there.
TEST(Pwads, StartOnTheFirstMapPresent)
{
    if (!fixture::have_freedoom() || !fixture::have_freedoom2())
        GTEST_SKIP() << "freedoom1.wad and freedoom2.wad are not installed";
    const fixture::Bytes doom1 = fixture::read_file(KESTO_FREEDOOM_WAD);
    const fixture::Bytes doom2 = fixture::read_file(KESTO_FREEDOOM2_WAD);
    const struct {
        const char* what;
        fixture::WadImage wad;
        const char* status;
    } cases[] = {
        {"one Doom II map", fixture::pwad_of({fixture::map_lumps(doom2, "MAP07")}), "MAP07"},
        {"out of order",
         fixture::pwad_of({fixture::map_lumps(doom2, "MAP09"), fixture::map_lumps(doom2, "MAP03")}),
         "MAP09"},
        {"only E2M4", fixture::pwad_of({fixture::map_lumps(doom1, "E2M4")}), "Episode: 2  Map: 4"},
        {"MAP01 among others",
         fixture::pwad_of({fixture::map_lumps(doom2, "MAP05"), fixture::map_lumps(doom2, "MAP01")}),
         "MAP01"},
    };
    for (const auto& c : cases) {
        program::Wad w(c.wad.bytes());
        program::Run r = program::run({"-w", w.path}, {{scan::M}, {scan::Q}});
        ASSERT_TRUE(r.result.ok()) << r.result.failure;
        ASSERT_EQ(r.screens.size(), 2u);
        EXPECT_EQ(status_line(r.screens[0]).substr(0, std::strlen(c.status)), c.status) << c.what;
    }
    // M wraps at the highest map the WAD holds.
    program::Wad w(fixture::pwad_of({fixture::map_lumps(doom2, "MAP03")}).bytes());
    program::Run r = program::run({"-w", w.path}, {{scan::M}, {scan::M}, {scan::M}, {scan::Q}});
    ASSERT_TRUE(r.result.ok()) << r.result.failure;
    const char* want[] = {"MAP03", "MAP01", "MAP02", "MAP03"};
    for (size_t i = 0; i < 4; ++i) EXPECT_EQ(status_line(r.screens[i]).substr(0, 5), want[i]) << i;
}

// A Hexen-format map beside a Doom map: refused by its name in the menu and
// in the batch modes (status 1); the Doom map works.
TEST(Pwads, HexenMapsAreRefusedAndTheOthersWork)
{
    if (!fixture::have_freedoom2()) GTEST_SKIP() << "freedoom2.wad is not installed";
    const fixture::Bytes doom2 = fixture::read_file(KESTO_FREEDOOM2_WAD);
    fixture::TempDir dir;
    const std::string path = dir.file("foo.wad");
    fixture::write_file(
        path, fixture::pwad_of({fixture::as_hexen_map(fixture::map_lumps(doom2, "MAP01")),
                                fixture::map_lumps(doom2, "MAP02"), fixture::udmf_map("MAP03")})
                  .bytes());
    const std::string hexen = "MAP01 in foo.wad is in the Hexen format, which KESTO does not edit";
    const std::string udmf = "MAP03 in foo.wad is a UDMF map, which KESTO does not edit";
    for (uint8_t k : {scan::V, scan::L, scan::O, scan::H, scan::D}) {
        program::Run r = program::run({"-w", path, "-m", "1"}, {{k}, {scan::Q}});
        ASSERT_TRUE(r.result.ok()) << r.result.failure;
        ASSERT_EQ(r.messages.size(), 1u) << int(k);
        // Longer than the row: it runs on into the next one.
        EXPECT_EQ(row(r.messages[0], 20).substr(19) + trimmed(r.messages[0], 21), hexen) << int(k);
    }
    const std::string out = dir.file("o.pat");
    support::RunResult d = program::run({"-w", path, "-m", "3", "-d", "all", out}, {}).result;
    EXPECT_EQ(d.status, 1);
    EXPECT_EQ(d.err, udmf + "\n");
    d = program::run({"-w", path, "-m", "2", "-d", "things", out}, {}).result;
    EXPECT_EQ(d.status, 0) << d.err;
    // A patch naming the Hexen map is refused; the Doom map's block applies.
    const std::string fix = dir.file("fix.pat");
    fixture::write_file(fix, [&] {
        const std::string text = "0 0 1 0.11\n000 0 0 0 1 7\n%\n" + text_of(out);
        return fixture::Bytes(reinterpret_cast<const std::byte*>(text.data()),
                              reinterpret_cast<const std::byte*>(text.data()) + text.size());
    }());
    const fixture::Bytes before = fixture::read_file(path);
    d = program::run({"-w", path, "-p", fix}, {}).result;
    EXPECT_EQ(d.status, 1);
    EXPECT_NE(d.err.find("Line 1: " + hexen + "\n"), std::string::npos) << d.err;
    EXPECT_NE(d.err.find("THINGS patched for MAP02\n"), std::string::npos) << d.err;
    EXPECT_TRUE(fixture::read_file(path) == before);
}

} // namespace
