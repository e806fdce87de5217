// The thing menu and the thing lists: categories, scrolling, picking a
// type, toggling option bits.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "mapmode_session.h"
#include "pc/keymap.h"
#include "support/screen.h"
#include "toolkit/viewport.h"

namespace {

using mmtest::click_row;
using mmtest::Point;
using mmtest::symbol_at;
using mmtest::ViewRun;
namespace k = pc::scan;

// Thing 0 is an Imp; thing 1, a Blue Key, shows what a pick-up's symbol
// looks like.
const std::vector<wad::Thing> kThings = {{64, 64, 0, 3001, 7}, {192, 64, 0, 5, 0}};

// Works only while the full view is showing, since screen_of converts for that window alone. The
// pointer has to be on thing 0 before Space arrives, because Space acts on what lies under it. The
// signature matches Step, so tests pass the function itself to step().
void open_thing_menu(host::HeadlessHost& h)
{
    const Point p = mmtest::screen_of(64, 64);
    h.mouse_move(p.x, p.y);
    h.key(k::Space);
}

TEST(ThingMenu, ShowsItsRowsAndLeadsToTheCategoryLists)
{
    ViewRun v(mmtest::wad_with_things(kThings));
    v.step(open_thing_menu).step([](host::HeadlessHost& h) {
        const char* rows[] = {
            "Change item to:", "ENEMY",   "WEAPON",  "SPECIAL",       "MISC",       "", "Toggle:",
            "Skill 1 & 2",     "Skill 3", "Skill 4", "Net Game Only", "Other bit?", ""};
        // The bound must equal the number of strings in rows. The last one is blank and checks
        // that nothing is drawn below "Other bit?".
        for (int row = 0; row < 13; ++row)
            EXPECT_EQ(mmtest::menu_row(h, row), rows[row]) << "row " << row;
        // The pointer sits over the first row of the panel.
        EXPECT_EQ(h.mouse().x, 500);
        EXPECT_EQ(h.mouse().y, 22);
    });
    // Category row -> first entry of its list, in the order ENEMY, WEAPON, SPECIAL, MISC.
    const std::pair<int, const char*> lists[] = {
        {1, "Spider Demon"}, {2, "Shotgun"}, {3, "Blue Key"}, {4, "Player 1 Start"}};
    // Each pass ends with Esc, which goes back from the list to page 1. Without it the next pass
    // would click inside a list and pick a thing type instead of opening a category.
    for (const auto& [row, first] : lists) {
        // The init capture copies the value, since the step runs only in v.run(), long after this
        // pass of the loop. C++17 also doesn't let a lambda capture a structured binding by its
        // plain name.
        v.step([row = row](host::HeadlessHost& h) {
             click_row(h, row);
         }).step([first = first](host::HeadlessHost& h) {
            EXPECT_EQ(mmtest::menu_row(h, 0), first);
            h.key(k::Esc);
        });
    }
    // Rows 0 and 5 show page 1 again.
    for (int row : {0, 5})
        v.step([row](host::HeadlessHost& h) { click_row(h, row); }).step([](host::HeadlessHost& h) {
            EXPECT_EQ(mmtest::menu_row(h, 1), "ENEMY");
        });
    // The first Esc closes the menu and the second leaves the view. With no edits made, no exit
    // question comes in between.
    v.key(k::Esc).key(k::Esc).expect_menu("nothing changed");
    const support::RunResult r = v.run();
    ASSERT_TRUE(r.ok()) << r.failure;
}

TEST(ThingMenu, ListsScrollByHalfAPageAsFarAsTheyReach)
{
    ViewRun v(mmtest::wad_with_things(kThings));
    v.step(open_thing_menu).step([](host::HeadlessHost& h) { click_row(h, 4); });
    // MISC (53 entries): 0, 10, 20, 30, 40, and no further.
    const char* misc_firsts[] = {"Player 1 Start",      "Dead Former Sargent",
                                 "Skulls on Fire",      "Flaming Skull Shelf",
                                 "Hanging Headless Co", "Hanging Headless Co"};
    for (const char* first : misc_firsts)
        v.step([first](host::HeadlessHost& h) {
            EXPECT_EQ(mmtest::menu_row(h, 0), first);
            h.key(k::PgDn);
        });
    v.step([](host::HeadlessHost& h) {
        // With entry 40 on row 0, row 12 holds entry 52, the last of the 53, and row 13 is blank.
        EXPECT_EQ(mmtest::menu_row(h, 12), "Barrel");
        EXPECT_EQ(mmtest::menu_row(h, 13), "");
        h.key(k::PgUp);
    });
    v.step([](host::HeadlessHost& h) {
        EXPECT_EQ(mmtest::menu_row(h, 0), "Flaming Skull Shelf");
        h.key(k::Esc);
        // Esc is queued ahead of the click, so row 3 is already a category row of page 1 when the
        // click arrives.
        click_row(h, 3); // SPECIAL starts at its first entry again
    });
    v.step([](host::HeadlessHost& h) {
        EXPECT_EQ(mmtest::menu_row(h, 0), "Blue Key");
        EXPECT_EQ(mmtest::menu_row(h, 19), "Berserk Pack");
        h.key(k::PgDn);
    });
    v.step([](host::HeadlessHost& h) {
        // One PgDn moves the list by 10, so row 0 shows entry 10 and row 17 shows entry 27.
        EXPECT_EQ(mmtest::menu_row(h, 0), "Rocket");
        EXPECT_EQ(mmtest::menu_row(h, 17), "Box of Shells");
        h.key(k::PgDn);
    });
    v.step([](host::HeadlessHost& h) {
        EXPECT_EQ(mmtest::menu_row(h, 0), "Rocket") << "SPECIAL scrolls once";
        h.key(k::Esc);
        click_row(h, 1);
    });
    v.step([](host::HeadlessHost& h) {
        // Row 9 holds the last of the ten entries. The whole list fits on the panel, so neither
        // PgDn nor PgUp may move it.
        EXPECT_EQ(mmtest::menu_row(h, 9), "Flaming Skull");
        h.key(k::PgDn);
    });
    v.step([](host::HeadlessHost& h) {
        EXPECT_EQ(mmtest::menu_row(h, 0), "Spider Demon") << "ENEMY never scrolls";
        h.key(k::PgUp);
    });
    v.step([](host::HeadlessHost& h) { EXPECT_EQ(mmtest::menu_row(h, 0), "Spider Demon"); });
    // Three levels to leave: the list, then page 1, then the view itself.
    v.key(k::Esc).key(k::Esc).key(k::Esc);
    const support::RunResult r = v.run();
    ASSERT_TRUE(r.ok()) << r.failure;
}

// Follows one pick from the click to the saved record: the menu closes, the info panel and the
// drawn symbol change, and the THINGS lump in the file carries the new type.
TEST(ThingMenu, APickRetypesTheThingRedrawsItAndClosesTheMenu)
{
    ViewRun v(mmtest::wad_with_things(kThings));
    const Point at = mmtest::screen_of(64, 64);
    v.step(open_thing_menu)
        .step([](host::HeadlessHost& h) { click_row(h, 3); })   // SPECIAL
        .step([](host::HeadlessHost& h) { click_row(h, 18); }); // entry 18: Invulnerability Sphere
    v.step([&](host::HeadlessHost& h) {
        EXPECT_EQ(mmtest::menu_row(h, 0), "") << "a pick closes the menu";
        // Opening the menu moved the pointer onto the panel; the pick puts it back on the thing it
        // was opened from.
        EXPECT_EQ(h.mouse().x, at.x);
        EXPECT_EQ(h.mouse().y, at.y);
        EXPECT_EQ(mmtest::info_row(h, 4), "Invulnerability Sph");
        // The last three of the row's 19 cells: "(0)" while nothing is edited, "(1)" after an
        // edit. substr throws if the trimmed row is shorter than 16 characters.
        EXPECT_EQ(mmtest::info_row(h, 0).substr(16), "(1)");
        // Drawn with the pick-ups' symbol now, like the Blue Key.
        EXPECT_EQ(symbol_at(h, at), symbol_at(h, mmtest::screen_of(192, 64)));
        // The pick has already closed the menu, so after saving a single Esc leaves the view.
        h.key(k::S, pc::kAlt);
        h.key(k::Esc);
    });
    const support::RunResult r = v.run();
    ASSERT_TRUE(r.ok()) << r.failure;
    const auto things = mmtest::records<wad::Thing>(v.file(), "THINGS");
    EXPECT_EQ(things.at(0).item, 2022);
    // The neighbouring record must keep its type, which shows that only the picked thing was
    // rewritten.
    EXPECT_EQ(things.at(1).item, 5);
}

// A click picks the entry at the list's first shown entry plus the row. Both lists are clicked one
// row past their end, where the list has to stay open and the thing unchanged, before a valid row
// is picked.
TEST(ThingMenu, APickInAScrolledListTakesTheRowShownAndNothingBelowTheLast)
{
    ViewRun v(mmtest::wad_with_things(kThings));
    v.step(open_thing_menu)
        .step([](host::HeadlessHost& h) { click_row(h, 1); })  // ENEMY, 10 entries
        .step([](host::HeadlessHost& h) { click_row(h, 10); }) // below the last: nothing
        .step([](host::HeadlessHost& h) {
            EXPECT_EQ(mmtest::menu_row(h, 0), "Spider Demon");
            h.key(k::Esc);
            click_row(h, 4); // MISC
            // Four pages of 10 bring entry 40 to row 0, so row 12 is entry 52 and row 13 would be
            // entry 53, one past the end.
            h.key(k::PgDn);
            h.key(k::PgDn);
            h.key(k::PgDn);
            h.key(k::PgDn);
        })
        .step([](host::HeadlessHost& h) { click_row(h, 13); }) // 40 + 13 = 53: below the last
        .step([](host::HeadlessHost& h) {
            EXPECT_EQ(mmtest::menu_row(h, 12), "Barrel");
            click_row(h, 12); // entry 52: the Barrel
        })
        .step([](host::HeadlessHost& h) { EXPECT_EQ(mmtest::info_row(h, 4), "Barrel"); })
        .key(k::Esc)
        .key(k::S); // the exit question: save
    const support::RunResult r = v.run();
    ASSERT_TRUE(r.ok()) << r.failure;
    EXPECT_EQ(mmtest::records<wad::Thing>(v.file(), "THINGS").at(0).item, 2035);
}

TEST(ThingMenu, ToggleRowsFlipTheirBits)
{
    ViewRun v(mmtest::wad_with_things(kThings)); // thing 0 has flags 7
    v.step(open_thing_menu);
    // Row -> the info panel row that shows its bit, and what it shows after.
    const struct {
        int row, info;
        const char* shows;
    } toggles[] = {
        {7, 6, "Skill 1 & 2:   No"},   {8, 7, "Skill 3:       No"},    {9, 8, "Skill 4:       No"},
        {10, 9, "Net Game Only: Yes"}, {11, 10, "Other Bit?:    Yes"},
    };
    // A toggle leaves the menu open, unlike a pick, so the passes can follow one another without
    // reopening it.
    for (const auto& t : toggles)
        v.step([t](host::HeadlessHost& h) {
             click_row(h, t.row);
         }).step([t](host::HeadlessHost& h) {
            EXPECT_EQ(mmtest::info_row(h, t.info), t.shows);
            EXPECT_EQ(mmtest::menu_row(h, 0), "Change item to:") << "the page stays";
        });
    // Saving comes before leaving, so no exit question appears. Two Escs are needed because the
    // page is still open.
    v.step([](host::HeadlessHost& h) { click_row(h, 7); }) // and back again
        .key(k::S, pc::kAlt)
        .key(k::Esc)
        .key(k::Esc);
    const support::RunResult r = v.run();
    ASSERT_TRUE(r.ok()) << r.failure;
    // 7 is 1 + 2 + 4. The row clicked twice leaves its bit 1 as it was, 2 and 4 are cleared, and 8
    // and 16 are set, giving 25.
    EXPECT_EQ(mmtest::records<wad::Thing>(v.file(), "THINGS").at(0).flags, 7 ^ 2 ^ 4 ^ 8 ^ 16);
}

TEST(ThingMenu, ToggleTitleAndEmptyRowsOnlyRefresh)
{
    ViewRun v(mmtest::wad_with_things(kThings));
    v.step(open_thing_menu)
        .step([](host::HeadlessHost& h) {
            click_row(h, 6);
            // Row 18 lies well below the last toggle row, on the blank part of the panel.
            click_row(h, 18);
        })
        .step([](host::HeadlessHost& h) {
            // Thing 0 is still the one under edit, and the "(0)" below shows that the clicks did
            // not count as a change.
            EXPECT_EQ(mmtest::info_row(h, 2), "Thing Num: 0x000");
            EXPECT_EQ(mmtest::info_row(h, 0).substr(16), "(0)");
            h.key(k::Esc);
            h.key(k::Esc);
        })
        .expect_menu("nothing was changed");
    const support::RunResult r = v.run();
    ASSERT_TRUE(r.ok()) << r.failure;
    EXPECT_TRUE(v.unchanged());
}

TEST(ThingMenu, NothingUnderThePointerOpensNoMenu)
{
    ViewRun v(mmtest::wad_with_things(kThings));
    v.step([](host::HeadlessHost& h) {
         // Map point (300, 180) is inside the full view's extents but far from both things, at
         // (64, 64) and (192, 64). The single Esc at the end relies on no menu being open: it
         // would otherwise close only the menu, and the run would not get back to the main menu.
         const Point p = mmtest::screen_of(300, 180);
         h.mouse_move(p.x, p.y);
         h.key(k::Space);
     })
        .step([](host::HeadlessHost& h) { EXPECT_EQ(mmtest::menu_row(h, 0), ""); })
        .key(k::Esc);
    const support::RunResult r = v.run();
    ASSERT_TRUE(r.ok()) << r.failure;
}

} // namespace
