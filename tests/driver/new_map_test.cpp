// Maps made from nothing: --new writes a PWAD of one empty map or adds the
// map to a PWAD, refuses what it cannot do with one line and the file
// untouched, and every batch mode works on the empty map; N in the main
// menu does the same in the open PWAD, or in a new one beside an IWAD.
#include <gtest/gtest.h>

#include "program_run.h"
#include "support/temp_files.h"

namespace {

using program::kesto;
using program::lines_of;
namespace scan = pc::scan;

// The order is part of the check: names_in() results are compared with this list whole, so a
// missing, extra or misplaced lump fails. The marker stands first and ten lumps follow, eleven
// names for each map.
const std::vector<std::string> kEmptyMap = {"MAP01",    "THINGS", "LINEDEFS", "SIDEDEFS",
                                            "VERTEXES", "SEGS",   "SSECTORS", "NODES",
                                            "SECTORS",  "REJECT", "BLOCKMAP"};

// Keeps directory order and repeated names, which the callers rely on when a file holds two maps
// with the same ten lump names.
std::vector<std::string> names_in(const fixture::Bytes& wad)
{
    std::vector<std::string> out;
    for (const fixture::Entry& e : fixture::directory(wad)) out.push_back(e.name);
    return out;
}

// dir has to stay the first member: members are initialised in the order they are declared, and
// both paths come from dir.file(). The constructor writes the IWAD alone; pwad is just a path
// until a test has the program make a file there.
struct Files {
    fixture::TempDir dir;
    std::string iwad = dir.file("doom.wad");
    std::string pwad = dir.file("my.wad");
    Files() { fixture::write_file(iwad, fixture::classic_wad().bytes()); }
};

TEST(NewMap, WritesAPwadOfOneEmptyMapThatEveryModeWorksOn)
{
    Files f;
    const support::RunResult check =
        kesto({"--new", f.pwad, "--map", "map01", "-i", f.iwad, "--check"});
    // Status 1 comes from the check, not from --new: an empty map has no player 1 start, which
    // counts as an error. The map is written all the same, as the reads below show.
    EXPECT_EQ(check.status, 1) << check.err;
    const std::vector<std::string> said = lines_of(check.out);
    ASSERT_EQ(said.size(), 2u) << check.out;
    EXPECT_EQ(said[0], "MAP01 error no-player-start map at (0,0): the map has no player 1 start");
    EXPECT_TRUE(said[1].starts_with("1 map checked: 1 error, 0 warnings, 0 notes"))
        << "nothing but the missing start";
    const fixture::Bytes made = fixture::read_file(f.pwad);
    EXPECT_EQ(names_in(made), kEmptyMap);
    for (const fixture::Entry& e : fixture::directory(made)) EXPECT_EQ(e.size, 0u) << e.name;

    const std::vector<std::vector<std::string>> modes = {
        {"--list"},
        {"--census"},
        {"--lumps"},
        {"-d", "all", "-"},

        {"--png", f.dir.file("m.png")},
        {"--svg", f.dir.file("m.svg")},
        {"--extract", f.dir.file("x.wad")},
    };
    for (const std::vector<std::string>& mode : modes) {
        SCOPED_TRACE(mode.front());
        // -w and -i go before the mode because -d runs where it stands and would not see options
        // placed after it.
        std::vector<std::string> args = {"-w", f.pwad, "-i", f.iwad};
        args.insert(args.end(), mode.begin(), mode.end());
        const support::RunResult r = kesto(args);
        EXPECT_EQ(r.status, 0) << r.err;
    }
    // Read after the loop, since x.wad is the output of the --extract run in it.
    EXPECT_EQ(names_in(fixture::read_file(f.dir.file("x.wad"))), kEmptyMap);
}

TEST(NewMap, AddsTheMapToAPwadThatLacksIt)
{
    Files f;
    ASSERT_EQ(kesto({"--new", f.pwad, "--map", "MAP03", "--lumps"}).status, 0);
    const fixture::Bytes before = fixture::read_file(f.pwad);
    // With no --map the program picks the name. The file holds only MAP03, so the pick is MAP01,
    // the lowest free name, and not MAP04.
    const support::RunResult r = kesto({"--new", f.pwad, "-i", f.iwad, "--lumps"});
    EXPECT_EQ(r.status, 0) << r.err;
    const fixture::Bytes after = fixture::read_file(f.pwad);
    // Twenty-two names: MAP03 with its ten lumps, then MAP01 with its ten.
    std::vector<std::string> expected = kEmptyMap;
    expected[0] = "MAP03";
    expected.insert(expected.end(), kEmptyMap.begin(), kEmptyMap.end());
    EXPECT_EQ(names_in(after), expected) << "the first free name, after the maps there";
    // The first 12 bytes are the WAD header, whose lump count and directory offset change when a
    // map is added. The comparison runs to the end of the old file, so the old directory must stay
    // in place too.
    EXPECT_TRUE(std::equal(before.begin() + 12, before.end(), after.begin() + 12))
        << "every old byte where it was";
}

TEST(NewMap, RefusesWithOneLineAndTheFileUntouched)
{
    Files f;
    // Gives the second case its taken name: a new PWAD made without --map gets MAP01.
    ASSERT_EQ(kesto({"--new", f.pwad, "--lumps"}).status, 0);
    const std::string not_a_wad = f.dir.file("notes.txt");
    // Forty bytes are more than a 12-byte WAD header, so the file is not merely too short to hold
    // one.
    fixture::write_file(not_a_wad, fixture::Bytes(40, std::byte{'x'}));
    const struct {
        std::vector<std::string> args;
        // The path that must come out as it went in; if it was absent, as a.wad is, it must still
        // be absent.
        std::string file;
        // Empty means the wording is left open and only the count of one line is checked.
        std::string line;
    } kCases[] = {
        {{"--new", f.dir.file("a.wad"), "--map", "MAP100"},
         f.dir.file("a.wad"),
         "MAP100 is not a map name (MAP01 to MAP99, E1M1 to E9M9)"},
        {{"--new", f.pwad, "--map", "MAP01"}, f.pwad, f.pwad + " already has a map MAP01"},
        {{"--new", f.iwad, "--map", "E1M1"},
         f.iwad,
         f.iwad + " is an IWAD: a new map goes into a PWAD of its own"},
        {{"--new", not_a_wad}, not_a_wad, ""},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.args.back());
        const bool existed = fixture::exists(c.file);
        const fixture::Bytes before = existed ? fixture::read_file(c.file) : fixture::Bytes{};
        const support::RunResult r = kesto(c.args);
        EXPECT_EQ(r.status, 1);
        const std::vector<std::string> lines = lines_of(r.err);
        ASSERT_EQ(lines.size(), 1u) << r.err;
        if (!c.line.empty()) {
            EXPECT_EQ(lines[0], c.line);
        }
        // A refusal goes to the error stream alone.
        EXPECT_EQ(r.out, "");
        EXPECT_EQ(fixture::exists(c.file), existed);
        if (existed) {
            EXPECT_EQ(fixture::read_file(c.file), before);
        }
    }
}

