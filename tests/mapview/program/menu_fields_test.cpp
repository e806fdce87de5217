// The linedef, sidedef and sector menus: hexadecimal values typed into the
// field editor land in the records, mark their lumps, and are saved.
#include <gtest/gtest.h>

#include <string>

#include "driver/program.h"
#include "mapmode_session.h"
#include "pc/keymap.h"
#include "toolkit/viewport.h"
#include "wad/wad.h"

namespace {

using mmtest::click_row;
using mmtest::Point;
using mmtest::ViewRun;
namespace k = pc::scan;

// The info panel's row of the linedef's flag word: the classic row 4, one
// lower where each side has a row of its own (these tests also run in the
// classic mode).
int flag_word_row()
{
    return drv::program().view.additions.more_fields ? 5 : 4;
}

// Click a field's row, empty it with Home and type `text` and Enter.
void type_into(host::HeadlessHost& h, int row, const std::string& text)
{
    // The inputs are only queued here, and the program takes them once the calling step has
    // returned. So a caller checks the outcome in its next step, not right after this call.
    click_row(h, row);
    h.key(k::Home);
    h.type(text + "\r");
}

TEST(FieldMenus, TypedValuesLandInTheirFieldsAndMarkTheirLumps)
{
    ViewRun v(mmtest::wad_with_map(fixture::sample_map(0, 0)));
    // Linedef 1: flag and special.
    v.key(k::L)
        .key(k::KpPlus)
        .key(k::Space)
        .step([](host::HeadlessHost& h) {
            EXPECT_EQ(mmtest::menu_row(h, 0), "Change Line flags:");
            EXPECT_EQ(mmtest::menu_row(h, 2), "Enter Flag1");
            EXPECT_EQ(mmtest::menu_row(h, 3), "Enter Flag2");
            type_into(h, 2, "1c");
        })
        .step([](host::HeadlessHost& h) {
            EXPECT_EQ(mmtest::menu_row(h, 2), "Enter Flag1") << "the page is shown again";
            EXPECT_EQ(mmtest::info_row(h, flag_word_row()).substr(0, 7), "F1:001c");
            type_into(h, 3, "ff38");
        })
        .step([](host::HeadlessHost& h) {
            EXPECT_EQ(mmtest::info_row(h, 2), "Line - 0x001");
            EXPECT_EQ(mmtest::info_row(h, flag_word_row()), "F1:001c F2:ff38");
            EXPECT_EQ(mmtest::info_row(h, 0).substr(16), "(1)");
            h.key(k::Space); // closes the linedef menu
            h.key(k::I);     // sidedef 0
            h.key(k::Space);
        })
        .step([](host::HeadlessHost& h) {
            EXPECT_EQ(mmtest::menu_row(h, 0), "-Side Editing-");
            EXPECT_EQ(mmtest::menu_row(h, 6), "Enter Xoff");
            type_into(h, 6, "-10");
        })
        .step([](host::HeadlessHost& h) { type_into(h, 7, "7f"); })
        .step([](host::HeadlessHost& h) {
            EXPECT_EQ(mmtest::info_row(h, 3), "Xoff:fff0 Yoff:007f");
            h.key(k::Space);
            h.key(k::C);      // sector 0
            h.key(k::KpPlus); // sector 1
            h.key(k::Space);
        })
        .step([](host::HeadlessHost& h) {
            EXPECT_EQ(mmtest::menu_row(h, 0), "Change sect info:");
            EXPECT_EQ(mmtest::menu_row(h, 2), "Enter Ceil  Ht");
            EXPECT_EQ(mmtest::menu_row(h, 3), "Enter Floor Ht");
            type_into(h, 2, "100");
        })
        .step([](host::HeadlessHost& h) { type_into(h, 3, "-8"); })
        .step([](host::HeadlessHost& h) {
            EXPECT_EQ(mmtest::info_row(h, 2), "Sect -  0x001");
            EXPECT_EQ(mmtest::info_row(h, 4), "Ceil ht: 0100");
            EXPECT_EQ(mmtest::info_row(h, 5), "Floor ht:fff8");
            h.key(k::S, pc::kAlt);
            h.key(k::Esc); // closes the sector menu
            h.key(k::Esc); // leaves: saved, so no question
        })
        .expect_menu();
    const support::RunResult r = v.run();
    ASSERT_TRUE(r.ok()) << r.failure;

    const fixture::Bytes after = v.file();
    const auto lines = mmtest::records<wad::Linedef>(after, "LINEDEFS");
    const auto sides = mmtest::records<wad::Sidedef>(after, "SIDEDEFS");
    const auto sects = mmtest::records<wad::Sector>(after, "SECTORS");
    EXPECT_EQ(lines.at(1).flag, 0x1c);
    EXPECT_EQ(lines.at(1).special, -200);
    EXPECT_EQ(sides.at(0).xoff, -16);
    EXPECT_EQ(sides.at(0).yoff, 0x7f);
    EXPECT_EQ(sects.at(1).ceil_ht, 0x100);
    EXPECT_EQ(sects.at(1).floor_ht, -8);
    // Exactly the three edited lumps were written.
    const mmtest::Range written[] = {mmtest::lump_range(after, "LINEDEFS"),
                                     mmtest::lump_range(after, "SIDEDEFS"),
                                     mmtest::lump_range(after, "SECTORS")};
    for (const mmtest::Range& d : mmtest::differences(v.original(), after)) {
        bool inside = false;
        for (const mmtest::Range& w : written) inside |= d.first >= w.first && d.last <= w.last;
        EXPECT_TRUE(inside) << "bytes " << d.first << "-" << d.last
                            << " changed outside the edited lumps";
    }
}

// Typing a digit before Esc shows that text in the editor does not reach the record without Enter.
TEST(FieldMenus, EscInTheFieldEditorKeepsTheValueAndTheViewUnchanged)
{
    ViewRun v(mmtest::wad_with_map(fixture::sample_map(0, 0)));
    v.key(k::L)
        .key(k::Space)
        .step([](host::HeadlessHost& h) {
            click_row(h, 2);
            h.key(k::Home);
            h.type("5\x1b");
        })
        .step([](host::HeadlessHost& h) {
            EXPECT_EQ(mmtest::menu_row(h, 2), "Enter Flag1");
            EXPECT_EQ(mmtest::info_row(h, 0).substr(16), "(0)");
            h.key(k::Esc);
            h.key(k::Esc);
        })
        .expect_menu("nothing was changed");
    const support::RunResult r = v.run();
    ASSERT_TRUE(r.ok()) << r.failure;
    EXPECT_TRUE(v.unchanged());
}

TEST(FieldMenus, NameListPagesAndTheSidedefTitleRows)
{
    ViewRun v(mmtest::wad_with_map(fixture::sample_map(0, 0)));
    v.key(k::I).key(k::Space);
    // The loop only appends steps, four for each row and so twelve in all. They run after the loop
    // has ended, which is why row is captured by value.
    for (int row : {2, 3, 4})
        v.step([row](host::HeadlessHost& h) { click_row(h, row); })
            .step([](host::HeadlessHost& h) {
                EXPECT_EQ(mmtest::menu_row(h, 0), "List of Wall Types");
                click_row(h, 0); // takes no clicks
                h.key(k::PgDn);  // and does not scroll
            })
            .step([](host::HeadlessHost& h) {
                EXPECT_EQ(mmtest::menu_row(h, 0), "List of Wall Types");
                h.key(k::Esc);
            })
            .step(
                [](host::HeadlessHost& h) { EXPECT_EQ(mmtest::menu_row(h, 0), "-Side Editing-"); });
    // The title row and the empty one below it empty the panel; the sidedef
    // stays under edit, so Space ends the edit.
    for (int row : {0, 1})
        v.step([row](host::HeadlessHost& h) { click_row(h, row); }).step([](host::HeadlessHost& h) {
            EXPECT_EQ(mmtest::menu_row(h, 0), "");
            // The info panel shows what the blank menu panel cannot: sidedef 0 is still under
            // edit. The step has to leave the menu open again, since the next pass starts by
            // clicking one of its rows.
            EXPECT_EQ(mmtest::info_row(h, 2), "Side - 0x000");
            h.key(k::Space); // ends the edit
            h.key(k::Space); // opens the sidedef menu again
        });
    v.step([](host::HeadlessHost& h) {
         EXPECT_EQ(mmtest::menu_row(h, 0), "-Side Editing-");
         click_row(h, 0);
         // With no page shown Esc leaves the view.
         h.key(k::Esc);
     }).expect_menu();
    // Sector name lists, and back to page 4 with Esc.
    v.key(k::V).key(k::C).key(k::Space);
    // A row and its title belong to one pass of the loop while the steps run later, so the lambdas
    // take their own copies.
    for (const auto& [row, title] :
         {std::pair{5, "List of Ceil Types"}, std::pair{6, "List of Floor Types"}})
        v.step([row = row](host::HeadlessHost& h) { click_row(h, row); })
            .step([title = title](host::HeadlessHost& h) {
                EXPECT_EQ(mmtest::menu_row(h, 0), title);
                h.key(k::Esc);
            })
            .step([](host::HeadlessHost& h) {
                EXPECT_EQ(mmtest::menu_row(h, 0), "Change sect info:");
            });
    v.key(k::Esc).key(k::Esc);
    const support::RunResult r = v.run();
    ASSERT_TRUE(r.ok()) << r.failure;
    EXPECT_TRUE(v.unchanged());
}

} // namespace

