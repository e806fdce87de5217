// A map past the classic limits: vertexes, linedefs and sidedefs numbered
// beyond 32767, which a reader of signed words would take for negative.
#pragma once

#include "support/fixture_wad.h"

namespace fixture {

// The vertexes, linedefs and sidedefs of large_map(), as many of each.
inline constexpr int kLargeMapRecords = 40000;

// 9,999 square rooms 64 units wide on a grid of 96 (room r in column
// r % 100, row r / 100), then one room 2048 units wide to their right,
// from (kHallX, 0): each room its own sector, its four vertexes, linedefs
// and sidedefs the next four, every linedef one-sided with its front in
// the room.  So the hall's vertexes are the map's last, 39996 to 39999,
// and stand far from any other.  A player start in room 0; no node lumps.
inline constexpr int kHallX = 10240, kHallSize = 2048;
MapData large_map();

} // namespace fixture
