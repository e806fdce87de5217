// The command line: options left to right, the usage text, batch modes and
// the start-up without a display.
#include <fstream>
#include <sstream>

#include "driver/startup.h"
#include "program_run.h"

namespace {

using program::Key;
namespace scan = pc::scan;

// The version is a parameter because the text shows whichever is set when it is printed: 1.00 for
// a bad command line or a batch mode, 0.11 once interactive start-up has begun. Tests compare the
// whole text, so its spacing counts.
std::string usage(const char* version)
{
    return std::string("v") + version +
           "   DOOM WAD map viewer and editor\n\n"
           "Usage: kesto [options]\n"
           " Options as below:\n"
           "  -w wadfilename     :specify wad file (doom.wad default)\n"
           "  -e Episode_Num     :specify an episode to start with\n"
           "  -m Map_Num         :specify a map number to start with\n"
           "  -p patchfilename   :specify a patch file to mod wad file\n"
           "                     (operates in batch mode)\n"
           "  -d <descr> fname   :dumps (in patch file format) to file fname\n"
           "                     <descr> first three chars significant, things, sects, etc.\n"
           "                     (operates in batch mode)\n";
}

// A file that cannot be opened gives an empty string, so the failure shows up in the caller's
// comparison.
std::string slurp(const std::string& path)
{
    std::ifstream in(path);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

TEST(Options, BadCommandLinesShowTheUsageText)
{
    // A stray word ("foo", "bar" or a lone "-") brings the usage text alone; an unknown option, a
    // missing value or a number out of range puts a line before it. -D is unknown although -d
    // exists, so the case of an option letter matters.
    const struct {
        std::vector<std::string> args;
        std::string first_line; // printed before the usage text
    } cases[] = {
        {{"foo"}, ""},
        {{"-D", "lines", "l.pat"}, "Unknown option -D\n"},
        {{"-"}, ""},
        {{"-x", "1"}, "Unknown option -x\n"},
        {{"-e", "2", "bar"}, ""},
        {{"-w"}, "Option -w needs a value\n"},
        {{"-e", "2", "-m"}, "Option -m needs a value\n"},
        {{"-p"}, "Option -p needs a value\n"},
        {{"-d", "things"}, "Option -d needs a descriptor and a file name\n"},
        {{"-e", "5"}, "Episode number 5 is not between 1 and 4\n"},
        {{"-e", "0"}, "Episode number 0 is not between 1 and 4\n"},
        {{"-m", "10"}, "Map number 10 is not between 1 and 9\n"},
        {{"-m", "x"}, "Map number x is not between 1 and 9\n"},
    };
    for (const auto& c : cases) {
        // No keys are supplied because the program must end before it waits for one; hosts_made at
        // 0 confirms that no window was asked for.
        program::Run r = program::run(c.args, {});
        EXPECT_TRUE(r.result.ok()) << r.result.failure;
        EXPECT_EQ(r.result.status, 1) << c.args[0];
        EXPECT_EQ(r.result.out, c.first_line + usage("1.00")) << c.args[0];
        EXPECT_EQ(r.hosts_made, 0);
    }
}

// Interactive start-up sets the version before it opens the WAD, and opens
// the WAD before it asks for a window.
TEST(Options, MissingWadIsReportedWithoutAWindow)
{
    fixture::TempDir dir;
    const std::string name = dir.file("nosuch.wad");
    program::Run r = program::run({"-w", name}, {});
    EXPECT_EQ(r.result.status, 1);
    EXPECT_EQ(r.result.out, "Error opening file " + name + "\n" + usage("0.11"));
    EXPECT_EQ(r.hosts_made, 0);

    // A batch mode opens the WAD before the version is set, and says what
    // fails on the error stream: standard output may be its data.
    r = program::run({"-w", name, "-d", "things", dir.file("x.pat")}, {});
    EXPECT_EQ(r.result.status, 1);
    EXPECT_EQ(r.result.out, "");
    EXPECT_EQ(r.result.err, "Error opening file " + name + "\n" + usage("1.00"));

    // This file opens, but its identifier is in lower case, so it is refused for its content.
    // Unlike a file that fails to open, it brings no usage text.
    program::Wad bad(fixture::with_lowercase_ident(fixture::classic_wad().bytes()));
    r = program::run({"-w", bad.path}, {});
    EXPECT_EQ(r.result.status, 1); // a refusal, not a success
    EXPECT_EQ(r.result.out, "Error! Not a valid WAD file\n");
    EXPECT_EQ(r.hosts_made, 0);
}

TEST(Options, NoDisplayEndsWithStatusOne)
{
    program::Wad w(fixture::classic_wad().bytes());
    // kesto_main takes writable char pointers, so the words live in named strings that outlast the
    // call. The closing nullptr is not counted in the 3 passed as argc.
    std::string argv0 = "kesto", w_opt = "-w", path = w.path;
    char* argv[] = {argv0.data(), w_opt.data(), path.data(), nullptr};
    support::Session s;
    support::RunResult r = s.run([&] {
        // The factory reports failure by filling error and returning null; its text must reappear
        // after "Graphics Error: " in the output.
        return drv::kesto_main(3, argv,
                               [](pc::Machine&, std::string& error) -> std::unique_ptr<host::Host> {
                                   error = "cannot open display :0";
                                   return nullptr;
                               });
    });
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(
        r.out,
        "Graphics Error: cannot open display :0\nThe batch options -d and -p need no display.\n");
}

TEST(Options, EpisodeAndMapSelectTheStartingMap)
{
    program::Wad w(fixture::classic_wad().bytes());
    program::Run r = program::run({"-w", w.path, "-e", "2", "-m", "5"}, {Key{scan::Q}});
    ASSERT_TRUE(r.result.ok()) << r.result.failure;
    EXPECT_EQ(r.result.status, 0);
    ASSERT_EQ(r.screens.size(), 1u);
    EXPECT_EQ(program::row(r.screens[0], 25).substr(0, 18), "Episode: 2  Map: 5");
    EXPECT_EQ(r.result.out, drv::farewell_box());
}

// -d and -p run where they stand: options after them are never read.
TEST(Options, BatchDumpUsesTheOptionsBeforeIt)
{
    program::Wad w(fixture::classic_wad().bytes());
    const std::string out = w.dir.file("s.pat");
    const struct {
        std::vector<std::string> args;
        // The header's first two numbers are the episode and map counted from 0: -e 3 gives 2 and
        // -m 4 gives 3. The third is the lump's place after the map marker, 8 for sectors and 2
        // for lines. In the second case -e 3 comes after -d, so the episode stays 0.
        const char* header;
    } cases[] = {
        {{"-w", w.path, "-e", "3", "-d", "SECTORS", out}, "2 0 8 0.11\n"},
        {{"-w", w.path, "-d", "SECTORS", out, "-e", "3"}, "0 0 8 0.11\n"},
        {{"-w", w.path, "-m", "4", "-dump", "lines", out}, "0 3 2 0.11\n"},
    };
    for (const auto& c : cases) {
        // Dumps append, so without this the second case would find the first one's header at the
        // start of the file.
        std::remove(out.c_str());
        program::Run r = program::run(c.args, {});
        EXPECT_EQ(r.result.status, 0) << r.result.err;
        EXPECT_EQ(slurp(out).substr(0, 11), c.header);
        EXPECT_EQ(r.hosts_made, 0);
    }
    // A second run appends.
    program::run({"-w", w.path, "-d", "things", out}, {});
    // The file already holds the lines dump of the last case, so this is that dump followed by one
    // of things. The header "0 0 1 0.11" marks where the things begin, and the next run must add
    // exactly that tail.
    const std::string once = slurp(out);
    program::run({"-w", w.path, "-d", "things", out}, {});
    EXPECT_EQ(slurp(out), once + once.substr(once.find("0 0 1 0.11")));
}

// The newer modes take the whole line, as --check does: what follows them
// counts, and a second mode, or a word that could only be ignored, is
// refused with the usage text.  -d keeps the classic rule (above).
TEST(Options, NewerModesReadTheWholeLine)
{
    program::Wad w(fixture::classic_wad().bytes());
    const std::string map3 = program::kesto({"-w", w.path, "-m", "3", "--list"}).out;
    // Were the two listings alike, the comparison below would pass even if -m were ignored after
    // --list.
    EXPECT_NE(map3, program::kesto({"-w", w.path, "--list"}).out);
    EXPECT_EQ(program::kesto({"--list", "-w", w.path, "-m", "3"}).out, map3);
    EXPECT_EQ(program::kesto({"-w", w.path, "--list", "-m", "3", "--decimal"}).out,
              program::kesto({"-w", w.path, "-m", "3", "--decimal", "--list"}).out);

    // The message names the later mode first, and drops a value joined by "=", so --png=x.png
    // appears as --png. The classic -p counts as a second mode too. The lone "-" after --lumps is
    // a stray word and gets the usage text alone.
    const struct {
        std::vector<std::string> args;
        std::string first_line;
    } refused[] = {
        {{"--play", "--list"}, "Option --list cannot follow --play\n"},
        {{"--list", "--census"}, "Option --census cannot follow --list\n"},
        {{"--png=x.png", "--svg", "x.svg"}, "Option --svg cannot follow --png\n"},
        {{"--extract", "x.wad", "-p", "x.pat"}, "Option -p cannot follow --extract\n"},
        {{"--lumps", "-"}, ""},
    };
    for (const auto& c : refused) {
        std::vector<std::string> args = {"-w", w.path};
        args.insert(args.end(), c.args.begin(), c.args.end());
        const support::RunResult r = program::kesto(args);
        EXPECT_EQ(r.status, 1) << c.args[0];
        EXPECT_EQ(r.out, c.first_line + usage("1.00")) << c.args[0];
    }
}

TEST(Options, BatchModesReportMissingFilesAndMaps)
{
    program::Wad w(fixture::classic_wad().bytes());
    const std::string missing = w.dir.file("missing.pat");
    program::Run r = program::run({"-w", w.path, "-p", missing}, {});
    EXPECT_EQ(r.result.status, 1);
    EXPECT_EQ(r.result.err, "Error opening " + missing + " as a patch file\n");

    // Episode 4 passes the range check of 1 to 4, so the refusal comes from looking for the map in
    // the WAD, and no usage text follows it.
    r = program::run({"-w", w.path, "-e", "4", "-d", "things", w.dir.file("x.pat")}, {});
    EXPECT_EQ(r.result.status, 1);
    EXPECT_EQ(r.result.err, "E4M1 is not in doom.wad\n");
}

TEST(Farewell, NineteenLinesOfSeventyNineColumns)
{
    const std::string box = drv::farewell_box();
    std::vector<std::string> lines;
    std::stringstream ss(box);
    for (std::string line; std::getline(ss, line);) lines.push_back(line);
    // An assertion that stops the test, because lines up to index 18 are read below.
    ASSERT_EQ(lines.size(), 19u);
    // Box characters take three bytes in UTF-8 but one column, so size() would count too much: a
    // side line with 77 plain characters between its bars is 79 columns and 83 bytes.
    auto columns = [](const std::string& s) {
        size_t n = 0;
        for (unsigned char c : s) n += (c & 0xC0) != 0x80; // count code points
        return n;
    };
    for (const auto& l : lines) EXPECT_EQ(columns(l), 79u) << l;
    std::string bar;
    // Seventy-seven dashes and two corners make the 79 columns.
    for (int i = 0; i < 77; ++i) bar += "─";
    EXPECT_EQ(lines[0], "┌" + bar + "┐");
    EXPECT_EQ(lines[18], "└" + bar + "┘");
    // substr counts bytes: 3 for the bar and 27 for the text after it. The next check skips the
    // same 3 bytes.
    EXPECT_EQ(lines[3].substr(0, 3 + 27), "│ Thank you for using KESTO!");
    EXPECT_EQ(lines[14].substr(3, 67),
              "   Please see KESTO.DOC for a complete explanation of capabilities.");
    for (size_t i = 1; i < 18; ++i) {
        EXPECT_EQ(lines[i].substr(0, 3), "│");
        EXPECT_EQ(lines[i].substr(lines[i].size() - 3), "│");
    }
}

} // namespace