// Types `text` and Enter at a prompt.
void answer(host::HeadlessHost& h, const std::string& text)
{
    h.type(text);
    h.key(scan::Enter);
}

TEST(NewMapInTheMenu, OnAnIwadMakesANewPwadAndWorksOnIt)
{
    Files f;
    const fixture::Bytes iwad = fixture::read_file(f.iwad);
    std::vector<std::string> screens;
    const program::Run r = program::run({"-w", f.iwad}, {}, [&](host::HeadlessHost& h) {
        // Each wait is one step of the script. The screen is saved before the key is sent, so
        // screens[i] is what step i responds to.
        h.on_wait([&, step = 0](host::HeadlessHost& h) mutable {
            screens.push_back(h.text_screen());
            switch (step++) {
            case 0: h.key(scan::N); break;
            case 1: answer(h, f.pwad); break;
            case 2: answer(h, "e2m3"); break;
            // The new PWAD is the open file by now, so this N asks for a map name straight away,
            // with no file name question before it.
            case 3: h.key(scan::N); break;
            case 4: answer(h, ""); break; // the first free name
            default: h.key(scan::Q); break;
            }
        });
    });
    ASSERT_TRUE(r.result.ok()) << r.result.failure;
    EXPECT_EQ(r.result.status, 0);
    ASSERT_GE(screens.size(), 6u);
    EXPECT_NE(program::row(screens[1], 20).find("New PWAD file name:"), std::string::npos);
    EXPECT_NE(program::row(screens[2], 20).find("Name of the new map (E1M1):"), std::string::npos);
    EXPECT_EQ(program::row(screens[3], 25).substr(0, 18), "Episode: 2  Map: 3");
    EXPECT_NE(program::row(screens[3], 23).find(f.pwad), std::string::npos);
    EXPECT_NE(program::row(screens[3], 23).find("IWAD: " + f.iwad), std::string::npos);
    // The PWAD holds only E2M3 at this point, so the empty answer takes E1M1, and the menu moves
    // to it.
    EXPECT_EQ(program::row(screens[5], 25).substr(0, 18), "Episode: 1  Map: 1");
    EXPECT_EQ(fixture::read_file(f.iwad), iwad) << "the IWAD is never written";
    const std::vector<std::string> names = names_in(fixture::read_file(f.pwad));
    // Two maps of eleven entries each, in the order they were made: E2M3 starts at 0 and E1M1 at
    // 11, though E1M1 sorts first.
    ASSERT_EQ(names.size(), 22u);
    EXPECT_EQ(names[0], "E2M3");
    EXPECT_EQ(names[11], "E1M1");
}

