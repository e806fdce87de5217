// The construction keys in a session of the view on two rooms: each one
// step of the history, its outcome or its refusal in the info panel, the
// sectors taken in the order they were chosen.
#include <gtest/gtest.h>

#include "driver/program.h"
#include "mapmode_session.h"
#include "pc/keymap.h"
#include "support/screen.h"
#include "toolkit/viewport.h"

namespace {

using mmtest::ViewRun;
namespace k = pc::scan;

// Looked up through the running program on each call, so a check sees the map as it stands at its
// own step, after the edits and undos before it.
const wad::Map& map()
{
    return drv::program().view.doc.map;
}

// Takes map units. The lambda outlives this call, hence the capture by value, and the screen
// position is worked out when the step runs.
mmtest::Step point_at(int x, int y)
{
    return [=](host::HeadlessHost& h) {
        const mmtest::Point a = mmtest::screen_at(x, y);
        h.mouse_move(a.x, a.y);
    };
}

mmtest::Step shift_click(int x, int y)
{
    return [=](host::HeadlessHost& h) {
        const mmtest::Point a = mmtest::screen_at(x, y);
        // Shift has to be down during the click and let go after it, or the keys of the later
        // steps would count as shifted too.
        h.set_shift(pc::kShiftLeft);
        h.click(a.x, a.y);
        h.set_shift(0);
    };
}

// What the panel says below the details: a title row, then the text
// broken at blanks over up to three rows.
void expect_said(const host::HeadlessHost& h, const std::string& what, const std::string& why)
{
    EXPECT_EQ(mmtest::info_row(h, 12), what);
    std::string said = mmtest::info_row(h, 13);
    // Empty rows are skipped and the others joined by one blank, so the expected text is written
    // as one sentence, wherever the panel broke it.
    for (int row = 14; row <= 15; ++row)
        if (const std::string more = mmtest::info_row(h, row); !more.empty()) said += " " + more;
    EXPECT_EQ(said, why);
}

TEST(ConstructionKeys, SectorModeDoorsLiftsStairsLightsAndJoin)
{
    ViewRun v(mmtest::wad_with_map(mmtest::two_rooms()));
    // Nothing is chosen yet: the keys work on the sector under the pointer, sector 1 at (192, 64)
    // and sector 0 at (64, 64).
    v.key(k::C)
        .step(point_at(192, 64))
        .key(k::D, pc::kCtrl)
        .step([](host::HeadlessHost& h) {
            expect_said(h, "Door made:", "1 door line, special 1");
            EXPECT_EQ(map().lines[2].special, 1);
            // A door is made shut, its ceiling down at its floor.
            EXPECT_EQ(map().sects[1].ceil_ht, map().sects[1].floor_ht);
            h.key(k::Z, pc::kCtrl);
        })
        .step(point_at(64, 64))
        .key(k::D, pc::kCtrl)
        .step([](host::HeadlessHost& h) {
            // Holds for the undo and for the refusal alike: the refused door in sector 0 has left
            // linedef 2 alone.
            EXPECT_EQ(map().lines[2].special, 0) << "taken back";
            expect_said(h, "Not made:", "Thing 0 stands in sector 0: the door would shut it in");
        })
        .step(point_at(192, 64))
        .key(k::L, pc::kCtrl | pc::kShiftLeft)
        .step([](host::HeadlessHost& h) {
            expect_said(h, "Lift made:", "tag 1, 1 line, special 88");
            EXPECT_EQ(map().sects[1].tag, 1);
            // Back to the loaded map before the stairs. The next two clicks choose sector 1 before
            // sector 0, against their numbers, so that the checks below can tell the order of
            // choice from the order of the records.
            h.key(k::Z, pc::kCtrl);
        })
        .step(shift_click(192, 64))
        .step(shift_click(64, 64))
        .key(k::T, pc::kCtrl)
        .step([](host::HeadlessHost& h) {
            h.key(k::Home);
            h.type("#24\r");
        })
        .step([](host::HeadlessHost& h) {
            // The first chosen sector counts as a step, so 2 steps of 24 put the top floor 24
            // above the base, not 48.
            const int base = map().sects[1].floor_ht; // the first chosen
            expect_said(h, "Stairs made:", "2 steps of 24, top floor " + std::to_string(base + 24));
            EXPECT_EQ(map().sects[0].floor_ht, base + 24);
            // The same two sectors are still chosen after the stairs. The gradient asks twice,
            // first for the light of the first sector, then for that of the last.
            h.key(k::G, pc::kCtrl);
            h.key(k::Home);
            h.type("#200\r");
            h.key(k::Home);
            h.type("#100\r");
        })
        .step([](host::HeadlessHost& h) {
            expect_said(h, "Light gradient:", "2 sectors, 200 to 100");
            EXPECT_EQ(map().sects[1].light, 200);
            EXPECT_EQ(map().sects[0].light, 100);
            h.key(k::J);
        })
        .step([](host::HeadlessHost& h) {
            expect_said(h, "Joined:", "2 sectors into sector 0");
            EXPECT_EQ(map().sects.count(), 1);
            // The one sector left has to be number 0, so its light tells which sector it came
            // from: 200 was given to sector 1, 100 to sector 0.
            EXPECT_EQ(map().sects[0].light, 200) << "the first chosen stays";
            // The wall between the rooms goes with the join: 7 linedefs become 6.
            EXPECT_EQ(map().lines.count(), 6);
            // The first Esc lets the chosen sectors go, the second leaves the view, and Y answers
            // the question about the unsaved changes.
            h.key(k::Esc);
            h.key(k::Esc);
            h.key(k::Y); // leave without saving
        })
        .expect_menu();
    const support::RunResult r = v.run();
    ASSERT_TRUE(r.ok()) << r.failure;
}

TEST(ConstructionKeys, SideModeAlignAndOffsetZero)
{
    ViewRun v(mmtest::wad_with_map(mmtest::two_rooms()));
    v.key(k::I)
        .key(k::A)
        .step([](host::HeadlessHost& h) {
            // From sidedef 0 up the west wall: on along the north wall
            // (sidedef 1) and back along the south wall (4); forks at both
            // ends of the wall between the rooms.
            expect_said(h, "Aligned:", "3 walls of STARTAN3");
            // The west wall is 128 long and starts at offset 0, so the next wall goes on at 0 +
            // 128. The south wall, also 128 long, ends where the west wall begins and so starts at
            // 0 - 128.
            EXPECT_EQ(map().sides[1].xoff, 128);
            EXPECT_EQ(map().sides[4].xoff, -128);
            EXPECT_EQ(map().sides[5].xoff, 5) << "past the fork";
            // Plus goes on from sidedef 0 to sidedef 1, whose 128 from the alignment O then sets
            // to 0.
            h.key(k::KpPlus);
            h.key(k::O);
        })
        .step([](host::HeadlessHost& h) {
            expect_said(h, "X offset 0:", "1 sidedef");
            EXPECT_EQ(map().sides[1].xoff, 0);
            h.key(k::Esc);
            h.key(k::Y);
        })
        .expect_menu();
    const support::RunResult r = v.run();
    ASSERT_TRUE(r.ok()) << r.failure;
}

TEST(ConstructionKeys, TheDoorKindsPageAndTheClassicMode)
{
    ViewRun v(mmtest::wad_with_map(mmtest::two_rooms()));
    v.key(k::C)
        .step(point_at(192, 64))
        .key(k::D, pc::kCtrl | pc::kShiftLeft)
        .step([](host::HeadlessHost& h) {
            // Ten cells are read, so the blanks after the word belong to the expected text.
            EXPECT_EQ(mmtest::cell_text(h, tk::kWindowVP, 4, 1, 10), "3  Fast   ");
            h.type("3"); // fast
        })
        .step([](host::HeadlessHost& h) {
            expect_said(h, "Door made:", "1 door line, special 117");
            // The fast door is not undone first: its special 117 must still be there after the
            // page is opened again and left with Esc.
            h.key(k::D, pc::kCtrl | pc::kShiftLeft);
            h.key(k::Esc); // no kind: nothing made
        })
        .step([](host::HeadlessHost& h) {
            EXPECT_EQ(map().lines[2].special, 117) << "Esc on the page makes no door";
            h.key(k::Esc);
            h.key(k::Y);
        })
        .expect_menu();
    const support::RunResult r = v.run();
    ASSERT_TRUE(r.ok()) << r.failure;

    ViewRun classic(mmtest::wad_with_map(mmtest::two_rooms()));
    classic.options({"--classic"})
        .key(k::C)
        .step(point_at(192, 64))
        .key(k::D, pc::kCtrl)
        .key(k::J)
        .step([](host::HeadlessHost& h) {
            EXPECT_EQ(map().lines[2].special, 0) << "no door in the classic mode";
            // Neither Ctrl+D nor J has changed anything, so one Esc leads to the menu and no Y is
            // needed.
            EXPECT_FALSE(drv::program().view.loop.changed);
            h.key(k::Esc);
        })
        .expect_menu();
    const support::RunResult cr = classic.run();
    ASSERT_TRUE(cr.ok()) << cr.failure;
}

// The last F1 page names them; written to <build>/snapshots
// (help-constructions.png).
TEST(ConstructionKeys, TheLastHelpPage)
{
    ViewRun v(mmtest::wad_with_map(mmtest::two_rooms()));
    v.key(k::F1)
        .key(k::PgDn)
        .key(k::PgDn)
        .key(k::PgDn)
        .step([](host::HeadlessHost& h) {
            // The title is exactly 38 characters long, the number of cells read.
            EXPECT_EQ(mmtest::cell_text(h, tk::kWindowVP, 0, 2, 38, 1),
                      "More keys: doors, lifts, stairs, walls");
            EXPECT_NE(support::save_snapshot(h.machine(), "help-constructions"), "");
            // This Esc closes the help, the one after it leaves the view.
            h.key(k::Esc);
        })
        .key(k::Esc)
        .expect_menu();
    const support::RunResult r = v.run();
    ASSERT_TRUE(r.ok()) << r.failure;
}

} // namespace
