// The keys of the map view in whole sessions: rotating, the selection
// modes and their stepping, Insert, and the keys that a shown menu page
// takes over.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "driver/program.h"
#include "mapmode_session.h"
#include "mapview/menu.h"
#include "pc/keymap.h"
#include "support/screen.h"
#include "toolkit/viewport.h"

namespace {

using mmtest::Point;
using mmtest::ViewRun;
namespace k = pc::scan;

// Relies on screen_of(), whose arithmetic is fixed to the full view of the fixture map. It points
// at the right place before any zoom or scroll, and moves the pointer without pressing a button.
void point_at(host::HeadlessHost& h, int x, int y)
{
    const Point p = mmtest::screen_of(x, y);
    h.mouse_move(p.x, p.y);
}

// Each turn is read from the panel while the session runs and again from the THINGS lump after the
// save, so both the display and the stored value are covered.
TEST(RotateKey, StepsBy45AndShiftBack45WithATruncatingRemainder)
{
    // Thing 0 at 315 turns to 0, thing 1 at 0 turns back to 315, thing 2 at
    // -90 keeps its sign: -45.
    ViewRun v(mmtest::wad_with_things(
        {{64, 64, 315, 3001, 7}, {192, 64, 0, 3001, 7}, {128, -40, -90, 3001, 7}}));
    v.step([](host::HeadlessHost& h) {
         point_at(h, 64, 64);
         h.key(k::R);
     })
        .step([](host::HeadlessHost& h) {
            EXPECT_EQ(mmtest::info_row(h, 2), "Thing Num: 0x000");
            EXPECT_EQ(mmtest::info_row(h, 5), "Angle: 000");
            // The text checked starts at column 16 of the row. substr() throws if the row is
            // shorter than that, so a blank row would not pass unnoticed.
            EXPECT_EQ(mmtest::info_row(h, 0).substr(16), "(1)");
            point_at(h, 192, 64);
            h.key(k::R, pc::kShiftLeft);
        })
        .step([](host::HeadlessHost& h) {
            EXPECT_EQ(mmtest::info_row(h, 5), "Angle: 315");
            point_at(h, 128, -40);
            h.key(k::R);
        })
        .step([](host::HeadlessHost& h) {
            EXPECT_EQ(mmtest::info_row(h, 5), "Angle: -45");
            // Over empty ground R does nothing.
            point_at(h, 300, 180);
            // The file shows that this R had no effect: the three angles read after the save are
            // those already seen in the panel.
            h.key(k::R);
            // Alt+S saves the map, so the Esc that follows leaves without the question about
            // unsaved changes.
            h.key(k::S, pc::kAlt);
        })
        .key(k::Esc);
    const support::RunResult r = v.run();
    ASSERT_TRUE(r.ok()) << r.failure;
    const auto things = mmtest::records<wad::Thing>(v.file(), "THINGS");
    ASSERT_EQ(things.size(), 3u);
    EXPECT_EQ(things[0].ang, 0);
    EXPECT_EQ(things[1].ang, 315);
    EXPECT_EQ(things[2].ang, -45);
    EXPECT_EQ(things[0].x, 64);
}

// The counterpart of the save above: a bare S is pressed after a real change, and the file must
// still hold the bytes it was created with.
TEST(RotateKey, SWithoutAltSavesNothing)
{
    ViewRun v(mmtest::wad_with_things({{64, 64, 0, 3001, 7}}));
    v.step([](host::HeadlessHost& h) {
         point_at(h, 64, 64);
         h.key(k::R);
         h.key(k::S);
         h.key(k::Esc);
     }).key(k::Y); // the exit question: the change was never saved
    const support::RunResult r = v.run();
    ASSERT_TRUE(r.ok()) << r.failure;
    EXPECT_TRUE(v.unchanged());
}

// A chain of 100 one-sided linedefs, sidedef i on linedef i, one sector.
fixture::MapData hundred_sides()
{
    // Only the surroundings of the sample map are used; its vertexes, linedefs, sidedefs and
    // things are replaced. With 100 sidedefs, stepping by one and by sixteen can both be seen to
    // wrap, and the sidedef numbers match the linedef numbers.
    fixture::MapData m = fixture::sample_map(0, 0);
    m.verts.clear();
    m.lines.clear();
    m.sides.clear();
    // A chain of 100 linedefs needs 101 vertexes, hence the inclusive bound. They zigzag between y
    // = 0 and y = 64 and reach x = 200, so no linedef has zero length.
    for (int i = 0; i <= 100; ++i)
        m.verts.push_back({static_cast<int16_t>(i * 2), static_cast<int16_t>(i % 2 * 64)});
    for (int i = 0; i < 100; ++i) {
        wad::Linedef l{};
        l.from = static_cast<int16_t>(i);
        l.to = static_cast<int16_t>(i + 1);
        l.flag = 1;
        l.side_idx = static_cast<int16_t>(i);
        // No second side, which keeps sidedef i on linedef i.
        l.side2_idx = wad::kNoIndex;
        m.lines.push_back(l);
        wad::Sidedef s{};
        s.xoff = static_cast<int16_t>(i);
        s.sect_idx = 0;
        m.sides.push_back(s);
    }
    // Every sidedef refers to sector 0, so one sector has to exist.
    m.sects.resize(1);
    m.things.clear();
    return m;
}

// One key press and where it must lead. The cases are applied in order within one session, each
// starting from the sidedef the one before it ended on, so adding or moving a case changes what
// the later ones should expect.
struct StepCase {
    uint8_t scan;
    uint8_t shift;
    int expect; // the sidedef selected afterwards
};

TEST(Stepping, WrapsRoundTheSidedefsBothWays)
{
    // Shift makes a step of 16. Going forward the remainder is kept, as 113 becomes 13, but going
    // back below zero lands on the last sidedef however far below it is.
    const StepCase steps[] = {
        {k::KpMinus, 0, 99}, // previous from 0
        {k::KpPlus, 0, 0},   // next from 99
        {k::KpMinus, 0, 99},
        {k::Down, pc::kCtrl, 98}, // Ctrl+Down is previous too
        {k::KpMinus, 0, 97},
        {k::KpPlus, pc::kShiftLeft, 13},   // (97 + 16) mod 100
        {k::KpMinus, pc::kShiftRight, 99}, // (13 - 16) is negative: the last one
        {k::Up, pc::kCtrl, 0},             // Ctrl+Up is next
    };
    ViewRun v(mmtest::wad_with_map(hundred_sides()));
    v.key(k::I).step(
        [](host::HeadlessHost& h) { EXPECT_EQ(mmtest::info_row(h, 2), "Side - 0x000"); });
    for (const StepCase& c : steps) {
        // The key and its check are separate steps, so the program has handled the key before the
        // panel is read. The case is captured by value because the step runs later, inside
        // v.run().
        v.key(c.scan, c.shift).step([c](host::HeadlessHost& h) {
            char expect[20];
            // The panel shows the number in hex with at least three digits: 99 appears as 0x063.
            std::snprintf(expect, sizeof expect, "Side - 0x%03x", c.expect);
            EXPECT_EQ(mmtest::info_row(h, 2), expect) << "after scan " << int(c.scan);
        });
    }
    // From 5, Shift+previous gives 99, not 89.
    for (int i = 0; i < 95; ++i) v.key(k::KpMinus);
    // The cases above end on 0. The first of the 95 presses goes to 99 and the other 94 go down to
    // 5.
    v.step([](host::HeadlessHost& h) {
         EXPECT_EQ(mmtest::info_row(h, 2), "Side - 0x005");
         // 5 - 16 is -11, which is negative, so the result is 99 (0x063).
         h.key(k::KpMinus, pc::kShiftLeft);
     })
        .step([](host::HeadlessHost& h) { EXPECT_EQ(mmtest::info_row(h, 2), "Side - 0x063"); })
        .key(k::Esc);
    const support::RunResult r = v.run();
    ASSERT_TRUE(r.ok()) << r.failure;
}

// One session goes from line mode to sector mode and back, then turns the modes off. The pointer
// rests on thing 0 throughout, so the thing reappears in the panel as soon as no mode is on.
TEST(Modes, SwitchExclusivelyAndKeepTheirNumbers)
{
    ViewRun v(mmtest::wad_with_things({{64, 64, 0, 3001, 7}}));
    v.step([](host::HeadlessHost& h) {
         point_at(h, 64, 64);
         h.key(k::L);
     })
        .step([](host::HeadlessHost& h) {
            EXPECT_EQ(mmtest::info_row(h, 2), "Line - 0x000");
            EXPECT_EQ(mmtest::info_row(h, 17), "") << "switching a mode clears the panel";
            // Moves to linedef 2, a number other than the starting one, so that coming back to
            // line mode can show whether it was kept.
            h.key(k::KpPlus);
            h.key(k::KpPlus);
        })
        .step([](host::HeadlessHost& h) {
            EXPECT_EQ(mmtest::info_row(h, 2), "Line - 0x002");
            // With a mode on, the thing under the pointer cannot be rotated.
            h.key(k::R);
            // Sector mode starts at its own number 0, not at line mode's 2. That the R before it
            // turned nothing is shown at the end, where Esc leaves without the exit question.
            h.key(k::C);
        })
        .step([](host::HeadlessHost& h) {
            EXPECT_EQ(mmtest::info_row(h, 2), "Sect -  0x000");
            EXPECT_EQ(mmtest::info_row(h, 3), "");
            h.key(k::L);
        })
        .step([](host::HeadlessHost& h) {
            EXPECT_EQ(mmtest::info_row(h, 2), "Line - 0x002")
                << "line mode comes back where it was";
            // Insert sets the current number back to 0, as the next step reads.
            h.key(k::Insert);
        })
        .step([](host::HeadlessHost& h) {
            EXPECT_EQ(mmtest::info_row(h, 2), "Line - 0x000");
            // Pressing the key of the mode that is on turns it off.
            h.key(k::L);
        })
        .step([](host::HeadlessHost& h) {
            // All modes off: the thing under the pointer shows again.
            EXPECT_EQ(mmtest::info_row(h, 2), "Thing Num: 0x000");
            h.key(k::Esc);
        })
        .expect_menu("nothing was changed");
    const support::RunResult r = v.run();
    ASSERT_TRUE(r.ok()) << r.failure;
}

// A checksum of the map area's pixels.
uint64_t map_picture(const host::HeadlessHost& h)
{
    // Each pixel is xored in before the multiplication, so the sum depends on the order of the
    // pixels as well as their values. Unsigned arithmetic wraps on overflow, which is harmless
    // here.
    uint64_t sum = 1469598103934665603ull;
    // Starts below the top 15 rows and stops at column 480, which leaves out the panel and menu
    // text at the right. A change of page therefore does not alter the sum.
    for (int y = 15; y < 480; ++y)
        for (int x = 0; x < 480; ++x) sum = (sum ^ h.pixel(x, y)) * 1099511628211ull;
    return sum;
}

// The picture taken with the first page open is the reference for the whole session. Keys that
// move or zoom the view must leave it unchanged while a page is shown, and work again once the
// menu is closed.
TEST(MenuShown, ViewKeysDoNothingAndPageKeysScroll)
{
    ViewRun v(mmtest::wad_with_things({{64, 64, 0, 3001, 7}}));
    uint64_t picture = 0;
    v.step([](host::HeadlessHost& h) {
         point_at(h, 64, 64);
         h.key(k::Space);
     })
        .step([&](host::HeadlessHost& h) {
            EXPECT_EQ(mmtest::menu_row(h, 0), "Change item to:");
            picture = map_picture(h);
            // Six view keys go in together, followed by a click that opens a list. The next step
            // sees the sum of their effects, so any one of them moving the view would show.
            for (uint8_t key : {k::Home, k::Kp5, k::Left, k::Right, k::Up, k::Down}) h.key(key);
            const Point misc = mmtest::menu_point(4);
            h.click(misc.x, misc.y);
        })
        .step([&](host::HeadlessHost& h) {
            EXPECT_EQ(map_picture(h), picture) << "the view window moved while a page was shown";
            EXPECT_EQ(mmtest::menu_row(h, 0), "Player 1 Start");
            h.key(k::PgDn);
        })
        .step([&](host::HeadlessHost& h) {
            EXPECT_EQ(mmtest::menu_row(h, 0), "Dead Former Sargent");
            EXPECT_EQ(map_picture(h), picture) << "PgDn zoomed instead of scrolling";
            h.key(k::PgUp);
        })
        .step([&](host::HeadlessHost& h) {
            EXPECT_EQ(mmtest::menu_row(h, 0), "Player 1 Start");
            EXPECT_EQ(map_picture(h), picture);
            // Two Esc presses are needed from here: this one goes back from the list to page 1,
            // the next closes the menu.
            h.key(k::Esc);
        })
        .step([](host::HeadlessHost& h) {
            EXPECT_EQ(mmtest::menu_row(h, 0), "Change item to:")
                << "Esc on a list goes back to page 1";
            h.key(k::Esc);
        })
        .step([&](host::HeadlessHost& h) {
            EXPECT_EQ(mmtest::menu_row(h, 0), "") << "Esc on page 1 closes the menu";
            // Closing the menu must not leave the view as well, so the screen still has to be in
            // graphics mode.
            EXPECT_FALSE(h.text_mode());
            // The pointer is back where it was when the menu opened.
            const Point at = mmtest::screen_of(64, 64);
            // The pointer was moved away to click in the menu, so these checks hold only if
            // closing it put the pointer back.
            EXPECT_EQ(h.mouse().x, at.x);
            EXPECT_EQ(h.mouse().y, at.y);
            // Without a page, PgDn zooms in.
            h.key(k::PgDn);
        })
        .step([&](host::HeadlessHost& h) {
            EXPECT_NE(map_picture(h), picture);
            h.key(k::Home);
        })
        .step([&](host::HeadlessHost& h) {
            EXPECT_EQ(map_picture(h), picture) << "Home brings back the full view";
            h.key(k::Esc);
        });
    const support::RunResult r = v.run();
    ASSERT_TRUE(r.ok()) << r.failure;
}

TEST(MenuShown, EscInLineModeAlsoSelectsLinedefZero)
{
    // No things are needed. Two steps select linedef 2 before the menu opens, so the jump to 0 can
    // be seen.
    ViewRun v(mmtest::wad_with_things({}));
    v.key(k::L)
        .key(k::KpPlus)
        .key(k::KpPlus)
        .key(k::Space)
        .step([](host::HeadlessHost& h) {
            EXPECT_EQ(mmtest::menu_row(h, 0), "Change Line flags:");
            EXPECT_EQ(mmtest::info_row(h, 2), "Line - 0x002");
            // Closes the page and resets the number in one press, but stays in the view; leaving
            // takes the second Esc.
            h.key(k::Esc);
        })
        .step([](host::HeadlessHost& h) {
            EXPECT_EQ(mmtest::menu_row(h, 0), "");
            EXPECT_EQ(mmtest::info_row(h, 2), "Line - 0x000");
            h.key(k::Esc);
        })
        .expect_menu();
    const support::RunResult r = v.run();
    ASSERT_TRUE(r.ok()) << r.failure;
}

} // namespace