TEST(NewMapInTheMenu, ABadNameIsSaidAndNothingIsWritten)
{
    Files f;
    // One file sets up both refusals: it holds MAP01, so that name is taken, and its MAPxx
    // numbering rules out E1M1.
    ASSERT_EQ(kesto({"--new", f.pwad, "--lumps"}).status, 0);
    const fixture::Bytes before = fixture::read_file(f.pwad);
    const program::Run r =
        program::run({"-w", f.pwad, "-i", f.iwad}, {}, [&](host::HeadlessHost& h) {
            h.on_wait([&, step = 0](host::HeadlessHost& h) mutable {
                switch (step++) {
                case 0: h.key(scan::N); break;
                case 1: answer(h, "MAP01"); break;
                case 2: h.key(scan::N); break;
                case 3: answer(h, "E1M1"); break;
                default: h.key(scan::Q); break;
                }
            });
        });
    ASSERT_TRUE(r.result.ok()) << r.result.failure;
    bool taken = false, numbering = false;
    // Each flag stays set once its text is found, so other messages and their order do not matter.
    for (const std::string& m : r.messages) {
        taken = taken || m.find("already has a map MAP01") != std::string::npos;
        numbering = numbering || m.find("numbers its maps MAPxx") != std::string::npos;
    }
    EXPECT_TRUE(taken);
    EXPECT_TRUE(numbering);
    EXPECT_EQ(fixture::read_file(f.pwad), before);
}

TEST(NewMapInTheMenu, TheClassicMenuHasNoN)
{
    Files f;
    const fixture::Bytes iwad = fixture::read_file(f.iwad);
    std::vector<std::string> screens;
    const program::Run r =
        program::run({"--classic", "-w", f.iwad}, {}, [&](host::HeadlessHost& h) {
            h.on_wait([&, step = 0](host::HeadlessHost& h) mutable {
                screens.push_back(h.text_screen());
                if (step++ == 0)
                    h.key(scan::N);
                else
                    h.key(scan::Q);
            });
        });
    ASSERT_TRUE(r.result.ok()) << r.result.failure;
    ASSERT_GE(screens.size(), 2u);
    // Row 20 is where the ordinary menu puts its questions after N, so an unchanged row means that
    // none was asked.
    EXPECT_EQ(program::row(screens[1], 20), program::row(screens[0], 20)) << "no question";
    EXPECT_EQ(fixture::read_file(f.iwad), iwad);
    EXPECT_FALSE(fixture::exists(f.pwad));
}

} // namespace
