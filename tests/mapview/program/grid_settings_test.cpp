// The grid (G, [ and ]) is kept in the settings file: the next run's view
// starts with the grid shown or hidden, at the size it was left at.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "driver/program.h"
#include "mapmode_session.h"
#include "pc/keymap.h"
#include "settings/settings.h"
#include "support/temp_files.h"

namespace {

using mmtest::kTwoThings;
using mmtest::ViewRun;
namespace k = pc::scan;

mv::View& view()
{
    return drv::program().view;
}

std::string kept_text()
{
    const fixture::Bytes file = fixture::read_file(drv::read_environment().settings_path());
    return std::string(reinterpret_cast<const char*>(file.data()), file.size());
}

// The settings file as a test found it comes back afterwards.
struct SettingsRestored {
    std::string path = drv::read_environment().settings_path();
    bool existed = std::filesystem::exists(path);
    fixture::Bytes before = existed ? fixture::read_file(path) : fixture::Bytes{};
    ~SettingsRestored()
    {
        std::error_code ignored;
        if (existed)
            fixture::write_file(path, before);
        else
            std::filesystem::remove(path, ignored);
    }
};

TEST(GridSettings, TheGridIsKeptForTheNextRun)
{
    SettingsRestored restored;
    // First run: the defaults (hidden, 64); shown, then halved twice.
    {
        ViewRun v(mmtest::wad_with_things(kTwoThings));
        v.step([](host::HeadlessHost& h) {
             EXPECT_FALSE(view().grid_shown);
             EXPECT_EQ(view().grid, 64);
             h.key(k::G);
         })
            .key(k::LeftBracket)
            .key(k::LeftBracket)
            .step([](host::HeadlessHost& h) {
                EXPECT_TRUE(view().grid_shown);
                EXPECT_EQ(view().grid, 16);
                h.key(k::Esc);
            })
            .expect_menu();
        const support::RunResult r = v.run();
        ASSERT_TRUE(r.ok()) << r.failure;
        const std::string kept = kept_text();
        EXPECT_NE(kept.find("grid-shown = yes"), std::string::npos) << kept;
        EXPECT_NE(kept.find("grid-size = 16"), std::string::npos) << kept;
    }
    // The next run starts there; ] and G are kept in their turn.
    {
        ViewRun v(mmtest::wad_with_things(kTwoThings));
        v.step([](host::HeadlessHost& h) {
             EXPECT_TRUE(view().grid_shown);
             EXPECT_EQ(view().grid, 16);
             h.key(k::RightBracket);
         })
            .key(k::G)
            .step([](host::HeadlessHost& h) { h.key(k::Esc); })
            .expect_menu();
        const support::RunResult r = v.run();
        ASSERT_TRUE(r.ok()) << r.failure;
        const std::string kept = kept_text();
        EXPECT_NE(kept.find("grid-shown = no"), std::string::npos) << kept;
        EXPECT_NE(kept.find("grid-size = 32"), std::string::npos) << kept;
    }
}

// A size [ and ] cannot reach, or out of their range, is passed over.
TEST(GridSettings, ASizeTheKeysCannotMakeIsPassedOver)
{
    SettingsRestored restored;
    for (const char* size : {"100", "4", "2048", "sixty"}) {
        std::filesystem::create_directories(std::filesystem::path(restored.path).parent_path());
        const std::string text = std::string("grid-size = ") + size + "\ngrid-shown = yes\n";
        fixture::write_file(
            restored.path,
            fixture::Bytes(reinterpret_cast<const std::byte*>(text.data()),
                           reinterpret_cast<const std::byte*>(text.data()) + text.size()));
        ViewRun v(mmtest::wad_with_things(kTwoThings));
        v.step([size](host::HeadlessHost& h) {
             EXPECT_EQ(view().grid, 64) << size;
             EXPECT_TRUE(view().grid_shown) << size;
             h.key(k::Esc);
         }).expect_menu();
        const support::RunResult r = v.run();
        ASSERT_TRUE(r.ok()) << r.failure;
    }
}

} // namespace
