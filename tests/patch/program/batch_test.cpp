// The -d and -p batch modes from the command line: what they write, what
// they say and the statuses they end with.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>

#include "driver/dump_patch.h"
#include "driver/kesto.h"
#include "driver/program.h"
#include "patch_files.h"
#include "support/session.h"
#include "wad/journal.h"
#include "wad/journal_format.h"

using namespace patch_test;

namespace {

using fixture::exists;

// One run of the program with these arguments, as a batch job (no window).
support::RunResult kesto(std::vector<std::string> args)
{
    // The program name goes in first because argument parsing expects it at index 0. It must
    // happen before the pointers below are taken, since inserting moves the strings.
    args.insert(args.begin(), "kesto");
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    support::Session s;
    // Closes the test's own WAD for the length of the run, so the program can take the writer's
    // lock. It is opened again on return, so later dump_of() calls see what the run wrote.
    const WadOnDisk::StepAside aside;
    return s.run(
        [&] { return drv::kesto_main(static_cast<int>(argv.size()), argv.data(), s.factory()); },
        true, false);
}

TEST(BatchDump, DescriptorsChooseTheLumpType)
{
    const struct {
        const char* descr;
        int code;
    } kCases[] = {
        {"things", 1}, {"THI", 1},      {"thIngs", 1}, {"lines", 2}, {"LINEDEFS", 2},
        {"sides", 3},  {"vertexes", 4}, {"verts", 4},  {"segs", 5},  {"ssectors", 6},
        {"nodes", 7},  {"sectors", 8},  {"SECTS", 8},  {"all", 11},  {"xyz", 11},
        {"th", 11},    {"", 11},        {"sse", 6},
    };
    for (const auto& c : kCases) EXPECT_EQ(drv::dump_code(c.descr), c.code) << c.descr;
}

TEST(BatchDump, AppendsTheChosenLumpOfTheChosenMap)
{
    WadOnDisk w;
    const std::string out = w.dir().file("s.pat");
    // The expected text comes from the fixture's own reading of the file, taken before the run.
    // Option -e 3 counts from 1 and the map id from 0, hence episode 2 here, with map 0 as the
    // default.
    const std::string sectors = w.dump_of(2, 0, wad::MAPLUMP_SECTS);

    support::RunResult r = kesto({"-w", w.path(), "-e", "3", "-d", "SECTORS", out});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.err, "");
    EXPECT_EQ(read_text(out), sectors);
    // Pins the block to the intended map and type. Comparing the two dumps alone would not notice
    // if both came from the wrong map.
    EXPECT_EQ(sectors.substr(0, 11), "2 0 8 0.11\n");

    // Options after -d are never looked at; a second run appends.
    r = kesto({"-w", w.path(), "-dump", "SECTORS", out, "-e", "2"});
    EXPECT_EQ(r.status, 0) << r.err;
    // The -e 2 behind the dump option has no effect, so the second block is from E1M1. It stands
    // after the first run's text, which shows that the output file is not truncated.
    EXPECT_EQ(read_text(out), sectors + w.dump_of(0, 0, wad::MAPLUMP_SECTS));
}

TEST(BatchDump, UnknownDescriptorDumpsAllRecordLumps)
{
    WadOnDisk w;
    const std::string out = w.dir().file("x.pat");
    const support::RunResult r = kesto({"-w", w.path(), "-m", "2", "-d", "xyz", out});
    EXPECT_EQ(r.status, 0) << r.err;
    // With only -m 2 given the episode stays at the first, so the map is E1M2, or {0, 1}.
    EXPECT_EQ(read_text(out), w.dump_of(0, 1, wad::MAPLUMP_ALL));
}

