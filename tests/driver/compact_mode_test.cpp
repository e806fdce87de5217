// --compact from the command line: the WAD rewritten in place without the
// bytes grown saves left behind, said in one line; a second run has
// nothing to do.
#include <unistd.h>

#include "program_run.h"
#include "support/fixture_wad.h"
#include "wad/wad.h"

namespace {

using program::kesto;

TEST(CompactMode, RewritesTheWadThenFindsItCompact)
{
    // A thing added to E1M1 grows its THINGS lump: saved after the end of
    // the file, the old lump left behind.
    program::Wad w(fixture::classic_wad().bytes(), "maps.wad");
    const size_t original = fixture::read_file(w.path).size();
    {
        wad::Wad grown;
        ASSERT_TRUE(grown.open(w.path));
        wad::Result<wad::Map> m = grown.load_map(wad::MapId{0, 0});
        ASSERT_TRUE(m) << m.error();
        std::vector<std::byte> things = m->lump_bytes(wad::MAPLUMP_THINGS);
        const wad::Thing added{256, 256, 0, 3004, 7};
        const auto* p = reinterpret_cast<const std::byte*>(&added);
        things.insert(things.end(), p, p + sizeof added);
        m->set_lump(wad::MAPLUMP_THINGS, std::move(things));
        wad::EditedFlags edited{};
        edited[wad::MAPLUMP_THINGS] = 1;
        ASSERT_TRUE(grown.save(*m, edited));
    }
    const size_t before = fixture::read_file(w.path).size();
    ASSERT_GT(before, original + 10);

    // A WAD of two names is refused, both names left with the same file.
    const std::string other = w.dir.file("other.wad");
    ASSERT_EQ(::link(w.path.c_str(), other.c_str()), 0);
    const fixture::Bytes grown = fixture::read_file(w.path);
    const support::RunResult linked = kesto({"-w", w.path, "--compact"});
    EXPECT_EQ(linked.status, 1);
    EXPECT_EQ(linked.err, "maps.wad has 2 names: a save interrupted here is undone only when it "
                          "is opened by this one\n"
                          "maps.wad was not compacted: maps.wad has 1 other name (hard links), "
                          "which would keep the old file: compact a copy instead (Alt+A in the "
                          "map view saves one)\n");
    EXPECT_EQ(fixture::read_file(other), grown);
    EXPECT_EQ(fixture::read_file(w.path), grown);
    ::unlink(other.c_str());

    const support::RunResult r = kesto({"-w", w.path, "--compact"});
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err, "maps.wad compacted: " + std::to_string(before) + " bytes, now " +
                         std::to_string(original + 10) + "\n");
    EXPECT_EQ(fixture::read_file(w.path).size(), original + 10);
    const support::RunResult list = kesto({"-w", w.path, "--list"});
    EXPECT_NE(list.out.find("004 -- x:0100, y:0100, ang:000, item:0bbc"), std::string::npos)
        << list.out;

    const support::RunResult again = kesto({"-w", w.path, "--compact"});
    EXPECT_EQ(again.status, 0);
    EXPECT_EQ(again.err,
              "maps.wad is compact already: " + std::to_string(original + 10) + " bytes\n");
    // Quiet, what went well is not said.
    const support::RunResult quiet = kesto({"--quiet", "-w", w.path, "--compact"});
    EXPECT_EQ(quiet.status, 0);
    EXPECT_EQ(quiet.err, "");

    // A WAD that cannot be opened is refused as in every classic batch mode.
    const support::RunResult missing = kesto({"-w", w.dir.file("none.wad"), "--compact"});
    EXPECT_EQ(missing.status, 1);
    EXPECT_NE(missing.err.find("Error opening file"), std::string::npos) << missing.err;
}

} // namespace
