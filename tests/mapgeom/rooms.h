// Small maps built in memory for the shape edits: a square room, two rooms
// side by side sharing a two-sided linedef, and a diamond whose corners lie
// level with points inside it.
#pragma once

#include <algorithm>
#include <cstring>
#include <initializer_list>

#include "mapgeom/sector_at.h"
#include "mapgeom/topology.h"
#include "wad/map.h"

namespace rooms {

inline wad::Sidedef side(int sector, int xoff = 0, const char* full = "STARTAN3")
{
    wad::Sidedef s{};
    s.xoff = static_cast<int16_t>(xoff);
    std::memcpy(s.middle, full, std::min(std::strlen(full), sizeof s.middle));
    s.sect_idx = static_cast<int16_t>(sector);
    return s;
}

inline wad::Sector sector(int floor, int ceiling)
{
    wad::Sector s{};
    s.floor_ht = static_cast<int16_t>(floor);
    s.ceil_ht = static_cast<int16_t>(ceiling);
    std::memcpy(s.floor_desc, "FLOOR4_8", 8);
    std::memcpy(s.ceil_desc, "CEIL3_5\0", 8);
    return s;
}

// `back` kNoIndex (or -1): one-sided.
inline wad::Linedef line(int from, int to, int front, int back = wad::kNoIndex, int flags = 1)
{
    return {
        static_cast<uint16_t>(from),  static_cast<uint16_t>(to),  static_cast<int16_t>(flags), 0, 0,
        static_cast<uint16_t>(front), static_cast<uint16_t>(back)};
}

inline void add_verts(wad::Map& m, std::initializer_list<wad::Vertex> verts)
{
    for (const wad::Vertex& v : verts) m.verts.insert(m.verts.count(), v);
}

// (0,0) (0,128) (128,128) (128,0), its walls drawn clockwise so that their
// fronts face in; sidedef i belongs to linedef i.
inline wad::Map square_room()
{
    wad::Map m;
    add_verts(m, {{0, 0}, {0, 128}, {128, 128}, {128, 0}});
    for (int i = 0; i < 4; ++i) {
        m.lines.insert(i, line(i, (i + 1) % 4, i));
        m.sides.insert(i, side(0, 8 * i));
    }
    m.sects.insert(0, sector(0, 128));
    return m;
}

// Sector 0 is x 0..128, sector 1 x 128..256; linedef 2 runs down x = 128
// with sector 0 in front (sidedef 2) and sector 1 behind (sidedef 3).
inline wad::Map two_rooms()
{
    wad::Map m;
    add_verts(m, {{0, 0}, {0, 128}, {128, 128}, {128, 0}, {256, 128}, {256, 0}});
    const wad::Linedef lines[] = {line(0, 1, 0), line(1, 2, 1), line(2, 3, 2, 3, 4), line(3, 0, 4),
                                  line(2, 4, 5), line(4, 5, 6), line(5, 3, 7)};
    for (const wad::Linedef& l : lines) m.lines.insert(m.lines.count(), l);
    const int sector_of_side[] = {0, 0, 0, 1, 0, 1, 1, 1};
    for (int j = 0; j < 8; ++j) m.sides.insert(j, side(sector_of_side[j], 4 * j));
    m.sects.insert(0, sector(0, 128));
    m.sects.insert(1, sector(24, 96));
    return m;
}

// (0,50) (50,100) (100,50) (50,0), clockwise, one sector.
inline wad::Map diamond()
{
    wad::Map m;
    add_verts(m, {{0, 50}, {50, 100}, {100, 50}, {50, 0}});
    for (int i = 0; i < 4; ++i) {
        m.lines.insert(i, line(i, (i + 1) % 4, i));
        m.sides.insert(i, side(0));
    }
    m.sects.insert(0, sector(0, 128));
    return m;
}

// The sector at (x, y) of a map with no index of its own.
inline int sector_at(const wad::Map& m, double x, double y)
{
    return geo::sector_at(m, geo::Topology(m), x, y);
}

} // namespace rooms
