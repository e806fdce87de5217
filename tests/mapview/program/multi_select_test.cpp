// Choosing many records in the view: Ctrl+A, Shift+click in and out, the
// rubber band on empty map space (with Shift adding), Esc letting them go
// before it leaves the view, "Selected: n" in the info panel, and the
// chosen records taken along when the mode changes.
#include <gtest/gtest.h>

#include "driver/program.h"
#include "mapmode_session.h"
#include "pc/keymap.h"
#include "pc/machine.h"
#include "support/screen.h"
#include "toolkit/viewport.h"

namespace {

using doc::Kind;
using mmtest::ViewRun;
using Records = std::vector<uint16_t>;
namespace k = pc::scan;

// Drives a running map view with scripted keys, clicks and drags and checks which records end up
// chosen. The tests build a chain of steps on a ViewRun. Input given in one step is checked in the
// one after it, once the view has handled it, and run() plays the chain. The helpers turn map
// coordinates into mouse input and read the selection and the map out of the program's live view.
// A script ends by leaving the view, so it must let go of what is still chosen first, or Esc does
// that instead of leaving.
const Records& chosen(Kind kind)
{
    return drv::program().view.doc.selection.of(kind);
}

// The corners are map coordinates and may come in either order. The press must fall on empty map
// space: in line mode a press on a chosen linedef drags the chosen ones instead of opening a band.
// Without Shift the band replaces what was chosen, with Shift it adds to it.
mmtest::Step band(int x1, int y1, int x2, int y2, uint8_t shift = 0)
{
    return mmtest::drag_on_map(x1, y1, x2, y2, shift);
}

// A Shift+click takes a record in, or lets it go if it is already chosen. The coordinates are
// captured by value because the step runs after this function has returned.
mmtest::Step shift_click(int x, int y)
{
    return [=](host::HeadlessHost& h) {
        const mmtest::Point a = mmtest::screen_at(x, y);
        h.set_shift(pc::kShiftLeft);
        h.click(a.x, a.y);
        // Shift must be let go again, or a plain band later in the same script would add to the
        // selection instead of replacing it.
        h.set_shift(0);
    };
}

TEST(ChoosingMany, KeysClicksAndTheRubberBandInLineMode)
{
    ViewRun v(mmtest::wad_with_map(mmtest::two_rooms()));
    v.key(k::L)
        .key(k::A, pc::kCtrl)
        .step([](host::HeadlessHost& h) {
            // The two rooms share a wall, so there are seven linedefs and not eight.
            EXPECT_EQ(chosen(Kind::Linedefs), (Records{0, 1, 2, 3, 4, 5, 6}));
            EXPECT_EQ(mmtest::info_row(h, 11), "Selected: 7");
            h.key(k::Esc);
        })
        .step([](host::HeadlessHost& h) {
            EXPECT_FALSE(h.text_mode()) << "the first Esc only lets them go";
            EXPECT_TRUE(drv::program().view.doc.selection.empty());
            EXPECT_EQ(mmtest::info_row(h, 11), "");
        })
        .step(shift_click(256, 64))
        .step(shift_click(64, 128))
        .step([](host::HeadlessHost&) {
            // The click at (256, 64) took linedef 5, the right room's far wall, and the one at
            // (64, 128) linedef 1. The records are listed by number, not in the order they were
            // clicked.
            EXPECT_EQ(chosen(Kind::Linedefs), (Records{1, 5}));
        })
        .step(shift_click(256, 64))
        .step([](host::HeadlessHost&) { EXPECT_EQ(chosen(Kind::Linedefs), (Records{1})); })
        .step(band(-40, -40, 140, 140))
        .step([](host::HeadlessHost&) {
            // Linedef 1 was chosen before and is here because the band encloses it, not because it
            // was kept. Linedefs 4 and 6 start at the shared wall but end at x 256, past the
            // band's edge at 140, so they stay out.
            EXPECT_EQ(chosen(Kind::Linedefs), (Records{0, 1, 2, 3})) << "both ends inside";
        })
        .step(band(270, -40, 120, 40, pc::kShiftLeft))
        .step([](host::HeadlessHost&) {
            // This band is drawn from right to left. It spans x 120 to 270 and y -40 to 40, which
            // holds (128, 0) and (256, 0), the two ends of linedef 6.
            EXPECT_EQ(chosen(Kind::Linedefs), (Records{0, 1, 2, 3, 6})) << "added with Shift";
        })
        .step(band(-40, -40, 140, 140))
        .key(k::C) // the left room's linedefs make up sector 0
        .step([](host::HeadlessHost& h) {
            // Linedef 2 borders both rooms, but sector 1 is not chosen, since its linedefs 4, 5
            // and 6 are not. The linedefs themselves are let go once they have become a sector.
            EXPECT_EQ(chosen(Kind::Sectors), (Records{0}));
            EXPECT_TRUE(chosen(Kind::Linedefs).empty());
            EXPECT_EQ(mmtest::info_row(h, 11), "Selected: 1");
            h.key(k::L);
        })
        .step([](host::HeadlessHost& h) {
            EXPECT_EQ(chosen(Kind::Linedefs), (Records{0, 1, 2, 3})) << "the sector's linedefs";
            h.key(k::V);
        })
        .step([](host::HeadlessHost& h) {
            EXPECT_EQ(chosen(Kind::Vertexes), (Records{0, 1, 4, 5})) << "the lines' vertexes";
            // Pressing the key of the mode one is in goes back to things mode.
            h.key(k::V);
        })
        .step([](host::HeadlessHost& h) {
            EXPECT_TRUE(drv::program().view.doc.selection.empty()) << "things are no vertexes";
            h.key(k::A, pc::kCtrl);
        })
        .step([](host::HeadlessHost& h) {
            EXPECT_EQ(chosen(Kind::Things), (Records{0}));
            // The first Esc lets the chosen thing go, the second leaves the view.
            h.key(k::Esc);
            h.key(k::Esc);
        })
        .expect_menu("the second Esc leaves as it always did");
    const support::RunResult r = v.run();
    ASSERT_TRUE(r.ok()) << r.failure;
    EXPECT_TRUE(v.unchanged()) << "choosing edits nothing";
}

TEST(ChoosingMany, ThingsAndSectorsInTheBandAndAPressOnARecordStillPicksIt)
{
    ViewRun v(mmtest::wad_with_map(mmtest::two_rooms()));
    v.step(band(-40, -40, 270, 160))
        .step([](host::HeadlessHost& h) {
            EXPECT_EQ(chosen(Kind::Things), (Records{0}));
            h.key(k::C);
        })
        .step([](host::HeadlessHost&) {
            EXPECT_TRUE(drv::program().view.doc.selection.empty()) << "things are no sectors";
        })
        .step(band(-40, -40, 270, 160))
        .step([](host::HeadlessHost& h) {
            // The band reaches past both rooms, which together span x 0 to 256 and y 0 to 128.
            EXPECT_EQ(chosen(Kind::Sectors), (Records{0, 1}));
            const mmtest::Point in_right = mmtest::screen_at(200, 64);
            h.click(in_right.x, in_right.y);
        })
        .step([](host::HeadlessHost& h) {
            EXPECT_EQ(drv::program().view.sel.cnum, 1) << "a plain press picks as before";
            EXPECT_EQ(chosen(Kind::Sectors), (Records{0, 1})) << "and leaves the chosen ones";
            // Esc lets the two sectors go, C goes back to things mode, and the last Esc leaves.
            h.key(k::Esc);
            h.key(k::C);
            h.key(k::Esc);
        })
        .expect_menu();
    const support::RunResult r = v.run();
    ASSERT_TRUE(r.ok()) << r.failure;
}

// A copy of the map's geometry as raw lump bytes, so that two states can be compared byte for
// byte. Things are left out.
std::vector<fixture::Bytes> shape_now()
{
    std::vector<fixture::Bytes> out;
    for (int code :
         {wad::MAPLUMP_VERTS, wad::MAPLUMP_LINES, wad::MAPLUMP_SIDES, wad::MAPLUMP_SECTS}) {
        const std::vector<std::byte> b = drv::program().view.doc.map.lump_bytes(code);
        out.emplace_back(b.begin(), b.end());
    }
    return out;
}

TEST(ChoosingMany, ADragMovesThemAllAndDeleteRemovesThemAllEachOneUndo)
{
    ViewRun v(mmtest::wad_with_map(mmtest::two_rooms()));
    // The steps fill and read these by reference while run() plays them, so they must live until
    // it returns.
    std::vector<fixture::Bytes> loaded;
    std::vector<wad::Vertex> before;
    v.key(k::L)
        .step(band(-40, -40, 140, 140))
        .step([&](host::HeadlessHost& h) {
            // A failed ASSERT returns from this step alone: the drag is then not made, but the
            // script goes on.
            ASSERT_EQ(chosen(Kind::Linedefs), (Records{0, 1, 2, 3}));
            loaded = shape_now();
            const auto& verts = drv::program().view.doc.map.verts;
            // A copy is needed, because the reference above shows the live vertexes, which the
            // drag is about to move.
            before.assign(verts.begin(), verts.end());
            // (0, 64) lies on the left wall, one of the four chosen linedefs, so pressing there
            // takes all four along.
            const mmtest::Point a = mmtest::screen_at(0, 64), b = mmtest::screen_at(64, 32);
            h.mouse_move(a.x, a.y);
            h.mouse_down();
            h.mouse_move(b.x, b.y);
            h.mouse_up();
        })
        .step([&](host::HeadlessHost& h) {
            const auto& verts = drv::program().view.doc.map.verts;
            // The mouse moves in screen pixels, so the distance may be a few map units off 64 and
            // -32. What vertex 0 really moved is then the exact measure for the others: the room
            // must keep its shape.
            const int dx = verts[0].x - before[0].x, dy = verts[0].y - before[0].y;
            EXPECT_NEAR(dx, 64, 3);
            EXPECT_NEAR(dy, -32, 3);
            for (int vx : {1, 4, 5}) {
                EXPECT_EQ(verts[vx].x, before[vx].x + dx) << vx;
                EXPECT_EQ(verts[vx].y, before[vx].y + dy) << vx;
            }
            // Vertexes 2 and 3 belong to the right room's far wall. Linedefs 4 and 6, which join
            // them to the moved wall, stretch.
            for (int vx : {2, 3}) EXPECT_EQ(verts[vx].x, before[vx].x) << "not chosen";
            h.key(k::Z, pc::kCtrl);
        })
        .step([&](host::HeadlessHost& h) {
            EXPECT_EQ(shape_now(), loaded) << "one undo takes the whole drag back";
            h.key(k::Delete);
        })
        .step([&](host::HeadlessHost& h) {
            // Four of the seven linedefs are gone.
            EXPECT_EQ(drv::program().view.doc.map.lines.count(), 3);
            EXPECT_EQ(mmtest::info_row(h, 12), "Deleted: 4");
            EXPECT_TRUE(drv::program().view.doc.selection.empty());
            h.key(k::Z, pc::kCtrl);
        })
        .step([&](host::HeadlessHost& h) {
            EXPECT_EQ(shape_now(), loaded) << "one undo takes the whole delete back";
            // Going back to things mode leaves nothing chosen, so a single Esc is enough.
            h.key(k::L);
            h.key(k::Esc);
        })
        .expect_menu();
    const support::RunResult r = v.run();
    ASSERT_TRUE(r.ok()) << r.failure;
}

TEST(ChoosingMany, TheClassicModeHasNone)
{
    ViewRun v(mmtest::wad_with_map(mmtest::two_rooms()));
    // With this option Ctrl+A, the band and Shift+click are all tried, and none of them may choose
    // anything.
    v.options({"--classic"});
    v.key(k::L)
        .key(k::A, pc::kCtrl)
        .step(band(-40, -40, 140, 140))
        .step(shift_click(256, 64))
        .step([](host::HeadlessHost& h) {
            EXPECT_TRUE(drv::program().view.doc.selection.empty());
            h.key(k::L);
            h.key(k::Esc);
        })
        .expect_menu("Esc has its classic meaning at once");
    const support::RunResult r = v.run();
    ASSERT_TRUE(r.ok()) << r.failure;
}

TEST(ChoosingMany, TheKeyPageGoesOnToThemWithPgDn)
{
    ViewRun v(mmtest::wad_with_map(mmtest::two_rooms()));
    v.key(k::F1)
        .step([](host::HeadlessHost& h) {
            EXPECT_EQ(mmtest::cell_text(h, tk::kWindowVP, 0, 2, 35, 1),
                      "The keys and clicks of the map view");
            h.key(k::PgDn);
        })
        .step([](host::HeadlessHost& h) {
            EXPECT_EQ(mmtest::cell_text(h, tk::kWindowVP, 0, 2, 32, 1),
                      "More keys: choosing many records");
            EXPECT_EQ(mmtest::cell_text(h, tk::kWindowVP, 2, 1, 11), "Shift+click");
            EXPECT_NE(support::save_snapshot(h.machine(), "help-more"), "");
            h.key(k::Space);
        })
        .step([](host::HeadlessHost& h) {
            // A height of -1 marks a window that is not open.
            EXPECT_EQ(tk::vport[tk::kWindowVP].vph, -1) << "closed";
            h.key(k::Esc);
        })
        .expect_menu();
    const support::RunResult r = v.run();
    ASSERT_TRUE(r.ok()) << r.failure;
}

// The picture of a rubber band over Freedoom's E1M1 in line mode, as the
// documentation shows it: written to <build>/snapshots/rubber-band.png.
TEST(ChoosingMany, RubberBandScreenshot)
{
    if (!fixture::have_freedoom()) GTEST_SKIP() << "freedoom1.wad is not installed";
    fixture::TempDir dir;
    ViewRun v(fixture::read_file(fixture::copy_freedoom(dir)));
    v.key(k::L)
        .step([](host::HeadlessHost& h) {
            h.mouse_move(8, 40);
            h.mouse_down();
            h.mouse_move(120, 160);
            // The button stays down at the end of this step, so the band is still on the screen
            // when the next one takes the picture.
            h.mouse_move(230, 300);
        })
        .step([](host::HeadlessHost& h) {
            EXPECT_NE(support::save_snapshot(h.machine(), "rubber-band"), "");
            h.mouse_up();
        })
        .step([](host::HeadlessHost& h) {
            EXPECT_FALSE(chosen(Kind::Linedefs).empty());
            h.key(k::Esc);
            h.key(k::L);
            h.key(k::Esc);
        })
        .expect_menu();
    const support::RunResult r = v.run();
    ASSERT_TRUE(r.ok()) << r.failure;
}

} // namespace
