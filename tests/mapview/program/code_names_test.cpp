// Codes by name in the map view: linedef flag bits toggled by name, a
// special and a sector type picked from their lists, and values shown and
// typed in decimal (N); each change checked in the records, one undo step
// each, and in the file after a save.
#include <gtest/gtest.h>

#include <string>

#include "driver/program.h"
#include "mapmode_session.h"
#include "mapview/generalized_page.h"
#include "mapview/menu.h"
#include "pc/keymap.h"
#include "settings/settings.h"
#include "support/screen.h"
#include "toolkit/viewport.h"
#include "wad/wad.h"

namespace {

using mmtest::click_row;
using mmtest::info_row;
using mmtest::menu_row;
using mmtest::ViewRun;
namespace k = pc::scan;

mv::View& view()
{
    return drv::program().view;
}

const wad::Linedef& line1()
{
    return view().doc.map.lines[1];
}

const wad::Sector& sector1()
{
    return view().doc.map.sects[1];
}

std::string kept_settings()
{
    const fixture::Bytes file = fixture::read_file(drv::read_environment().settings_path());
    return std::string(reinterpret_cast<const char*>(file.data()), file.size());
}

TEST(CodesByName, FlagBitsByNameAndASpecialFromItsList)
{
    ViewRun v(mmtest::wad_with_map(fixture::sample_map(0, 0)));
    v.key(k::L)
        .key(k::KpPlus) // linedef 1: two-sided, no special
        .key(k::Space)
        .step([](host::HeadlessHost& h) {
            EXPECT_EQ(menu_row(h, 0), "Change Line flags:");
            EXPECT_EQ(menu_row(h, 2), "Enter Flag1");
            EXPECT_EQ(menu_row(h, 5), "Toggle:");
            EXPECT_EQ(menu_row(h, 6), "[ ] impassable");
            EXPECT_EQ(menu_row(h, 8), "[x] two-sided");
            EXPECT_EQ(menu_row(h, 14), "[ ] always on map");
            EXPECT_EQ(menu_row(h, 16), "Special by kind");
            EXPECT_EQ(info_row(h, 7), "0 no special");
            click_row(h, 6); // impassable
        })
        .step([](host::HeadlessHost& h) {
            EXPECT_EQ(line1().flag, 5);
            EXPECT_EQ(menu_row(h, 6), "[x] impassable");
            EXPECT_EQ(info_row(h, 5), "F1:0005 F2:0000");
            click_row(h, 11); // secret
        })
        .step([](host::HeadlessHost& h) {
            EXPECT_EQ(line1().flag, 5 | 32);
            h.key(k::Z, pc::kCtrl); // takes back the secret bit alone
        })
        .step([](host::HeadlessHost& h) {
            EXPECT_EQ(line1().flag, 5);
            click_row(h, 16);
        })
        .step([](host::HeadlessHost& h) {
            EXPECT_EQ(menu_row(h, 0), "Special by kind:");
            EXPECT_EQ(menu_row(h, 2), "Doors");
            EXPECT_EQ(menu_row(h, 6), "Teleporters");
            EXPECT_EQ(menu_row(h, 11), "Scrollers");
            EXPECT_EQ(menu_row(h, 13), "No special");
            click_row(h, 2);
        })
        .step([](host::HeadlessHost& h) {
            // Two rows an entry: the doors in number order.
            EXPECT_EQ(menu_row(h, 0), "1 DR Door Open Wait");
            EXPECT_EQ(menu_row(h, 1), "  Close");
            EXPECT_EQ(menu_row(h, 2), "2 W1 Door Open Stay");
            click_row(h, 1); // either row of an entry picks it
        })
        .step([](host::HeadlessHost& h) {
            EXPECT_EQ(line1().special, 1);
            EXPECT_EQ(line1().flag, 5) << "the flags stay";
            EXPECT_EQ(menu_row(h, 0), "Change Line flags:") << "back on the linedef menu";
            EXPECT_EQ(info_row(h, 5), "F1:0005 F2:0001");
            EXPECT_EQ(info_row(h, 7), "1 DR Door Open Wait");
            EXPECT_EQ(info_row(h, 8), "Close");
            click_row(h, 16);
        })
        .step([](host::HeadlessHost& h) { click_row(h, 6); }) // teleporters
        .step([](host::HeadlessHost& h) {
            EXPECT_EQ(menu_row(h, 0), "39 W1 Teleport");
            h.key(k::PgDn); // a short list does not scroll
        })
        .step([](host::HeadlessHost& h) {
            EXPECT_EQ(menu_row(h, 0), "39 W1 Teleport");
            h.key(k::Esc); // back to the kinds
        })
        .step([](host::HeadlessHost& h) {
            EXPECT_EQ(menu_row(h, 0), "Special by kind:");
            EXPECT_EQ(view().sel.lnum, 1) << "Esc on a list keeps the selection";
            click_row(h, 4); // floors: a long list
        })
        .step([](host::HeadlessHost& h) {
            EXPECT_EQ(menu_row(h, 0), "5 W1 Floor Raise to");
            h.key(k::PgDn); // half a page: five entries on
        })
        .step([](host::HeadlessHost& h) {
            EXPECT_EQ(menu_row(h, 0), "19 W1 Floor Lower");
            h.key(k::Z, pc::kCtrl); // the special back to none, in one step
        })
        .step([](host::HeadlessHost& h) {
            EXPECT_EQ(line1().special, 0);
            h.key(k::Y, pc::kCtrl);
        })
        .step([](host::HeadlessHost& h) {
            EXPECT_EQ(line1().special, 1);
            h.key(k::S, pc::kAlt);
            h.key(k::Esc); // the list, back to the kinds
            h.key(k::Esc); // back to the linedef menu
        })
        .step([](host::HeadlessHost& h) {
            EXPECT_EQ(menu_row(h, 0), "Change Line flags:");
            EXPECT_EQ(info_row(h, 2), "Line - 0x001");
            h.key(k::Esc); // closes the menu
            h.key(k::Esc); // leaves: saved, so no question
        })
        .expect_menu();
    const support::RunResult r = v.run();
    ASSERT_TRUE(r.ok()) << r.failure;
    const auto lines = mmtest::records<wad::Linedef>(v.file(), "LINEDEFS");
    EXPECT_EQ(lines.at(1).flag, 5);
    EXPECT_EQ(lines.at(1).special, 1);
}

TEST(CodesByName, SectorTypeFromTheListAndAHeightTypedInDecimal)
{
    ViewRun v(mmtest::wad_with_map(fixture::sample_map(0, 0)));
    v.key(k::C)
        .key(k::KpPlus) // sector 1
        .key(k::N)      // values in decimal
        .key(k::Space)
        .step([](host::HeadlessHost& h) {
            EXPECT_TRUE(view().decimal);
            EXPECT_EQ(info_row(h, 2), "Sect -  1");
            EXPECT_EQ(menu_row(h, 8), "Sector type");
            click_row(h, 3);
            h.key(k::Home);
            h.type("-48\r");
        })
        .step([](host::HeadlessHost& h) {
            EXPECT_EQ(static_cast<uint16_t>(sector1().floor_ht), 0xffd0);
            EXPECT_EQ(info_row(h, 5), "Floor ht:-48");
            click_row(h, 2); // the ceiling: a hexadecimal number by its prefix
            h.key(k::Home);
            h.type("0x100\r");
        })
        .step([](host::HeadlessHost& h) {
            EXPECT_EQ(sector1().ceil_ht, 0x100);
            EXPECT_EQ(info_row(h, 4), "Ceil ht: 256");
            // Back to hexadecimal: N over the open menu is the menu's
            // letter, so the menu closes first.
            h.key(k::N);
            h.key(k::Space);
            h.key(k::N);
            h.key(k::Space);
        })
        .step([](host::HeadlessHost& h) {
            EXPECT_FALSE(view().decimal);
            EXPECT_EQ(info_row(h, 2), "Sect -  0x001");
            EXPECT_EQ(info_row(h, 5), "Floor ht:ffd0");
            click_row(h, 8);
        })
        .step([](host::HeadlessHost& h) {
            EXPECT_EQ(menu_row(h, 0), "0 Normal");
            // Sector 1's type, 1, is shown highlighted (dark on white); its
            // long name takes two rows.
            EXPECT_EQ(mmtest::cell_text(h, tk::kMenuVP, 1, 0, 14, 1), "1 Light Blinks");
            EXPECT_EQ(mmtest::cell_text(h, tk::kMenuVP, 2, 2, 8, 1), "Randomly");
            EXPECT_EQ(menu_row(h, 3), "2 Light Blinks 0.5");
            int secret = -1;
            for (int row = 0; row < 20 && secret < 0; ++row)
                if (menu_row(h, row) == "9 Secret") secret = row;
            ASSERT_GE(secret, 0);
            click_row(h, secret);
        })
        .step([](host::HeadlessHost& h) {
            EXPECT_EQ(sector1().special, 9);
            EXPECT_EQ(menu_row(h, 0), "Change sect info:");
            EXPECT_EQ(info_row(h, 10), "Type: 9 Secret");
            h.key(k::S, pc::kAlt);
            h.key(k::Esc); // closes the menu
            h.key(k::Esc); // leaves
        })
        .expect_menu();
    const support::RunResult r = v.run();
    ASSERT_TRUE(r.ok()) << r.failure;
    const auto sects = mmtest::records<wad::Sector>(v.file(), "SECTORS");
    EXPECT_EQ(static_cast<uint16_t>(sects.at(1).floor_ht), 0xffd0);
    EXPECT_EQ(sects.at(1).ceil_ht, 0x100);
    EXPECT_EQ(sects.at(1).special, 9);
    EXPECT_NE(kept_settings().find("decimal = no"), std::string::npos) << kept_settings();
}

// In decimal the flag word is still typed in hexadecimal (it is bits);
// the special, a number, in decimal.
TEST(CodesByName, InDecimalTheFlagWordStaysHexadecimal)
{
    ViewRun v(mmtest::wad_with_map(fixture::sample_map(0, 0)));
    v.key(k::N)
        .key(k::L)
        .key(k::KpPlus)
        .key(k::Space)
        .step([](host::HeadlessHost& h) {
            click_row(h, 2);
            h.key(k::Home);
            h.type("21\r");
        })
        .step([](host::HeadlessHost& h) {
            EXPECT_EQ(line1().flag, 0x21);
            click_row(h, 3);
            h.key(k::Home);
            h.type("97\r");
        })
        .step([](host::HeadlessHost& h) {
            EXPECT_EQ(line1().special, 97);
            EXPECT_EQ(info_row(h, 2), "Line - 1");
            EXPECT_EQ(info_row(h, 3), "S1:1 (0)");
            EXPECT_EQ(info_row(h, 4), "S2:2 (1)");
            EXPECT_EQ(info_row(h, 5), "F1:0021 F2:97");
            EXPECT_EQ(info_row(h, 7), "97 WR Teleport");
            h.key(k::S, pc::kAlt);
            h.key(k::N);
            h.key(k::Esc);
            h.key(k::Esc);
        })
        .expect_menu();
    const support::RunResult r = v.run();
    ASSERT_TRUE(r.ok()) << r.failure;
    const auto lines = mmtest::records<wad::Linedef>(v.file(), "LINEDEFS");
    EXPECT_EQ(lines.at(1).flag, 0x21);
    EXPECT_EQ(lines.at(1).special, 97);
}

// N's choice outlasts the run: the next view starts in decimal.
TEST(CodesByName, DecimalIsKeptForTheNextRun)
{
    for (const bool before : {false, true}) {
        ViewRun v(mmtest::wad_with_map(fixture::sample_map(0, 0)));
        v.step([&](host::HeadlessHost& h) {
             EXPECT_EQ(view().decimal, before);
             h.key(k::N);
             h.key(k::V); // vertex 0 at (0, 0), then vertex 1
             h.key(k::KpPlus);
         })
            .step([&](host::HeadlessHost& h) {
                EXPECT_EQ(info_row(h, 3), before ? "X:0080 Y:0000" : "X:128 Y:0");
                h.key(k::V);
                h.key(k::Esc);
            })
            .expect_menu();
        const support::RunResult r = v.run();
        ASSERT_TRUE(r.ok()) << r.failure;
        EXPECT_NE(kept_settings().find(before ? "decimal = no" : "decimal = yes"),
                  std::string::npos);
    }
}

// Pictures for the documentation, on Freedoom's E1M1 (written to
// <build>/snapshots): the linedef menu with its flag rows, the doors list
// and a sector in decimal.
TEST(CodesByName, Screenshots)
{
    if (!fixture::have_freedoom()) GTEST_SKIP() << "freedoom1.wad is not installed";
    fixture::TempDir dir;
    ViewRun v(fixture::read_file(fixture::copy_freedoom(dir)));
    v.key(k::L)
        .key(k::Space)
        .step([](host::HeadlessHost& h) {
            EXPECT_EQ(menu_row(h, 5), "Toggle:");
            EXPECT_NE(support::save_snapshot(h.machine(), "line-flags"), "");
            click_row(h, 16);
        })
        .step([](host::HeadlessHost& h) { click_row(h, 2); })
        .step([](host::HeadlessHost& h) {
            EXPECT_EQ(menu_row(h, 0), "1 DR Door Open Wait");
            EXPECT_NE(support::save_snapshot(h.machine(), "special-list"), "");
            for (int i = 0; i < 3; ++i) h.key(k::Esc); // list, kinds, menu
            h.key(k::C);
            h.key(k::N);
            h.key(k::Space);
        })
        .step([](host::HeadlessHost& h) {
            EXPECT_EQ(menu_row(h, 8), "Sector type");
            EXPECT_NE(support::save_snapshot(h.machine(), "sector-decimal"), "");
            h.key(k::N);
            h.key(k::Esc);
            h.key(k::Esc);
        })
        .expect_menu();
    const support::RunResult r = v.run();
    ASSERT_TRUE(r.ok()) << r.failure;
}

} // namespace