TEST(BatchDump, FailuresEndWithStatus1)
{
    WadOnDisk w;
    const std::string out = w.dir().file("no/such/dir/out.pat");
    support::RunResult r = kesto({"-w", w.path(), "-d", "things", out});
    EXPECT_EQ(r.status, 1);
    // The missing directories are not created for the user. The message gives the path as it was
    // typed.
    EXPECT_EQ(r.err, "Error opening " + out + " as an output file\n");

    // The fixture has no fourth episode: nothing is written.
    const std::string absent = w.dir().file("e4.pat");
    r = kesto({"-w", w.path(), "-e", "4", "-d", "things", absent});
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err, "E4M1 is not in doom.wad\n");
    // A map that is not there must not leave an empty output file behind.
    EXPECT_FALSE(exists(absent));
}

TEST(BatchPatch, StatusSaysWhetherEveryBlockWasApplied)
{
    WadOnDisk w;
    const std::string good = w.dir().file("good.pat");
    const std::string bad = w.dir().file("bad.pat");
    {
        // Each stream is a temporary that closes at the end of its statement, so both files are
        // complete on disk before the program reads them.
        std::ofstream(good) << "0 1 4 0.11\n000 0001 0002\n%\n";
        std::ofstream(bad) << "0 0 4 0.11\n000 0001 0002\n%\n0 0 4 0.11\n006 0001 0002\n%\n";
    }
    support::RunResult r = kesto({"-w", w.path(), "-p", good});
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.err, "1 VERTEXES patched for E1M2\n");
    EXPECT_EQ(drv::program().fname, good);

    r = kesto({"-w", w.path(), "-p", bad});
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err,
              "1 VERTEXES patched for E1M1\nLine 5: no record 6 in VERTEXES of E1M1 (6 records)\n");
}

TEST(BatchPatch, MissingPatchFileEndsWithStatus1AfterOpeningTheWad)
{
    WadOnDisk w;
    support::RunResult r = kesto({"-w", w.path(), "-p", "missing.pat"});
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err, "Error opening missing.pat as a patch file\n");
    EXPECT_EQ(drv::program().fname, "missing.pat");

    // The WAD is opened first: its error comes before the patch file's.
    r = kesto({"-w", w.dir().file("nosuch.wad"), "-p", "missing.pat"});
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.out, "");
    // Only searched for, not compared whole, so other text around this message does not fail the
    // test.
    EXPECT_NE(r.err.find("Error opening file " + w.dir().file("nosuch.wad") + "\n"),
              std::string::npos);
}

// The image with E1M1's THINGS entry moved to `adr` (size kept): a directory
// crafted to make a patch write over the file's own tables.
fixture::Bytes with_things_at(fixture::Bytes image, uint32_t adr)
{
    const int i = fixture::find_map_lump(image, "E1M1", "THINGS");
    wad::WadHeader head{};
    std::memcpy(&head, image.data(), sizeof head);
    wad::DirEntry e{};
    // Directory entries lie one after another from dir_offset, so entry i starts i entry sizes
    // further on. Header and entry go through memcpy because the image is plain bytes with no
    // promise of alignment.
    const size_t at = head.dir_offset + static_cast<size_t>(i) * sizeof e;
    std::memcpy(&e, image.data() + at, sizeof e);
    e.adr = adr;
    std::memcpy(image.data() + at, &e, sizeof e);
    return image;
}

