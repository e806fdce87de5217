// The map checks in the map view: the count of errors in the title strip,
// kept up to date through edits and undo, and the problem list (F3), whose
// chosen problem the map is centred on with its records highlighted.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "driver/program.h"
#include "mapmode_session.h"
#include "mapview/view.h"
#include "nodes/nodes.h"
#include "nodes_fixture.h"
#include "pc/keymap.h"
#include "support/program_session.h"
#include "toolkit/viewport.h"

namespace {

using mmtest::ViewRun;
namespace k = pc::scan;

constexpr int kErrorColour = 14, kWhite = 15;

mv::View& view()
{
    return drv::program().view;
}

// The fixture's two rooms with node lumps that fit them: no error, only
// warnings (the thing the fixture keeps outside the rooms, the textures the
// step between the rooms needs).
fixture::MapData rooms()
{
    return nodes_fixture::two_rooms();
}

// Pixels of colour `colour` at the left end of the title strip, where the
// count of errors is drawn.
int count_pixels(const host::HeadlessHost& h, int colour)
{
    const tk::Viewport& strip = tk::vport[tk::kTitleVP];
    int n = 0;
    for (int y = strip.sy1; y < strip.sy2; ++y)
        for (int x = 0; x < 14 * tk::chWidth; ++x) n += h.pixel(x, y) == colour;
    return n;
}

// Pixels of colour `colour` within `reach` pixels of the map area's centre.
int near_centre(const host::HeadlessHost& h, int colour, int reach)
{
    const tk::Viewport& area = tk::vport[tk::kMapVP];
    const int cx = (area.sx1 + area.sx2) / 2, cy = (area.sy1 + area.sy2) / 2;
    int n = 0;
    for (int y = cy - reach; y <= cy + reach; ++y)
        for (int x = cx - reach; x <= cx + reach; ++x) n += h.pixel(x, y) == colour;
    return n;
}

std::string list_row(const host::HeadlessHost& h, int row, int len, int fg = kWhite)
{
    return mmtest::cell_text(h, tk::kWindowVP, row, 1, len, fg);
}

TEST(ViewChecks, TheTitleStripCountsTheErrorsThroughEditsAndUndo)
{
    ViewRun v(mmtest::wad_with_map(rooms()));
    v.step([](host::HeadlessHost& h) {
         EXPECT_TRUE(view().doc.checks.done);
         EXPECT_EQ(view().doc.checks.errors, 0);
         // Three warnings and the note that the rooms have no exit.
         EXPECT_EQ(view().doc.checks.problems.size(), 4u);
         // No error: the strip as it always was.
         EXPECT_EQ(count_pixels(h, kErrorColour), 0);
         // The player start deleted: the map has no start, an error.
         const mmtest::Point start = mmtest::screen_of(64, 64);
         h.mouse_move(start.x, start.y);
         h.key(k::Delete);
     })
        .step([](host::HeadlessHost& h) {
            EXPECT_EQ(view().doc.checks.errors, 1);
            EXPECT_EQ(view().checks.shown, "1 error");
            EXPECT_GT(count_pixels(h, kErrorColour), 20);
            h.key(k::Z, pc::kCtrl);
        })
        .step([](host::HeadlessHost& h) {
            EXPECT_EQ(view().doc.checks.errors, 0);
            EXPECT_EQ(count_pixels(h, kErrorColour), 0);
            h.key(k::Esc);
        });
    const support::RunResult r = v.run();
    ASSERT_TRUE(r.ok()) << r.failure;
}

TEST(ViewChecks, TheListGoesToTheChosenProblemWithItsRecordsHighlighted)
{
    fixture::MapData map = rooms();
    map.lines[4].special = 200; // not a Doom special: a warning on linedef 4, (128,128)-(256,128)
    ViewRun v(mmtest::wad_with_map(map));
    v.step([](host::HeadlessHost& h) { h.key(k::F3); })
        .step([](host::HeadlessHost& h) {
            EXPECT_EQ(mmtest::cell_text(h, tk::kWindowVP, 0, 2, 44, 1),
                      "The map checks: 0 errors, 4 warnings, 1 note");
            // The chosen row is shown dark on white, the others white.
            EXPECT_EQ(list_row(h, 2, 29, 1), "warning thing-outside thing 2");
            EXPECT_EQ(list_row(h, 3, 38), "warning unknown-line-special linedef 4");
            h.key(k::Down);
            h.key(k::Enter);
        })
        .step([](host::HeadlessHost& h) {
            EXPECT_EQ(tk::vport[tk::kWindowVP].vph, -1); // the list closed
            EXPECT_TRUE(view().sel.lmode());
            EXPECT_EQ(view().sel.lnum, 4);
            EXPECT_FLOAT_EQ(view().scale.midx, 192.0f);
            EXPECT_FLOAT_EQ(view().scale.midy, 128.0f);
            // The linedef through the centre, white, its details in the panel.
            EXPECT_GT(near_centre(h, kWhite, 2), 3);
            EXPECT_EQ(mmtest::info_row(h, 2), "Line - 0x004");
            h.key(k::F3);
        })
        .step([](host::HeadlessHost& h) {
            // The list opens where it was left.
            EXPECT_EQ(list_row(h, 3, 38, 1), "warning unknown-line-special linedef 4");
            h.key(k::Home);
            h.key(k::Enter);
        })
        .step([](host::HeadlessHost& h) {
            // A thing: no selection mode, the thing white at the centre.
            EXPECT_TRUE(view().sel.things_on());
            EXPECT_FLOAT_EQ(view().scale.midx, 1024.0f);
            EXPECT_FLOAT_EQ(view().scale.midy, -512.0f);
            EXPECT_GT(near_centre(h, kWhite, 6), 3);
            EXPECT_EQ(view().loop.changed, 0);
            h.key(k::F3);
        })
        .key(k::Esc) // closes the list and changes nothing
        .step([](host::HeadlessHost& h) {
            EXPECT_EQ(tk::vport[tk::kWindowVP].vph, -1);
            EXPECT_FLOAT_EQ(view().scale.midx, 1024.0f);
            h.key(k::Esc);
        });
    const support::RunResult r = v.run();
    ASSERT_TRUE(r.ok()) << r.failure;
    EXPECT_TRUE(v.unchanged());
}

// Once the chosen problem is mended, the list opens on its first problem,
// not on the row the mended one had.
TEST(ViewChecks, TheListOpensOnItsFirstProblemOnceTheChosenOneIsGone)
{
    fixture::MapData map = rooms();
    map.lines[4].special = 200;
    ViewRun v(mmtest::wad_with_map(map));
    v.step([](host::HeadlessHost& h) { h.key(k::F3); })
        .step([](host::HeadlessHost& h) {
            EXPECT_EQ(list_row(h, 3, 38), "warning unknown-line-special linedef 4");
            h.key(k::Down);
            h.key(k::Enter); // linedef 4 in line mode
        })
        .step([](host::HeadlessHost& h) {
            EXPECT_EQ(view().sel.lnum, 4);
            h.key(k::Space); // the linedef menu
        })
        .step([](host::HeadlessHost& h) {
            mmtest::click_row(h, 3); // Enter Flag2: the special
            h.key(k::Home);
            h.type("0\r");
        })
        .step([](host::HeadlessHost& h) {
            EXPECT_EQ(view().doc.map.lines[4].special, 0);
            h.key(k::Space); // the menu closes
            h.key(k::F3);
        })
        .step([](host::HeadlessHost& h) {
            // The rooms have no exit: the note.
            EXPECT_EQ(mmtest::cell_text(h, tk::kWindowVP, 0, 2, 44, 1),
                      "The map checks: 0 errors, 3 warnings, 1 note");
            EXPECT_EQ(list_row(h, 2, 29, 1), "warning thing-outside thing 2");
            h.key(k::Esc);
        })
        .key(k::Esc)
        .key(k::Y) // leave without saving
        .expect_menu();
    const support::RunResult r = v.run();
    ASSERT_TRUE(r.ok()) << r.failure;
    EXPECT_TRUE(v.unchanged());
}

TEST(ViewChecks, AProblemOfTheWholeMapHasNoPlaceToGoTo)
{
    fixture::MapData map = rooms();
    map.things[0].item = 3001; // no player start
    ViewRun v(mmtest::wad_with_map(map));
    float midx = 0, midy = 0;
    v.step([&](host::HeadlessHost& h) {
         midx = view().scale.midx;
         midy = view().scale.midy;
         EXPECT_EQ(view().checks.shown, "1 error");
         h.key(k::F3);
     })
        .step([](host::HeadlessHost& h) {
            EXPECT_EQ(list_row(h, 2, 21, 1), "error no-player-start");
            // A click on the row goes to it, as Enter does.
            h.click(tk::vport[tk::kWindowVP].sx1 + 40,
                    tk::vport[tk::kWindowVP].sy1 + 3 + 2 * 12 + 4);
        })
        .step([&](host::HeadlessHost& h) {
            EXPECT_EQ(tk::vport[tk::kWindowVP].vph, -1);
            EXPECT_EQ(view().scale.midx, midx);
            EXPECT_EQ(view().scale.midy, midy);
            EXPECT_TRUE(view().sel.things_on());
            h.key(k::Esc);
        });
    const support::RunResult r = v.run();
    ASSERT_TRUE(r.ok()) << r.failure;
}

// The fixture's own node lumps are a few known words, not nodes made for
// its rooms: the view counts that error like --check does (with the map's
// other one: kTwoThings has no player start).
TEST(ViewChecks, StaleNodesAreAnErrorUntilAChangeOfShapeWillRebuildThem)
{
    ViewRun v(mmtest::wad_with_things(mmtest::kTwoThings));
    v.step([](host::HeadlessHost& h) {
         EXPECT_EQ(view().doc.checks.errors, 2);
         ASSERT_GE(view().doc.checks.problems.size(), 2u);
         EXPECT_EQ(view().doc.checks.problems[1].code, "nodes-stale");
         // Linedef 0 split in vertex mode: the shape changed.
         h.key(k::V);
         const mmtest::Point middle = mmtest::screen_of(64, 0);
         h.mouse_move(middle.x, middle.y);
         h.key(k::Insert);
     })
        .step([](host::HeadlessHost& h) {
            EXPECT_EQ(view().doc.map.lines.count(), 8);
            // A save builds the nodes anew: until then they are not checked.
            EXPECT_EQ(view().doc.checks.errors, nodes::builder_available() ? 1 : 2);
            EXPECT_EQ(view().checks.shown, nodes::builder_available() ? "1 error" : "2 errors");
            h.key(k::Z, pc::kCtrl);
        })
        .step([](host::HeadlessHost& h) {
            EXPECT_EQ(view().doc.checks.errors, 2);
            EXPECT_EQ(view().checks.shown, "2 errors");
            h.key(k::Esc);
        });
    const support::RunResult r = v.run();
    ASSERT_TRUE(r.ok()) << r.failure;
}

} // namespace

