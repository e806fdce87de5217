// The classic mode from the command line (--classic) and from the settings
// ("classic = yes"): the classic texts and keys, and no settings kept.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "program_run.h"

namespace {

using program::trimmed;
namespace scan = pc::scan;

std::string settings_file()
{
    return std::string(std::getenv("XDG_CONFIG_HOME")) + "/kesto/kesto.conf";
}

fixture::Bytes bytes_of(const std::string& text)
{
    fixture::Bytes b;
    for (char c : text) b.push_back(static_cast<std::byte>(c));
    return b;
}

void write_settings(const std::string& text)
{
    std::filesystem::create_directories(std::filesystem::path(settings_file()).parent_path());
    fixture::write_file(settings_file(), bytes_of(text));
}

// Things 14 and 23, listed with L, then F1 at the menu.
program::Run list_then_f1(const std::vector<std::string>& more)
{
    program::Wad w(program::with_e1m1_things({{0, 0, 0, 14, 7}, {0, 0, 0, 23, 7}}));
    std::vector<std::string> args = {"-w", w.path};
    args.insert(args.end(), more.begin(), more.end());
    return program::run(args, {{scan::L}, {scan::Q}, {scan::F1}, {scan::Q}, {scan::Q}});
}

TEST(ClassicMode, ThingNamesAndTheMenuKeysPage)
{
    struct Case {
        const char* why;
        std::vector<std::string> options;
        const char* settings;
        bool classic;
    };
    const Case cases[] = {
        {"--classic", {"--classic"}, nullptr, true},
        {"classic = yes", {}, "classic = yes\n", true},
        {"classic = no", {}, "classic = no\n", false},
        {"the default", {}, nullptr, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        std::filesystem::remove_all(std::filesystem::path(settings_file()).parent_path());
        if (c.settings) write_settings(c.settings);
        const program::Run r = list_then_f1(c.options);
        ASSERT_TRUE(r.result.ok()) << r.result.failure;
        ASSERT_GE(r.screens.size(), 4u);
        const std::string first = trimmed(r.screens[1], 2), second = trimmed(r.screens[1], 3);
        EXPECT_TRUE(first.ends_with(c.classic ? "Unknown-Inv: 0x0e" : "Teleport Destination"))
            << first;
        EXPECT_TRUE(second.ends_with(c.classic ? "Unknown-Inv 0x17" : "Dead Lost Soul")) << second;
        // F1 at the menu: the menu again in the classic mode, the keys page
        // otherwise.  The status row is left out: its free memory is the
        // machine's and moves between two screens.
        const auto above_status = [](const std::string& screen) {
            std::string rows;
            for (int row = 1; row < 25; ++row) rows += trimmed(screen, row) + "\n";
            return rows;
        };
        EXPECT_EQ(above_status(r.screens[3]) == above_status(r.screens[2]), c.classic);
    }
}

TEST(ClassicMode, ReadsAndWritesNoSettings)
{
    // A settings file that cannot be used is warned of, except under
    // --classic, which does not read it.
    write_settings("this is no setting\n");
    program::Wad w(fixture::classic_wad().bytes());
    const support::RunResult warned = program::kesto({"-w", w.path, "--lumps"});
    EXPECT_NE(warned.err.find("kesto.conf"), std::string::npos) << warned.err;
    const support::RunResult quiet = program::kesto({"--classic", "-w", w.path, "--lumps"});
    EXPECT_EQ(quiet.err.find("kesto.conf"), std::string::npos) << quiet.err;

    // G in the view, which keeps the grid shown in the default mode,
    // writes no file under --classic.
    std::filesystem::remove_all(std::filesystem::path(settings_file()).parent_path());
    const program::Run r =
        program::run({"--classic", "-w", w.path}, {{scan::V}, {scan::G}, {scan::Esc}, {scan::Q}});
    ASSERT_TRUE(r.result.ok()) << r.result.failure;
    EXPECT_FALSE(std::filesystem::exists(settings_file()));
}

TEST(ClassicMode, BatchWadErrorsOnStandardOutput)
{
    fixture::TempDir dir;
    const std::string junk = dir.file("junk.wad");
    fixture::write_file(junk, bytes_of(std::string("PWAX") + std::string(8, '\0')));
    for (const char* mode : {"-d", "-p"}) {
        SCOPED_TRACE(mode);
        std::vector<std::string> args = {"-w", junk, mode, "things"};
        if (std::string(mode) == "-d") args.push_back(dir.file("x.pat"));
        std::vector<std::string> classic = args;
        classic.insert(classic.begin(), "--classic");
        const support::RunResult now = program::kesto(args);
        EXPECT_NE(now.err.find("Error! Not a valid WAD file"), std::string::npos);
        EXPECT_EQ(now.status, 1);
        // The classic program said it on standard output and ended with
        // status 0.
        const support::RunResult then = program::kesto(classic);
        EXPECT_EQ(then.out, "Error! Not a valid WAD file\n");
        EXPECT_EQ(then.err, "");
        EXPECT_EQ(then.status, 0);
    }
}

} // namespace
