// The side of a linedef a point lies on, and what meets at a vertex or
// bounds a sector, on the index.
#include <gtest/gtest.h>

#include "mapedit/mapedit.h"
#include "rooms.h"

namespace {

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

} // namespace
