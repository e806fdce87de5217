// Drawing as a mapper means it: the grid's point closing a shape, a point
// on the last one adding nothing, Enter on one point saying why, the reach
// in the map's own proportions (a 3-unit triangle at the largest zoom),
// Shift+drag rectangles and O polygons, and a room drawn against a room
// taking that room's values unless the new-sector settings say otherwise.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include "dos/mouse.h"
#include "dos/surface.h"
#include "driver/program.h"
#include "mapedit/mapedit.h"
#include "mapmode_session.h"
#include "mapview/error_count.h"
#include "mapview/scale.h"
#include "pc/keymap.h"
#include "support/screen.h"
#include "support/sector_lookup.h"
#include "support/temp_files.h"
#include "toolkit/viewport.h"

namespace {

using mmtest::Point;
using mmtest::ViewRun;
namespace k = pc::scan;

const wad::Map& map()
{
    return drv::program().view.doc.map;
}

std::string name(const char (&field)[8])
{
    return std::string(field, strnlen(field, 8));
}

// The screen point over the middle of map unit (x, y) in the view as it is
// now, so that a click there lands on (x, y) without the grid.
Point unit_point(int x, int y)
{
    const geo::SCALE& s = drv::program().view.scale;
    const tk::Viewport& area = tk::vport[tk::kMapVP];
    const double px = (x + 0.5 - s.sx) / (double(s.bx) - s.sx) * mv::map_width();
    const double py = (s.by - (y + 0.5)) / (double(s.by) - s.sy) * mv::map_height();
    return {area.sx1 + static_cast<int>(std::lround(px)),
            area.sy1 + static_cast<int>(std::lround(py))};
}

mmtest::Step click_at(int x, int y)
{
    return [x, y](host::HeadlessHost& h) {
        const Point p = mmtest::screen_at(x, y);
        h.click(p.x, p.y);
    };
}

// The two rooms with a vertex of nothing far to the right: a view wider
// than high, stretched more across than up, with room in the void.
fixture::MapData wide_rooms(int16_t far_x)
{
    fixture::MapData d = mmtest::two_rooms();
    d.verts.push_back({far_x, 0});
    return d;
}

// The new-sector settings as a run finds them in the settings file.
void write_settings(const std::string& text)
{
    const std::string path = drv::read_environment().settings_path();
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::ofstream(path) << text;
}

std::string kept_text()
{
    const fixture::Bytes file = fixture::read_file(drv::read_environment().settings_path());
    return std::string(reinterpret_cast<const char*>(file.data()), file.size());
}

TEST(DrawingAids, TheGridsPointClosesAndARepeatedPointAddsNothing)
{
    ViewRun v(mmtest::wad_with_map(wide_rooms(1024)));
    int sectors = 0;
    v.step([&](host::HeadlessHost& h) {
         sectors = map().sects.count();
         h.key(k::G); // the grid of 64
     })
        .key(k::D)
        .step(click_at(320, 0))
        .step(click_at(320, 128))
        .step(click_at(448, 128))
        .step(click_at(450, 131)) // onto the last point: nothing
        .step([](host::HeadlessHost& h) {
            EXPECT_EQ(mmtest::info_row(h, 3), "Points: 3");
            // 28 units off the first point, far beyond the reach, yet the
            // grid puts the point on it: the shape closes.
            const Point p = mmtest::screen_at(340, 20);
            h.click(p.x, p.y);
        })
        .step([&](host::HeadlessHost& h) {
            EXPECT_EQ(mmtest::info_row(h, 2), "") << "the drawing is over";
            EXPECT_EQ(map().sects.count(), sectors + 1);
            EXPECT_EQ(fixture::open_sector(map()), "");
            EXPECT_EQ(fixture::sector_by_nearest_wall(map(), 360, 80), sectors);
            h.key(k::Z, pc::kCtrl);
            h.key(k::Esc);
        })
        .expect_menu("undone: nothing to save");
    const support::RunResult r = v.run();
    ASSERT_TRUE(r.ok()) << r.failure;
}

TEST(DrawingAids, EnterOnOnePointAndACloseOnTwoSayWhyNothingWasDrawn)
{
    ViewRun v(mmtest::wad_with_map(mmtest::two_rooms()));
    v.key(k::D)
        .step(click_at(300, 64))
        .key(k::Enter)
        .step([](host::HeadlessHost& h) {
            EXPECT_EQ(mmtest::info_row(h, 2), "") << "the drawing is over";
            EXPECT_EQ(mmtest::info_row(h, 6), "Not drawn:");
            EXPECT_EQ(mmtest::info_row(h, 7), "A line needs two");
            EXPECT_EQ(mmtest::info_row(h, 8), "points");
            EXPECT_FALSE(drv::program().view.loop.drawing);
            h.key(k::D); // the next drawing starts afresh
        })
        .step([](host::HeadlessHost& h) {
            EXPECT_EQ(mmtest::info_row(h, 3), "Points: 0");
            EXPECT_EQ(mmtest::info_row(h, 6), "") << "the refusal is gone";
        })
        .step(click_at(300, 64))
        .step(click_at(300, 100))
        .step(click_at(300, 64))
        .step([](host::HeadlessHost& h) {
            EXPECT_EQ(mmtest::info_row(h, 3), "Points: 2") << "two points close nothing";
            EXPECT_EQ(mmtest::info_row(h, 6), "Not drawn:");
            EXPECT_EQ(mmtest::info_row(h, 7), "A closed shape");
            h.key(k::Esc);
        })
        .key(k::Esc)
        .expect_menu("nothing to save");
    const support::RunResult r = v.run();
    ASSERT_TRUE(r.ok()) << r.failure;
    EXPECT_TRUE(v.unchanged());
}

// At the largest zoom of a map four thousand units wide, 8 pixels across
// are almost 4 units and 8 pixels up less than one: the reach is a circle
// of the smaller, so that the points of a 3-unit triangle stay apart.
TEST(DrawingAids, AThreeUnitTriangleAtTheLargestZoom)
{
    ViewRun v(mmtest::wad_with_map(wide_rooms(4000)));
    int sectors = 0;
    v.step([&](host::HeadlessHost& h) {
        sectors = map().sects.count();
        const Point p = mmtest::screen_at(2000, 64);
        h.mouse_move(p.x, p.y);
    });
    for (int i = 0; i < 12; ++i) v.key(k::PgDn);
    v.step([](host::HeadlessHost& h) {
         const mv::View& view = drv::program().view;
         const double across = mv::map_width() / (double(view.scale.bx) - view.scale.sx);
         const double up = mv::map_height() / (double(view.scale.by) - view.scale.sy);
         EXPECT_GT(8 / across, 3.0) << "8 pixels across span more than the triangle";
         EXPECT_LT(8 / up, 3.0);
         h.key(k::D);
     })
        .step([](host::HeadlessHost& h) {
            for (const Point p : {unit_point(2000, 64), unit_point(2003, 64), unit_point(2000, 67),
                                  unit_point(2000, 64)})
                h.click(p.x, p.y);
        })
        .step([&](host::HeadlessHost& h) {
            EXPECT_EQ(mmtest::info_row(h, 2), "") << "closed on its first point";
            ASSERT_EQ(map().sects.count(), sectors + 1);
            EXPECT_EQ(map().lines.count(), 10);
            EXPECT_EQ(fixture::open_sector(map()), "");
            h.key(k::Z, pc::kCtrl);
            h.key(k::Esc);
        })
        .expect_menu("undone: nothing to save");
    const support::RunResult r = v.run();
    ASSERT_TRUE(r.ok()) << r.failure;
}

// A room drawn in the void on the left room's wall (its two vertexes):
// from that room whatever the settings do not choose.
TEST(DrawingAids, ARoomAgainstARoomTakesItsValuesUnlessTheSettingsChoose)
{
    struct Case {
        const char* settings;
        int16_t floor, ceiling, light;
        const char *floor_flat, *ceiling_flat, *wall;
    };
    // The left room: floor -16, ceiling 96, light 96, FLAT5 and FLAT2,
    // walls of STARTAN3; the last sector (the right room) is 16, 112, 255.
    const Case cases[] = {
        {"", -16, 96, 96, "FLAT5", "FLAT2", "STARTAN3"},
        {"new-light = 200\n", -16, 96, 200, "FLAT5", "FLAT2", "STARTAN3"},
        {"new-floor = 8\nnew-ceiling = 72\nnew-light = 176\nnew-floor-flat = flat14\n"
         "new-ceiling-flat = CEIL1_1\nnew-wall = BROWN1\n",
         8, 72, 176, "FLAT14", "CEIL1_1", "BROWN1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.settings);
        write_settings(c.settings);
        fixture::MapData d = mmtest::two_rooms();
        d.sects[0].floor_ht = -16;
        d.sects[0].ceil_ht = 96;
        d.sects[0].light = 96;
        std::memcpy(d.sects[0].floor_desc, "FLAT5\0\0\0", 8);
        std::memcpy(d.sects[0].ceil_desc, "FLAT2\0\0\0", 8);
        ViewRun v(mmtest::wad_with_map(d));
        v.key(k::G)
            .key(k::D)
            .step(click_at(0, 0))
            .step(click_at(-64, 0))
            .step(click_at(-64, 128))
            .step(click_at(0, 128))
            .key(k::Enter)
            .step([&](host::HeadlessHost& h) {
                ASSERT_EQ(map().sects.count(), 3);
                const wad::Sector& s = map().sects[2];
                EXPECT_EQ(s.floor_ht, c.floor);
                EXPECT_EQ(s.ceil_ht, c.ceiling);
                EXPECT_EQ(s.light, c.light);
                EXPECT_EQ(name(s.floor_desc), c.floor_flat);
                EXPECT_EQ(name(s.ceil_desc), c.ceiling_flat);
                EXPECT_EQ(s.special, 0);
                EXPECT_EQ(s.tag, 0);
                EXPECT_EQ(fixture::sector_by_nearest_wall(map(), -32, 64), 2);
                // The three new walls, one-sided, facing in.
                int walls = 0;
                for (int l = 7; l < map().lines.count(); ++l) {
                    const wad::Linedef& line = map().lines[l];
                    if (line.side2_idx != wad::kNoIndex) continue;
                    ++walls;
                    EXPECT_EQ(map().sides[line.side_idx].sect_idx, 2);
                    EXPECT_EQ(name(map().sides[line.side_idx].middle), c.wall);
                }
                EXPECT_EQ(walls, 3);
                h.key(k::Z, pc::kCtrl);
                h.key(k::Esc);
            })
            .expect_menu("undone: nothing to save");
        const support::RunResult r = v.run();
        ASSERT_TRUE(r.ok()) << r.failure;
    }
}

// "Use as default for new sectors" in the sector menu keeps the sector's
// heights, flats and light, in the sidedef menu the side's texture, in the
// settings file; a room in the void then takes them.
TEST(DrawingAids, UseAsDefaultKeepsTheNewSectorSettings)
{
    ViewRun v(mmtest::wad_with_map(mmtest::two_rooms()));
    v.key(k::C)
        .step([](host::HeadlessHost& h) {
            const Point p = mmtest::screen_of(192, 64); // the right room
            h.click(p.x, p.y);
            h.key(k::Space);
        })
        .step([](host::HeadlessHost& h) {
            EXPECT_EQ(mmtest::menu_row(h, 18), "Use as default for");
            EXPECT_EQ(mmtest::menu_row(h, 19), "new sectors");
            EXPECT_NE(support::save_snapshot(h.machine(), "sector-menu-default"), "");
            mmtest::click_row(h, 19);
        })
        .step([](host::HeadlessHost& h) {
            EXPECT_EQ(mmtest::info_row(h, 12), "New sectors take:");
            EXPECT_EQ(mmtest::info_row(h, 13), "floor 16, ceil 112");
            const std::string kept = kept_text();
            for (const char* line : {"new-floor = 16\n", "new-ceiling = 112\n", "new-light = 255\n",
                                     "new-floor-flat = FLAT1\n", "new-ceiling-flat = F_SKY1\n"})
                EXPECT_NE(kept.find(line), std::string::npos) << line << kept;
            h.key(k::Esc);
        })
        .key(k::I)
        .step([](host::HeadlessHost& h) {
            // The right room's bottom wall, from inside.
            const Point p = mmtest::screen_of(192, 4);
            h.click(p.x, p.y);
            h.key(k::Space);
        })
        .step([](host::HeadlessHost& h) {
            EXPECT_EQ(mmtest::menu_row(h, 18), "Use as default for");
            mmtest::click_row(h, 18);
        })
        .step([](host::HeadlessHost& h) {
            EXPECT_EQ(mmtest::info_row(h, 13), "walls of STARTAN3");
            EXPECT_NE(kept_text().find("new-wall = STARTAN3\n"), std::string::npos);
            h.key(k::Esc);
        })
        .key(k::I)
        .key(k::G)
        .key(k::LeftBracket) // grid 32
        .key(k::D)
        .step(click_at(288, 32))
        .step(click_at(288, 96))
        .step(click_at(320, 96))
        .step(click_at(320, 32))
        .step(click_at(288, 32))
        .step([](host::HeadlessHost& h) {
            ASSERT_EQ(map().sects.count(), 3);
            const wad::Sector& s = map().sects[2];
            EXPECT_EQ(s.floor_ht, 16);
            EXPECT_EQ(s.ceil_ht, 112);
            EXPECT_EQ(s.light, 255);
            EXPECT_EQ(name(s.ceil_desc), "F_SKY1");
            h.key(k::Z, pc::kCtrl);
            h.key(k::Esc);
        })
        .expect_menu("undone: nothing to save");
    const support::RunResult r = v.run();
    ASSERT_TRUE(r.ok()) << r.failure;
}

// Shift+drag: a rectangle on the grid, one step; Shift with no drag is a
// click; a drag along a grid line draws nothing and says why.
TEST(DrawingAids, ShiftDragDrawsARectangle)
{
    const auto press = [](int x1, int y1, int x2, int y2) {
        return [=](host::HeadlessHost& h) {
            const Point a = mmtest::screen_at(x1, y1), b = mmtest::screen_at(x2, y2);
            h.set_shift(pc::kShiftLeft);
            h.mouse_move(a.x, a.y);
            h.mouse_down();
            h.mouse_move((a.x + b.x) / 2, (a.y + b.y) / 2);
            h.mouse_move(b.x, b.y);
        };
    };
    const auto release = [](host::HeadlessHost& h) {
        h.mouse_up();
        h.set_shift(0);
    };
    const auto drag = [&](int x1, int y1, int x2, int y2) {
        return [=](host::HeadlessHost& h) {
            press(x1, y1, x2, y2)(h);
            release(h);
        };
    };
    ViewRun v(mmtest::wad_with_map(mmtest::two_rooms()));
    std::vector<fixture::Bytes> before;
    v.key(k::G)
        .key(k::LeftBracket)
        .key(k::LeftBracket) // grid 16
        .key(k::D)
        .step(drag(272, 20, 272, 110))
        .step([](host::HeadlessHost& h) {
            EXPECT_EQ(mmtest::info_row(h, 6), "Not drawn:");
            EXPECT_EQ(mmtest::info_row(h, 7), "A rectangle needs a");
            EXPECT_EQ(mmtest::info_row(h, 3), "Points: 0") << "the drawing goes on";
        })
        .step(press(270, 18, 322, 110))
        .step([&](host::HeadlessHost& h) {
            EXPECT_EQ(mmtest::info_row(h, 4), "Size: 48 x 96") << "while the button is held";
            EXPECT_EQ(mmtest::info_row(h, 6), "") << "the last refusal gone";
            EXPECT_NE(support::save_snapshot(h.machine(), "drawing-rectangle"), "");
            release(h);
        })
        .step([](host::HeadlessHost& h) {
            EXPECT_EQ(mmtest::info_row(h, 2), "") << "the rectangle ends the drawing";
            ASSERT_EQ(map().sects.count(), 3);
            ASSERT_EQ(map().lines.count(), 11);
            EXPECT_EQ(fixture::sector_by_nearest_wall(map(), 296, 64), 2);
            for (int l = 7; l < 11; ++l) {
                const wad::Linedef& line = map().lines[l];
                const wad::Vertex a = map().verts[line.from], b = map().verts[line.to];
                EXPECT_TRUE(a.x == b.x || a.y == b.y) << "level or upright";
                for (const wad::Vertex& p : {a, b}) {
                    EXPECT_TRUE(p.x == 272 || p.x == 320) << p.x;
                    EXPECT_TRUE(p.y == 16 || p.y == 112) << p.y;
                }
            }
            h.key(k::Z, pc::kCtrl);
            h.key(k::D);
        })
        .step([](host::HeadlessHost& h) {
            EXPECT_EQ(map().sects.count(), 2) << "one step undid it";
            const Point p = mmtest::screen_at(300, 60);
            h.set_shift(pc::kShiftLeft);
            h.click(p.x, p.y);
            h.set_shift(0);
        })
        .step([](host::HeadlessHost& h) {
            EXPECT_EQ(mmtest::info_row(h, 3), "Points: 1") << "Shift+click is a click";
            h.key(k::Esc);
        })
        .key(k::Esc)
        .expect_menu("undone: nothing to save");
    const support::RunResult r = v.run();
    ASSERT_TRUE(r.ok()) << r.failure;
}

// O: a polygon of the typed sides and radius round the pointer; Enter on
// an empty field keeps the value offered; a refusal says why.
TEST(DrawingAids, OTypesAPolygon)
{
    ViewRun v(mmtest::wad_with_map(mmtest::two_rooms()));
    v.key(k::G)
        .key(k::D)
        .step([](host::HeadlessHost& h) {
            const Point p = mmtest::screen_at(300, 60); // the grid puts the centre at (320, 64)
            h.mouse_move(p.x, p.y);
            h.key(k::O);
        })
        .step([](host::HeadlessHost& h) {
            EXPECT_EQ(mmtest::info_row(h, 5), "Sides (8):");
            EXPECT_NE(support::save_snapshot(h.machine(), "polygon-prompt"), "");
            h.type("2\r");
        })
        .step([](host::HeadlessHost& h) {
            EXPECT_EQ(mmtest::info_row(h, 7), "Radius (64):");
            h.type("\r");
        })
        .step([](host::HeadlessHost& h) {
            EXPECT_EQ(mmtest::info_row(h, 6), "Not drawn:");
            EXPECT_EQ(mmtest::info_row(h, 7), "A polygon has 3 to");
            EXPECT_EQ(map().sects.count(), 2);
            const Point p = mmtest::screen_at(300, 60);
            h.mouse_move(p.x, p.y);
            h.key(k::O);
        })
        .step([](host::HeadlessHost& h) { h.type("6\r"); })
        .step([](host::HeadlessHost& h) { h.type("24\r"); })
        .step([](host::HeadlessHost& h) {
            EXPECT_EQ(mmtest::info_row(h, 2), "") << "the polygon ends the drawing";
            ASSERT_EQ(map().sects.count(), 3);
            ASSERT_EQ(map().lines.count(), 13);
            for (int vx = 6; vx < 12; ++vx) {
                const wad::Vertex p = map().verts[vx];
                EXPECT_NEAR(std::hypot(p.x - 320.0, p.y - 64.0), 24.0, 0.75);
            }
            EXPECT_EQ(fixture::sector_by_nearest_wall(map(), 320, 64), 2);
            EXPECT_EQ(fixture::open_sector(map()), "");
            h.key(k::Z, pc::kCtrl);
            h.key(k::Esc);
        })
        .expect_menu("undone: nothing to save");
    const support::RunResult r = v.run();
    ASSERT_TRUE(r.ok()) << r.failure;
}

// A drag that makes two linedefs cross: an error at once, in the title
// strip's count and the info panel, beside a crossing the map had when it
// was opened, which stays a warning (as `--check` lists it); undo takes the
// error and the note away.
TEST(DrawingAids, ADragThatMakesLinesCrossIsAnError)
{
    fixture::MapData d = mmtest::two_rooms();
    // Linedef 7, through the left room's bottom wall: a crossing of old.
    d.verts.push_back({64, -40});
    d.verts.push_back({64, 40});
    d.lines.push_back({6, 7, 1, 0, 0, 8, wad::kNoIndex});
    d.sides.push_back(d.sides[0]);
    ViewRun v(mmtest::wad_with_map(d));
    const auto crossings = [](checks::Severity s) {
        int n = 0;
        for (const checks::Problem& p : drv::program().view.doc.checks.problems)
            n += p.code == "crossing-lines" && p.severity == s;
        return n;
    };
    v.step([&](host::HeadlessHost& h) {
         EXPECT_EQ(crossings(checks::Severity::Warning), 1);
         EXPECT_EQ(crossings(checks::Severity::Error), 0);
         h.key(k::V);
     })
        .step([](host::HeadlessHost& h) {
            // Vertex 3 into the left room: linedef 5 now crosses linedef 2.
            const Point a = mmtest::screen_at(256, 128), b = mmtest::screen_at(64, 64);
            h.mouse_move(a.x, a.y);
            h.mouse_down();
            h.mouse_move((a.x + b.x) / 2, (a.y + b.y) / 2);
            h.mouse_move(b.x, b.y);
            h.mouse_up();
        })
        .step([&](host::HeadlessHost& h) {
            const mv::View& view = drv::program().view;
            // The count holds it (the nodes are no longer checked: the
            // next save builds them).
            int listed = 0;
            for (const checks::Problem& p : view.doc.checks.problems)
                listed += p.severity == checks::Severity::Error;
            EXPECT_EQ(view.doc.checks.errors, listed);
            EXPECT_EQ(view.checks.shown, mv::error_count_text(listed));
            EXPECT_EQ(crossings(checks::Severity::Warning), 1) << "the old one";
            EXPECT_EQ(crossings(checks::Severity::Error), 1) << "the one the drag made";
            EXPECT_TRUE(std::is_sorted(view.doc.checks.problems.begin(),
                                       view.doc.checks.problems.end(),
                                       [](const checks::Problem& a, const checks::Problem& b) {
                                           return a.severity < b.severity;
                                       }))
                << "errors first";
            EXPECT_EQ(mmtest::info_row(h, 12), "Lines cross:");
            EXPECT_EQ(mmtest::info_row(h, 13), "0x002 and 0x005");
            EXPECT_EQ(mmtest::info_row(h, 14), "F3 lists them");
            EXPECT_NE(support::save_snapshot(h.machine(), "crossing-error"), "");
            h.key(k::Z, pc::kCtrl);
        })
        .step([&](host::HeadlessHost& h) {
            EXPECT_EQ(crossings(checks::Severity::Error), 0);
            EXPECT_EQ(crossings(checks::Severity::Warning), 1);
            EXPECT_EQ(mmtest::info_row(h, 12), "") << "the note goes with the crossing";
            h.key(k::V);
            h.key(k::Esc);
        })
        .expect_menu("undone: nothing to save");
    const support::RunResult r = v.run();
    ASSERT_TRUE(r.ok()) << r.failure;
}

// The facing rule as a picture (docs/drawing-facing.png): a square drawn
// inside the left room and a room drawn in the void against the right
// one, every linedef with a tick on its front.  The new square's two-sided
// walls face it, the new room's one-sided walls face into it, and the old
// wall between the right room and the new one still faces the old room.
TEST(DrawingAids, TheFacingRulePicture)
{
    ViewRun v(mmtest::wad_with_map(mmtest::two_rooms()));
    v.key(k::G)
        .key(k::LeftBracket) // grid 32
        .key(k::D)
        .step(click_at(32, 32))
        .step(click_at(96, 32))
        .step(click_at(96, 96))
        .step(click_at(32, 96))
        .step(click_at(32, 32))
        .key(k::D)
        .step(click_at(256, 32))
        .step(click_at(320, 32))
        .step(click_at(320, 96))
        .step(click_at(256, 96))
        .key(k::Enter)
        .step([](host::HeadlessHost& h) {
            const wad::Map& m = map();
            ASSERT_EQ(m.sects.count(), 4);
            const auto front = [&](int l) { return m.sides[m.lines[l].side_idx].sect_idx; };
            const auto facing = [&](int l, double x, double y) {
                return shape::side_of(m, l, x, y) == 0;
            };
            int shared = 0;
            for (int l = 0; l < m.lines.count(); ++l) {
                const wad::Vertex a = m.verts[m.lines[l].from], b = m.verts[m.lines[l].to];
                const double mx = (a.x + b.x) / 2.0, my = (a.y + b.y) / 2.0;
                if (mx > 16 && mx < 112 && my > 16 && my < 112) {
                    EXPECT_EQ(front(l), 2) << "the square's linedef " << l;
                    EXPECT_TRUE(facing(l, 64, 64)) << "linedef " << l;
                } else if (mx > 256) {
                    EXPECT_EQ(front(l), 3) << "the new room's linedef " << l;
                    EXPECT_TRUE(facing(l, 288, 64)) << "linedef " << l;
                } else if (mx == 256 && my > 32 && my < 96) {
                    ++shared;
                    EXPECT_EQ(front(l), 1) << "the old wall keeps its front";
                    ASSERT_NE(m.lines[l].side2_idx, wad::kNoIndex);
                    EXPECT_EQ(m.sides[m.lines[l].side2_idx].sect_idx, 3);
                }
            }
            EXPECT_EQ(shared, 1);
            // The ticks, 10 units long, on the right of each linedef.
            dos::hidemouse();
            tk::vp_switch(tk::kMapVP);
            bgi::setcolor(10);
            for (const wad::Linedef& l : m.lines) {
                const wad::Vertex a = m.verts[l.from], b = m.verts[l.to];
                const double dx = b.x - a.x, dy = b.y - a.y, len = std::hypot(dx, dy);
                const double mx = (a.x + b.x) / 2.0, my = (a.y + b.y) / 2.0;
                const Point p = mmtest::screen_at(mx, my);
                const Point q = mmtest::screen_at(mx + dy / len * 10, my - dx / len * 10);
                const tk::Viewport& area = tk::vport[tk::kMapVP];
                bgi::line(p.x - area.sx1, p.y - area.sy1, q.x - area.sx1, q.y - area.sy1);
            }
            dos::showmouse();
            EXPECT_NE(support::save_snapshot(h.machine(), "drawing-facing"), "");
            h.key(k::Z, pc::kCtrl);
            h.key(k::Z, pc::kCtrl);
            h.key(k::Esc);
        })
        .expect_menu("undone: nothing to save");
    const support::RunResult r = v.run();
    ASSERT_TRUE(r.ok()) << r.failure;
}

} // namespace