namespace {

// A map made for MBF21: the info panel names a generalized special and a
// sector type's Boom bits in words, and the flag rows add the bits MBF21's
// engines read, the row to the specials moving down below them.
TEST(CodesByName, AnMbf21MapNamesBoomsTypesAndFlags)
{
    fixture::MapData map = fixture::sample_map(0, 0);
    map.lines[1].special = 0x6080;
    map.sects[1].special = 0x00C0;
    ViewRun v(mmtest::wad_with_map(map));
    v.options({"--target", "mbf21"});
    v.key(k::L)
        .key(k::KpPlus) // linedef 1
        .key(k::Space)
        .step([](host::HeadlessHost& h) {
            EXPECT_EQ(info_row(h, 7).rfind("24704 Gen floor: W1", 0), 0u) << info_row(h, 7);
            EXPECT_EQ(menu_row(h, 14), "[ ] always on map");
            EXPECT_EQ(menu_row(h, 15), "[ ] passes use");
            EXPECT_EQ(menu_row(h, 16), "[ ] blocks walkers");
            EXPECT_EQ(menu_row(h, 17), "[ ] blocks players");
            EXPECT_EQ(menu_row(h, 19), "Special by kind");
            click_row(h, 17);
        })
        .step([](host::HeadlessHost& h) {
            EXPECT_EQ(line1().flag & 0x2000, 0x2000);
            EXPECT_EQ(menu_row(h, 17), "[x] blocks players");
            h.key(k::Esc);
            h.key(k::C);
            h.key(k::KpPlus); // sector 1
        })
        .step([](host::HeadlessHost& h) {
            EXPECT_EQ(info_row(h, 10), "Type: 0x00C0 damage");
            EXPECT_EQ(info_row(h, 11), "10, secret");
            h.key(k::Z, pc::kCtrl);
            h.key(k::Esc);
        })
        .expect_menu();
    const support::RunResult r = v.run();
    ASSERT_TRUE(r.ok()) << r.failure;
}

} // namespace

