/*
 * Builds a map in memory by appending one square room after another. Each room takes its sector
 * and vertex numbers from the current list sizes before adding to them, so call order alone fixes
 * the numbering.
 */
#include "support/large_map.h"

#include <algorithm>
#include <cstring>

namespace fixture {

namespace {

void put_name(char (&field)[8], const char* name)
{
    // A name of 8 characters, such as STARTAN3, fills the field and leaves no terminating zero.
    std::memset(field, 0, sizeof field);
    std::memcpy(field, name, std::min(std::strlen(name), sizeof field));
}

// A room with its lower left corner at (x, y): four vertexes going round
// clockwise, so that each linedef has the room on its right.
void add_room(MapData& m, int x, int y, int size)
{
    const auto room = static_cast<uint16_t>(m.sects.size());
    const auto first = static_cast<uint16_t>(m.verts.size());
    const int corners[4][2] = {{x, y}, {x, y + size}, {x + size, y + size}, {x + size, y}};
    for (const auto& [cx, cy] : corners)
        m.verts.push_back({static_cast<int16_t>(cx), static_cast<int16_t>(cy)});
    for (int i = 0; i < 4; ++i) {
        wad::Sidedef side{};
        put_name(side.upper, "-");
        put_name(side.lower, "-");
        put_name(side.middle, "STARTAN3");
        side.sect_idx = room;
        // The modulo closes the loop: the fourth linedef runs from first + 3 back to first.
        m.lines.push_back({static_cast<uint16_t>(first + i),
                           static_cast<uint16_t>(first + (i + 1) % 4), 1, 0, 0,
                           static_cast<uint16_t>(m.sides.size()), wad::kNoIndex});
        m.sides.push_back(side);
    }
    wad::Sector sector{};
    sector.ceil_ht = 128;
    put_name(sector.floor_desc, "FLOOR4_8");
    put_name(sector.ceil_desc, "CEIL3_5");
    sector.light = 160;
    m.sects.push_back(sector);
}

} // namespace

MapData large_map()
{
    // Four records of each kind are held back for the hall: 40000 / 4 - 1 = 9999. The last column
    // ends at x = 99 * 96 + 64 = 9568, short of kHallX.
    constexpr int kRooms = kLargeMapRecords / 4 - 1, kColumns = 100, kPitch = 96, kSide = 64;
    MapData m;
    for (int r = 0; r < kRooms; ++r)
        add_room(m, r % kColumns * kPitch, r / kColumns * kPitch, kSide);
    add_room(m, kHallX, 0, kHallSize);
    m.things.push_back({kSide / 2, kSide / 2, 90, 1, 7});
    return m;
}

} // namespace fixture
