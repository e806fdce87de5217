// The WAD is opened once, after the whole command line is read: -e and -m
// are checked against that WAD in every mode, a save undone at that open is
// said whatever the numbers, a batch mode's failures stay off its data
// stream, and after a save as the program works on the copy alone.
#include <sys/stat.h>

#include <string>
#include <vector>

#include "driver/program.h"
#include "program_run.h"
#include "support/fixture_wad.h"
#include "wad/journal.h"
#include "wad/journal_format.h"

namespace {

using program::Key;
namespace scan = pc::scan;

const char* const kUndone = "An interrupted save of freedoom2.wad was undone\n";
const char* const kWaits =
    "An interrupted save of freedoom2.wad waits to be undone: freedoom2.wad was read as it is\n";

// The journal a save of the 8 bytes at `at` would leave when killed after
// writing them: the WAD's old bytes kept, new ones in the WAD.
void leave_interrupted_save(const std::string& path, uint32_t at)
{
    fixture::Bytes bytes = fixture::read_file(path);
    struct stat st {};
    ASSERT_EQ(::stat(path.c_str(), &st), 0);
    wad::Journal j{{static_cast<uint64_t>(st.st_dev), static_cast<uint64_t>(st.st_ino),
                    static_cast<uint64_t>(st.st_size)},
                   {{at, fixture::Bytes(bytes.begin() + at, bytes.begin() + at + 8),
                     wad::chunk_sums(at, fixture::Bytes(8, std::byte{0x7f}))}},
                   static_cast<uint64_t>(st.st_size)};
    fixture::write_file(wad::journal_path(path), wad::encode_journal(j));
    ::chmod(wad::journal_path(path).c_str(), 0600);
    for (size_t i = at; i < at + 8; ++i) bytes[i] = std::byte{0x7f};
    fixture::write_file(path, bytes);
}

uint32_t lump_offset(const fixture::Bytes& wad, const char* map, const char* lump)
{
    return fixture::directory(wad)[static_cast<size_t>(fixture::find_map_lump(wad, map, lump))].adr;
}

class MapNumberedWad : public testing::Test {
protected:
    void SetUp() override
    {
        if (!fixture::have_freedoom2()) GTEST_SKIP() << "freedoom2.wad is not installed";
        path = fixture::copy_freedoom2(dir);
    }
    fixture::TempDir dir;
    std::string path;
};

// A map number above the classic nine used to make the command line open
// the WAD on its own, which undid a waiting save without a word; the one
// open says it, with any number, and a refused number comes after it.
TEST_F(MapNumberedWad, ASaveUndoneAtTheOpenIsSaidWhateverTheMapNumber)
{
    const fixture::Bytes original = fixture::read_file(path);
    const uint32_t things = lump_offset(original, "MAP01", "THINGS");
    const struct {
        std::vector<std::string> args;
        int status;
        const char* err_after; // what standard error holds after the notice
    } cases[] = {
        {{"-m", "1", "-w", path, "--list"}, 0, ""},
        {{"-m", "12", "-w", path, "--list"}, 0, ""},
        {{"-w", path, "-m", "12", "--census"}, 0, ""},
        {{"-w", path, "-m", "12", "-d", "things", dir.file("t.pat")}, 0, ""},
        {{"-w", path, "-m", "100", "--list"}, 1, "Map number 100 is not between 1 and 99\n"},
        {{"-w", path, "-e", "2", "--list"}, 1, "Episode number 2 is not between 1 and 1\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.args[1] + " " + c.args[3] + " " + c.args[4]);
        leave_interrupted_save(path, things);
        const fixture::Bytes half = fixture::read_file(path);
        const program::Run r = program::run(c.args, {});
        EXPECT_EQ(r.result.status, c.status) << r.result.err;
        // These modes only read: the journal waits for an open that writes.
        EXPECT_EQ(r.result.err, kWaits + std::string(c.err_after));
        EXPECT_TRUE(fixture::read_file(path) == half) << "a mode that reads wrote";
        EXPECT_TRUE(fixture::exists(wad::journal_path(path)));
        ::unlink(wad::journal_path(path).c_str());
        fixture::write_file(path, original);
    }

    // The interactive program says it over its first menu, and on the error
    // stream when it ends before the menu.
    leave_interrupted_save(path, things);
    program::Run r = program::run({"-w", path, "-m", "12"}, {Key{scan::Q}});
    ASSERT_TRUE(r.result.ok()) << r.result.failure;
    ASSERT_EQ(r.messages.size(), 1u);
    EXPECT_NE(r.messages[0].find("An interrupted save of freedoom2.wad was undone"),
              std::string::npos);
    EXPECT_EQ(r.result.err, "");

    leave_interrupted_save(path, things);
    r = program::run({"-w", path, "-m", "100"}, {});
    EXPECT_EQ(r.result.status, 1);
    EXPECT_EQ(r.result.err, kUndone);
    EXPECT_EQ(r.result.out.substr(0, r.result.out.find('\n')),
              "Map number 100 is not between 1 and 99");
    EXPECT_TRUE(fixture::read_file(path) == original);
}

// -e on a WAD numbered by map alone is refused alike in every mode; the
// interactive program on standard output, the batch modes on the error
// stream with nothing on standard output.
TEST_F(MapNumberedWad, AnEpisodeIsRefusedTheSameInEveryMode)
{
    const std::string picture = dir.file("map.png");
    const std::string pat = dir.file("fix.pat");
    fixture::write_file(pat, {});
    const struct {
        std::vector<std::string> mode;
        bool interactive;
        bool usage; // the usage text follows
    } cases[] = {
        {{}, true, true},
        {{"-d", "things", "-"}, false, true},
        {{"-d", "all", dir.file("out.pat")}, false, true},
        {{"--all-maps", "-d", "all", "-"}, false, true},
        {{"-p", pat}, false, true},
        {{"--list"}, false, false},
        {{"--census"}, false, false},
        {{"--lumps"}, false, false},
        {{"--png", picture}, false, false},
        {{"--svg", picture}, false, false},
    };
    for (const auto& c : cases) {
        for (const char* episode : {"2", "5"}) {
            std::vector<std::string> args = {"-w", path, "-e", episode};
            args.insert(args.end(), c.mode.begin(), c.mode.end());
            SCOPED_TRACE(c.mode.empty() ? "interactive" : c.mode.front());
            const program::Run r = program::run(args, {});
            EXPECT_EQ(r.result.status, 1);
            const std::string& said = c.interactive ? r.result.out : r.result.err;
            EXPECT_EQ(said.substr(0, said.find('\n')),
                      std::string("Episode number ") + episode + " is not between 1 and 1");
            EXPECT_EQ(said.find("Usage: kesto [options]") != std::string::npos, c.usage) << said;
            if (!c.interactive) {
                EXPECT_EQ(r.result.out, "");
            }
            EXPECT_EQ(r.hosts_made, 0);
        }
    }
    EXPECT_FALSE(fixture::exists(picture));
    EXPECT_FALSE(fixture::exists(dir.file("out.pat")));
    // --textconv works on every map: a number it would refuse is refused
    // all the same, as in the other modes.
    const program::Run r = program::run({"-e", "2", "--textconv", path}, {});
    EXPECT_EQ(r.result.status, 1);
    EXPECT_EQ(r.result.out, "");
    EXPECT_EQ(r.result.err, "Episode number 2 is not between 1 and 1\n");
}

// What fails before a dump to standard output is said on the error
// stream: a pipe into another program never gets it as data.
TEST(BatchFailures, NeverReachTheDataStream)
{
    fixture::TempDir dir;
    const std::string missing = dir.file("missing.wad");
    program::Wad bad(fixture::with_lowercase_ident(fixture::classic_wad().bytes()), "bad.wad");
    program::Wad good(fixture::classic_wad().bytes());
    const struct {
        std::vector<std::string> args;
        const char* first_line;
    } cases[] = {
        {{"-w", missing, "-d", "things", "-"}, "Error opening file "},
        {{"-w", missing, "--all-maps", "-d", "all", "-"}, "Error opening file "},
        {{"-w", missing, "-p", dir.file("fix.pat")}, "Error opening file "},
        {{"-w", bad.path, "-d", "things", "-"}, "Error! Not a valid WAD file"},
        {{"-w", bad.path, "--all-maps", "-d", "things", "-"}, "Error! Not a valid WAD file"},
        {{"-w", missing, "-e", "5", "-d", "things", "-"},
         "Episode number 5 is not between 1 and 4"},
        {{"-w", good.path, "-m", "10", "-d", "things", "-"},
         "Map number 10 is not between 1 and 9"},
        {{"-w", good.path, "-m", "0", "-d", "things", "-"}, "Map number 0 is not between 1 and 9"},
        {{"-w", good.path, "-e", "4", "-d", "things", "-"}, "E4M1 is not in doom.wad"},
    };
    for (const auto& c : cases) {
        const program::Run r = program::run(c.args, {});
        EXPECT_EQ(r.result.status, 1) << c.first_line;
        EXPECT_EQ(r.result.out, "") << c.first_line;
        EXPECT_EQ(r.result.err.rfind(c.first_line, 0), 0u) << r.result.err;
    }
}

// Left to right: the first number out of range is the one refused, and a
// later good one does not make up for it.
TEST(SelectionNumbers, TheFirstOutOfRangeIsRefused)
{
    program::Wad w(fixture::classic_wad().bytes());
    const struct {
        std::vector<std::string> args;
        const char* first_line;
    } cases[] = {
        {{"-e", "9", "-e", "1"}, "Episode number 9 is not between 1 and 4"},
        {{"-m", "1", "-m", "12", "-e", "7"}, "Map number 12 is not between 1 and 9"},
        {{"-m", "-3"}, "Map number -3 is not between 1 and 9"},
    };
    for (const auto& c : cases) {
        std::vector<std::string> args = {"-w", w.path};
        args.insert(args.end(), c.args.begin(), c.args.end());
        const program::Run r = program::run(args, {});
        EXPECT_EQ(r.result.status, 1);
        EXPECT_EQ(r.result.out.substr(0, r.result.out.find('\n')), c.first_line);
        EXPECT_EQ(r.hosts_made, 0);
    }
}

} // namespace
