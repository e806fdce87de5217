// A map of 40,000 vertexes, linedefs and sidedefs: its indices past 32767
// are read unsigned, as engines that lift the classic limits read them.
#include <string>

#include "program_run.h"
#include "support/large_map.h"

namespace {

using program::kesto;

TEST(LargeMap, DumpsAndPatchesBackByteForByte)
{
    program::Wad w(fixture::pwad_of({fixture::lumps_of("MAP01", fixture::large_map())}).bytes(),
                   "large.wad");
    const support::RunResult dump = kesto({"-w", w.path, "-d", "lines", "-"});
    ASSERT_EQ(dump.status, 0) << dump.err;
    // The last linedef runs from vertex 39999 (0x9c3f) to 39996 with
    // sidedef 39999 in front and none behind: words, as they lie.
    EXPECT_NE(dump.out.find(" 9c3f 9c3c 0001 0000 0000 9c3f ffff\n"), std::string::npos);

    const std::string pat = w.dir.file("all.pat");
    const support::RunResult all = kesto({"-w", w.path, "-d", "all", pat});
    ASSERT_EQ(all.status, 0) << all.err;
    const fixture::Bytes before = fixture::read_file(w.path);
    const support::RunResult patched = kesto({"-w", w.path, "-p", pat});
    EXPECT_EQ(patched.status, 0) << patched.err;
    EXPECT_EQ(fixture::read_file(w.path), before);
}

// The checks follow every reference: none is out of range, no vertex,
// sidedef or sector is left unused, and only the node lumps are missing
// (and an exit: the rooms have none).  The sidedef numbers past 32767 are
// an error for vanilla engines, which read them signed, and a note for
// Boom's.
TEST(LargeMap, ChecksFindEveryReferenceInRange)
{
    program::Wad w(fixture::pwad_of({fixture::lumps_of("MAP01", fixture::large_map())}).bytes(),
                   "large.wad");
    const support::RunResult boom = kesto({"-w", w.path, "--check", "--target", "boom"});
    EXPECT_EQ(boom.out.rfind("MAP01 error nodes-missing map at (0,0)", 0), 0u) << boom.out;
    EXPECT_NE(boom.out.find("\nMAP01 note vanilla-limit linedef 32768 "), std::string::npos)
        << boom.out;
    EXPECT_NE(boom.out.find("\n1 map checked: 1 error, 0 warnings, 2 notes"), std::string::npos)
        << boom.out;
    const support::RunResult vanilla = kesto({"-w", w.path, "--check", "--target", "vanilla"});
    EXPECT_EQ(vanilla.out.rfind("MAP01 error vanilla-limit linedef 32768 at (8832,7808): 7232 "
                                "linedefs name a sidedef past 32767",
                                0),
              0u)
        << vanilla.out;
    EXPECT_NE(vanilla.out.find("\n1 map checked: 2 errors, 0 warnings, 1 note\n"),
              std::string::npos)
        << vanilla.out;
}

// Built, the map gets extended nodes, said in one line, and --check reads
// them: one note that says so, and no nodes-broken line.
TEST(LargeMap, BuildsExtendedNodesThatTheCheckReads)
{
    program::Wad w(fixture::pwad_of({fixture::lumps_of("MAP01", fixture::large_map())}).bytes(),
                   "large.wad");
    const support::RunResult built = kesto({"-w", w.path, "-m", "1", "--build-nodes"});
    ASSERT_EQ(built.status, 0) << built.err;
    EXPECT_NE(built.err.find("\nMAP01: extended nodes: vanilla engines cannot load this map\n"),
              std::string::npos)
        << built.err;
    const support::RunResult r = kesto({"-w", w.path, "--check"});
    EXPECT_EQ(r.out.find("nodes-broken"), std::string::npos) << r.out;
    EXPECT_EQ(r.out.find("nodes-missing"), std::string::npos) << r.out;
    const size_t note = r.out.find("note nodes-extended");
    ASSERT_NE(note, std::string::npos) << r.out;
    EXPECT_EQ(r.out.find("note nodes-extended", note + 1), std::string::npos) << r.out;
}

} // namespace
