// F9 in whole sessions with a fake engine: the map with the edits not yet
// saved reaches the engine as a PWAD of its own, the skill chosen in the
// pop-up is passed and kept, the view comes back as it was, and a window
// closed while the engine runs leaves it running.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "fake_engine.h"
#include "mapmode_session.h"
#include "pc/keymap.h"
#include "support/temp_files.h"
#include "toolkit/viewport.h"

namespace {

using mmtest::ViewRun;
namespace k = pc::scan;

std::vector<uint8_t> screen_pixels(const host::HeadlessHost& h)
{
    std::vector<uint8_t> out;
    for (int y = 0; y < 480; ++y)
        for (int x = 0; x < 640; ++x) out.push_back(h.pixel(x, y));
    return out;
}

std::string settings_text()
{
    // A file that cannot be opened gives an empty string, so a search in it fails and the test
    // reports the missing setting.
    std::ifstream in(std::string(std::getenv("XDG_CONFIG_HOME")) + "/kesto/kesto.conf");
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

class PlayKey : public testing::Test {
protected:
    // Declared first because the members below build their paths from it; destruction runs in
    // reverse, so the directory outlives them.
    fixture::TempDir dir;
    // The blank and the apostrophe are deliberate: the engine's path must survive as one argument,
    // which is why KESTO_ENGINE holds it in double quotes.
    const std::string bin = dir.file("engine's bin");
    const std::string engine = fake_engine::install(bin, "doom");
    fixture::EnvSetting kesto_engine{"KESTO_ENGINE", "\"" + engine + "\""};
    fixture::EnvSetting tmpdir{"TMPDIR", dir.path()};
};

TEST_F(PlayKey, PlaysTheMapAsEditedWithTheSkillChosenAndComesBackAsItWas)
{
    ViewRun v(mmtest::wad_with_things(mmtest::kTwoThings));
    std::vector<uint8_t> before;
    v.step(mmtest::drag_thing0)
        .step([&](host::HeadlessHost& h) {
            // Taken after the drag and before F9, so the picture to come back to includes the
            // moved thing.
            before = screen_pixels(h);
            h.key(k::F9);
        })
        .step([](host::HeadlessHost& h) {
            EXPECT_EQ(mmtest::cell_text(h, tk::kWindowVP, 3, 1, 34),
                      "Skill 3: Hurt me plenty (keys 1-5)");
            EXPECT_EQ(mmtest::cell_text(h, tk::kWindowVP, 5, 1, 30),
                      "Enter or F9 plays, Esc cancels");
            // The digit only changes the choice shown; the engine starts at the Enter of the next
            // step.
            h.type("4");
        })
        .step([](host::HeadlessHost& h) {
            EXPECT_EQ(mmtest::cell_text(h, tk::kWindowVP, 3, 1, 34),
                      "Skill 4: Ultra-Violence (keys 1-5)");
            h.key(k::Enter);
        })
        .step([&](host::HeadlessHost& h) {
            EXPECT_EQ(screen_pixels(h), before) << "the view is as it was";
            h.key(k::Esc);
        })
        .key(k::Y); // the move was never saved
    const support::RunResult r = v.run();
    ASSERT_TRUE(r.ok()) << r.failure;
    EXPECT_TRUE(v.unchanged()) << "playing writes nothing into the WAD";

    // Ten arguments: five up to the PWAD's path, then -warp 1 1 for E1M1 and -skill 4. The count
    // is asserted first because fixed indexes follow.
    const std::vector<std::string> args = fake_engine::lines_of(bin + "/args.txt");
    ASSERT_EQ(args.size(), 10u);
    EXPECT_EQ(args[0], engine);
    EXPECT_EQ(args[1], "-iwad");
    EXPECT_EQ(args[2], v.path()) << "an IWAD is played on itself";
    EXPECT_EQ(args[3], "-file");
    EXPECT_EQ((std::vector<std::string>(args.begin() + 5, args.end())),
              (std::vector<std::string>{"-warp", "1", "1", "-skill", "4"}));
    EXPECT_FALSE(fixture::exists(args[4])) << "the temporary PWAD is removed";

    // The PWAD named in args[4] is gone by now, so its contents are read from the copy in the
    // engine's directory.
    const fixture::Bytes pwad = fixture::read_file(bin + "/pwad.wad");
    // The map's marker and its ten lumps, nothing else of the WAD.
    ASSERT_EQ(fixture::directory(pwad).size(), 11u);
    const auto things = fixture::map_lump(pwad, "E1M1", "THINGS");
    ASSERT_EQ(things.size(), 2 * sizeof(wad::Thing));
    wad::Thing moved{};
    std::memcpy(&moved, things.data(), sizeof moved);
    // The drop point is a screen position; the THINGS record holds map units.
    const mmtest::Point drop = mmtest::map_of(mmtest::kDrop.x, mmtest::kDrop.y);
    EXPECT_EQ(moved.x, drop.x);
    EXPECT_EQ(moved.y, drop.y);
    EXPECT_NE(settings_text().find("skill = 4"), std::string::npos) << settings_text();
}

TEST_F(PlayKey, EscInThePopUpPlaysNothing)
{
    ViewRun v(mmtest::wad_with_things(mmtest::kTwoThings));
    // The first Esc closes the pop-up, the second leaves the view; with no edit made, no question
    // about saving needs an answer.
    v.key(k::F9).key(k::Esc).key(k::Esc);
    const support::RunResult r = v.run();
    ASSERT_TRUE(r.ok()) << r.failure;
    EXPECT_FALSE(fixture::exists(bin + "/args.txt"));
}

TEST_F(PlayKey, AMissingEngineIsSaidAndTheViewGoesOn)
{
    // Replaces the fixture's setting for this test, and must come before the run that reads it.
    fixture::EnvSetting missing{"KESTO_ENGINE", "no-such-engine"};
    ViewRun v(mmtest::wad_with_things(mmtest::kTwoThings));
    v.key(k::F9)
        .key(k::Enter)
        .step([](host::HeadlessHost& h) {
            // Only 53 cells are read, up to "file", so anything the message has after that is not
            // compared.
            EXPECT_EQ(mmtest::cell_text(h, tk::kWindowVP, 1, 1, 53),
                      "Not played: cannot start no-such-engine: No such file");
            EXPECT_EQ(mmtest::cell_text(h, tk::kWindowVP, 6, 1, 13), "Press any key");
            h.key(k::Space);
        })
        .step([](host::HeadlessHost& h) {
            EXPECT_EQ(tk::vport[tk::kWindowVP].vph, -1) << "the pop-up is closed";
            h.key(k::Esc);
        });
    const support::RunResult r = v.run();
    ASSERT_TRUE(r.ok()) << r.failure;
}

TEST_F(PlayKey, ClosingTheWindowWhileTheEngineRunsLeavesItRunning)
{
    const std::string go = dir.file("go");
    // Has to be written before the run: it names the file the engine waits for, which does not
    // exist until the end of the test.
    std::ofstream(bin + "/wait-for") << go;
    ViewRun v(mmtest::wad_with_things(mmtest::kTwoThings));
    v.key(k::F9).key(k::Enter);
    // The engine waits for `go`: the close comes while the window waits for it.
    const std::string started = bin + "/args.txt";
    // Closes only once the queued keys are used up and args.txt exists; a close before that would
    // end the session with no engine started.
    v.session().host().on_delay([&started](host::HeadlessHost& h) {
        if (h.pending() == 0 && fixture::exists(started)) h.close_window();
    });
    const support::RunResult r = v.run();
    ASSERT_TRUE(r.ok()) << r.failure;
    EXPECT_TRUE(fixture::exists(bin + "/args.txt")) << "the engine was started";
    const std::vector<std::string> args = fake_engine::lines_of(bin + "/args.txt");
    ASSERT_EQ(args.size(), 10u);
    // Unlike after a game played to its end, the PWAD must stay.
    EXPECT_TRUE(fixture::exists(args[4])) << "the engine may still read its PWAD";
    EXPECT_FALSE(fixture::exists(bin + "/ended")) << "the engine still runs";
    // Creating the file lets the engine finish, so the check that it still runs has to stand above
    // this line.
    fixture::write_file(go, {});
    EXPECT_TRUE(fake_engine::ended(bin));
}

} // namespace
