// Alt+A with Tab: only the map, with the edits, as a PWAD of its own.  The
// view goes on with the WAD, whose edits stay unsaved; the choice is kept
// for the next save as.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "mapmode_session.h"
#include "pc/keymap.h"
#include "toolkit/viewport.h"

namespace {

using mmtest::ViewRun;
namespace k = pc::scan;

// Drives one session through three saves, map alone, map alone again and whole WAD, then reads the
// three files back from disk. Each save starts from the mode the one before left, so the order of
// the steps is part of the test. The title and the settings file show after a save which WAD the
// view works on and which mode was kept.
std::string settings_text()
{
    std::ifstream in(std::string(std::getenv("XDG_CONFIG_HOME")) + "/kesto/kesto.conf");
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST(SaveAsPwad, TabWritesOnlyTheMapAndTheChoiceIsKept)
{
    ViewRun v(mmtest::wad_with_things(mmtest::kTwoThings));
    // Separate names, so that each save leaves its own file to check.
    const std::string first = v.path() + "-e1m1.wad", second = v.path() + "-again.wad";
    const std::string whole = v.path() + "-whole.wad";
    v.step(mmtest::drag_thing0)
        .step([](host::HeadlessHost& h) { h.key(k::A, pc::kAlt); })
        .step([](host::HeadlessHost& h) {
            // The 25th cell is the blank after "PWAD", which shows that the word ends there.
            EXPECT_EQ(mmtest::cell_text(h, tk::kWindowVP, 5, 1, 25), "Tab: only E1M1 as a PWAD ");
            h.key(k::Tab);
        })
        .step([&](host::HeadlessHost& h) {
            EXPECT_EQ(mmtest::cell_text(h, tk::kWindowVP, 1, 1, 35),
                      "Save E1M1 with the edits as a PWAD ");
            EXPECT_EQ(mmtest::cell_text(h, tk::kWindowVP, 5, 1, 26), "Tab: the whole WAD instead");
            h.type(first + "\r");
        })
        .step([&](host::HeadlessHost& h) {
            EXPECT_EQ(h.title(), "KESTO - doom.wad - E1M1 *")
                << "the edits are not saved in the WAD";
            EXPECT_NE(settings_text().find("save-as = map"), std::string::npos) << settings_text();
            // Kept: the next save as starts with the map alone.
            h.key(k::A, pc::kAlt);
            // No Tab here: the second file is a PWAD of the map only if the mode was kept.
            h.type(second + "\r");
        })
        .step([&](host::HeadlessHost& h) {
            // Tab back to the whole WAD, which the view then works on.
            h.key(k::A, pc::kAlt);
            h.key(k::Tab);
            h.type(whole + "\r");
        })
        .step([](host::HeadlessHost& h) {
            EXPECT_NE(h.title().find("-whole.wad - E1M1"), std::string::npos) << h.title();
            EXPECT_NE(settings_text().find("save-as = wad"), std::string::npos) << settings_text();
            // No Y follows, as the edits went into the whole WAD just saved.
            h.key(k::Esc);
        });
    const support::RunResult r = v.run();
    ASSERT_TRUE(r.ok()) << r.failure;
    // The WAD first opened keeps its bytes through all three saves.
    EXPECT_TRUE(v.unchanged());

    const mmtest::Point drop = mmtest::map_of(mmtest::kDrop.x, mmtest::kDrop.y);
    for (const std::string& path : {first, second}) {
        SCOPED_TRACE(path);
        const fixture::Bytes pwad = fixture::read_file(path);
        // A WAD header takes 12 bytes: the four letters, the lump count and the directory's
        // offset.
        ASSERT_GE(pwad.size(), 12u);
        EXPECT_EQ(std::string(reinterpret_cast<const char*>(pwad.data()), 4), "PWAD");
        EXPECT_EQ(fixture::directory(pwad).size(), 11u);
        const fixture::Bytes things = fixture::map_lump(pwad, "E1M1", "THINGS");
        ASSERT_EQ(things.size(), 2 * sizeof(wad::Thing));
        wad::Thing moved{};
        std::memcpy(&moved, things.data(), sizeof moved);
        EXPECT_EQ(moved.x, drop.x);
        EXPECT_EQ(moved.y, drop.y);
        // The drag moved a thing only, so the linedefs must match byte for byte.
        EXPECT_EQ(fixture::map_lump(pwad, "E1M1", "LINEDEFS"),
                  fixture::map_lump(v.original(), "E1M1", "LINEDEFS"));
    }
    // As many lumps as the original, where a save of the map alone has 11.
    EXPECT_EQ(fixture::directory(fixture::read_file(whole)).size(),
              fixture::directory(v.original()).size());
}

} // namespace