namespace {

std::vector<fixture::Lump> flats(const std::vector<std::string>& names)
{
    std::vector<fixture::Lump> out{{"F_START", {}}};
    for (const std::string& n : names) out.push_back({n, fixture::Bytes(4096, std::byte{0})});
    out.push_back({"F_END", {}});
    return out;
}

// The view's checks know the flats of the game's IWAD beside a PWAD, as
// --check does: a PWAD with flats of its own names the IWAD's too.
TEST(ViewChecks, ThePwadsIwadDefinesNamesForTheChecks)
{
    fixture::TempDir dir;
    fixture::WadImage pwad = fixture::pwad_of({fixture::lumps_of("E1M1", rooms())});
    for (const fixture::Lump& l : flats({"FLAT1"})) pwad.lumps.push_back(l);
    const std::string path = dir.file("mine.wad");
    fixture::write_file(path, pwad.bytes());

    // The rooms' flats: FLOOR4_8 and CEIL3_5, FLAT1 and F_SKY1.
    const std::pair<std::vector<std::string>, int> games[] = {
        {{"FLOOR4_8", "CEIL3_5", "F_SKY1"}, 0},
        {{"FLOOR4_8", "F_SKY1"}, 1}, // CEIL3_5 defined nowhere
    };
    for (const auto& [names, expected] : games) {
        fixture::WadImage game = fixture::classic_wad();
        for (const fixture::Lump& l : flats(names)) game.lumps.push_back(l);
        const std::string iwad = dir.file("game" + std::to_string(expected) + ".wad");
        fixture::write_file(iwad, game.bytes());
        support::Session s;
        int errors = -1;
        bool viewed = false;
        s.host().on_wait([&](host::HeadlessHost& h) {
            if (h.pending() != 0) return;
            if (!viewed && h.text_mode()) {
                viewed = true;
                h.key(k::V);
            } else if (!h.text_mode()) {
                errors = view().doc.checks.errors;
                h.key(k::Esc);
            } else {
                h.key(k::Q);
            }
        });
        const support::RunResult r = support::run_program(s, {"-i", iwad, "-w", path}, false);
        ASSERT_TRUE(r.ok()) << r.failure;
        EXPECT_EQ(errors, expected);
    }
}

} // namespace