namespace {

// Reads the live view of the running program, for state that the screen does not show directly,
// such as the grid and the current menu.
mv::View& view()
{
    return drv::program().view;
}

// Letters typed over a shown page are the menu's: R, G and L do nothing
// there (the classic view, --classic, still rotated the thing with R and
// took L, and G, a newer key, does nothing in it).  A click on the map
// closes the menu and is the map's.
TEST(MenuShown, LettersAreTheMenusAndAClickOnTheMapClosesIt)
{
    for (const bool classic : {false, true}) {
        SCOPED_TRACE(classic ? "classic" : "default");
        // Each pass has a run of its own with a fresh file, so the turn made in the classic pass
        // cannot carry over to another.
        ViewRun v(mmtest::wad_with_things({{64, 64, 0, 3001, 7}}));
        if (classic) v.options({"--classic"});
        v.step([](host::HeadlessHost& h) {
             point_at(h, 64, 64);
             h.key(k::Space);
         })
            .step([](host::HeadlessHost& h) {
                EXPECT_EQ(mmtest::menu_row(h, 0), "Change item to:");
                for (uint8_t key : {k::R, k::G, k::L}) h.key(key);
            })
            .step([classic](host::HeadlessHost& h) {
                // The letters were typed over the page, so the angle tells who received R: 45 if
                // the view did, 0 if the menu did.
                EXPECT_EQ(view().doc.map.things[0].ang, classic ? 45 : 0);
                EXPECT_FALSE(view().grid_shown);
                EXPECT_EQ(view().sel.lmode(), classic);
                EXPECT_EQ(mmtest::menu_row(h, 0), "Change item to:");
                // L reached the view in the classic pass and turned line mode on, so a second L is
                // needed to return to the thing.
                if (classic) h.key(k::L); // line mode off again
                const mmtest::Point at = mmtest::screen_of(64, 64);
                h.click(at.x, at.y);
            })
            .step([classic](host::HeadlessHost& h) {
                // The classic pointer stays in the panel: the menu stays.
                EXPECT_EQ(mmtest::menu_row(h, 0), classic ? "Change item to:" : "");
                EXPECT_EQ(view().sel.cur_menu, classic ? mv::MENU_THING : mv::MENU_NONE);
                // The click left the classic page open, so Space closes it. The turn is still
                // unsaved in this pass, so the Esc that follows brings up the exit question and Y
                // answers it.
                if (classic) h.key(k::Space);
            })
            .key(k::Esc)
            .step([](host::HeadlessHost& h) { h.key(k::Y); })
            .expect_menu();
        const support::RunResult r = v.run();
        ASSERT_TRUE(r.ok()) << r.failure;
    }
}

} // namespace
