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
// (and an exit: the rooms have none).
TEST(LargeMap, ChecksFindEveryReferenceInRange)
{
    program::Wad w(fixture::pwad_of({fixture::lumps_of("MAP01", fixture::large_map())}).bytes(),
                   "large.wad");
    const support::RunResult r = kesto({"-w", w.path, "--check"});
    EXPECT_EQ(r.out.rfind("MAP01 error nodes-missing map at (0,0)", 0), 0u) << r.out;
    EXPECT_NE(r.out.find("\n1 map checked: 1 error, 0 warnings, 1 note\n"), std::string::npos)
        << r.out;
}

} // namespace
