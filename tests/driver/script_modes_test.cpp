// The batch modes for scripts: long options, "-" as standard output, dumps
// of every map, the whole-WAD text for git diff, pictures and the listings
// as text.
#include <gtest/gtest.h>
#include <png.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "driver/long_options.h"
#include "driver/startup.h"
#include "picture/picture.h"
#include "program_run.h"
#include "wad/wad.h"

namespace {

using program::kesto;
using program::lines_of;
using program::slurp;

namespace scan = pc::scan;
namespace fs = std::filesystem;

// Read from this fixed place alone: where the file does not exist the round trip of Freedoom 2 is
// skipped, not failed. The test changes a copy in its own temporary directory.
const char* const kFreedoom2 = "/usr/share/games/doom/freedoom2.wad";

// Bare names, directories included, in sorted order, since directory_iterator promises no order of
// its own. Tests compare the result with a complete list, so a stray temporary file or
// half-written picture makes them fail.
std::vector<std::string> files_in(const std::string& dir)
{
    std::vector<std::string> out;
    for (const auto& e : fs::directory_iterator(dir)) out.push_back(e.path().filename().string());
    std::sort(out.begin(), out.end());
    return out;
}

// The version is a parameter because the two callers expect different ones: the page of --help
// carries 0.11, the page printed below an option error carries 1.00.
std::string usage_with(const char* version)
{
    return std::string("v") + version + "   DOOM WAD map viewer and editor\n\n" +
           drv::usage_lines();
}

using program::quoted;
using program::shell;

// --------------------------------------------------------------- options

TEST(LongOptions, HelpVersionAndUnknownOptions)
{
    const support::RunResult help = kesto({"--help"});
    EXPECT_EQ(help.status, 0);
    // The long options follow the ordinary usage page here; the error page checked further down
    // ends without them. The search below wants a line break and two blanks before the name and a
    // blank after it, so a name that is merely part of a longer one or of running text does not
    // count.
    EXPECT_EQ(help.out, usage_with("0.11") + drv::long_usage());
    // Every long option is listed, each on a line of its own.
    for (const char* name : {"--help", "--version", "--all-maps", "--textconv", "--size", "--png",
                             "--svg", "--list", "--census", "--lumps", "--decimal"})
        EXPECT_NE(help.out.find(std::string("\n  ") + name + " "), std::string::npos) << name;

    const support::RunResult version = kesto({"--version"});
    EXPECT_EQ(version.status, 0);
    EXPECT_EQ(version.out, "kesto 0.11\n");
    EXPECT_EQ(version.err, "");

    // Each row is one way to get an option wrong. A value given with = is left out of the message,
    // -- by itself is not an end-of-options mark, and case matters. 63 and 16385 lie one step
    // outside the two limits, 480px has digits with something after them, and the empty value
    // leaves two blanks in its message.
    const struct {
        std::vector<std::string> args;
        std::string first_line;
    } bad[] = {
        {{"--bogus"}, "Unknown option --bogus\n"},
        {{"--bogus=1", "-w", "x"}, "Unknown option --bogus\n"},
        {{"--"}, "Unknown option --\n"},
        {{"--Help"}, "Unknown option --Help\n"},
        {{"-e", "2", "--png"}, "Option --png needs a value\n"},
        {{"--list=yes"}, "Option --list takes no value\n"},
        {{"--size", "63"}, "Picture size 63 is not between 64 and 16384\n"},
        {{"--size=16385"}, "Picture size 16385 is not between 64 and 16384\n"},
        {{"--size", "480px"}, "Picture size 480px is not between 64 and 16384\n"},
        {{"--size", ""}, "Picture size  is not between 64 and 16384\n"},
    };
    for (const auto& c : bad) {
        // These errors go to standard output together with the usage page, unlike the failures of
        // dumps and pictures, which the later tests look for on the error stream.
        const support::RunResult r = kesto(c.args);
        EXPECT_EQ(r.status, 1) << c.args[0];
        EXPECT_EQ(r.out, c.first_line + usage_with("1.00")) << c.args[0];
    }
}

// --------------------------------------------------------------- dumps

TEST(DumpToStandardOutput, HoldsTheDumpAndNothingElse)
{
    program::Wad w(fixture::classic_wad().bytes());
    const std::string file = w.dir.file("t.pat");
    // The same lump is dumped twice, to a file and then to -, so the file is the reference for the
    // stream. The second run spells the option -dump, which has to mean the same as -d.
    ASSERT_EQ(kesto({"-w", w.path, "-e", "2", "-m", "3", "-d", "lines", file}).status, 0);
    const support::RunResult r = kesto({"-w", w.path, "-e", "2", "-m", "3", "-dump", "lines", "-"});
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out, slurp(file));
    // Episode and map count from 0 in a dump but from 1 on the command line: -e 2 -m 3 becomes 1
    // 2. The next 2 is the block type of lines, and 0.11 ends the header; with its line break that
    // is 11 characters.
    EXPECT_EQ(r.out.substr(0, 11), "1 2 2 0.11\n");
    EXPECT_EQ(r.err, "");
    // A dash taken for a file name would leave a file called - beside the WAD.
    EXPECT_FALSE(fs::exists(w.dir.file("-")));
}