TEST(BatchPatch, AMapWhoseThingsLieOverTheHeaderOrDirectoryIsDamaged)
{
    const fixture::Bytes image = fixture::classic_wad().bytes();
    wad::WadHeader head{};
    std::memcpy(&head, image.data(), sizeof head);
    const uint32_t things =
        fixture::directory(
            image)[static_cast<size_t>(fixture::find_map_lump(image, "E1M1", "THINGS"))]
            .size;
    // The second case subtracts the lump size from the directory offset in unsigned arithmetic. If
    // the lump were the larger, the address would wrap to a huge number and test something else.
    ASSERT_GT(head.dir_offset, things);
    const struct {
        uint32_t adr;
        const char* problem;
    } cases[] = {
        {4, "THINGS overlaps the WAD header"},
        {head.dir_offset - things + 16, "THINGS overlaps the WAD directory"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.problem);
        // The constructor expects the open to succeed, so this damage belongs to the one map and
        // is reported when that map is used, not when the file is opened.
        WadOnDisk w(with_things_at(image, c.adr));
        const fixture::Bytes before = w.bytes();
        const std::string pat = w.dir().file("t.pat");
        std::ofstream(pat) << "0 0 1 0.11\n000 0001 0002 0003 0004 0005\n%\n";
        const std::string damaged = std::string("E1M1 in doom.wad is damaged: ") + c.problem;
        support::RunResult r = kesto({"-w", w.path(), "-p", pat});
        EXPECT_EQ(r.status, 1);
        EXPECT_EQ(r.err, "Line 1: " + damaged + "\n");
        EXPECT_TRUE(w.bytes() == before) << "the crafted WAD was written";
        r = kesto({"-w", w.path(), "-d", "things", w.dir().file("out.pat")});
        EXPECT_EQ(r.status, 1);
        // The dump refuses the same map with the same words, but without a line number, as there
        // is no patch text to point into.
        EXPECT_EQ(r.err, damaged + "\n");
    }
}

// The journal a save of `lump_at` (8 bytes) would leave when killed after
// writing them: the WAD's old bytes, and the WAD with new ones.
void leave_interrupted_save(const std::string& path, uint32_t lump_at)
{
    fixture::Bytes wad_bytes = fixture::read_file(path);
    struct stat st {};
    ASSERT_EQ(::stat(path.c_str(), &st), 0);
    // Holds the file's device, inode and size, then one chunk: its offset, the 8 old bytes and the
    // sums of the 8 new ones. The old bytes have to be taken here, before the loop below
    // overwrites them.
    wad::Journal j{
        {static_cast<uint64_t>(st.st_dev), static_cast<uint64_t>(st.st_ino),
         static_cast<uint64_t>(st.st_size)},
        {{lump_at, fixture::Bytes(wad_bytes.begin() + lump_at, wad_bytes.begin() + lump_at + 8),
          wad::chunk_sums(lump_at, fixture::Bytes(8, std::byte{0x7f}))}},
        static_cast<uint64_t>(st.st_size)};
    fixture::write_file(wad::journal_path(path), wad::encode_journal(j));
    ::chmod(wad::journal_path(path).c_str(), 0600);
    // These must be the same 0x7f bytes whose sums went into the journal, so that the file looks
    // like one the interrupted save had already written to.
    for (size_t i = lump_at; i < lump_at + 8; ++i) wad_bytes[i] = std::byte{0x7f};
    fixture::write_file(path, wad_bytes);
}

TEST(BatchJournal, AnInterruptedSaveIsUndoneAtTheNextRunAndSaid)
{
    WadOnDisk w;
    const fixture::Bytes before = w.bytes();
    const uint32_t things =
        fixture::directory(
            before)[static_cast<size_t>(fixture::find_map_lump(before, "E1M1", "THINGS"))]
            .adr;
    for (const char* mode : {"-d", "-p"}) {
        SCOPED_TRACE(mode);
        // Set up afresh for each mode, because the pass before has used up or removed its journal.
        leave_interrupted_save(w.path(), things);
        const std::string pat = w.dir().file("t.pat");
        std::remove(pat.c_str());
        // A block without records changes nothing, so any difference in the file afterwards comes
        // from undoing the save and not from the patch.
        if (mode[1] == 'p') std::ofstream(pat) << "0 1 4 0.11\n%\n";
        const support::RunResult r = mode[1] == 'd' ? kesto({"-w", w.path(), "-d", "things", pat})
                                                    : kesto({"-w", w.path(), "-p", pat});
        EXPECT_EQ(r.status, 0) << r.err;
        if (mode[1] == 'd') {
            // A dump only reads: it says that the journal waits (the
            // fixture's own open, once the run is over, plays it back; the
            // bytes a reading mode leaves are checked with freedoom2).
            EXPECT_EQ(r.err.rfind("An interrupted save of doom.wad waits to be undone", 0), 0u)
                << r.err;
            ::unlink(wad::journal_path(w.path()).c_str());
            continue;
        }
        // Searching backwards from position 0 can only match at the start, so this is a prefix
        // test. The undo must be the first thing said, before any message about the patch.
        EXPECT_EQ(r.err.rfind("An interrupted save of doom.wad was undone\n", 0), 0u) << r.err;
        EXPECT_TRUE(w.bytes() == before);
        // The journal has to go once it is played back, or the next run would undo the save again.
        EXPECT_FALSE(exists(wad::journal_path(w.path())));
    }
}

