// The maps real PWADs hold, through every mode: a map whose nodes are not
// built, a sideless linedef, a map named twice, and a WAD of both numberings.
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "program_run.h"

namespace {

using program::kesto;
using program::slurp;

namespace fs = std::filesystem;
namespace scan = pc::scan;
using fixture::Lump;

// MAP01 without its node lumps, then MAP02 whole.
fixture::Bytes unbuilt_wad(fixture::MapData first = fixture::sample_map(0, 0))
{
    // MAP01 comes first so that the modes run without -m meet the map lacking nodes, while MAP02
    // keeps its SEGS for a test that needs a real block of them.
    return fixture::pwad_of(
               {fixture::without(fixture::lumps_of("MAP01", first), fixture::kNodeLumps),
                fixture::lumps_of("MAP02", fixture::sample_map(0, 1))})
        .bytes();
}

TEST(UnbuiltMaps, DumpsOfTheLumpsItHasAndOfThoseItLacks)
{
    program::Wad w(unbuilt_wad(), "unbuilt.wad");
    const support::RunResult all = kesto({"-w", w.path, "-d", "all", "-"});
    EXPECT_EQ(all.status, 0) << all.err;
    // Things, lines, sides, vertexes and sectors: five blocks, no node block.
    size_t blocks = 0;
    // A line ending in % closes each block, so counting "%\n" counts the blocks. Searching again
    // from at + 1 moves past the match just counted.
    for (size_t at = all.out.find("%\n"); at != std::string::npos; at = all.out.find("%\n", at + 1))
        ++blocks;
    EXPECT_EQ(blocks, 5u) << all.out;
    // The first header has 0 0 for MAP01 and 1 for things; its ten characters and the newline make
    // the 11 compared.
    EXPECT_EQ(all.out.substr(0, 11), "0 0 1 0.11\n");
    const support::RunResult things = kesto({"-w", w.path, "-d", "things", "-"});
    EXPECT_EQ(things.status, 0);
    // The things dump must be the very start of the full dump, so both modes write that block
    // alike.
    EXPECT_EQ(all.out.substr(0, things.out.size()), things.out);

    // Asked for by name, a lump that is absent is an error with nothing on standard output,
    // whereas "all" leaves it out and still succeeds.
    const support::RunResult segs = kesto({"-w", w.path, "-d", "segs", "-"});
    EXPECT_EQ(segs.status, 1);
    EXPECT_EQ(segs.out, "");
    EXPECT_EQ(segs.err, "MAP01 in unbuilt.wad has no SEGS lump\n");

    // The dump patches back: the map stays byte for byte as it was.
    const std::string pat = w.dir.file("all.pat");
    // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
    // file before the program is run to read it.
    std::ofstream(pat) << all.out;
    const fixture::Bytes before = fixture::read_file(w.path);
    EXPECT_EQ(kesto({"-w", w.path, "-p", pat}).status, 0);
    EXPECT_EQ(fixture::read_file(w.path), before);
}

TEST(UnbuiltMaps, APatchOfAnAbsentLumpSaysSo)
{
    program::Wad w(unbuilt_wad(), "unbuilt.wad");
    // MAP02 has its SEGS, so this gives a well-formed block to aim elsewhere.
    const support::RunResult segs =
        kesto({"-w", w.path, "-m", "2", "-d", "segs", w.dir.file("segs.pat")});
    ASSERT_EQ(segs.status, 0) << segs.err;
    // Only the header changes below: the replacement stops before the first newline, so the
    // entries and the closing line stay as dumped. The 5 in the new header is the segs' number,
    // where things have 1.
    std::string text = slurp(w.dir.file("segs.pat"));
    // The same block aimed at MAP01, which has no SEGS.
    text.replace(0, text.find('\n'), "0 0 5 0.11");
    const std::string pat = w.dir.file("map01.pat");
    std::ofstream(pat) << text;
    // Taken before the patch, so the comparison at the end shows that the refused block wrote
    // nothing into the WAD.
    const fixture::Bytes before = fixture::read_file(w.path);
    const support::RunResult r = kesto({"-w", w.path, "-p", pat});
    EXPECT_NE(r.err.find("MAP01 in unbuilt.wad has no SEGS lump"), std::string::npos) << r.err;
    EXPECT_EQ(fixture::read_file(w.path), before);
}

TEST(UnbuiltMaps, ListingsSummaryAndPictures)
{
    program::Wad w(unbuilt_wad(), "unbuilt.wad");
    const support::RunResult lumps = kesto({"-w", w.path, "--lumps"});
    EXPECT_EQ(lumps.status, 0) << lumps.err;
    std::istringstream in(lumps.out);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    // One line for each lump of a map, in the order they lie in a WAD. The count is asserted first
    // because the rows are then used as indices.
    ASSERT_EQ(lines.size(), 10u);
    // Rows count from 0: 4 to 6 are the segs, subsectors and nodes, 8 and 9 the reject and
    // blockmap. Row 7, the sectors, is left out because MAP01 has them. The label takes 11
    // columns, so the text from there on is the value.
    for (int row : {4, 5, 6, 8, 9})
        EXPECT_EQ(lines[static_cast<size_t>(row)].substr(11), "absent") << row;
    EXPECT_EQ(lines[0].substr(0, 11), "Things:    ");
    EXPECT_NE(lines[0], "Things:    absent");

    EXPECT_EQ(kesto({"-w", w.path, "--list"}).status, 0);
    for (const char* mode : {"--png", "--svg"}) {
        // mode[2] is the first letter after the two dashes, p for --png, and picks the file's
        // extension.
        const std::string file =
            w.dir.file(std::string("map01") + (mode[2] == 'p' ? ".png" : ".svg"));
        const support::RunResult r = kesto({"-w", w.path, mode, file});
        EXPECT_EQ(r.status, 0) << mode << ": " << r.err;
        EXPECT_GT(fs::file_size(file), 100u) << mode;
    }

    // The H screen shows the same lines.
    program::Run h = program::run({"-w", w.path}, {{scan::H}, {scan::Q}, {scan::Q}});
    ASSERT_TRUE(h.result.ok()) << h.result.failure;
    // screens[0] is the menu and screens[1] what H opened; the first Q leaves that screen and the
    // second the program. Screen rows count from 1, so row 5 is lines[4] above.
    ASSERT_GE(h.screens.size(), 2u);
    EXPECT_EQ(program::trimmed(h.screens[1], 5), "Segs:      absent");
}

TEST(SidelessLinedefs, AreDrawnInPicturesAndTheView)
{
    fixture::MapData data = fixture::sample_map(0, 0);
    // A line from vertex 0 to vertex 3 with no sidedef on either side. Code that looks up a line's
    // front sidedef must test for kNoIndex first.
    data.lines.push_back({0, 3, 1, 0, 0, wad::kNoIndex, wad::kNoIndex});
    fixture::WadImage img = fixture::classic_wad();
    // Within a map the linedefs lie two lumps after the marker, past the things, so index 8 has to
    // stay a LINEDEFS lump if the lumps of classic_wad are ever rearranged.
    img.lumps[6 + 2].data = fixture::to_bytes(data.lines);
    program::Wad w(img.bytes());
    for (const char* mode : {"--png", "--svg"}) {
        const std::string file =
            w.dir.file(std::string("e1m1") + (mode[2] == 'p' ? ".png" : ".svg"));
        const support::RunResult r = kesto({"-w", w.path, mode, file});
        EXPECT_EQ(r.status, 0) << mode << ": " << r.err;
    }
    // The view opens on it: no message, the map view comes and goes.  (The
    // view shows its first picture before its first checks, a wait of no
    // time that the text screen behind it sees unchanged.)
    program::Run r = program::run({"-w", w.path}, {{scan::V}, program::close_window()});
    ASSERT_TRUE(r.result.ok()) << r.result.failure;
    // The loop compares with screens[0], so there has to be one; with no messages at all it passes
    // as well.
    ASSERT_FALSE(r.screens.empty());
    for (const std::string& shown : r.messages) EXPECT_EQ(shown, r.screens[0]);
}

TEST(DuplicatedNames, TheLastEntryIsUsedAndSaidOnce)
{
    fixture::MapData later = fixture::sample_map(0, 0);
    // One thing fewer in the second copy lets the dump tell which entry was read.
    later.things.pop_back();
    program::Wad w(fixture::pwad_of({fixture::lumps_of("MAP01", fixture::sample_map(0, 0)),
                                     fixture::lumps_of("MAP01", later)})
                       .bytes(),
                   "twice.wad");
    const support::RunResult r = kesto({"-w", w.path, "-d", "things", "-"});
    EXPECT_EQ(r.status, 0);
    // The whole error stream is compared, so a second notice would fail here.
    EXPECT_EQ(r.err, "twice.wad holds 2 entries of MAP01: the last is used\n");
    EXPECT_EQ(r.out.substr(0, 13), "0 0 1 0.11\n00");
    // One header, three things and the closing % line make five newlines. The first MAP01 has one
    // thing more and would give six.
    EXPECT_EQ(std::count(r.out.begin(), r.out.end(), '\n'), 1 + 3 + 1);

    program::Run menu = program::run({"-w", w.path}, {{scan::Q}});
    ASSERT_TRUE(menu.result.ok()) << menu.result.failure;
    // Exactly one message: the menu, too, gives the notice once.
    ASSERT_EQ(menu.messages.size(), 1u);
    EXPECT_EQ(program::trimmed(menu.messages[0], 20),
              std::string(19, ' ') + "twice.wad holds 2 entries of MAP01: the last is used");
}

TEST(MixedNumberings, TheMenuNamesTheNumberingAndTheSummaryTheOthers)
{
    // Two of the three maps are MAPxx and one of those comes first, yet ExMy is the numbering
    // expected, so neither the majority nor the order in the file decides.
    program::Wad w(fixture::pwad_of({fixture::lumps_of("MAP07", fixture::sample_map(0, 0)),
                                     fixture::lumps_of("E1M2", fixture::sample_map(0, 1)),
                                     fixture::lumps_of("MAP03", fixture::sample_map(0, 2))})
                       .bytes(),
                   "mixed.wad");
    const support::RunResult lumps = kesto({"-w", w.path, "--lumps"});
    EXPECT_EQ(lumps.status, 0) << lumps.err;
    // MAP03 is listed before MAP07 although it lies later in the file: the names come sorted.
    EXPECT_NE(
        lumps.out.find("\nPresent but not editable in this WAD, which numbers its maps ExMy:\n"
                       "MAP03 MAP07\n"),
        std::string::npos)
        << lumps.out;
    program::Run menu = program::run({"-w", w.path}, {{scan::H}, {scan::Q}, {scan::Q}});
    ASSERT_TRUE(menu.result.ok()) << menu.result.failure;
    // The menu starts on map 2, since E1M2 is the one ExMy map here and there is no E1M1 to open.
    EXPECT_EQ(program::row(menu.screens[0], 25).substr(0, 31), "Episode: 1  Map: 2 (ExMy maps) ");
    EXPECT_EQ(program::trimmed(menu.screens[1], 13), "MAP03 MAP07");

    // A classic IWAD's line is as it always was.
    program::Wad classic(fixture::classic_wad().bytes());
    program::Run plain = program::run({"-w", classic.path}, {{scan::Q}});
    // Two blanks follow the map number where the mixed WAD has " (ExMy maps)", so a WAD of one
    // numbering gets no such note.
    EXPECT_EQ(program::row(plain.screens[0], 25).substr(0, 20), "Episode: 1  Map: 1  ");
}

} // namespace
