// Drawing on freedoom2.wad's MAP01: a pillar in front of the player start,
// drawn with clicks in the zoomed view, and the picture of the drawing in
// progress for the documentation (<build>/snapshots/drawing.png); a
// rectangle and a polygon there; crossings a drag makes.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <numbers>

#include "driver/program.h"
#include "mapedit/mapedit.h"
#include "mapgeom/pick.h"
#include "mapgeom/sector_at.h"
#include "mapmode_session.h"
#include "mapview/error_count.h"
#include "mapview/scale.h"
#include "pc/keymap.h"
#include "support/screen.h"
#include "support/sector_lookup.h"
#include "toolkit/viewport.h"

namespace {

using mmtest::Point;
using mmtest::ViewRun;
namespace k = pc::scan;

mv::View& view()
{
    return drv::program().view;
}

using mmtest::screen_at;

// When pillar_spot finds no place, sector is -1 and x and y are 0, so callers must test sector
// before they use the point.
struct Spot {
    int x, y; // the middle of the pillar, on the grid of 32
    int sector;
};

// A place for a pillar of half-size `half` near the first player start,
// in front of it where there is room: inside its sector, with no linedef
// near.
Spot pillar_spot(const wad::Map& m, int half)
{
    // The index is built once and serves the queries below. The map must not change while it is in
    // use, and nothing here changes it.
    const geo::Topology index(m);
    for (const wad::Thing& t : m.things) {
        if (t.item != 1) continue;
        const int sector = geo::sector_at(m, index, t.x, t.y);
        // Directions are tried outward from the one the start faces: straight ahead first at the
        // 14 distances from 96 to 512, then turned by 45 degrees, and so on. Within a direction
        // the nearest place wins.
        for (int turn = 0; turn < 360; turn += 45)
            for (int d = 96; d <= 512; d += 32) {
                // Turns above 180 count as negative ones, so 270 becomes -90. The sum in degrees
                // is then converted to radians for cos and sin.
                const double a =
                    (t.ang + (turn <= 180 ? turn : turn - 360)) * std::numbers::pi / 180;
                // Rounds to the nearest multiple of 32. With the start at x 100, facing angle 0
                // and d at 96, 196 / 32 is 6.125, which rounds to 6 and gives 192. Corners 32 away
                // from such a point are on the grid of 32 too.
                const int x = static_cast<int>(std::lround((t.x + d * std::cos(a)) / 32)) * 32;
                const int y = static_cast<int>(std::lround((t.y + d * std::sin(a)) / 32)) * 32;
                // The place must be in the start's own sector and have no linedef within half + 24
                // units. For half 32 that is 56, more than the 45.3 from the middle to a corner of
                // the square, so no existing line reaches the drawing.
                if (geo::sector_at(m, index, x, y) == sector &&
                    geo::nearest_linedef(m, index, geo::PickSpace::map_units(),
                                         {double(x), double(y)}, half + 24) == -1)
                    return {x, y, sector};
            }
    }
    return {0, 0, -1};
}

// The steps are queued here and played by v.run() near the end. Values found in the first step,
// such as the spot, therefore live in locals of the test that later steps capture by reference.
TEST(DrawFreedoom, APillarInFrontOfThePlayerStart)
{
    if (!fixture::have_freedoom2()) GTEST_SKIP() << "freedoom2.wad is not installed";
    fixture::TempDir dir;
    ViewRun v(fixture::read_file(fixture::copy_freedoom2(dir)));
    constexpr int half = 32;
    Spot spot{};
    int sectors = 0;
    std::string open_before;
    v.step([&](host::HeadlessHost& h) {
         spot = pillar_spot(view().doc.map, half);
         // A failed ASSERT returns from this lambda, not from the whole test.
         ASSERT_GE(spot.sector, 0) << "no room in front of the start";
         sectors = view().doc.map.sects.count();
         // The map's own state is the yardstick here, not an empty string: the drawing must add no
         // open sector to whatever the map has already.
         open_before = fixture::open_sector(view().doc.map);
         const Point p = screen_at(spot.x, spot.y);
         // The pointer goes to the spot before the wheel turns because the zoom keeps the map
         // point under it in place. The zoom changes where map points fall on the screen, so later
         // steps call screen_at afresh.
         h.mouse_move(p.x, p.y);
         h.wheel(-6); // zoomed in round the spot
         h.key(k::G);
         h.key(k::LeftBracket); // grid 32
         h.key(k::D);
     })
        .step([&](host::HeadlessHost& h) {
            // The corners follow clockwise on the map, where y grows upwards: lower left, upper
            // left, upper right, lower right.
            const Point p = screen_at(spot.x - half, spot.y - half);
            h.click(p.x, p.y);
        })
        .step([&](host::HeadlessHost& h) {
            const Point p = screen_at(spot.x - half, spot.y + half);
            h.click(p.x, p.y);
        })
        .step([&](host::HeadlessHost& h) {
            const Point p = screen_at(spot.x + half, spot.y + half);
            h.click(p.x, p.y);
        })
        .step([&](host::HeadlessHost& h) {
            // The pointer on its way to the fourth corner.
            const Point p = screen_at(spot.x + half, spot.y - half);
            h.mouse_move(p.x, p.y);
        })
        .step([&](host::HeadlessHost& h) {
            EXPECT_EQ(mmtest::info_row(h, 2), "Drawing");
            EXPECT_EQ(mmtest::info_row(h, 3), "Points: 3");
            // Measured from the third corner to the pointer, which the step before moved without
            // clicking: from y + 32 down to y - 32 is 64.
            EXPECT_EQ(mmtest::info_row(h, 4), "Length: 64");
            // The segment to the pointer, in yellow, from the third corner down.
            const Point a = screen_at(spot.x + half, spot.y + half),
                        b = screen_at(spot.x + half, spot.y - half);
            int yellow = 0;
            // Looks at a strip three pixels wide, leaving two rows off at both ends. With a.y at
            // 100 and b.y at 200 it covers rows 102 to 197, which is 96 rows, and the check asks
            // for at least 96 yellow pixels, one a row.
            for (int y = a.y + 2; y < b.y - 2; ++y)
                for (int x = a.x - 1; x <= a.x + 1; ++x) yellow += h.pixel(x, y) == 14;
            EXPECT_GE(yellow, b.y - a.y - 4) << a.x << "," << a.y << " " << b.x << "," << b.y;
            // The picture has to be taken before the fourth click, while the segment to the
            // pointer is still on the screen. An empty result counts as a failure.
            EXPECT_NE(support::save_snapshot(h.machine(), "drawing"), "");
            const Point p = screen_at(spot.x + half, spot.y - half);
            h.click(p.x, p.y);
        })
        .step([&](host::HeadlessHost& h) {
            const Point p = screen_at(spot.x - half, spot.y - half);
            h.click(p.x, p.y); // the first point again: closed
        })
        .step([&](host::HeadlessHost& h) {
            const wad::Map& m = view().doc.map;
            ASSERT_EQ(m.sects.count(), sectors + 1);
            // The new sector is appended, so its number is the old count. The offset from the
            // middle avoids a tie between the walls: the top wall is 29 units away, the right one
            // 31.5, the left one 32.5 and the bottom one 35.
            EXPECT_EQ(fixture::sector_by_nearest_wall(m, spot.x + 0.5, spot.y + 3), sectors)
                << "the pillar";
            // This point is 8.5 units outside the right wall and about 40.6 from the middle. Since
            // no older linedef is within 56 of the middle, the pillar's wall is the nearest one,
            // and its outer side must belong to the room.
            EXPECT_EQ(fixture::sector_by_nearest_wall(m, spot.x + half + 8.5, spot.y + 3),
                      spot.sector)
                << "the room round it";
            EXPECT_EQ(fixture::open_sector(m), open_before);
            EXPECT_EQ(fixture::crossing_lines(m), "");
            EXPECT_EQ(shape::map_consistency(m), "");
            // A single Ctrl+Z must take back the whole pillar, otherwise leaving with Esc would
            // not reach the menu without a question.
            h.key(k::Z, pc::kCtrl);
            h.key(k::Esc);
        })
        .expect_menu("undone: nothing to save");
    const support::RunResult r = v.run();
    ASSERT_TRUE(r.ok()) << r.failure;
    EXPECT_TRUE(v.unchanged());
}

// The same spot, a rectangle (Shift+drag) and then a hexagon (O): each a
// new sector copying the room, walled by two-sided linedefs facing it.
TEST(DrawFreedoom, ARectangleAndAPolygonInFrontOfThePlayerStart)
{
    if (!fixture::have_freedoom2()) GTEST_SKIP() << "freedoom2.wad is not installed";
    fixture::TempDir dir;
    ViewRun v(fixture::read_file(fixture::copy_freedoom2(dir)));
    constexpr int half = 32;
    Spot spot{};
    int sectors = 0, lines = 0;
    std::string open_before;
    // Shared by both shapes, with new_lines as 4 for the rectangle and 6 for the hexagon. It
    // measures against the counts of the map as loaded, so the first shape has to be undone before
    // the second is drawn.
    const auto check = [&](int new_lines) {
        const wad::Map& m = view().doc.map;
        ASSERT_EQ(m.sects.count(), sectors + 1);
        ASSERT_EQ(m.lines.count(), lines + new_lines);
        const wad::Sector &made = m.sects[sectors], &room = m.sects[spot.sector];
        // Compares the whole sector record, so a difference in a single field fails.
        EXPECT_EQ(std::memcmp(&made, &room, sizeof made), 0) << "a copy of the room";
        // New linedefs are appended, so those from the old count onwards belong to the shape.
        // Their first side must be in the new sector, and the middle of the shape must lie on side
        // 0 of them.
        for (int l = lines; l < m.lines.count(); ++l) {
            ASSERT_NE(m.lines[l].side2_idx, wad::kNoIndex);
            EXPECT_EQ(m.sides[m.lines[l].side_idx].sect_idx, sectors) << "facing the new sector";
            EXPECT_EQ(shape::side_of(m, l, spot.x + 0.5, spot.y + 0.5), 0);
        }
        EXPECT_EQ(fixture::open_sector(m), open_before);
        EXPECT_EQ(fixture::crossing_lines(m), "");
    };
    v.step([&](host::HeadlessHost& h) {
         spot = pillar_spot(view().doc.map, half);
         ASSERT_GE(spot.sector, 0) << "no room in front of the start";
         sectors = view().doc.map.sects.count();
         lines = view().doc.map.lines.count();
         open_before = fixture::open_sector(view().doc.map);
         const Point p = screen_at(spot.x, spot.y);
         h.mouse_move(p.x, p.y);
         h.wheel(-6);
         h.key(k::G);
         h.key(k::LeftBracket); // grid 32
         h.key(k::D);
     })
        .step([&](host::HeadlessHost& h) {
            const Point a = screen_at(spot.x - half, spot.y - half),
                        b = screen_at(spot.x + half, spot.y + half);
            // Shift is held from before the button goes down until after it comes up, which makes
            // the drag a rectangle.
            h.set_shift(pc::kShiftLeft);
            h.mouse_move(a.x, a.y);
            h.mouse_down();
            h.mouse_move(b.x, b.y);
            h.mouse_up();
            h.set_shift(0);
        })
        .step([&](host::HeadlessHost& h) {
            check(4);
            // Back to the loaded map, so that the counts check() relies on hold again for the
            // hexagon.
            h.key(k::Z, pc::kCtrl);
            h.key(k::D);
            const Point p = screen_at(spot.x, spot.y);
            // The pointer marks where the polygon goes, and check() wants the spot inside it. The
            // next two steps answer the questions that O brings up: 6 for the number of sides,
            // then 32.
            h.mouse_move(p.x, p.y);
            h.key(k::O);
        })
        .step([](host::HeadlessHost& h) { h.type("6\r"); })
        .step([](host::HeadlessHost& h) { h.type("32\r"); })
        .step([&](host::HeadlessHost& h) {
            check(6);
            h.key(k::Z, pc::kCtrl);
            h.key(k::Esc);
        })
        .expect_menu("undone: nothing to save");
    const support::RunResult r = v.run();
    ASSERT_TRUE(r.ok()) << r.failure;
    EXPECT_TRUE(v.unchanged());
}

// A vertex of MAP01 dragged across the map: every crossing the drag made
// is an error at once, in the count and the info panel; undo gives the
// map's own problems back.
TEST(DrawFreedoom, AVertexDraggedAcrossTheMapMakesCrossingErrors)
{
    if (!fixture::have_freedoom2()) GTEST_SKIP() << "freedoom2.wad is not installed";
    fixture::TempDir dir;
    ViewRun v(fixture::read_file(fixture::copy_freedoom2(dir)));
    // Kept from before the drag, to tell crossings the map had already from those the drag makes.
    std::vector<checks::Problem> before;
    // Counts the errors from the problem list itself, as an independent value for the stored total
    // and the text on the screen.
    const auto errors_listed = [] {
        int n = 0;
        for (const checks::Problem& p : view().doc.checks.problems)
            n += p.severity == checks::Severity::Error;
        return n;
    };
    v.step([&](host::HeadlessHost& h) {
         before = view().doc.checks.problems;
         h.key(k::V);
     })
        .step([](host::HeadlessHost& h) {
            // The map's leftmost vertex, dropped at its rightmost one's x.
            const wad::Map& m = view().doc.map;
            int left = 0, right = 0;
            for (int i = 0; i < m.verts.count(); ++i) {
                // The strict comparisons keep the lowest-numbered vertex when several share the
                // extreme x.
                if (m.verts[i].x < m.verts[left].x) left = i;
                if (m.verts[i].x > m.verts[right].x) right = i;
            }
            const Point a = screen_at(m.verts[left].x, m.verts[left].y);
            // The drop is 8 units short of the rightmost x and at the dragged vertex's own y, so
            // the drag runs level across the map.
            const Point b = screen_at(m.verts[right].x - 8, m.verts[left].y);
            h.mouse_move(a.x, a.y);
            h.mouse_down();
            h.mouse_move((a.x + b.x) / 2, a.y);
            h.mouse_move(b.x, b.y);
            h.mouse_up();
        })
        .step([&](host::HeadlessHost& h) {
            int made = 0;
            for (const checks::Problem& p : view().doc.checks.problems) {
                if (p.code != "crossing-lines") continue;
                // A crossing is an old one if a problem with the same code and position was listed
                // before. Old ones must stay warnings, new ones must be errors, and made counts
                // the new ones.
                const bool old = std::any_of(before.begin(), before.end(), [&](const auto& q) {
                    return q.code == p.code && q.x == p.x && q.y == p.y;
                });
                EXPECT_EQ(p.severity, old ? checks::Severity::Warning : checks::Severity::Error);
                made += !old;
            }
            EXPECT_GT(made, 0) << "the drag made lines cross";
            EXPECT_EQ(view().doc.checks.errors, errors_listed());
            EXPECT_EQ(view().checks.shown, mv::error_count_text(errors_listed()));
            EXPECT_EQ(mmtest::info_row(h, 12), "Lines cross:");
            h.key(k::Z, pc::kCtrl);
        })
        .step([&](host::HeadlessHost& h) {
            // After the undo the list has its former length and the panel's row for crossings is
            // empty again.
            EXPECT_EQ(view().doc.checks.problems.size(), before.size());
            EXPECT_EQ(mmtest::info_row(h, 12), "");
            h.key(k::V);
            h.key(k::Esc);
        })
        .expect_menu("undone: nothing to save");
    const support::RunResult r = v.run();
    ASSERT_TRUE(r.ok()) << r.failure;
    EXPECT_TRUE(v.unchanged());
}

} // namespace
