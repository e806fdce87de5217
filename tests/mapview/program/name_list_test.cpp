// The texture and flat name lists of the sidedef and sector menus: what
// they show, typing to jump, Enter and a click to take a name, Esc to
// leave it as it was, and each choice one step of the history and saved.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "driver/program.h"
#include "mapmode_session.h"
#include "pc/keymap.h"
#include "support/fixture_wad.h"
#include "wad/records.h"

namespace {

using mmtest::click_row;
using mmtest::ViewRun;
namespace k = pc::scan;

// Drives the lists of texture and flat names that open from the sidedef and sector menus, and
// checks the way from a typed key or a click to the name in the map record. A test opens a menu
// with Space, clicks the row of a name field, and then types, moves or clicks in the list that
// takes the menu's place. What was picked is read back from the live map, from the info panel and,
// where the test saves, from the written file. Input is given in one step and its effect checked
// in the next. Leaving with unsaved changes brings up a question, which Y answers.
const std::vector<std::string> kTextures = {"STEP1", "STARTAN3", "BIGDOOR1", "SW1BRCOM", "STARG3"};
// Neither set is in sorted order here, while the lists show theirs sorted by character code:
// FLOOR4_8 comes before F_SKY1 because L sorts before the underscore.
const std::vector<std::string> kFlats = {"FLOOR4_8", "CEIL3_5", "FLAT1", "F_SKY1", "NUKAGE1"};

fixture::Bytes named_wad()
{
    return fixture::wad_with_names(kTextures, kFlats).bytes();
}

// A name of eight letters, such as SW1BRCOM, fills its field with no zero after it, so the length
// has to be capped at 8. Shorter names end at their first zero.
std::string text8(const char (&name)[8])
{
    return std::string(name, strnlen(name, 8));
}

const wad::Map& view_map()
{
    return drv::program().view.doc.map;
}

TEST(NameLists, AMiddleTextureFromTheListIsOneStepAndSaved)
{
    ViewRun v(named_wad());
    v.key(k::I).key(k::Space);
    v.step([](host::HeadlessHost& h) { click_row(h, 3); }); // Change Full Side
    v.step([](host::HeadlessHost& h) {
        // The highlighted name is printed again under the preview's place.
        const char* rows[] = {
            "List of Wall Types",  "-", "BIGDOOR1", "STARG3", "STARTAN3", "STEP1", "SW1BRCOM",
            "           STARTAN3", ""};
        // Row 4 holds the highlighted name, which is drawn in other colours, so it is left out
        // here and read with cell_text below.
        for (int row = 0; row < 9; ++row)
            if (row != 4) {
                EXPECT_EQ(mmtest::menu_row(h, row), rows[row]) << row;
            }
        // The sidedef's own name is highlighted (drawn blue on white).
        EXPECT_EQ(mmtest::cell_text(h, 2, 4, 0, 8, 1), "STARTAN3");
        EXPECT_EQ(mmtest::menu_row(h, 19), "Name: _");
        // Lower case finds the name too, and the prompt shows it in capitals.
        h.type("sw");
    });
    v.step([](host::HeadlessHost& h) {
        EXPECT_EQ(mmtest::cell_text(h, 2, 6, 0, 8, 1), "SW1BRCOM");
        EXPECT_EQ(mmtest::menu_row(h, 19), "Name: SW_");
        // Enter takes the whole highlighted name, not the two letters typed.
        h.key(k::Enter);
    });
    v.step([](host::HeadlessHost& h) {
        EXPECT_EQ(mmtest::menu_row(h, 0), "-Side Editing-") << "back on the sidedef menu";
        EXPECT_EQ(text8(view_map().sides[0].middle), "SW1BRCOM");
        EXPECT_EQ(mmtest::info_row(h, 7), "Full:  <SW1BRCOM>");
        h.key(k::Z, pc::kCtrl);
    });
    v.step([](host::HeadlessHost& h) {
        EXPECT_EQ(text8(view_map().sides[0].middle), "STARTAN3") << "one step undoes it";
        // The undo has just put the old name back, so the change is redone before Alt+S, or the
        // file would hold STARTAN3. With all saved, the two Esc below leave without a question.
        h.key(k::Y, pc::kCtrl);
        h.key(k::S, pc::kAlt);
    });
    v.step([](host::HeadlessHost& h) {
        EXPECT_EQ(text8(view_map().sides[0].middle), "SW1BRCOM");
        h.key(k::Esc);
        h.key(k::Esc);
    });
    v.expect_menu();
    const support::RunResult r = v.run();
    ASSERT_TRUE(r.ok()) << r.failure;
    const auto sides = mmtest::records<wad::Sidedef>(v.file(), "SIDEDEFS");
    ASSERT_FALSE(sides.empty());
    EXPECT_EQ(std::string(sides[0].middle, 8), std::string("SW1BRCOM", 8));
    // The other names of the sidedef must come through the save as they were.
    EXPECT_EQ(text8(sides[0].lower),
              text8(mmtest::records<wad::Sidedef>(v.original(), "SIDEDEFS")[0].lower));
}

TEST(NameLists, AFloorFlatFromTheListIsSaved)
{
    ViewRun v(named_wad());
    v.key(k::C).key(k::Space);
    v.step([](host::HeadlessHost& h) { click_row(h, 6); }); // New Floor Style
    v.step([](host::HeadlessHost& h) {
        const char* rows[] = {
            "List of Floor Types", "CEIL3_5", "FLAT1", "FLOOR4_8", "F_SKY1", "NUKAGE1", ""};
        for (int row = 0; row < 7; ++row)
            if (row != 3) {
                EXPECT_EQ(mmtest::menu_row(h, row), rows[row]) << row;
            }
        EXPECT_EQ(mmtest::cell_text(h, 2, 3, 0, 8, 1), "FLOOR4_8");
        // N is enough to find NUKAGE1, the one flat that starts with it, and the return takes it.
        h.type("N\r");
    });
    v.step([](host::HeadlessHost& h) {
        EXPECT_EQ(mmtest::menu_row(h, 0), "Change sect info:");
        EXPECT_EQ(text8(view_map().sects[0].floor_desc), "NUKAGE1");
        EXPECT_EQ(text8(view_map().sects[0].ceil_desc), "CEIL3_5");
        // Picking the name counts as one edit of the sectors.
        EXPECT_EQ(drv::program().view.doc.history.edited()[wad::MAPLUMP_SECTS], 1);
        h.key(k::S, pc::kAlt);
        h.key(k::Esc);
        h.key(k::Esc);
    });
    v.expect_menu();
    const support::RunResult r = v.run();
    ASSERT_TRUE(r.ok()) << r.failure;
    const auto sects = mmtest::records<wad::Sector>(v.file(), "SECTORS");
    ASSERT_FALSE(sects.empty());
    // All eight bytes are compared. The old name FLOOR4_8 is one letter longer than NUKAGE1, so
    // its last 8 would show here if the rest of the field were not cleared.
    EXPECT_EQ(std::string(sects[0].floor_desc, 8), std::string("NUKAGE1\0", 8));
    EXPECT_EQ(text8(sects[0].ceil_desc), "CEIL3_5");
}

// The info panel labels each name as engines draw it: the record's first
// name is the upper texture, its second the lower; Change High Side and
// Change Low Side set those.
TEST(NameLists, UpperAndLowerAreTheRecordsFirstAndSecondName)
{
    ViewRun v(named_wad());
    v.key(k::I);
    v.step([](host::HeadlessHost& h) {
        // The names are written straight into the live record, past the menus and the history, so
        // the panel does not show them until the sidedef is selected again.
        wad::Sidedef& sd = drv::program().view.doc.map.sides[0];
        std::memcpy(sd.upper, "UPPERTEX", 8);
        std::memcpy(sd.lower, "LOWERTEX", 8);
        h.key(k::KpPlus);
        h.key(k::KpMinus); // back on sidedef 0, its details printed anew
    });
    v.step([](host::HeadlessHost& h) {
        EXPECT_EQ(mmtest::info_row(h, 6), "Upper: <UPPERTEX>");
        EXPECT_EQ(mmtest::info_row(h, 8), "Lower: <LOWERTEX>");
        h.key(k::Space);
    });
    v.step([](host::HeadlessHost& h) { click_row(h, 4); }); // Change Low Side
    v.step([](host::HeadlessHost& h) { h.type("STEP1\r"); });
    v.step([](host::HeadlessHost& h) {
        EXPECT_EQ(text8(view_map().sides[0].lower), "STEP1");
        EXPECT_EQ(text8(view_map().sides[0].upper), "UPPERTEX");
        // The panel sets a name to the right in a field of eight: three spaces and the five
        // letters of STEP1.
        EXPECT_EQ(mmtest::info_row(h, 8), "Lower: <   STEP1>");
        h.key(k::Esc);
        h.key(k::Esc);
        h.key(k::Y); // leave without saving
    });
    const support::RunResult r = v.run();
    ASSERT_TRUE(r.ok()) << r.failure;
}

TEST(NameLists, EscLeavesTheNameAClickTakesOneAndTheKeysMoveThroughTheList)
{
    ViewRun v(named_wad());
    v.key(k::I).key(k::Space);
    v.step([](host::HeadlessHost& h) { click_row(h, 2); }); // Change High Side
    v.step([](host::HeadlessHost& h) {
        // BIG moves the highlight to BIGDOOR1, so there is something for Esc to drop.
        h.type("BIG");
        h.key(k::Esc);
    });
    v.step([](host::HeadlessHost& h) {
        EXPECT_EQ(mmtest::menu_row(h, 0), "-Side Editing-");
        EXPECT_EQ(drv::program().view.loop.changed, 0) << "Esc left the name as it was";
        click_row(h, 2);
    });
    v.step([](host::HeadlessHost& h) {
        EXPECT_EQ(mmtest::menu_row(h, 19), "Name: _") << "the list starts afresh";
        h.key(k::End);
    });
    v.step([](host::HeadlessHost& h) {
        EXPECT_EQ(mmtest::cell_text(h, 2, 6, 0, 8, 1), "SW1BRCOM");
        // From the last row Up goes to row 5, Home to "-" in row 1, and Down to BIGDOOR1 in row 2.
        h.key(k::Up);
        h.key(k::Home);
        h.key(k::Down);
    });
    v.step([](host::HeadlessHost& h) {
        EXPECT_EQ(mmtest::cell_text(h, 2, 2, 0, 8, 1), "BIGDOOR1");
        // No name starts with XY, so the list says so and keeps the highlight where it was.
        h.type("XY");
    });
    v.step([](host::HeadlessHost& h) {
        EXPECT_EQ(mmtest::menu_row(h, 18), "Not in the list");
        EXPECT_EQ(mmtest::cell_text(h, 2, 2, 0, 8, 1), "BIGDOOR1") << "the highlight stays";
        // A click takes the name in its row, whatever has been typed.
        click_row(h, 1); // "-": no texture
    });
    v.step([](host::HeadlessHost& h) {
        // No texture is stored as the name "-", not as an empty field.
        EXPECT_EQ(text8(view_map().sides[0].upper), "-") << "High Side is the upper texture";
        EXPECT_EQ(mmtest::info_row(h, 6), "Upper: <       ->");
        click_row(h, 4); // Change Low Side: a typed name that starts none is taken as it is
    });
    // With no name to match, Enter takes the typed text itself and not the highlighted name.
    v.step([](host::HeadlessHost& h) { h.type("MYWALL\r"); });
    v.step([](host::HeadlessHost& h) {
        EXPECT_EQ(text8(view_map().sides[0].lower), "MYWALL");
        click_row(h, 2);
    });
    v.step([](host::HeadlessHost& h) {
        click_row(h, 0);  // the title takes no click
        // The list has six names, "-" included, in rows 1 to 6, so row 10 is empty. The list must
        // still be open in the next step.
        click_row(h, 10); // nor a row below the last name
    });
    v.step([](host::HeadlessHost& h) {
        EXPECT_EQ(mmtest::menu_row(h, 0), "List of Wall Types");
        h.key(k::Esc);
        // Space closes the sidedef menu just as Esc would, and the Esc after it leaves the view.
        h.key(k::Space);
        h.key(k::Esc);
        h.key(k::Y); // leave without saving
    });
    v.expect_menu();
    const support::RunResult r = v.run();
    ASSERT_TRUE(r.ok()) << r.failure;
    // The names were changed in the view but not saved, so the file must be as it was.
    EXPECT_TRUE(v.unchanged());
}

TEST(NameLists, ALongListScrollsByAPageWithTheKeysAndTheWheel)
{
    // "-" and 40 textures: WALL00 ... WALL39, sixteen rows at a time.
    std::vector<std::string> many;
    // The leading zero keeps the sorted order the same as the order of the numbers: without it
    // WALL10 would come before WALL2.
    for (int i = 0; i < 40; ++i)
        many.push_back("WALL" + std::string(i < 10 ? "0" : "") + std::to_string(i));
    ViewRun v(fixture::wad_with_names(many, kFlats).bytes());
    v.key(k::I).key(k::Space);
    v.step([](host::HeadlessHost& h) { click_row(h, 3); });
    v.step([](host::HeadlessHost& h) {
        EXPECT_EQ(mmtest::cell_text(h, 2, 1, 0, 1, 1), "-") << "STARTAN3 is not among them";
        // Row 1 is "-" and WALL00 stands in row 2, so row 16 shows WALL14.
        EXPECT_EQ(mmtest::menu_row(h, 16), "WALL14");
        h.key(k::PgDn);
    });
    v.step([](host::HeadlessHost& h) {
        EXPECT_EQ(mmtest::cell_text(h, 2, 1, 0, 6, 1), "WALL15") << "a page on, the highlight too";
        EXPECT_EQ(mmtest::menu_row(h, 16), "WALL30");
        h.key(k::PgDn);
    });
    v.step([](host::HeadlessHost& h) {
        // A full page on would start at the 33rd of the 41 names and leave rows empty. The list
        // stops at the 26th instead, WALL24, so that sixteen names still show.
        EXPECT_EQ(mmtest::menu_row(h, 1), "WALL24") << "the last page ends with the last name";
        EXPECT_EQ(mmtest::menu_row(h, 16), "WALL39");
        h.wheel(1); // toward the user: PgUp, a page up
    });
    v.step([](host::HeadlessHost& h) {
        // Sixteen names back from WALL24.
        EXPECT_EQ(mmtest::menu_row(h, 1), "WALL08");
        h.type("wall1");
    });
    v.step([](host::HeadlessHost& h) {
        EXPECT_EQ(mmtest::cell_text(h, 2, 1, 0, 6, 1), "WALL10") << "a name found heads the list";
        EXPECT_EQ(mmtest::menu_row(h, 16), "WALL25");
        // The shorter text is looked up anew and finds WALL00, which heads the list, so Down goes
        // to WALL01 in row 2.
        h.key(k::Backspace); // WALL: the first name again
        h.key(k::Down);
    });
    v.step([](host::HeadlessHost& h) {
        EXPECT_EQ(mmtest::menu_row(h, 19), "Name: WALL_");
        EXPECT_EQ(mmtest::cell_text(h, 2, 2, 0, 6, 1), "WALL01");
        h.key(k::Enter);
    });
    v.step([](host::HeadlessHost& h) {
        // WALL is still what was typed, and WALL01 starts with it, so Enter takes the highlighted
        // name. Typed text that starts no name, such as MYWALL in the test above, is taken as it
        // stands.
        EXPECT_EQ(text8(view_map().sides[0].middle), "WALL01")
            << "the highlighted name: what was typed starts it";
        h.key(k::Esc);
        h.key(k::Esc);
        h.key(k::Y); // leave without saving
    });
    v.expect_menu();
    const support::RunResult r = v.run();
    ASSERT_TRUE(r.ok()) << r.failure;
}

// A PWAD of the sample map with a flat of its own, opened with -i: the
// IWAD's names join its own.
TEST(NameLists, APwadsListsHoldItsIwadsNamesToo)
{
    // The directory must outlive run(), which opens the IWAD in it by its path.
    fixture::TempDir dir;
    const std::string iwad = dir.file("doom.wad");
    fixture::write_file(iwad, named_wad());
    fixture::WadImage pwad;
    pwad.ident = "PWAD";
    pwad.add_map(0, 0, fixture::sample_map(0, 0));
    pwad.add("FF_START");
    // A flat is 64 by 64 pixels of one byte, which makes 4096 bytes. It is found by standing
    // between the two markers.
    pwad.add("MYFLAT", fixture::Bytes(4096, std::byte{1}));
    pwad.add("FF_END");
    ViewRun v(pwad.bytes());
    v.options({"-i", iwad});
    v.key(k::C).key(k::Space);
    v.step([](host::HeadlessHost& h) { click_row(h, 6); });
    v.step([](host::HeadlessHost& h) {
        const char* rows[] = {"CEIL3_5", "FLAT1", "FLOOR4_8", "F_SKY1", "MYFLAT", "NUKAGE1"};
        for (int i = 0; i < 6; ++i) {
            // FLOOR4_8 is the sector's own floor and so is highlighted, which menu_row is not used
            // for.
            if (i != 2) {
                EXPECT_EQ(mmtest::menu_row(h, i + 1), rows[i]) << i;
            }
        }
        h.type("MY\r");
    });
    v.step([](host::HeadlessHost& h) {
        EXPECT_EQ(text8(view_map().sects[0].floor_desc), "MYFLAT");
        h.key(k::Space);
        h.key(k::I);
        h.key(k::Space);
    });
    v.step([](host::HeadlessHost& h) { click_row(h, 3); });
    v.step([](host::HeadlessHost& h) {
        // The PWAD brings no textures of its own, so this name can come from the IWAD alone.
        EXPECT_EQ(mmtest::menu_row(h, 2), "BIGDOOR1") << "the IWAD's textures";
        h.key(k::Esc);
        h.key(k::Esc);
        h.key(k::Esc);
        // The new floor was not saved, so leaving asks first.
        h.key(k::Y);
    });
    v.expect_menu();
    const support::RunResult r = v.run();
    ASSERT_TRUE(r.ok()) << r.failure;
}

TEST(NameLists, WithNoNamesTheListSaysSoAndATypedNameIsTaken)
{
    // This WAD holds the map but neither textures nor flats.
    ViewRun v(mmtest::wad_with_map(fixture::sample_map(0, 0)));
    v.key(k::C).key(k::Space);
    v.step([](host::HeadlessHost& h) { click_row(h, 5); }); // New Ceil Style
    v.step([](host::HeadlessHost& h) {
        EXPECT_EQ(mmtest::menu_row(h, 0), "List of Ceil Types");
        EXPECT_EQ(mmtest::menu_row(h, 1), "No flat names");
        // With no list to match against, the typed name is taken, in capitals.
        h.type("flat5_4\r");
    });
    v.step([](host::HeadlessHost& h) {
        EXPECT_EQ(text8(view_map().sects[0].ceil_desc), "FLAT5_4");
        h.key(k::Space);
        h.key(k::I);
        h.key(k::Space);
    });
    v.step([](host::HeadlessHost& h) { click_row(h, 3); });
    v.step([](host::HeadlessHost& h) {
        EXPECT_EQ(mmtest::cell_text(h, 2, 1, 0, 1, 1), "-") << "the first name is highlighted";
        // The texture list still offers "-" in row 1, so its message stands lower than that of the
        // flat list, which has no such entry.
        EXPECT_EQ(mmtest::menu_row(h, 3), "No texture names");
        h.key(k::Esc);
        h.key(k::Esc);
        h.key(k::Esc);
        h.key(k::Y);
    });
    v.expect_menu();
    const support::RunResult r = v.run();
    ASSERT_TRUE(r.ok()) << r.failure;
}

} // namespace