TEST(DumpAllMaps, EveryMapInTheOrderOfTheMapTable)
{
    program::Wad w(fixture::classic_wad().bytes());
    const support::RunResult r = kesto({"-w", w.path, "--all-maps", "-d", "things", "-"});
    EXPECT_EQ(r.status, 0);
    wad::Wad opened;
    ASSERT_TRUE(opened.open(w.path).ok());
    std::vector<std::string> headers, expected;
    // Header lines are told from records by their last four characters, as in "0 0 1 0.11". The
    // length is tested first because size() is unsigned and size() - 4 would wrap on a shorter
    // line.
    for (const std::string& line : lines_of(r.out))
        if (line.size() > 4 && line.substr(line.size() - 4) == "0.11") headers.push_back(line);
    // The expected headers come from the map table as the library reads it, so order is compared
    // as well as content. The ids already count from 0 like the dump, hence no + 1; the 1 after
    // them is the type of THINGS.
    for (const wad::FoundMap& m : opened.maps())
        expected.push_back(std::to_string(m.id.ep) + " " + std::to_string(m.id.map) + " 1 0.11");
    // Three episodes of nine maps. Without the count, two empty lists would compare equal and the
    // test would prove nothing.
    EXPECT_EQ(expected.size(), 27u);
    EXPECT_EQ(headers, expected);

    // Appended to a file like any dump; -e and -m do not matter.
    const std::string file = w.dir.file("all.pat");
    // Two runs into one file: the first names episode 3 and still writes every map, the second has
    // to append. The file then holds the standard output text exactly twice.
    ASSERT_EQ(kesto({"-w", w.path, "-e", "3", "--all-maps", "-d", "things", file}).status, 0);
    ASSERT_EQ(kesto({"-w", w.path, "--all-maps", "-d", "things", file}).status, 0);
    EXPECT_EQ(slurp(file), r.out + r.out);
}

// One damaged map is said on the error stream; the other maps are written
// all the same, and the status says the dump is incomplete.
TEST(DumpAllMaps, ADamagedMapIsSaidAndTheOthersAreWritten)
{
    program::Wad w(fixture::with_lump_past_end(fixture::classic_wad().bytes(), "E2M4", "SECTORS"));
    const std::string file = w.dir.file("all.pat");
    const support::RunResult r = kesto({"-w", w.path, "--all-maps", "-d", "all", file});
    EXPECT_EQ(r.status, 1);
    // One line for the damaged map, although -d all asks for eight lumps of it. The rfind from
    // position 0 in the next check is a test for "starts with"; the rest of the message is left
    // open.
    EXPECT_EQ(lines_of(r.err).size(), 1u) << r.err;
    EXPECT_EQ(r.err.rfind("E2M4 in doom.wad is damaged: ", 0), 0u) << r.err;
    // The damaged run is repeated on standard output. The message must stay on the error stream
    // there, or it would end up inside the dump.
    const support::RunResult out = kesto({"-w", w.path, "--all-maps", "-d", "all", "-"});
    EXPECT_EQ(out.status, 1);
    EXPECT_EQ(out.err, r.err);
    EXPECT_EQ(slurp(file), out.out);
    // Every map but E2M4, eight blocks each.
    std::string expected;
    for (int ep = 0; ep < 3; ++ep)
        for (int map = 0; map < 9; ++map) {
            // Both counters start at 0, so ep 1 and map 3 are E2M4, the damaged map.
            if (ep == 1 && map == 3) continue;
            // Dumped one by one, the 26 sound maps joined in this order must give the same text as
            // the single run. The + 1 turns the counters into the numbers that -e and -m take.
            const support::RunResult one = kesto({"-w", w.path, "-e", std::to_string(ep + 1), "-m",
                                                  std::to_string(map + 1), "-d", "all", "-"});
            ASSERT_EQ(one.status, 0) << one.err;
            expected += one.out;
        }
    EXPECT_EQ(out.out, expected);
}

