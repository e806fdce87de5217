// The sector at a point, by the map's own lines: inside, on a line, on a
// corner, in a pillar of the void, beside the map, where a ray meets a
// corner first.
#include <gtest/gtest.h>

#include <cmath>

#include "mapgeom/sector_at.h"
#include "rooms.h"

namespace {

struct SectorCase {
    const char* what;
    double x, y;
    int sector;
};

TEST(SectorAt, ByTheMapsGeometry)
{
    const wad::Map m = rooms::two_rooms();
    const geo::Topology t(m);
    const SectorCase cases[] = {
        {"inside the first room", 64, 64, 0},
        {"inside the second room", 200, 64, 1},
        {"beside the shared line", 127.5, 10, 0},
        {"beyond the shared line", 128.5, 10, 1},
        {"on the shared line: its front", 128, 64, 0},
        {"on an outer wall", 64, 0, 0},
        {"on a corner", 256, 128, 1},
        {"left of the map, level with a wall", -10, 64, -1},
        {"left of the map, level with a corner", -10, 0, -1},
        {"left of the map, level with the top", -5, 128, -1},
        {"right of the map", 300, 64, -1},
        {"above the map", 64, 200, -1},
        {"just inside, level with the top", 64, 127.9, 0},
        {"far off the 16-bit plane", -1e6, 64, -1},
    };
    for (const SectorCase& c : cases) EXPECT_EQ(geo::sector_at(m, t, c.x, c.y), c.sector) << c.what;
}

TEST(SectorAt, WhenTheRayMeetsACorner)
{
    const wad::Map m = rooms::diamond();
    const geo::Topology t(m);
    EXPECT_EQ(geo::sector_at(m, t, 10, 50), 0);   // meets the right corner from inside
    EXPECT_EQ(geo::sector_at(m, t, -10, 50), -1); // meets the left corner from outside
    EXPECT_EQ(geo::sector_at(m, t, 110, 50), -1);
    EXPECT_EQ(geo::sector_at(m, t, 50, 99), 0);
}

// A square room round a pillar of the void (48..80), its one-sided walls
// facing out into the room; and the room twice as wide again, so that the
// ray from the pillar's left crosses cells before it meets a wall.
TEST(SectorAt, APillarIsTheVoid)
{
    wad::Map m = rooms::square_room();
    rooms::add_verts(m, {{48, 48}, {80, 48}, {80, 80}, {48, 80}});
    for (int i = 0; i < 4; ++i) {
        m.lines.insert(m.lines.count(), rooms::line(4 + i, 4 + (i + 1) % 4, 4 + i));
        m.sides.insert(m.sides.count(), rooms::side(0));
    }
    const geo::Topology t(m);
    const SectorCase cases[] = {
        {"in the pillar", 64, 64, -1},
        {"left of the pillar", 20, 64, 0},
        {"right of the pillar", 100, 64, 0},
        {"on the pillar's wall: the room in front", 48, 64, 0},
        {"level with the pillar's corner", 20, 48, 0},
        {"on the pillar's top wall: the room in front", 64, 80, 0},
    };
    for (const SectorCase& c : cases) EXPECT_EQ(geo::sector_at(m, t, c.x, c.y), c.sector) << c.what;
}

// A line inside the second room whose both sides name the first room (a
// sector borrowing another's look): counted, it is met first; passed
// through, the room round it is found.
TEST(SectorAt, LinesInsideOneSectorArePassedThroughWhenAsked)
{
    wad::Map m = rooms::two_rooms();
    rooms::add_verts(m, {{200, 32}, {200, 96}});
    m.sides.insert(m.sides.count(), rooms::side(0));
    m.sides.insert(m.sides.count(), rooms::side(0));
    m.lines.insert(m.lines.count(), rooms::line(6, 7, 8, 9, 4));
    const geo::Topology t(m);
    EXPECT_EQ(geo::sector_at(m, t, 180, 64), 0);
    EXPECT_EQ(geo::sector_at(m, t, 180, 64, geo::InnerLines::PassThrough), 1);
    EXPECT_EQ(geo::sector_at(m, t, 200, 64, geo::InnerLines::PassThrough), 1); // on it
    EXPECT_EQ(geo::sector_at(m, t, 220, 64, geo::InnerLines::PassThrough), 1);
}

// Points on a grid of halves over and around the fixtures, with many level
// with their corners, against the answer their shapes give.
TEST(SectorAt, AgreesWithTheShapesEverywhere)
{
    const wad::Map rooms = rooms::two_rooms();
    const wad::Map diamond = rooms::diamond();
    const geo::Topology in_rooms(rooms), in_diamond(diamond);
    for (int i = -20; i <= 540; ++i) {
        for (int j = -20; j <= 280; ++j) {
            const double x = i / 2.0, y = j / 2.0;
            const bool in_box = y >= 0 && y <= 128 && x >= 0 && x <= 256;
            const int expected = !in_box ? -1 : x <= 128 ? 0 : 1;
            ASSERT_EQ(geo::sector_at(rooms, in_rooms, x, y), expected) << x << "," << y;
            const int diamond_sector = std::abs(x - 50) + std::abs(y - 50) <= 50 ? 0 : -1;
            ASSERT_EQ(geo::sector_at(diamond, in_diamond, x, y), diamond_sector) << x << "," << y;
        }
    }
}

} // namespace
