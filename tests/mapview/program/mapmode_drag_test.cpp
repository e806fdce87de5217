// Dragging things, saving with Alt+S and leaving the view, checked on the
// screen and in the WAD file's bytes.
#include <gtest/gtest.h>

#include "mapmode_session.h"
#include "pc/keymap.h"
#include "toolkit/viewport.h"

namespace {

using mmtest::drag_thing0_to;
using mmtest::kDrop;
using mmtest::kTwoThings;
using mmtest::Point;
using mmtest::ViewRun;

// Each step runs once the program has used up the input queued by the one before, so a drag or key
// press made in one step is checked in the next. The file's bytes are checked after the run is
// over.
TEST(ThingDrag, MovesTheThingAndAltSWritesOnlyTheThingsLump)
{
    ViewRun v(mmtest::wad_with_things(kTwoThings));
    // Map point (64, 64) is pixel (166, 247) in the full view, and thing 0 of kTwoThings stands
    // there.
    const Point at = mmtest::screen_of(64, 64);
    v.step([&](host::HeadlessHost& h) { h.mouse_move(at.x, at.y); })
        .step([&](host::HeadlessHost& h) {
            EXPECT_EQ(mmtest::info_row(h, 0), "X: 0040  Y:0040 (0)");
            EXPECT_EQ(mmtest::info_row(h, 2), "Thing Num: 0x000");
            EXPECT_EQ(mmtest::info_row(h, 4), "Imp");
            EXPECT_EQ(mmtest::info_row(h, 5), "Angle: 090");
            EXPECT_EQ(mmtest::info_row(h, 6), "Skill 1 & 2:   Yes");
            EXPECT_EQ(mmtest::info_row(h, 9), "Net Game Only: No");
            // The amount after the label is not compared, just the first 10 characters.
            EXPECT_EQ(mmtest::info_row(h, 17).substr(0, 10), "Mem Left: ");
            drag_thing0_to(h, kDrop);
        })
        .step([&](host::HeadlessHost& h) {
            // The expected hex digits come from map_of(), which cuts off the fraction; the number
            // in brackets has gone from 0 to 1 with the drag.
            const Point m = mmtest::map_of(kDrop.x, kDrop.y);
            char expect[40];
            std::snprintf(expect, sizeof expect, "X: %04x  Y:%04x (1)", m.x, m.y);
            EXPECT_EQ(mmtest::info_row(h, 0), expect);
            // The thing's details follow it to the pointer; it is drawn
            // there and erased where it was.
            EXPECT_EQ(mmtest::info_row(h, 2), "Thing Num: 0x000");
            EXPECT_GT(mmtest::yellow_near(h, kDrop), 4);
            EXPECT_EQ(mmtest::yellow_near(h, mmtest::screen_of(64, 64)), 0);
            h.key(pc::scan::S, pc::kAlt);
        })
        .step([&](host::HeadlessHost& h) {
            // The bracketed number starts at character 16, after "X: 0040  Y:0040 "; the save puts
            // it back to 0.
            EXPECT_EQ(mmtest::info_row(h, 0).substr(16), "(0)");
            h.key(pc::scan::Esc);
        })
        .step([&](host::HeadlessHost& h) {
            EXPECT_TRUE(h.text_mode()) << "Esc after a save asks nothing";
        });
    const support::RunResult r = v.run();
    ASSERT_TRUE(r.ok()) << r.failure;

    const fixture::Bytes after = v.file();
    const auto things = mmtest::records<wad::Thing>(after, "THINGS");
    const Point m = mmtest::map_of(kDrop.x, kDrop.y);
    ASSERT_EQ(things.size(), 2u);
    EXPECT_EQ(things[0].x, m.x);
    EXPECT_EQ(things[0].y, m.y);
    EXPECT_EQ(things[0].ang, 90);
    EXPECT_EQ(things[0].item, 3001);
    EXPECT_EQ(things[0].flags, 7);
    EXPECT_EQ(things[1].x, 192);
    const mmtest::Range lump = mmtest::lump_range(after, "THINGS");
    // Both ranges include their last byte, so each run of changed bytes has to lie wholly inside
    // the THINGS lump.
    for (const mmtest::Range& d : mmtest::differences(v.original(), after)) {
        EXPECT_GE(d.first, lump.first);
        EXPECT_LE(d.last, lump.last);
    }
    // With no differences the loop above would check nothing, so at least one is required.
    EXPECT_FALSE(mmtest::differences(v.original(), after).empty());
}

TEST(ThingDrag, ReleaseOnTheLastPixelColumnLeavesTheThing)
{
    ViewRun v(mmtest::wad_with_things(kTwoThings));
    v.step([&](host::HeadlessHost& h) {
         // Column 479 is the right edge of the full view, where map x is 336.
         drag_thing0_to(h, {479, 200});
     })
        .step([&](host::HeadlessHost& h) {
            // Drawn again where it was, nothing changed: Esc asks nothing.
            EXPECT_GT(mmtest::yellow_near(h, mmtest::screen_of(64, 64)), 4);
            h.key(pc::scan::Esc);
        })
        .step([&](host::HeadlessHost& h) { EXPECT_TRUE(h.text_mode()); });
    const support::RunResult r = v.run();
    ASSERT_TRUE(r.ok()) << r.failure;
    EXPECT_TRUE(v.unchanged());
}

TEST(ThingDrag, PressOnEmptyGroundMovesNothing)
{
    ViewRun v(mmtest::wad_with_things(kTwoThings));
    v.step([&](host::HeadlessHost& h) {
         // Pixel (240, 415), well away from the things at (166, 247) and (313, 247).
         const Point empty = mmtest::screen_of(128, -40);
         h.mouse_move(empty.x, empty.y);
         h.mouse_down();
         h.mouse_move(kDrop.x, kDrop.y);
         h.mouse_up();
     }).key(pc::scan::Esc);
    // run() presses Q once the screen is in text mode, so the session reaches its end if Esc
    // leaves the view without the exit question.
    const support::RunResult r = v.run();
    ASSERT_TRUE(r.ok()) << r.failure;
    EXPECT_TRUE(v.unchanged());
}

// ---- the exit question

struct Answer {
    const char* name;
    uint8_t scan;
    // Whether the key ends the view, which puts the screen in text mode.
    bool leaves;
    // Whether the WAD file differs afterwards.
    bool saves;
};

class ExitQuestion : public ::testing::TestWithParam<Answer> {};

// googletest finds this through the type of its argument, so it has to stay in Answer's namespace;
// failures then show the name instead of raw bytes.
void PrintTo(const Answer& a, std::ostream* os)
{
    *os << a.name;
}

TEST_P(ExitQuestion, AppearsWithUnsavedChangesAndActsOnTheAnswer)
{
    const Answer& a = GetParam();
    ViewRun v(mmtest::wad_with_things(kTwoThings));
    v.step([&](host::HeadlessHost& h) { drag_thing0_to(h, kDrop); })
        .key(pc::scan::Esc)
        .step([&](host::HeadlessHost& h) {
            // The window (168, 190)-(463, 290): white border, red inside.
            EXPECT_EQ(h.pixel(168, 190), 15);
            EXPECT_EQ(h.pixel(463, 290), 15);
            EXPECT_EQ(h.pixel(168, 240), 15);
            EXPECT_EQ(h.pixel(171, 193), 4);
            EXPECT_EQ(h.pixel(460, 287), 4);
            EXPECT_NE(h.pixel(464, 240), 15) << "the window is 296 pixels wide";
            EXPECT_EQ(mmtest::cell_text(h, tk::kWindowVP, 2, 5, 22), "Exit and lose changes?");
            EXPECT_EQ(mmtest::cell_text(h, tk::kWindowVP, 4, 3, 32),
                      "Press <Y> to exit without saving");
            EXPECT_EQ(mmtest::cell_text(h, tk::kWindowVP, 5, 3, 25), "Press <S> to save changes");
            EXPECT_EQ(mmtest::cell_text(h, tk::kWindowVP, 6, 3, 21), "any other key returns");
            h.key(a.scan);
        })
        .step([&](host::HeadlessHost& h) {
            EXPECT_EQ(h.text_mode(), a.leaves);
            if (a.leaves) return;
            // Back in the view, the window gone and what it covered restored.
            EXPECT_NE(h.pixel(171, 193), 4);
            EXPECT_EQ(mmtest::info_row(h, 0).substr(16), "(1)");
            h.key(pc::scan::Esc);
        });
    // An answer that stays has the question up again from the last Esc, and Y then leaves without
    // saving, so the file check below holds for it too.
    if (!a.leaves) v.key(pc::scan::Y).expect_menu();
    const support::RunResult r = v.run();
    ASSERT_TRUE(r.ok()) << r.failure;
    const bool changed = !v.unchanged();
    EXPECT_EQ(changed, a.saves);
}

// N, Esc and Space stand for the other keys; Esc earns its own case because it is also the key
// that opens the question. The names become part of the test names, where googletest takes just
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Answers, ExitQuestion,
                         ::testing::Values(Answer{"Y", pc::scan::Y, true, false},
                                           Answer{"S", pc::scan::S, true, true},
                                           Answer{"N", pc::scan::N, false, false},
                                           Answer{"Esc", pc::scan::Esc, false, false},
                                           Answer{"Space", pc::scan::Space, false, false}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
