// Shapes typed rather than clicked: rectangles and regular polygons, made
// into sectors by the drawing rules; and on freedoom2's MAP01, a room drawn
// against a room taking that room's values.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>

#include "mapedit/draw.h"
#include "mapedit/draw_shapes.h"
#include "mapedit/mapedit.h"
#include "rooms.h"
#include "support/sector_lookup.h"
#include "wad/wad.h"

namespace {

// Twice the signed area of the points' polygon: negative for clockwise on
// the map, whose y grows upwards.
double area2(const std::vector<shape::DrawPoint>& p)
{
    double a = 0;
    for (size_t i = 0; i < p.size(); ++i) {
        const shape::DrawPoint q = p[i], r = p[(i + 1) % p.size()];
        a += double(q.x) * r.y - double(r.x) * q.y;
    }
    return a;
}

TEST(DrawShapes, RectanglesRunClockwiseFromEitherCorner)
{
    const shape::DrawPoint corners[][2] = {
        {{0, 0}, {128, 64}}, {{128, 64}, {0, 0}}, {{0, 64}, {128, 0}}, {{128, 0}, {0, 64}}};
    for (const auto& c : corners) {
        const std::vector<shape::DrawPoint> r = shape::rectangle(c[0], c[1]);
        ASSERT_EQ(r.size(), 4u);
        EXPECT_EQ(r[0], c[0]);
        EXPECT_EQ(r[2], c[1]);
        EXPECT_EQ(area2(r), -2.0 * 128 * 64);
    }
}

TEST(DrawShapes, RegularPolygons)
{
    struct Case {
        shape::DrawPoint centre;
        int sides, radius;
        size_t corners; // 0: refused
        const char* why;
    };
    const Case cases[] = {
        {{0, 0}, 3, 64, 3, ""},
        {{100, -50}, 4, 64, 4, ""},
        {{0, 0}, 8, 64, 8, ""},
        {{0, 0}, 64, 1000, 64, ""},
        {{0, 0}, 2, 64, 0, "A polygon has 3 to 64 sides"},
        {{0, 0}, 65, 64, 0, "A polygon has 3 to 64 sides"},
        {{0, 0}, 6, 0, 0, "The radius is 1 to 8192"},
        {{0, 0}, 6, 8193, 0, "The radius is 1 to 8192"},
        {{32000, 0}, 6, 1000, 0, "The polygon goes past the map's edge"},
        {{0, 0}, 64, 2, 0, "Too short a radius for so many sides"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.sides) + " sides, radius " + std::to_string(c.radius));
        std::vector<shape::DrawPoint> p;
        EXPECT_EQ(shape::regular_polygon(c.centre, c.sides, c.radius, p), c.why);
        ASSERT_EQ(p.size(), c.corners);
        if (p.empty()) continue;
        EXPECT_LT(area2(p), 0) << "clockwise";
        EXPECT_EQ(p[0].y, p[1].y) << "the bottom side level";
        EXPECT_LT(p[0].y, c.centre.y);
        for (const shape::DrawPoint q : p)
            EXPECT_NEAR(std::hypot(q.x - c.centre.x, q.y - c.centre.y), c.radius, 0.75);
    }
}

TEST(DrawShapes, APolygonInTheVoidAndInARoomIsASectorFacingIn)
{
    for (const shape::DrawPoint centre : {shape::DrawPoint{320, 64}, shape::DrawPoint{64, 64}}) {
        wad::Map m = rooms::square_room();
        std::vector<shape::DrawPoint> p;
        ASSERT_EQ(shape::regular_polygon(centre, 6, 40, p), "");
        const shape::DrawResult r = shape::draw(m, {p, true}, shape::drawing_defaults(m));
        ASSERT_TRUE(r.outcome) << r.outcome.message;
        ASSERT_EQ(r.new_sectors, std::vector<int>{1});
        EXPECT_EQ(r.new_lines.size(), 6u);
        for (int l : r.new_lines) {
            EXPECT_EQ(m.sides[m.lines[l].side_idx].sect_idx, 1);
            EXPECT_EQ(shape::side_of(m, l, centre.x, centre.y), 0) << "the front faces in";
        }
        EXPECT_EQ(fixture::sector_by_nearest_wall(m, centre.x, centre.y), 1);
        EXPECT_EQ(fixture::open_sector(m), "");
    }
}

std::string name(const char (&field)[8])
{
    return std::string(field, strnlen(field, 8));
}