// A dump of every map applied to a copy whose maps were changed restores
// it byte for byte.
void expect_all_maps_round_trip(const std::string& original)
{
    // ASSERT and GTEST_SKIP return from this helper alone, not from the test that called it. The
    // callers therefore do nothing after the call; a step added there would still run after a
    // failure or a skip.
    fixture::TempDir dir;
    wad::Wad opened;
    ASSERT_TRUE(opened.open(original).ok());
    if (opened.maps().empty())
        GTEST_SKIP() << original << ": no maps in its map table (MAPxx maps are not read yet)";
    const std::string copy = dir.file("copy.wad"), dump = dir.file("all.pat");
    fs::copy_file(original, copy);
    // The bytes are kept before anything touches the copy; they are what the last check compares
    // with.
    const fixture::Bytes before = fixture::read_file(copy);
    ASSERT_EQ(kesto({"-w", copy, "--all-maps", "-d", "all", dump}).status, 0);

    // Move a thing of the first and of the last map, named by the headers
    // of their THINGS blocks in the dump.
    std::vector<std::string> things_headers;
    // A THINGS header is a line of exactly four words with type 1 and version 0.11, such as "0 0 1
    // 0.11". The attempt to read a fifth word must fail, which rules out thing records, as those
    // have six fields.
    for (const std::string& line : lines_of(slurp(dump))) {
        std::istringstream words(line);
        std::string ep, map, type, version, more;
        if (words >> ep >> map >> type >> version && !(words >> more) && type == "1" &&
            version == "0.11")
            things_headers.push_back(line);
    }
    // One header for each map in the table. This also makes front() and back() below valid, since
    // an empty table was skipped above.
    ASSERT_EQ(things_headers.size(), opened.maps().size());
    std::string moves;
    // Thing 0 of each chosen map is overwritten with fixed hexadecimal values, and % closes the
    // block. If the WAD has a single map, front and back are the same header and the change is
    // simply made twice.
    for (const std::string& header : {things_headers.front(), things_headers.back()})
        moves += header + "\n000 0010 0020 090 0001 07\n%\n";
    std::ofstream(dir.file("move.pat")) << moves;
    ASSERT_EQ(kesto({"-w", copy, "-p", dir.file("move.pat")}).status, 0);
    // The patch must really have changed the file. If it had not, the restoring run below would
    // pass without having restored anything.
    ASSERT_FALSE(fixture::read_file(copy) == before);

    const support::RunResult r = kesto({"-w", copy, "-p", dump});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_TRUE(fixture::read_file(copy) == before) << original << " did not come back";
}

TEST(DumpAllMaps, RestoresFreedoom1)
{
    if (!fixture::have_freedoom()) GTEST_SKIP() << "freedoom1.wad is not installed";
    expect_all_maps_round_trip(KESTO_FREEDOOM_WAD);
}

TEST(DumpAllMaps, RestoresFreedoom2)
{
    if (!fs::exists(kFreedoom2)) GTEST_SKIP() << "freedoom2.wad is not installed";
    expect_all_maps_round_trip(kFreedoom2);
}

// --------------------------------------------------------------- textconv

TEST(TextConv, TheWholeWadDumpOnStandardOutput)
{
    program::Wad w(fixture::classic_wad().bytes());
    const support::RunResult all = kesto({"-w", w.path, "--all-maps", "-d", "all", "-"});
    const support::RunResult r = kesto({"--textconv", w.path});
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.err, "");
    // The dump, each block after a comment line that names its map and
    // lump for git's hunk headers.
    std::string uncommented;
    std::vector<std::string> comments, expected_comments;
    // The output is taken apart into comment lines and dump lines, with blank lines dropped. Both
    // halves are then compared in full, so an additional line of any other kind shows up as a
    // difference from the plain dump.
    for (const std::string& line : lines_of(r.out)) {
        if (line.rfind("# ", 0) == 0)
            comments.push_back(line);
        else if (!line.empty())
            uncommented += line + "\n";
    }
    EXPECT_EQ(uncommented, all.out);
    // The expected order is episode, then map, then the eight lumps, so 3 * 9 * 8 = 216 comment
    // lines in all.
    for (int ep = 1; ep <= 3; ++ep)
        for (int map = 1; map <= 9; ++map)
            for (const char* lump : {"THINGS", "LINEDEFS", "SIDEDEFS", "VERTEXES", "SEGS",
                                     "SSECTORS", "NODES", "SECTORS"})
                expected_comments.push_back("# E" + std::to_string(ep) + "M" + std::to_string(map) +
                                            " " + lump);
    EXPECT_EQ(comments, expected_comments);
    // The two blank lines matter to git. With its usual three lines of context, a change in record
    // 0 has the block header and both blanks above it, so the hunk starts just below the comment
    // line, where git, searching upwards, finds the name. The count is 13 characters, 3 line
    // breaks and 11 for the header.
    EXPECT_EQ(r.out.substr(0, 27), "# E1M1 THINGS\n\n\n0 0 1 0.11\n");
    // The form with = gives the same text, and the WAD it names wins over the one given with -w,
    // which does not exist.
    EXPECT_EQ(kesto({"-w", "elsewhere.wad", "--textconv=" + w.path}).out, r.out);

    // It is a patch file: applied to the WAD it changes nothing.
    const std::string text = w.dir.file("text.pat");
    // The stream is a temporary that is closed at the end of this statement, so the text is on
    // disk before the next run reads it.
    std::ofstream(text) << r.out;
    const fixture::Bytes before = fixture::read_file(w.path);
    const support::RunResult applied = kesto({"-w", w.path, "-p", text});
    EXPECT_EQ(applied.status, 0) << applied.err;
    EXPECT_TRUE(fixture::read_file(w.path) == before);

    // A file that cannot be read is one line on the error stream.
    const support::RunResult missing = kesto({"--textconv", w.dir.file("missing.wad")});
    EXPECT_EQ(missing.status, 1);
    EXPECT_EQ(missing.out, "");
    EXPECT_EQ(missing.err, "Error opening file " + w.dir.file("missing.wad") + "\n");
}