namespace {

int row_showing(host::HeadlessHost& h, const std::string& text)
{
    for (int row = 0; row < mv::kMenuPanelRows; ++row)
        if (menu_row(h, row) == text) return row;
    return -1;
}

// For an MBF map: the kinds page leads to the generalized special page,
// whose rows step its fields and set the number they build; the sector
// types list ends with Boom's bits, toggled alone; the thing menu toggles
// Boom's and MBF's flag bits.  Each change is one undo step.
TEST(CodesByName, BoomTargetsBuildGeneralizedSpecialsAndToggleBits)
{
    fixture::MapData map = fixture::sample_map(0, 0);
    map.things = {{64, 64, 90, 3001, 7}};
    ViewRun v(mmtest::wad_with_map(map));
    v.options({"--target", "mbf"});
    v.key(k::L)
        .key(k::KpPlus) // linedef 1
        .key(k::Space)
        .step([](host::HeadlessHost& h) {
            EXPECT_EQ(menu_row(h, 17), "Special by kind");
            click_row(h, 17);
        })
        .step([](host::HeadlessHost& h) {
            const int gen = row_showing(h, "Generalized");
            ASSERT_GT(gen, 2);
            EXPECT_EQ(menu_row(h, gen + 2), "No special");
            click_row(h, gen);
        })
        .step([](host::HeadlessHost& h) {
            const char* rows[] = {
                "Generalized:",      "Class: floor", "Trigger: W1",  "Speed: slow", "Dir: down",
                "To: high nb floor", "Change: none", "Monsters: no", "Crush: no",   "",
                "Set 24576 (0x6000)"};
            for (int row = 0; row < 11; ++row) EXPECT_EQ(menu_row(h, row), rows[row]) << row;
            EXPECT_EQ(menu_row(h, mv::kGenWordsRow), "Gen floor: W1 down");
            click_row(h, 5); // To: lowest neighbour floor
        })
        .step([](host::HeadlessHost& h) {
            EXPECT_EQ(menu_row(h, 5), "To: low nb floor");
            click_row(h, 2); // Trigger: WR
        })
        .step([](host::HeadlessHost& h) {
            EXPECT_EQ(menu_row(h, 10), "Set 24705 (0x6081)");
            EXPECT_EQ(line1().special, 0) << "nothing set yet";
            EXPECT_NE(support::save_snapshot(h.machine(), "generalized-page"), "");
            click_row(h, 10);
        })
        .step([](host::HeadlessHost& h) {
            EXPECT_EQ(line1().special, 0x6081);
            EXPECT_EQ(menu_row(h, 0), "Change Line flags:");
            EXPECT_EQ(info_row(h, 7).rfind("24705 Gen floor: WR", 0), 0u) << info_row(h, 7);
            h.key(k::Z, pc::kCtrl);
        })
        .step([](host::HeadlessHost& h) {
            EXPECT_EQ(line1().special, 0);
            h.key(k::Esc);
            h.key(k::C);
            h.key(k::KpPlus); // sector 1, of type 1
            h.key(k::Space);
        })
        .step([](host::HeadlessHost& h) { click_row(h, 8); })
        .step([](host::HeadlessHost& h) {
            h.key(k::PgDn);
            h.key(k::PgDn);
        })
        .step([](host::HeadlessHost& h) {
            const int secret = row_showing(h, "+ secret");
            ASSERT_GE(secret, 0);
            EXPECT_EQ(menu_row(h, secret + 1), "+ friction");
            EXPECT_NE(support::save_snapshot(h.machine(), "sector-bits"), "");
            click_row(h, secret);
        })
        .step([](host::HeadlessHost& h) {
            EXPECT_EQ(sector1().special, 0x81);
            click_row(h, 8);
        })
        .step([](host::HeadlessHost& h) {
            // The type in the low bits is the one shown held.
            EXPECT_EQ(mmtest::cell_text(h, tk::kMenuVP, 1, 0, 14, 1), "1 Light Blinks");
            EXPECT_EQ(menu_row(h, 3), "2 Light Blinks 0.5");
            click_row(h, 3);
        })
        .step([](host::HeadlessHost& h) {
            EXPECT_EQ(sector1().special, 0x82) << "the secret bit stays";
            h.key(k::Z, pc::kCtrl);
        })
        .step([](host::HeadlessHost& h) {
            EXPECT_EQ(sector1().special, 0x81);
            h.key(k::Esc);
            h.key(k::C); // back to the things
            const mmtest::Point p = mmtest::screen_of(64, 64);
            h.mouse_move(p.x, p.y);
            h.key(k::Space);
        })
        .step([](host::HeadlessHost& h) {
            EXPECT_EQ(menu_row(h, 12), "Not in deathmatch");
            EXPECT_EQ(menu_row(h, 13), "Not in co-op");
            EXPECT_EQ(menu_row(h, 14), "Friendly");
            click_row(h, 14);
        })
        .step([](host::HeadlessHost& h) {
            EXPECT_EQ(view().doc.map.things[0].flags, 7 | 0x80);
            EXPECT_EQ(mmtest::cell_text(h, tk::kMenuVP, 14, 0, 8, 1), "Friendly");
            h.key(k::Z, pc::kCtrl);
        })
        .step([](host::HeadlessHost& h) {
            EXPECT_EQ(view().doc.map.things[0].flags, 7);
            h.key(k::S, pc::kAlt);
            h.key(k::Esc); // closes the menu
            h.key(k::Esc); // leaves: saved, so no question
        })
        .expect_menu();
    const support::RunResult r = v.run();
    ASSERT_TRUE(r.ok()) << r.failure;
}

} // namespace