namespace {

TEST(FieldMenus, AClickThatChangesNothingMarksItsLumpOnceTheViewHoldsChanges)
{
    ViewRun v(mmtest::wad_with_map(fixture::sample_map(0, 0)));
    v.key(k::L)
        .key(k::Space)
        .step([](host::HeadlessHost& h) { click_row(h, 0); })
        .step([](host::HeadlessHost& h) {
            EXPECT_EQ(drv::program().view.doc.history.edited()[wad::MAPLUMP_LINES], 0)
                << "nothing changed yet";
            // A sidedef edit gives the view unsaved changes ...
            h.key(k::Space);
            h.key(k::I);
            h.key(k::Space);
        })
        .step([](host::HeadlessHost& h) { type_into(h, 6, "1"); })
        .step([](host::HeadlessHost& h) {
            EXPECT_EQ(drv::program().view.doc.history.edited()[wad::MAPLUMP_SIDES], 1);
            h.key(k::Space);
            h.key(k::L);
            h.key(k::Space);
        })
        .step([](host::HeadlessHost& h) { click_row(h, 0); })
        .step([](host::HeadlessHost& h) {
            // ... and then a click on the linedef menu that edits nothing
            // marks the linedefs for saving all the same.
            EXPECT_EQ(drv::program().view.doc.history.edited()[wad::MAPLUMP_LINES], 1);
            EXPECT_EQ(drv::program().view.doc.history.edited()[wad::MAPLUMP_THINGS], 0);
            h.key(k::Esc);
            h.key(k::Esc);
            h.key(k::Y);
        });
    const support::RunResult r = v.run();
    ASSERT_TRUE(r.ok()) << r.failure;
}

} // namespace
