// Every test process gets a settings folder of its own, made before any
// test runs and removed when the process ends: a test that changes a
// setting (the grid, the proportions) neither sees the user's file nor
// changes what a test running beside it reads.  Programs the tests start
// inherit it.  Each test starts from the defaults: the file an earlier test
// of the same process left (a grid shown) is removed before it.
//
// With KESTO_TEST_CLASSIC set, each test starts instead from a file that
// asks for the classic mode and keeps every choice that would change how
// the default view opens: the tests of the classic screens then run in the
// classic mode, and show that none of those choices reaches them.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

namespace {

struct PrivateSettingsFolder {
    std::string folder;

    PrivateSettingsFolder()
    {
        const char* tmp = std::getenv("TMPDIR");
        std::string pattern = std::string(tmp && *tmp ? tmp : "/tmp") + "/kesto-config-XXXXXX";
        if (::mkdtemp(pattern.data()) == nullptr) return;
        folder = pattern;
        ::setenv("XDG_CONFIG_HOME", folder.c_str(), 1);
    }
    ~PrivateSettingsFolder()
    {
        std::error_code ignored;
        if (!folder.empty()) std::filesystem::remove_all(folder, ignored);
    }
};

const PrivateSettingsFolder private_settings_folder;

struct DefaultsForEachTest : testing::EmptyTestEventListener {
    void OnTestStart(const testing::TestInfo&) override
    {
        std::error_code ignored;
        if (private_settings_folder.folder.empty()) return;
        const std::string kesto = private_settings_folder.folder + "/kesto";
        std::filesystem::remove_all(kesto, ignored);
        if (std::getenv("KESTO_TEST_CLASSIC") == nullptr) return;
        std::filesystem::create_directories(kesto, ignored);
        std::ofstream(kesto + "/kesto.conf") << "classic = yes\n"
                                                "decimal = yes\n"
                                                "true-proportions = yes\n"
                                                "grid-shown = yes\n"
                                                "grid-size = 8\n";
    }
};

const bool defaults_for_each_test = [] {
    testing::UnitTest::GetInstance()->listeners().Append(new DefaultsForEachTest);
    return true;
}();

} // namespace
