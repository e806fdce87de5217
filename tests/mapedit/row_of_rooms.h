// A row of square rooms side by side, for the constructions: room i runs
// from x = 128 i to 128 (i + 1) and y 0 to 128, floor 0, ceiling 128.
// Vertex i is the top corner at x = 128 i, vertex n + 1 + i the bottom one.
// Linedef i is room i's north wall (drawn left to right), n + i its south
// wall, 2n the west and 2n + 1 the east wall; then linedef 2n + 1 + j runs
// down between rooms j - 1 (its front) and j.  Every wall is STARTAN3,
// every line between rooms two-sided with no middle texture; sidedef k
// belongs to the k-th side in linedef order.  A player start stands in
// room 0.
#pragma once

#include "rooms.h"

namespace rooms {

inline wad::Map row_of_rooms(int n)
{
    wad::Map m;
    for (int i = 0; i <= n; ++i) add_verts(m, {{static_cast<int16_t>(128 * i), 128}});
    for (int i = 0; i <= n; ++i) add_verts(m, {{static_cast<int16_t>(128 * i), 0}});
    const auto top = [](int i) { return i; };
    const auto bottom = [n](int i) { return n + 1 + i; };
    const auto wall = [&m](int from, int to, int sector) {
        m.lines.insert(m.lines.count(), line(from, to, m.sides.count()));
        m.sides.insert(m.sides.count(), side(sector));
    };
    for (int i = 0; i < n; ++i) wall(top(i), top(i + 1), i);
    for (int i = 0; i < n; ++i) wall(bottom(i + 1), bottom(i), i);
    wall(bottom(0), top(0), 0);
    wall(top(n), bottom(n), n - 1);
    for (int j = 1; j < n; ++j) {
        const int front = m.sides.count();
        m.lines.insert(m.lines.count(), line(top(j), bottom(j), front, front + 1, 4));
        m.sides.insert(front, side(j - 1, 0, "-"));
        m.sides.insert(front + 1, side(j, 0, "-"));
    }
    for (int i = 0; i < n; ++i) m.sects.insert(i, sector(0, 128));
    m.things.insert(0, wad::Thing{64, 64, 0, 1, 7});
    return m;
}

} // namespace rooms
