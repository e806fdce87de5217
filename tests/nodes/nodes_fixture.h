// Small maps for the node tests, as wad::Map objects built in code.
#pragma once

#include <cstring>
#include <vector>

#include "support/fixture_wad.h"
#include "wad/map.h"

namespace nodes_fixture {

template <typename T>
void set(wad::Records<T>& into, const std::vector<T>& records)
{
    std::vector<std::byte> bytes(records.size() * sizeof(T));
    if (!bytes.empty()) std::memcpy(bytes.data(), records.data(), bytes.size());
    into.set_bytes(bytes);
}

// The map's five lumps in a Map, its node lumps as the fixture has them.
inline wad::Map map_of(const fixture::MapData& d, wad::MapId id = {})
{
    wad::Map m(id);
    set(m.things, d.things);
    set(m.lines, d.lines);
    set(m.sides, d.sides);
    set(m.verts, d.verts);
    set(m.segs, d.segs);
    set(m.ssects, d.ssects);
    set(m.nodes, d.nodes);
    set(m.sects, d.sects);
    m.reject = d.reject;
    m.blockmap = d.blockmap;
    m.loaded.fill(true);
    return m;
}

inline wad::Sidedef side_of(uint16_t sector)
{
    wad::Sidedef s{};
    std::memcpy(s.middle, "STARTAN3", 8);
    std::memcpy(s.upper, "-", 1);
    std::memcpy(s.lower, "-", 1);
    s.sect_idx = sector;
    return s;
}

// One square room, 256 units a side, with a player start in it.
inline fixture::MapData square_room()
{
    fixture::MapData d = fixture::sample_map(0, 0);
    d.verts = {{0, 0}, {0, 256}, {256, 256}, {256, 0}};
    d.lines = {{0, 1, 1, 0, 0, 0, wad::kNoIndex},
               {1, 2, 1, 0, 0, 1, wad::kNoIndex},
               {2, 3, 1, 0, 0, 2, wad::kNoIndex},
               {3, 0, 1, 0, 0, 3, wad::kNoIndex}};
    d.sides = {side_of(0), side_of(0), side_of(0), side_of(0)};
    d.sects.resize(1);
    d.things = {{128, 128, 90, 1, 7}};
    return d;
}

// Two square rooms at opposite corners of the coordinates a map can use
// (sectors 0 and 1): more squares of 128 units between them than 16-bit
// offsets can number.
inline fixture::MapData far_rooms()
{
    fixture::MapData d = square_room();
    d.verts = {{-32000, -32000}, {-32000, -31744}, {-31744, -31744}, {-31744, -32000},
               {32000, 32000},   {32000, 32256},   {32256, 32256},   {32256, 32000}};
    for (uint16_t k = 0; k < 4; ++k)
        d.lines.push_back({static_cast<uint16_t>(4 + k), static_cast<uint16_t>(4 + (k + 1) % 4), 1,
                           0, 0, static_cast<uint16_t>(4 + k), wad::kNoIndex});
    for (int k = 0; k < 4; ++k) d.sides.push_back(side_of(1));
    d.sects.resize(2);
    d.things = {{-31872, -31872, 90, 1, 7}};
    return d;
}

// Two rooms side by side (sector 0 on the left, 1 on the right), every
// line's front facing into its room, joined by the two-sided linedef 2;
// one thing in each room and one outside.  Its node lumps are made by
// hand: one node on linedef 2, a subsector per room.
//   verts  0 (0,0) 1 (128,0) 2 (256,0) 3 (256,128) 4 (128,128) 5 (0,128)
inline fixture::MapData two_rooms()
{
    fixture::MapData d = fixture::sample_map(0, 0);
    d.verts = {{0, 0}, {128, 0}, {256, 0}, {256, 128}, {128, 128}, {0, 128}};
    constexpr uint16_t none = wad::kNoIndex;
    d.lines = {{0, 5, 1, 0, 0, 0, none}, {5, 4, 1, 0, 0, 1, none}, {4, 1, 4, 0, 0, 2, 3},
               {1, 0, 1, 0, 0, 4, none}, {4, 3, 1, 0, 0, 5, none}, {3, 2, 1, 0, 0, 6, none},
               {2, 1, 1, 0, 0, 7, none}};
    d.sides = {side_of(0), side_of(0), side_of(0), side_of(1),
               side_of(0), side_of(1), side_of(1), side_of(1)};
    d.things = {{64, 64, 90, 1, 7}, {192, 64, 180, 3001, 7}, {1024, -512, 0, 2001, 7}};
    // seg: start, end, angle, linedef, side, offset
    d.segs = {{0, 5, 0x4000, 0, 0, 0},  {5, 4, 0, 1, 0, 0},      {4, 1, -0x4000, 2, 0, 0},
              {1, 0, -0x8000, 3, 0, 0}, {1, 4, 0x4000, 2, 1, 0}, {4, 3, 0, 4, 0, 0},
              {3, 2, -0x4000, 5, 0, 0}, {2, 1, -0x8000, 6, 0, 0}};
    d.ssects = {{4, 0}, {4, 4}};
    // x, y, dx, dy, right box (top, bottom, left, right), left box, children
    d.nodes = {{128,
                128,
                0,
                -128,
                {{128, 0, 0, 128}, {128, 0, 128, 256}},
                {wad::kSubsectorBit | 0, wad::kSubsectorBit | 1}}};
    d.reject.assign(1, std::byte{0});
    return d;
}

} // namespace nodes_fixture
