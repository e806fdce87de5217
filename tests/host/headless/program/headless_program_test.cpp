// The whole program, in-process, through the session driver.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <string>

#include "pc/keymap.h"
#include "support/program_session.h"

namespace {

// The run itself is ok, since status 1 is the program's own answer. No host made means the option
// was rejected before a window was asked for.
TEST(ProgramSession, BadOptionEndsWithStatusOneWithoutAWindow)
{
    support::Session s;
    support::RunResult r = support::run_program(s, {"foo"});
    EXPECT_TRUE(r.ok()) << r.failure;
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(s.hosts_made(), 0);
}

TEST(ProgramSession, QuitFromTheMainMenu)
{
    if (!std::filesystem::exists(KESTO_FREEDOOM_WAD)) GTEST_SKIP() << "freedoom is not installed";
    // The pid in the name keeps test processes running at the same time out of each other's
    // folder.
    const std::filesystem::path dir = std::filesystem::temp_directory_path() /
                                      ("kesto-program-session-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    const std::filesystem::path wad = dir / "doom.wad";
    // The program works on a copy, so the installed WAD stays untouched.
    std::filesystem::copy_file(KESTO_FREEDOOM_WAD, wad,
                               std::filesystem::copy_options::overwrite_existing);

    support::Session s;
    bool menu_seen = false;
    s.host().on_wait([&](host::HeadlessHost& h) {
        // The file name on a text screen marks the menu. The flag lets Q be sent once only,
        // however many waits follow, so a program that ignored it would run out of script.
        if (!menu_seen && h.text_mode() && h.screen_contains("doom.wad")) {
            menu_seen = true;
            h.key(pc::scan::Q);
        }
    });
    support::RunResult r = support::run_program(s, {"-w", wad.string()});
    EXPECT_TRUE(r.ok()) << r.failure;
    EXPECT_TRUE(menu_seen);
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(s.hosts_made(), 1);
    EXPECT_NE(r.out.find("Thank you for using KESTO!"), std::string::npos) << r.out;
    std::filesystem::remove_all(dir);
}

} // namespace