// A room drawn in the void on points of two rooms' walls (which split
// them): it takes the values the mapper did not choose from the room it
// shares the longest wall with, and its walls' texture when that is not
// chosen either.
TEST(DrawShapes, ARoomOnTheWallsOfTwoRoomsTakesTheOneItSharesMostWith)
{
    wad::Map m = rooms::two_rooms();
    m.sects[0].light = 96;
    std::memcpy(m.sides[0].middle, "BROWN1\0\0", 8);
    // Below both rooms: 96 units of the left room's bottom wall, 32 of the
    // right one's.
    shape::DrawDefaults d = shape::drawing_defaults(m);
    d.chosen = {};
    d.chosen.floor = d.chosen.ceiling = d.chosen.ceiling_flat = d.chosen.light = false;
    d.chosen.wall = false; // the floor's flat alone is chosen
    std::memcpy(d.sector.floor_desc, "FLAT14\0\0", 8);
    const shape::DrawResult r =
        shape::draw(m, {{{32, 0}, {32, -64}, {160, -64}, {160, 0}}, false}, d);
    ASSERT_TRUE(r.outcome) << r.outcome.message;
    ASSERT_EQ(r.new_sectors, std::vector<int>{2});
    const wad::Sector& s = m.sects[2];
    EXPECT_EQ(s.floor_ht, 0) << "the left room's";
    EXPECT_EQ(s.ceil_ht, 128);
    EXPECT_EQ(s.light, 96);
    EXPECT_EQ(name(s.floor_desc), "FLAT14") << "chosen";
    EXPECT_EQ(name(s.ceil_desc), "CEIL3_5");
    for (int l : r.new_lines) {
        if (m.lines[l].side2_idx != wad::kNoIndex) continue;
        EXPECT_EQ(name(m.sides[m.lines[l].side_idx].middle), "BROWN1") << "linedef " << l;
    }
    EXPECT_EQ(fixture::sector_by_nearest_wall(m, 96, -32), 2);
    EXPECT_EQ(fixture::open_sector(m), "");
}

// On MAP01, a square built outward on a one-sided wall that has the void
// behind it (the first whose square crosses nothing): with nothing chosen
// the new room takes the room behind the wall, with everything chosen the
// defaults (which for a map are its last sector: floor -96 on MAP01).
TEST(DrawShapes, ARoomAgainstARoomOnFreedoom2Map01)
{
    wad::Wad w;
    if (!w.open_file(KESTO_FREEDOOM2_WAD, true).ok() || !w.read_tables().ok())
        GTEST_SKIP() << "freedoom2.wad is not installed";
    wad::Result<wad::Map> loaded = w.load_map({0, 0, wad::Numbering::ByMap});
    ASSERT_TRUE(loaded.ok()) << loaded.error();
    const wad::Map& map01 = *loaded;
    const std::string crossings_before = fixture::crossing_lines(map01);
    bool tried = false;
    for (int l = 0; l < map01.lines.count() && !tried; ++l) {
        const wad::Linedef& line = map01.lines[l];
        if (line.side2_idx != wad::kNoIndex) continue;
        const wad::Vertex a = map01.verts[line.from], b = map01.verts[line.to];
        const int dx = b.x - a.x, dy = b.y - a.y;
        if (std::abs(dx) + std::abs(dy) < 64) continue;
        // The front is on the right of the line: the square goes left.
        const shape::DrawPoint p0{a.x, a.y}, p1{b.x, b.y};
        const shape::DrawPoint p2{static_cast<int16_t>(b.x - dy), static_cast<int16_t>(b.y + dx)};
        const shape::DrawPoint p3{static_cast<int16_t>(a.x - dy), static_cast<int16_t>(a.y + dx)};
        const double mx = (a.x + b.x - dy) / 2.0, my = (a.y + b.y + dx) / 2.0;
        if (fixture::sector_by_nearest_wall(map01, mx, my) != -1) continue;
        const int room = map01.sides[line.side_idx].sect_idx;
        for (bool chosen : {false, true}) {
            SCOPED_TRACE(chosen ? "everything chosen" : "nothing chosen");
            wad::Result<wad::Map> fresh = w.load_map(map01.id);
            ASSERT_TRUE(fresh.ok());
            wad::Map& m = *fresh;
            shape::DrawDefaults d = shape::drawing_defaults(m);
            if (!chosen) d.chosen = {false, false, false, false, false, false};
            const shape::DrawResult r = shape::draw(m, {{p0, p3, p2, p1}, false}, d);
            if (!r.outcome || fixture::crossing_lines(m) != crossings_before) break;
            tried = true;
            ASSERT_EQ(r.new_sectors.size(), 1u);
            const wad::Sector& s = m.sects[r.new_sectors[0]];
            const wad::Sector& want = chosen ? m.sects[m.sects.count() - 2] : m.sects[room];
            EXPECT_EQ(s.floor_ht, want.floor_ht);
            EXPECT_EQ(s.ceil_ht, want.ceil_ht);
            EXPECT_EQ(s.light, want.light);
            EXPECT_EQ(name(s.floor_desc), name(want.floor_desc));
            EXPECT_EQ(name(s.ceil_desc), name(want.ceil_desc));
            EXPECT_EQ(s.special, 0);
            EXPECT_EQ(s.tag, 0);
            EXPECT_EQ(fixture::sector_by_nearest_wall(m, mx, my), r.new_sectors[0]);
            // The wall between them became two-sided: the old room on its
            // front as before, the new one behind.
            const wad::Linedef& wall = m.lines[l];
            ASSERT_NE(wall.side2_idx, wad::kNoIndex);
            EXPECT_EQ(m.sides[wall.side_idx].sect_idx, room);
            EXPECT_EQ(m.sides[wall.side2_idx].sect_idx, r.new_sectors[0]);
            EXPECT_EQ(shape::map_consistency(m), "");
        }
    }
    EXPECT_TRUE(tried) << "no wall of MAP01 had room for a square behind it";
}

} // namespace