TEST(BatchJournal, APatchOfAWadAnotherProgramHoldsIsRefused)
{
    WadOnDisk w;
    const fixture::Bytes before = w.bytes();
    const std::string pat = w.dir().file("t.pat");
    std::ofstream(pat) << "0 0 4 0.11\n000 0001 0002\n%\n";
    wad::Wad other;
    const support::RunResult r = [&] {
        const WadOnDisk::StepAside aside; // the fixture's open goes, the other holds it
        // The order matters: the fixture lets go, then this open takes the writer's lock, then the
        // program runs. The lock is kept until the run is over, and is released by the close after
        // the lambda.
        EXPECT_TRUE(other.open(w.path()).ok());
        support::Session s;
        std::vector<std::string> args = {"kesto", "-w", w.path(), "-p", pat};
        std::vector<char*> argv;
        for (std::string& a : args) argv.push_back(a.data());
        return s.run(
            [&] {
                return drv::kesto_main(static_cast<int>(argv.size()), argv.data(), s.factory());
            },
            true, false);
    }();
    other.close();
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err, "doom.wad is in use by another program: changes cannot be saved\n");
    EXPECT_TRUE(w.bytes() == before);
}

// A dump only reads: of a WAD another program holds, it dumps and says
// nothing of saving.
TEST(BatchJournal, ADumpOfAWadAnotherProgramHoldsSaysNothingOfSaving)
{
    WadOnDisk w;
    wad::Wad other;
    const support::RunResult r = [&] {
        const WadOnDisk::StepAside aside;
        EXPECT_TRUE(other.open(w.path()).ok());
        support::Session s;
        // The "-" in place of a file name sends the dump to standard output, which is why it is
        // looked for in r.out below.
        std::vector<std::string> args = {"kesto", "-w", w.path(), "-d", "things", "-"};
        std::vector<char*> argv;
        for (std::string& a : args) argv.push_back(a.data());
        return s.run(
            [&] {
                return drv::kesto_main(static_cast<int>(argv.size()), argv.data(), s.factory());
            },
            true, false);
    }();
    other.close();
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.err, "");
    EXPECT_EQ(r.out.rfind("0 0 1 0.11\n", 0), 0u) << r.out;
}