#ifdef KESTO_PROGRAM
// git diff of a WAD with the set-up of the manual shows a moved thing as
// its record line removed and added, and nothing else.
TEST(TextConv, GitDiffShowsTheMovedThingsRecord)
{
    if (!fixture::have_freedoom()) GTEST_SKIP() << "freedoom1.wad is not installed";
    if (shell("git --version >/dev/null 2>&1") != 0) GTEST_SKIP() << "git is not installed";
    fixture::TempDir dir;
    const std::string repo = dir.file("repo");
    const std::string git = "git -C " + quoted(repo) + " ";
    // The repository lives in the temporary directory and takes its settings with it. Name and
    // address are set there because git commit refuses to work without an identity, which a build
    // machine may not have.
    ASSERT_EQ(shell("git init -q " + quoted(repo)), 0);
    ASSERT_EQ(shell(git + "config user.email kesto@example.org"), 0);
    ASSERT_EQ(shell(git + "config user.name KESTO"), 0);
    // Git runs this command with the path of a file appended and compares what it prints. It comes
    // into play through the attribute written below, which ties *.wad to the diff driver called
    // wad.
    ASSERT_EQ(shell(git + "config diff.wad.textconv " +
                    quoted(std::string(KESTO_PROGRAM) + " --textconv")),
              0);
    std::ofstream(repo + "/.gitattributes") << "*.wad diff=wad\n";
    const std::string wad = fixture::copy_freedoom(dir);
    fs::copy_file(wad, repo + "/freedoom1.wad");
    ASSERT_EQ(shell(git + "add .gitattributes freedoom1.wad"), 0);
    ASSERT_EQ(shell(git + "commit -q -m wad"), 0);

    // Thing 5 of E1M2, as it is, and moved by 64 units east.
    const support::RunResult dumped =
        kesto({"-w", repo + "/freedoom1.wad", "-m", "2", "-d", "things", "-"});
    const std::vector<std::string> lines = lines_of(dumped.out);
    ASSERT_GT(lines.size(), 7u);
    const std::string old_line = lines[6];
    ASSERT_EQ(old_line.substr(0, 4), "005 ");
    // The index takes columns 0 to 2 and a blank, so x is the four hex digits from column 4, and
    // column 8 starts the untouched rest of the line.
    const unsigned x = std::stoul(old_line.substr(4, 4), nullptr, 16);
    char new_x[8];
    // The mask keeps x in 16 bits, so a negative position steps across zero properly: ffe0 is -32,
    // and 64 more gives 10020, cut to 0020, which is 32.
    std::snprintf(new_x, sizeof new_x, "%04x", (x + 64) & 0xffff);
    const std::string new_line = "005 " + std::string(new_x) + old_line.substr(8);
    // Episode 0, map 1 is E1M2, the map dumped with -m 2; the last 1 is the type of THINGS.
    std::ofstream(dir.file("move.pat")) << "0 1 1 0.11\n" << new_line << "\n%\n";
    ASSERT_EQ(kesto({"-w", repo + "/freedoom1.wad", "-p", dir.file("move.pat")}).status, 0);

    const std::string diff_file = dir.file("diff.txt");
    ASSERT_EQ(shell(git + "diff >" + quoted(diff_file)), 0);
    std::vector<std::string> removed, added;
    for (const std::string& line : lines_of(slurp(diff_file))) {
        // The two lines naming the old and the new file also begin with - and +, and would
        // otherwise be counted as a removed and an added record.
        if (line.rfind("---", 0) == 0 || line.rfind("+++", 0) == 0) continue;
        if (line.rfind("-", 0) == 0) removed.push_back(line.substr(1));
        if (line.rfind("+", 0) == 0) added.push_back(line.substr(1));
    }
    EXPECT_EQ(removed, std::vector<std::string>{old_line});
    EXPECT_EQ(added, std::vector<std::string>{new_line});
}

