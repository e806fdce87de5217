// Finding the vertex, linedef, side and sector at a point.
#include <gtest/gtest.h>

#include <cmath>

#include "mapedit/mapedit.h"
#include "rooms.h"

namespace {

TEST(Pick, NearestVertexWithinTheDistanceLowestFirst)
{
    wad::Map m = rooms::two_rooms();
    EXPECT_EQ(shape::nearest_vertex(m, 3, 4, 5), 0); // exactly 5 away
    EXPECT_EQ(shape::nearest_vertex(m, 3, 4, 4.9), -1);
    EXPECT_EQ(shape::nearest_vertex(m, 130, 127, 8), 2);
    m.verts.insert(m.verts.count(), {128, 128}); // a second vertex on 2
    EXPECT_EQ(shape::nearest_vertex(m, 128, 128, 8), 2);
}

TEST(Pick, NearestLinedefAndWhereAlongIt)
{
    const wad::Map m = rooms::two_rooms();
    double t = -1;
    EXPECT_EQ(shape::nearest_linedef(m, 32, 125, 8, &t), 1);
    EXPECT_DOUBLE_EQ(t, 0.25);
    EXPECT_EQ(shape::nearest_linedef(m, 126, 32, 8, &t), 2); // runs down from 128
    EXPECT_DOUBLE_EQ(t, 0.75);
    // Past a linedef's end the distance is to the end.
    EXPECT_EQ(shape::nearest_linedef(m, -4, -4, 8, &t), 0);
    EXPECT_EQ(shape::nearest_linedef(m, 64, 64, 8), -1);
}

TEST(Pick, SideOfALinedef)
{
    const wad::Map m = rooms::two_rooms();
    EXPECT_EQ(shape::side_of(m, 2, 100, 64), 0); // sector 0 is in front
    EXPECT_EQ(shape::side_of(m, 2, 200, 64), 1);
    EXPECT_EQ(shape::side_of(m, 2, 128, 64), 0); // on the line
}

TEST(Pick, LinesAtAVertex)
{
    const wad::Map m = rooms::two_rooms();
    EXPECT_EQ(shape::lines_at_vertex(m, 0), 2);
    EXPECT_EQ(shape::lines_at_vertex(m, 2), 3);
    EXPECT_EQ(shape::vertexes_of_sector(m, 1), (std::vector<int>{2, 3, 4, 5}));
}

struct SectorCase {
    const char* what;
    double x, y;
    int sector;
};

TEST(Pick, SectorByTheMapsGeometry)
{
    const wad::Map m = rooms::two_rooms();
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
    };
    for (const SectorCase& c : cases) EXPECT_EQ(shape::sector_at(m, c.x, c.y), c.sector) << c.what;
}

TEST(Pick, SectorWhenTheRayMeetsACorner)
{
    const wad::Map m = rooms::diamond();
    EXPECT_EQ(shape::sector_at(m, 10, 50), 0);   // meets the right corner from inside
    EXPECT_EQ(shape::sector_at(m, -10, 50), -1); // meets the left corner from outside
    EXPECT_EQ(shape::sector_at(m, 110, 50), -1);
    EXPECT_EQ(shape::sector_at(m, 50, 99), 0);
}

} // namespace

namespace {

// Points on a grid of halves over and around the fixtures, with many level
// with their corners, against the answer their shapes give.
TEST(Pick, SectorAtAgreesWithTheShapesEverywhere)
{
    const wad::Map rooms = rooms::two_rooms();
    const wad::Map diamond = rooms::diamond();
    for (int i = -20; i <= 540; ++i) {
        for (int j = -20; j <= 280; ++j) {
            const double x = i / 2.0, y = j / 2.0;
            const bool in_box = y >= 0 && y <= 128 && x >= 0 && x <= 256;
            const int expected = !in_box ? -1 : x <= 128 ? 0 : 1;
            ASSERT_EQ(shape::sector_at(rooms, x, y), expected) << x << "," << y;
            const int in_diamond = std::abs(x - 50) + std::abs(y - 50) <= 50 ? 0 : -1;
            ASSERT_EQ(shape::sector_at(diamond, x, y), in_diamond) << x << "," << y;
        }
    }
}

} // namespace
