// Pictures of the main menu, its key page and the lump summary of Freedoom's
// E1M1, and of the menu of freedoom2.wad on MAP01, as the documentation
// shows them.  They are written to $KESTO_SCREENSHOT_DIR (docs/main-menu.png,
// docs/menu-keys.png, docs/lump-summary.png, docs/menu-freedoom2.png,
// docs/map-properties.png come from here); without it
// they go to a temporary directory, which at least proves they can be made.
#include <cstdlib>
#include <sys/stat.h>
#include <unistd.h>

#include "host/headless/png.h"
#include "program_run.h"

namespace {

namespace scan = pc::scan;

TEST(Screenshots, MainMenuAndLumpSummary)
{
    if (!fixture::have_freedoom()) GTEST_SKIP() << "freedoom1.wad is not installed";
    fixture::TempDir tmp;
    const char* env = std::getenv("KESTO_SCREENSHOT_DIR");
    const std::string out = env && *env ? env : tmp.path();
    fixture::copy_freedoom(tmp);
    // Started in the WAD's directory, as a user would, so that the menu
    // names the file and not a temporary path.
    char cwd[4096];
    ASSERT_NE(getcwd(cwd, sizeof cwd), nullptr);
    ASSERT_EQ(chdir(tmp.path().c_str()), 0);

    int shot = 0;
    bool written[3] = {false, false, false};
    program::Run r = program::run({"-w", "freedoom1.wad"}, {}, [&](host::HeadlessHost& h) {
        h.on_wait([&](host::HeadlessHost& h) {
            switch (shot++) {
            case 0:
                written[0] = host::write_png(h.machine(), out + "/main-menu.png");
                h.key(scan::H);
                break;
            case 1:
                written[1] = host::write_png(h.machine(), out + "/lump-summary.png");
                h.key(scan::Space);
                break;
            case 2: h.key(scan::F1); break;
            case 3:
                written[2] = host::write_png(h.machine(), out + "/menu-keys.png");
                h.key(scan::Space);
                break;
            case 4: h.key(scan::Q); break;
            default: break;
            }
        });
    });
    ASSERT_EQ(chdir(cwd), 0);
    ASSERT_TRUE(r.result.ok()) << r.result.failure;
    EXPECT_TRUE(written[0]);
    EXPECT_TRUE(written[1]);
    EXPECT_TRUE(written[2]);
    struct stat st {};
    ASSERT_EQ(stat((out + "/lump-summary.png").c_str(), &st), 0);
    EXPECT_GT(st.st_size, 1000);
}

TEST(Screenshots, MainMenuOfFreedoomTwo)
{
    if (!fixture::have_freedoom2()) GTEST_SKIP() << "freedoom2.wad is not installed";
    fixture::TempDir tmp;
    const char* env = std::getenv("KESTO_SCREENSHOT_DIR");
    const std::string out = env && *env ? env : tmp.path();
    fixture::copy_freedoom2(tmp);
    char cwd[4096];
    ASSERT_NE(getcwd(cwd, sizeof cwd), nullptr);
    ASSERT_EQ(chdir(tmp.path().c_str()), 0);
    bool written = false;
    program::Run r = program::run({"-w", "freedoom2.wad"}, {}, [&](host::HeadlessHost& h) {
        h.on_wait([&, shot = 0](host::HeadlessHost& h) mutable {
            if (shot++ == 0) written = host::write_png(h.machine(), out + "/menu-freedoom2.png");
            h.key(scan::Q);
        });
    });
    ASSERT_EQ(chdir(cwd), 0);
    ASSERT_TRUE(r.result.ok()) << r.result.failure;
    EXPECT_TRUE(written);
}

// The properties page of a PWAD's map whose UMAPINFO names it.
TEST(Screenshots, MapProperties)
{
    fixture::TempDir tmp;
    const char* env = std::getenv("KESTO_SCREENSHOT_DIR");
    const std::string out = env && *env ? env : tmp.path();
    fixture::WadImage image =
        fixture::pwad_of({fixture::lumps_of("MAP01", fixture::sample_map(0, 0))});
    const std::string text =
        "MAP MAP01\n{\n  levelname = \"Hall of Mirrors\"\n  author = \"A. Mapper\"\n"
        "  music = \"D_RUNNIN\"\n  partime = 90\n  next = \"MAP02\"\n}\n";
    fixture::Bytes lump;
    for (char c : text) lump.push_back(static_cast<std::byte>(c));
    image.add("UMAPINFO", lump);
    const std::string path = tmp.file("hall.wad");
    fixture::write_file(path, image.bytes());
    bool written = false;
    program::Run r = program::run({"-w", path}, {}, [&](host::HeadlessHost& h) {
        h.on_wait([&, shot = 0](host::HeadlessHost& h) mutable {
            switch (shot++) {
            case 0: h.key(scan::U); break;
            case 1:
                written = host::write_png(h.machine(), out + "/map-properties.png");
                h.key(scan::Esc);
                break;
            default: h.key(scan::Q); break;
            }
        });
    });
    ASSERT_TRUE(r.result.ok()) << r.result.failure;
    EXPECT_TRUE(written);
}

} // namespace