// git diff with the manual's set-up names the changed record's map and lump
// in the hunk header for every record, the first three of a lump included,
// whose hunk's context starts above the lump's header line.
TEST(TextConv, GitHunkHeadersNameTheLumpOfEveryRecord)
{
    if (!fixture::have_freedoom()) GTEST_SKIP() << "freedoom1.wad is not installed";
    if (shell("git --version >/dev/null 2>&1") != 0) GTEST_SKIP() << "git is not installed";
    fixture::TempDir dir;
    const std::string repo = dir.file("repo");
    const std::string git = "git -C " + quoted(repo) + " ";
    ASSERT_EQ(shell("git init -q " + quoted(repo)), 0);
    ASSERT_EQ(shell(git + "config user.email kesto@example.org"), 0);
    ASSERT_EQ(shell(git + "config user.name KESTO"), 0);
    ASSERT_EQ(shell(git + "config diff.wad.textconv " +
                    quoted(std::string(KESTO_PROGRAM) + " --textconv")),
              0);
    // Git shows what the first group in the parentheses matches, so "# E1M2 THINGS" appears as
    // "E1M2 THINGS". The pattern is tied to both ends of the line and needs the leading #, so
    // records and block headers cannot match.
    ASSERT_EQ(shell(git + "config diff.wad.xfuncname " + quoted("^# ([A-Z0-9]+ [A-Z]+)$")), 0);
    std::ofstream(repo + "/.gitattributes") << "*.wad diff=wad\n";
    const std::string original = fixture::copy_freedoom(dir);
    const std::string wad = repo + "/freedoom1.wad";
    fs::copy_file(original, wad);
    ASSERT_EQ(shell(git + "add .gitattributes freedoom1.wad"), 0);
    ASSERT_EQ(shell(git + "commit -q -m wad"), 0);

    // Records 0 to 2 are the hard ones, as their context reaches above the block header; record 9
    // is well inside its lump. The type is the number that the patch header needs for the same
    // lump, and descriptor is the word -d takes.
    const struct {
        const char* lump;
        const char* descriptor;
        int type;
        int record;
    } cases[] = {
        {"THINGS", "things", 1, 0},  {"THINGS", "things", 1, 2}, {"SECTORS", "sects", 8, 0},
        {"SECTORS", "sects", 8, 1},  {"SECTORS", "sects", 8, 2}, {"SECTORS", "sects", 8, 9},
        {"LINEDEFS", "lines", 2, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.lump) + " " + std::to_string(c.record));
        // Each case starts again from the committed bytes, or the diff would also hold the changes
        // of the cases before it. The option is needed because copy_file reports an error when the
        // target exists.
        fs::copy_file(original, wad, fs::copy_options::overwrite_existing);
        // The record's line with its first field after the index changed.
        const std::vector<std::string> lines =
            lines_of(kesto({"-w", wad, "-m", "2", "-d", c.descriptor, "-"}).out);
        ASSERT_GT(lines.size(), static_cast<size_t>(c.record + 1));
        const std::string old_line = lines[static_cast<size_t>(c.record + 1)];
        // The four digits after the index become 0008, or 0010 if they are 0008 already. The new
        // line thus differs from the old one whatever the WAD holds, and there is always a hunk to
        // look at.
        const std::string word = old_line.substr(4, 4);
        const std::string new_line =
            old_line.substr(0, 4) + (word == "0008" ? "0010" : "0008") + old_line.substr(8);
        std::ofstream(dir.file("change.pat")) << "0 1 " << c.type << " 0.11\n"
                                              << new_line << "\n%\n";
        ASSERT_EQ(kesto({"-w", wad, "-p", dir.file("change.pat")}).status, 0);

        const std::string diff_file = dir.file("diff.txt");
        ASSERT_EQ(shell(git + "diff >" + quoted(diff_file)), 0);
        std::vector<std::string> headers;
        // A hunk header reads "@@ -a,b +c,d @@ name". The last "@@ " is the closing one, and the
        // name begins three characters after it.
        for (const std::string& line : lines_of(slurp(diff_file)))
            if (line.rfind("@@ ", 0) == 0) headers.push_back(line.substr(line.rfind("@@ ") + 3));
        // The list has one entry, so a second hunk fails the test just as a wrong name does.
        EXPECT_EQ(headers, std::vector<std::string>{std::string("E1M2 ") + c.lump});
    }
}
#endif

// --------------------------------------------------------------- pictures

struct Png {
    // Both stay 0 when the file could not be read, which no size expected by the tests equals.
    int width = 0, height = 0;
    std::vector<uint32_t> rgb; // 0xRRGGBB, row by row
};

// Reads through libpng's simplified interface, which converts whatever the file stores to the
// format asked for. The order is fixed: the first call fills in the size, the format is set next,
// and PNG_IMAGE_SIZE depends on both. A failure returns the empty Png and is left to the caller's
// checks.
Png read_png(const std::string& path)
{
    Png out;
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, path.c_str())) return out;
    image.format = PNG_FORMAT_RGB;
    std::vector<png_byte> bytes(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, bytes.data(), 0, nullptr)) return out;
    out.width = static_cast<int>(image.width);
    out.height = static_cast<int>(image.height);
    // Three bytes make one pixel with red on top: aa, 55, 00 becomes 0xaa5500, the form in which
    // the palette is compared with it.
    for (size_t i = 0; i + 2 < bytes.size(); i += 3)
        out.rgb.push_back(uint32_t{bytes[i]} << 16 | uint32_t{bytes[i + 1]} << 8 | bytes[i + 2]);
    return out;
}

// The picture of a map as the library draws it, to check the files against.
pc::Framebuffer expected_picture(const std::string& wad_path, wad::MapId id, int size)
{
    // EXPECT is used here because ASSERT returns without a value and does not compile in a
    // function that returns one. The id counts from 0, so {0, 2} is E1M3.
    wad::Wad w;
    EXPECT_TRUE(w.open(wad_path).ok());
    wad::Result<wad::Map> m = w.load_map(id);
    EXPECT_TRUE(m.ok());
    return pic::draw_picture(*m, pic::full_view_layout(*m, size));
}

