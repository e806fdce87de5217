// The IWAD beside a PWAD: named with -i or --iwad, or found through
// DOOMWADPATH, DOOMWADDIR and the usual places; shown on the main menu,
// deciding the thing catalogue, lending its texture and flat names to the
// map checks, never written, and refused clearly when -i names a file
// that cannot be one.
#include <sys/stat.h>
#include <unistd.h>

#include "program_run.h"
#include "support/fixture_wad.h"
#include "support/temp_files.h"

namespace {

using program::kesto;
using program::Key;
using program::trimmed;
namespace scan = pc::scan;

// A PWAD holding one map, `marker`, the fixture's two rooms with an
// Arch-Vile (type 64, Doom II's alone) added to its things.
fixture::Bytes one_map_pwad(const std::string& marker)
{
    fixture::MapData data = fixture::sample_map(0, 0);
    data.things.push_back(wad::Thing{96, 64, 0, 64, 7});
    return fixture::pwad_of({fixture::lumps_of(marker, data)}).bytes();
}

class WithFreedoom2 : public testing::Test {
protected:
    void SetUp() override
    {
        if (!fixture::have_freedoom2()) GTEST_SKIP() << "freedoom2.wad is not installed";
    }
    // A folder holding freedoom2.wad (a link to the installed one, which is
    // only read), as a user's DOOMWADDIR would.
    std::string games_folder()
    {
        const std::string link = games.file("freedoom2.wad");
        EXPECT_EQ(::symlink(KESTO_FREEDOOM2_WAD, link.c_str()), 0);
        return games.path();
    }
    fixture::TempDir games;
    fixture::EnvSetting no_path{"DOOMWADPATH", nullptr};
};

// A PWAD holding only MAP07, opened without -i: DOOMWADDIR leads to
// freedoom2.wad, the menu names it, and the things have Doom II names.
TEST_F(WithFreedoom2, APwadFindsItsIwadThroughDoomwaddir)
{
    const std::string folder = games_folder();
    fixture::EnvSetting dir("DOOMWADDIR", folder.c_str());
    program::Wad w(one_map_pwad("MAP07"), "map07.wad");

    program::Run menu = program::run({"-w", w.path}, {{scan::Q}});
    ASSERT_TRUE(menu.result.ok()) << menu.result.failure;
    ASSERT_EQ(menu.screens.size(), 1u);
    const std::string row = trimmed(menu.screens[0], 23);
    EXPECT_EQ(row.substr(0, 9), "WADfile: ");
    EXPECT_NE(row.find(w.path + "  IWAD: "), std::string::npos) << row;
    EXPECT_EQ(row.substr(row.size() - std::string("/freedoom2.wad").size()), "/freedoom2.wad")
        << row;
    EXPECT_LE(row.size(), 79u);

    const support::RunResult list = kesto({"-w", w.path, "--list"});
    EXPECT_EQ(list.status, 0) << list.err;
    EXPECT_NE(list.out.find("Arch-Vile"), std::string::npos) << list.out;
}

// DOOMWADPATH's folders come first, in order, before DOOMWADDIR; a file of
// an IWAD's name that is no IWAD (a PWAD called doom2.wad) is passed over.
TEST_F(WithFreedoom2, DoomwadpathBeforeDoomwaddirAndOnlyIwadsCount)
{
    const std::string folder = games_folder();
    fixture::TempDir first, second;
    program::Wad w(one_map_pwad("MAP07"), "map07.wad");
    fixture::write_file(first.file("doom2.wad"), one_map_pwad("MAP01"));
    ASSERT_EQ(::symlink(KESTO_FREEDOOM2_WAD, second.file("tnt.wad").c_str()), 0);
    const std::string path = first.path() + "::" + second.path();
    fixture::EnvSetting wad_path("DOOMWADPATH", path.c_str());
    fixture::EnvSetting dir("DOOMWADDIR", folder.c_str());
    program::Run menu = program::run({"-w", w.path}, {{scan::Q}});
    ASSERT_TRUE(menu.result.ok()) << menu.result.failure;
    ASSERT_EQ(menu.screens.size(), 1u);
    const std::string row = trimmed(menu.screens[0], 23);
    EXPECT_EQ(row.substr(row.size() - 8), "/tnt.wad") << row;
}

// An IWAD whose header claims 268 million directory entries, in a sparse
// file long enough to seem to hold them: false when the file system
// cannot make one.
bool write_huge_directory_iwad(const std::string& path)
{
    const uint32_t entries = 268'000'000;
    const wad::WadHeader header{{'I', 'W', 'A', 'D'}, entries, 12};
    fixture::write_file(path, fixture::Bytes(reinterpret_cast<const std::byte*>(&header),
                                             reinterpret_cast<const std::byte*>(&header) + 12));
    return ::truncate(path.c_str(), static_cast<off_t>(12 + uint64_t{entries} * 16)) == 0;
}

// Such a file is no IWAD, and is refused before its directory is read
// (gigabytes, seconds): passed over by the search, refused when -i names it.
TEST_F(WithFreedoom2, AnIwadClaimingAHugeDirectoryIsPassedOverUnread)
{
    fixture::TempDir first, second;
    const std::string huge = first.file("doom2.wad");
    if (!write_huge_directory_iwad(huge)) GTEST_SKIP() << "no sparse files here";
    ASSERT_EQ(::symlink(KESTO_FREEDOOM2_WAD, second.file("tnt.wad").c_str()), 0);
    program::Wad w(one_map_pwad("MAP07"), "map07.wad");
    const std::string path = first.path() + ":" + second.path();
    fixture::EnvSetting wad_path("DOOMWADPATH", path.c_str());
    program::Run menu = program::run({"-w", w.path}, {{scan::Q}});
    ASSERT_TRUE(menu.result.ok()) << menu.result.failure;
    ASSERT_EQ(menu.screens.size(), 1u);
    const std::string row = trimmed(menu.screens[0], 23);
    EXPECT_EQ(row.substr(row.size() - 8), "/tnt.wad") << row;

    const support::RunResult named = kesto({"-w", w.path, "-i", huge, "--list"});
    EXPECT_EQ(named.status, 1);
    EXPECT_EQ(named.err, "IWAD file " + huge + " cannot be read: Error! Not a valid WAD file\n");
    // As the WAD itself, the same.
    const support::RunResult itself = kesto({"-w", huge, "--lumps"});
    EXPECT_EQ(itself.status, 1);
    EXPECT_NE((itself.out + itself.err).find("Error! Not a valid WAD file"), std::string::npos);
}

// The IWAD's game decides the catalogue: the same ExMy PWAD names the
// Arch-Vile on a Doom II IWAD, and not without one.
TEST_F(WithFreedoom2, TheIwadChoosesTheThingCatalogue)
{
    program::Wad w(one_map_pwad("E1M1"), "e1m1.wad");
    const support::RunResult on_doom2 = kesto({"-w", w.path, "-i", KESTO_FREEDOOM2_WAD, "--list"});
    EXPECT_EQ(on_doom2.status, 0) << on_doom2.err;
    EXPECT_NE(on_doom2.out.find("Arch-Vile"), std::string::npos) << on_doom2.out;
    // The checks know the Arch-Vile by the same catalogue.
    const support::RunResult checked = kesto({"-w", w.path, "-i", KESTO_FREEDOOM2_WAD, "--check"});
    EXPECT_EQ(checked.out.find("unknown-thing-type"), std::string::npos) << checked.out;

    // No Doom II IWAD in sight: no Doom II names for an ExMy map.
    fixture::EnvSetting dir("DOOMWADDIR", nullptr);
    const std::string empty = games.path();
    fixture::EnvSetting path("DOOMWADPATH", empty.c_str());
    const support::RunResult alone = kesto({"-w", w.path, "--list"});
    EXPECT_EQ(alone.status, 0) << alone.err;
    EXPECT_EQ(alone.out.find("Arch-Vile"), std::string::npos) << alone.out;
    const support::RunResult unknown = kesto({"-w", w.path, "--check"});
    EXPECT_NE(unknown.out.find("unknown-thing-type"), std::string::npos) << unknown.out;
}

// --iwad and -i alike; the IWAD's texture and flat names are checked
// against, and it is never written: not a byte, not its time.
TEST_F(WithFreedoom2, TheChecksKnowTheIwadsNamesAndTheIwadIsOnlyRead)
{
    fixture::TempDir dir;
    const std::string iwad = fixture::copy_freedoom2(dir);
    ASSERT_EQ(::chmod(iwad.c_str(), 0444), 0);
    struct stat before {};
    ASSERT_EQ(::stat(iwad.c_str(), &before), 0);
    program::Wad w(one_map_pwad("MAP01"), "map01.wad");

    for (const auto& args : {std::vector<std::string>{"-w", w.path, "--iwad", iwad, "--check"},
                             std::vector<std::string>{"-w", w.path, "--iwad=" + iwad, "--check"},
                             std::vector<std::string>{"-i", iwad, "-w", w.path, "--check"}}) {
        const support::RunResult r = kesto(args);
        const std::vector<std::string> lines = program::lines_of(r.out);
        ASSERT_FALSE(lines.empty()) << r.err;
        EXPECT_EQ(lines.back().find("not checked"), std::string::npos) << lines.back();
    }
    program::Run menu =
        program::run({"-w", w.path, "-i", iwad}, {{scan::V}, {scan::Esc}, {scan::Q}});
    ASSERT_TRUE(menu.result.ok()) << menu.result.failure;
    ASSERT_FALSE(menu.screens.empty());
    // Two long temporary paths: the IWAD's is cut at its front to fit.
    const std::string row = trimmed(menu.screens[0], 23);
    const std::string shown = "IWAD: " + iwad;
    if (row.size() < 9 + w.path.size() + 2 + shown.size()) {
        EXPECT_EQ(row.size(), 79u) << row;
        EXPECT_NE(row.find(w.path + "  IWAD: ..."), std::string::npos) << row;
    } else {
        EXPECT_NE(row.find(shown), std::string::npos) << row;
    }
    EXPECT_EQ(row.substr(row.size() - 14), "/freedoom2.wad") << row;

    struct stat after {};
    ASSERT_EQ(::stat(iwad.c_str(), &after), 0);
    EXPECT_EQ(after.st_mtim.tv_sec, before.st_mtim.tv_sec);
    EXPECT_EQ(after.st_mtim.tv_nsec, before.st_mtim.tv_nsec);
    EXPECT_EQ(fixture::read_file(iwad), fixture::read_file(KESTO_FREEDOOM2_WAD));
}

// A file -i names that cannot be the IWAD is said on one line, status 1:
// on the error stream in a batch mode, on standard output at start-up.
TEST(IwadOption, AFileThatCannotBeTheIwadIsRefused)
{
    fixture::TempDir dir;
    program::Wad w(one_map_pwad("MAP01"), "map01.wad");
    const std::string missing = dir.file("nosuch.wad");
    const std::string junk = dir.file("junk.wad");
    fixture::write_file(junk, fixture::Bytes(40, std::byte{'x'}));
    const struct {
        std::string iwad;
        std::string line;
    } cases[] = {
        {missing, "Error opening IWAD file " + missing},
        {junk, "IWAD file " + junk + " cannot be read: Error! Not a valid WAD file"},
        {w.path, "IWAD file " + w.path + " is a PWAD, not an IWAD"},
    };
    for (const auto& c : cases) {
        const support::RunResult batch = kesto({"-w", w.path, "-i", c.iwad, "--list"});
        EXPECT_EQ(batch.status, 1);
        EXPECT_EQ(batch.out, "");
        EXPECT_EQ(batch.err, c.line + "\n");

        program::Run menu = program::run({"-w", w.path, "-i", c.iwad}, {});
        ASSERT_TRUE(menu.result.ok()) << menu.result.failure;
        EXPECT_EQ(menu.result.status, 1);
        EXPECT_EQ(menu.hosts_made, 0) << "refused before a window opens";
        EXPECT_NE(menu.result.out.find(c.line + "\n"), std::string::npos) << menu.result.out;
    }
    // The option needs its value.
    const support::RunResult bare = kesto({"-w", w.path, "-i"});
    EXPECT_EQ(bare.status, 1);
    EXPECT_NE(bare.out.find("Option -i needs a value"), std::string::npos) << bare.out;
}

// An IWAD needs no IWAD: -i is passed over and the menu's row is the
// classic one.  A PWAD with none to be found says so on that row.
TEST(IwadOption, OnlyAPwadLooksForOne)
{
    fixture::TempDir dir;
    program::Wad classic(fixture::classic_wad().bytes());
    program::Run r = program::run({"-w", classic.path, "-i", dir.file("nosuch.wad")}, {{scan::Q}});
    ASSERT_TRUE(r.result.ok()) << r.result.failure;
    EXPECT_EQ(r.result.status, 0);
    ASSERT_EQ(r.screens.size(), 1u);
    char want[120];
    std::snprintf(want, sizeof want, "WADfile: %12s", classic.path.c_str());
    EXPECT_EQ(trimmed(r.screens[0], 23), want);

    // A PWAD without maps belongs to no game that could be told.
    fixture::WadImage textures;
    textures.ident = "PWAD";
    textures.add("DEMO1", fixture::Bytes(8, std::byte{1}));
    program::Wad no_maps(textures.bytes(), "tex.wad");
    program::Run t = program::run({"-w", no_maps.path}, {{scan::Q}});
    ASSERT_TRUE(t.result.ok()) << t.result.failure;
    ASSERT_EQ(t.screens.size(), 1u);
    std::snprintf(want, sizeof want, "WADfile: %12s", no_maps.path.c_str());
    EXPECT_EQ(trimmed(t.screens[0], 23), want);

    // Nothing in DOOMWADPATH's folder: the usual places are looked in,
    // which hold freedoom1.wad where Freedoom is installed; without it the
    // row says that none was found.
    fixture::EnvSetting path("DOOMWADPATH", dir.path().c_str());
    fixture::EnvSetting wad_dir("DOOMWADDIR", nullptr);
    program::Wad pwad(one_map_pwad("E3M3"), "e3m3.wad");
    program::Run p = program::run({"-w", pwad.path}, {{scan::Q}});
    ASSERT_TRUE(p.result.ok()) << p.result.failure;
    ASSERT_EQ(p.screens.size(), 1u);
    const std::string row = trimmed(p.screens[0], 23);
    if (!fixture::have_freedoom())
        EXPECT_EQ(row, "WADfile: " + pwad.path + "  IWAD: none found");
    else
        EXPECT_NE(row.find("  IWAD: "), std::string::npos) << row;
}

} // namespace
