// Drawing on freedoom2.wad's MAP01: a pillar in front of the player start,
// drawn with clicks in the zoomed view, and the picture of the drawing in
// progress for the documentation (<build>/snapshots/drawing.png).
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "driver/program.h"
#include "mapedit/mapedit.h"
#include "mapgeom/pick.h"
#include "mapgeom/sector_at.h"
#include "mapmode_session.h"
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

struct Spot {
    int x, y; // the middle of the pillar, on the grid of 32
    int sector;
};

// A place for a pillar of half-size `half` near the first player start,
// in front of it where there is room: inside its sector, with no linedef
// near.
Spot pillar_spot(const wad::Map& m, int half)
{
    const geo::Topology index(m);
    for (const wad::Thing& t : m.things) {
        if (t.item != 1) continue;
        const int sector = geo::sector_at(m, index, t.x, t.y);
        for (int turn = 0; turn < 360; turn += 45)
            for (int d = 96; d <= 512; d += 32) {
                const double a =
                    (t.ang + (turn <= 180 ? turn : turn - 360)) * std::numbers::pi / 180;
                const int x = static_cast<int>(std::lround((t.x + d * std::cos(a)) / 32)) * 32;
                const int y = static_cast<int>(std::lround((t.y + d * std::sin(a)) / 32)) * 32;
                if (geo::sector_at(m, index, x, y) == sector &&
                    geo::nearest_linedef(m, index, geo::PickSpace::map_units(),
                                         {double(x), double(y)}, half + 24) == -1)
                    return {x, y, sector};
            }
    }
    return {0, 0, -1};
}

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
         ASSERT_GE(spot.sector, 0) << "no room in front of the start";
         sectors = view().doc.map.sects.count();
         open_before = fixture::open_sector(view().doc.map);
         const Point p = screen_at(spot.x, spot.y);
         h.mouse_move(p.x, p.y);
         h.wheel(-6); // zoomed in round the spot
         h.key(k::G);
         h.key(k::LeftBracket); // grid 32
         h.key(k::D);
     })
        .step([&](host::HeadlessHost& h) {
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
            EXPECT_EQ(mmtest::info_row(h, 4), "Length: 64");
            // The segment to the pointer, in yellow, from the third corner down.
            const Point a = screen_at(spot.x + half, spot.y + half),
                        b = screen_at(spot.x + half, spot.y - half);
            int yellow = 0;
            for (int y = a.y + 2; y < b.y - 2; ++y)
                for (int x = a.x - 1; x <= a.x + 1; ++x) yellow += h.pixel(x, y) == 14;
            EXPECT_GE(yellow, b.y - a.y - 4) << a.x << "," << a.y << " " << b.x << "," << b.y;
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
            EXPECT_EQ(fixture::sector_by_nearest_wall(m, spot.x + 0.5, spot.y + 3), sectors)
                << "the pillar";
            EXPECT_EQ(fixture::sector_by_nearest_wall(m, spot.x + half + 8.5, spot.y + 3),
                      spot.sector)
                << "the room round it";
            EXPECT_EQ(fixture::open_sector(m), open_before);
            EXPECT_EQ(fixture::crossing_lines(m), "");
            EXPECT_EQ(shape::map_consistency(m), "");
            h.key(k::Z, pc::kCtrl);
            h.key(k::Esc);
        })
        .expect_menu("undone: nothing to save");
    const support::RunResult r = v.run();
    ASSERT_TRUE(r.ok()) << r.failure;
    EXPECT_TRUE(v.unchanged());
}

} // namespace