TEST(Pictures, PngHasTheRequestedSizeAndTheViewsPixels)
{
    if (!fixture::have_freedoom()) GTEST_SKIP() << "freedoom1.wad is not installed";
    fixture::TempDir dir;
    const std::string wad = fixture::copy_freedoom(dir);
    // The first row gives no --size and so pins the default of 1024. As the map is wider than
    // tall, size is the width in each row, and the height follows from the map.
    const struct {
        std::vector<std::string> size_args;
        int size;
    } cases[] = {{{}, 1024},
                 {{"--size", "480"}, 480},
                 {{"--size=64"}, 64},
                 {{"--size", "333"}, 333}}; // an odd width: half a byte in each row's end
    for (const auto& c : cases) {
        const std::string file = dir.file("e1m1.png");
        std::vector<std::string> args = {"-w", wad};
        args.insert(args.end(), c.size_args.begin(), c.size_args.end());
        args.insert(args.end(), {"--png", file});
        const support::RunResult r = kesto(args);
        EXPECT_EQ(r.status, 0) << r.err;
        EXPECT_EQ(r.out, "");
        const Png png = read_png(file);
        // E1M1 is wider than tall.
        EXPECT_EQ(png.width, c.size);
        EXPECT_LT(png.height, c.size);
        const pc::Framebuffer want = expected_picture(wad, {}, c.size);
        // The height is asserted, not just expected, because the loop below walks the rows of want
        // and uses them to index png.rgb.
        ASSERT_EQ(png.height, want.height);
        int differ = 0;
        // The differing pixels are added up so that a bad picture gives one number and not a
        // message for each pixel. The framebuffer holds palette indexes, the file real colours,
        // hence the look-up.
        for (int y = 0; y < want.height; ++y)
            for (int x = 0; x < want.width; ++x)
                differ += png.rgb[static_cast<size_t>(y) * png.width + x] !=
                          pc::kEgaPalette[want.get(x, y)];
        EXPECT_EQ(differ, 0) << c.size;
    }
    // The complete list of files shows that no temporary file is left after the four pictures
    // written over one another.
    EXPECT_EQ(files_in(dir.path()), (std::vector<std::string>{"e1m1.png", "freedoom1.wad"}));
}

TEST(Pictures, SvgIsXmlWithOneLineElementPerLinedef)
{
    if (!fixture::have_freedoom()) GTEST_SKIP() << "freedoom1.wad is not installed";
    if (shell("python3 -c 'import xml.dom.minidom' 2>/dev/null") != 0)
        GTEST_SKIP() << "python3 is not installed";
    fixture::TempDir dir;
    const std::string wad = fixture::copy_freedoom(dir);
    const std::string file = dir.file("e1m3.svg");
    const support::RunResult r = kesto({"-w", wad, "-m", "3", "--size", "800", "--svg", file});
    ASSERT_EQ(r.status, 0) << r.err;
    const std::string counts = dir.file("counts.txt");
    // A real XML parser reads the file, so text that is not well formed ends python with an error
    // and fails the assertion. Otherwise four lines come back: size, title, number of line
    // elements, and the sum of circles, rectangles and paths.
    ASSERT_EQ(shell("python3 -c 'import xml.dom.minidom, sys\n"
                    "d = xml.dom.minidom.parse(sys.argv[1])\n"
                    "svg = d.documentElement\n"
                    "print(svg.getAttribute(\"width\"), svg.getAttribute(\"height\"))\n"
                    "print(d.getElementsByTagName(\"title\")[0].firstChild.data)\n"
                    "print(len(d.getElementsByTagName(\"line\")))\n"
                    "print(sum(len(d.getElementsByTagName(t)) for t in (\"circle\", \"rect\", "
                    "\"path\")))' " +
                    quoted(file) + " >" + quoted(counts)),
              0);
    wad::Wad w;
    ASSERT_TRUE(w.open(wad).ok());
    wad::Result<wad::Map> m = w.load_map({0, 2});
    ASSERT_TRUE(m.ok());
    // The size is taken from the picture the library draws for the same map at 800, so SVG and PNG
    // have to agree on the layout.
    const pc::Framebuffer picture = expected_picture(wad, {0, 2}, 800);
    const std::vector<std::string> got = lines_of(slurp(counts));
    ASSERT_EQ(got.size(), 4u);
    EXPECT_EQ(got[0], std::to_string(picture.width) + " " + std::to_string(picture.height));
    EXPECT_EQ(got[1], "freedoom1.wad E1M3");
    EXPECT_EQ(got[2], std::to_string(m->lines.count()));
    // One element per thing, and the black background.
    EXPECT_EQ(got[3], std::to_string(m->things.count() + 1));
}

// A picture of a map is no more open than its WAD, and one drawn over an
// older picture keeps that file's bits.
TEST(Pictures, APictureIsNoMoreOpenThanItsWad)
{
    fixture::TempDir dir;
    const std::string wad = dir.file("doom.wad");
    fixture::write_file(wad, fixture::classic_wad().bytes());
    // A fixed mask makes the expected bits independent of who runs the test: 022 takes nothing
    // away from 0644, while 077 would turn it into 0600. The old mask is put back at the end.
    const mode_t mask = ::umask(022);
    // Masking with 07777 drops the file type from st_mode. A file that is not there gives 0, which
    // equals neither mode expected below.
    const auto mode_of = [](const std::string& path) {
        struct stat st {};
        return ::stat(path.c_str(), &st) == 0 ? st.st_mode & 07777 : 0u;
    };
    for (const char* option : {"--png", "--svg"}) {
        SCOPED_TRACE(option);
        const std::string file = dir.file("e1m1.pic");
        ::unlink(file.c_str());
        // Three pictures in a row: a new one takes 0600 from the WAD, one drawn over it keeps 0600
        // although the WAD is now 0644, and one drawn after the old file is removed takes 0644.
        ASSERT_EQ(::chmod(wad.c_str(), 0600), 0);
        ASSERT_EQ(kesto({"-w", wad, option, file}).status, 0);
        EXPECT_EQ(mode_of(file), 0600u);
        ASSERT_EQ(::chmod(wad.c_str(), 0644), 0);
        ASSERT_EQ(kesto({"-w", wad, option, file}).status, 0);
        EXPECT_EQ(mode_of(file), 0600u) << "drawn over: its own bits";
        ::unlink(file.c_str());
        ASSERT_EQ(kesto({"-w", wad, option, file}).status, 0);
        EXPECT_EQ(mode_of(file), 0644u);
    }
    ::umask(mask);
}