// The whole job on real data: every map of freedoom1.wad dumped with -d all
// and patched back with -p leaves the file as it was.
TEST(BatchRoundTrip, EveryFreedoomMapDumpedAndPatchedBack)
{
    if (!fixture::have_freedoom()) GTEST_SKIP() << "freedoom1.wad is not installed";
    WadOnDisk w(fixture::read_file(KESTO_FREEDOOM_WAD));
    const fixture::Bytes before = w.bytes();
    const std::string out = w.dir().file("out.pat");
    std::string expected_text, expected_err;
    for (int slot = 0; slot < wad::kMapSlots; ++slot) {
        if (!w.wad.present(wad::MapId{slot / 9, slot % 9})) continue;
        // Slots number the maps nine to an episode: slot 12 is episode 1, map 3, which the command
        // line and the messages call E2M4.
        const int ep = slot / 9, map = slot % 9;
        const std::string e = std::to_string(ep + 1), m = std::to_string(map + 1);
        w.open();
        expected_text += w.dump_of(ep, map, wad::MAPLUMP_ALL);
        for (int code = 1; code <= 8; ++code) {
            // Whole records only, from the lump size in the directory. A lump with no records is
            // patched without a message, so it adds no line to the expected output.
            const uint32_t n = w.wad.entry(wad::MapId{slot / 9, slot % 9}, code).size /
                               static_cast<uint32_t>(wad::kRecordSize[code]);
            if (n > 0)
                expected_err += std::to_string(n) + " " + wad::kLumpName[code] + " patched for E" +
                                e + "M" + m + "\n";
        }
        // Each run appends to the same file, so the expected text has to be built up in the same
        // slot order.
        const support::RunResult r = kesto({"-w", w.path(), "-e", e, "-m", m, "-d", "all", out});
        ASSERT_EQ(r.status, 0) << "E" << e << "M" << m << ": " << r.err;
    }
    EXPECT_TRUE(read_text(out) == expected_text) << "the dump is not what patchwrite writes";

    // One run puts every map back, since each block header names its own map and no -e or -m is
    // needed.
    const support::RunResult r = kesto({"-w", w.path(), "-p", out});
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.err, expected_err);
    EXPECT_TRUE(w.bytes() == before) << "the file changed";
}

#ifdef KESTO_PROGRAM
// The built program as a user runs it.
TEST(BatchProcess, DumpAndPatchFromTheCommandLine)
{
    WadOnDisk w;
    const std::string out = w.dir().file("t.pat"), err = w.dir().file("err.txt");
    auto run = [&](const std::string& args) {
        const WadOnDisk::StepAside aside;
        // The shell truncates the error file on every run, so it holds the messages of the latest
        // run only and has to be read before the next one.
        const std::string cmd =
            std::string(KESTO_PROGRAM) + " -w " + w.path() + " " + args + " >/dev/null 2>" + err;
        const int st = std::system(cmd.c_str());
        // The exit status means something only if the program ended by itself. A crash or signal
        // gives -1, which matches none of the expected values.
        return WIFEXITED(st) ? WEXITSTATUS(st) : -1;
    };
    EXPECT_EQ(run("-d things " + out), 0);
    EXPECT_EQ(read_text(out), w.dump_of(0, 0, wad::MAPLUMP_THINGS));
    EXPECT_EQ(run("-p " + out), 0);
    EXPECT_EQ(read_text(err), "4 THINGS patched for E1M1\n");
    EXPECT_EQ(run("-p " + w.dir().file("missing.pat")), 1);
    EXPECT_EQ(read_text(err),
              "Error opening " + w.dir().file("missing.pat") + " as a patch file\n");
}

// Input without end is refused after its first long word, well within the
// time limit, instead of being read until memory runs out.
TEST(BatchProcess, EndlessPatchInputEndsPromptly)
{
    WadOnDisk w;
    const fixture::Bytes before = w.bytes();
    const std::string err = w.dir().file("err.txt");
    // The input is an endless row of NUL bytes with no blank or line end, so it is a single word
    // that never finishes. If the limit of 20 seconds were reached, timeout would end with 124 and
    // the status check below would fail.
    const std::string cmd = "timeout 20 " + std::string(KESTO_PROGRAM) + " -w " + w.path() +
                            " -p /dev/zero >/dev/null 2>" + err;
    // Stays in force to the end of the test. The last check reads the file by its path and does
    // not need the fixture's WAD to be open.
    const WadOnDisk::StepAside aside;
    const int st = std::system(cmd.c_str());
    ASSERT_TRUE(WIFEXITED(st));
    EXPECT_EQ(WEXITSTATUS(st), 1);
    EXPECT_EQ(read_text(err), "Line 1: word too long (more than 4096 characters)\n");
    EXPECT_TRUE(w.bytes() == before);
}
#endif

} // namespace