TEST(Pictures, FailuresSayOneLineAndLeaveNothingBehind)
{
    program::Wad w(fixture::classic_wad().bytes());
    const std::string missing_dir = w.dir.file("no/such/dir/map.png");
    const struct {
        std::vector<std::string> args;
        std::string err;
    } cases[] = {
        {{"-w", w.path, "--png", missing_dir},
         "Error opening " + missing_dir + " as an output file\n"},
        {{"-w", w.path, "--svg", w.dir.path()},
         "Error writing " + w.dir.path() + "\n"}, // a folder cannot be replaced by the file
        {{"-w", w.path, "-e", "4", "--png", w.dir.file("e4.png")}, "E4M1 is not in doom.wad\n"},
        {{"-w", w.dir.file("none.wad"), "--svg", w.dir.file("x.svg")},
         "Error opening file " + w.dir.file("none.wad") + "\n"},
    };
    for (const auto& c : cases) {
        const support::RunResult r = kesto(c.args);
        EXPECT_EQ(r.status, 1) << c.args.back();
        EXPECT_EQ(r.err, c.err);
        EXPECT_EQ(r.out, "");
    }
    // Neither the target nor a temporary file may remain, not even for the folder case, where the
    // error is about writing and not about opening.
    EXPECT_EQ(files_in(w.dir.path()), std::vector<std::string>{"doom.wad"});
}

// "-" as the picture's file is standard output, as for -d: the same bytes
// as the file, nothing beside the WAD; a failure writes nothing there.
TEST(Pictures, DashWritesThePictureToStandardOutput)
{
    program::Wad w(fixture::classic_wad().bytes());
    for (const char* kind : {"--png", "--svg"}) {
        SCOPED_TRACE(kind);
        const std::string file = w.dir.file("picture");
        ASSERT_EQ(kesto({"-w", w.path, "--size", "200", kind, file}).status, 0);
        const std::string want = slurp(file);
        // Removed before the run with -, so that the list at the end of the test holds nothing but
        // the WAD unless that run left something.
        fs::remove(file);
        ASSERT_FALSE(want.empty());

        const support::RunResult r = kesto({"-w", w.path, "--size", "200", kind, "-"});
        EXPECT_EQ(r.status, 0) << r.err;
        EXPECT_EQ(r.err, "");
        // Compared inside EXPECT_TRUE so that a failure prints two sizes and not the binary
        // contents of a PNG.
        EXPECT_TRUE(r.out == want) << "the file's bytes, " << r.out.size() << " of " << want.size();

        const support::RunResult absent = kesto({"-w", w.path, "-e", "4", kind, "-"});
        EXPECT_EQ(absent.status, 1);
        EXPECT_EQ(absent.err, "E4M1 is not in doom.wad\n");
        EXPECT_EQ(absent.out, "");
    }
    EXPECT_EQ(files_in(w.dir.path()), std::vector<std::string>{"doom.wad"});
}

// --------------------------------------------------------------- listings

// The lines of a listing as its pages show them: every page from the
// first, one step forward at a time, gathered by line number.
std::vector<std::string> paged_lines(const std::vector<std::string>& screens,
                                     const std::string& title)
{
    std::vector<std::string> lines;
    int top = 0;
    for (const std::string& screen : screens) {
        // Screens with another first row, such as the main menu before and after the listing, are
        // passed over and do not move top.
        if (program::trimmed(screen, 1) != title) continue;
        for (int row = 2; row <= 24; ++row) {
            const std::string text = program::trimmed(screen, row);
            const size_t i = static_cast<size_t>(top + row - 2);
            if (text.empty()) break;
            if (i >= lines.size()) lines.resize(i + 1);
            lines[i] = text;
        }
        top += 10;
    }
    return lines;
}

std::string trailing_blanks_removed(const std::string& line)
{
    // For a line of blanks alone find_last_not_of gives npos, and npos + 1 wraps to 0, so the
    // result is the empty string.
    return line.substr(0, line.find_last_not_of(' ') + 1);
}

TEST(Listings, TextEqualsTheScreens)
{
    if (!fixture::have_freedoom()) GTEST_SKIP() << "freedoom1.wad is not installed";
    fixture::TempDir dir;
    const std::string wad = fixture::copy_freedoom(dir);
    const struct {
        const char* option;
        uint8_t key;
    } listings[] = {{"--list", scan::L}, {"--census", scan::O}};
    for (const char* map : {"1", "4"}) {
        for (const auto& l : listings) {
            SCOPED_TRACE(std::string(l.option) + " E1M" + map);
            const support::RunResult text = kesto({"-w", wad, "-m", map, l.option});
            EXPECT_EQ(text.status, 0);
            std::vector<std::string> lines = lines_of(text.out);
            // The title and 23 lines fill one screen, so more than 24 lines means that the listing
            // really has to be paged.
            ASSERT_GT(lines.size(), 24u);
            // Space pages forward until the last page, where it leaves.
            std::vector<program::Key> keys = {{l.key}};
            // One Space for every ten lines begun, the title counted too: 45 lines give 5. The Q
            // that follows ends the program from the menu.
            for (size_t page = 0; page * 10 < lines.size(); ++page) keys.push_back({scan::Space});
            keys.push_back({scan::Q});
            const program::Run screens = program::run({"-w", wad, "-m", map}, keys);
            const std::string title = lines.front();
            // The title goes because paged_lines returns only the lines below it; the copy taken
            // above is still needed to recognise the pages.
            lines.erase(lines.begin());
            for (std::string& line : lines) line = trailing_blanks_removed(line);
            EXPECT_EQ(paged_lines(screens.screens, title), lines);
        }
    }

    const support::RunResult text = kesto({"-w", wad, "-e", "2", "-m", "5", "--lumps"});
    EXPECT_EQ(text.status, 0);
    const program::Run screens =
        program::run({"-w", wad, "-e", "2", "-m", "5"}, {{scan::H}, {scan::Space}, {scan::Q}});
    // One screen for each key: the menu that gets H, the lump page that gets Space, and the menu
    // again that gets Q. The page wanted is therefore number 1.
    ASSERT_EQ(screens.screens.size(), 3u);
    std::string shown;
    for (int row = 1; row <= 10; ++row) shown += program::trimmed(screens.screens[1], row) + "\n";
    EXPECT_EQ(text.out, shown);
}

TEST(Listings, AnEmptyMapAndAnAbsentOne)
{
    program::Wad w(program::with_e1m1_things({}));
    // With no things the heading is still printed, with a count of 0, and no line follows it. A
    // map that is not in the WAD prints nothing on standard output, as checked last.
    const support::RunResult list = kesto({"-w", w.path, "--list"});
    EXPECT_EQ(list.out, "List of all 0 items in Map Level 1\n");
    const support::RunResult census = kesto({"-w", w.path, "--census"});
    EXPECT_EQ(census.out, "For Map Level 1,  0 unique items found out of 0 total\n");
    const support::RunResult absent = kesto({"-w", w.path, "-e", "4", "--lumps"});
    EXPECT_EQ(absent.status, 1);
    EXPECT_EQ(absent.out, "");
    EXPECT_EQ(absent.err, "E4M1 is not in doom.wad\n");
}

// --decimal, before the listing or right after it: the positions, types,
// offsets, sizes and counts in signed decimal; the option bits stay hex.
TEST(Listings, DecimalNumbers)
{
    // The fields are x, y, angle, type and option bits. The negative positions show the sign: -512
    // would be fe00 in hex. The bits 12 still come out as 0c under --decimal.
    program::Wad w(program::with_e1m1_things({{-512, 48, 90, 3001, 12}, {7, -1, 0, 3001, 1}}));
    for (const std::vector<std::string>& order :
         {std::vector<std::string>{"--decimal", "--list"}, {"--list", "--decimal"}}) {
        std::vector<std::string> args = {"-w", w.path};
        args.insert(args.end(), order.begin(), order.end());
        const support::RunResult list = kesto(args);
        EXPECT_EQ(list.status, 0);
        EXPECT_EQ(list.out, "List of all 2 items in Map Level 1\n"
                            "000 -- x:  -512, y:    48, ang:090, item: 3001, flags:0c,  Imp\n"
                            "001 -- x:     7, y:    -1, ang:000, item: 3001, flags:01,  Imp\n");
    }
    // Two things of one type make one unique item found twice. The census shows the type both
    // ways, 3001 and 0x0bb9.
    const support::RunResult census = kesto({"-w", w.path, "--census", "--decimal"});
    EXPECT_EQ(census.out, "For Map Level 1,  1 unique items found out of 2 total\n"
                          "Item  3001(0x0bb9) was found  2 times   ->Imp\n");
    const support::RunResult lumps = kesto({"-w", w.path, "--decimal", "--lumps"});
    EXPECT_EQ(lumps.status, 0);
    const std::vector<std::string> lines = lines_of(lumps.out);
    ASSERT_GE(lines.size(), 1u);
    // Two things of 10 bytes each make the 20 bytes; the blanks in front belong to the expected
    // columns.
    EXPECT_NE(lines[0].find("        20 bytes,     2 units of size: 10"), std::string::npos)
        << lines[0];
    // Without it the listings are as they always were.
    EXPECT_NE(kesto({"-w", w.path, "--list"}).out.find("x:fe00, y:0030"), std::string::npos);
}

} // namespace
