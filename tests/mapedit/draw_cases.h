// The drawings of the tests, on the small rooms: each with the points to
// look up afterwards and the sector each must lie in.
#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "mapedit/draw.h"
#include "rooms.h"

namespace draw_cases {

struct Sample {
    double x, y;
    int sector; // -1: the void
};

struct Case {
    std::string name;
    wad::Map (*room)();
    std::vector<shape::Drawing> drawings; // made one after the other
    std::vector<Sample> samples;
    int sectors;              // how many the map has afterwards
    bool closed_after = true; // every sector's sides close into loops
};

// A failing case is named in the test's output by its name, not its bytes.
inline void PrintTo(const Case& c, std::ostream* out)
{
    *out << c.name;
}

inline wad::Map nothing()
{
    return wad::Map{};
}

// rooms::square_room with a pillar of the void in it: (48,48)..(80,80),
// its one-sided walls facing out into the room.
inline wad::Map room_with_pillar()
{
    wad::Map m = rooms::square_room();
    rooms::add_verts(m, {{48, 48}, {80, 48}, {80, 80}, {48, 80}});
    for (int i = 0; i < 4; ++i) {
        m.lines.insert(m.lines.count(), rooms::line(4 + i, 4 + (i + 1) % 4, 4 + i));
        m.sides.insert(m.sides.count(), rooms::side(0));
    }
    return m;
}

inline shape::Drawing closed(std::vector<shape::DrawPoint> points)
{
    return {std::move(points), true};
}
inline shape::Drawing open(std::vector<shape::DrawPoint> points)
{
    return {std::move(points), false};
}

// rooms::square_room is x and y 0..128, sector 0; rooms::two_rooms is
// sector 0 at x 0..128 and sector 1 at x 128..256, both y 0..128.
inline std::vector<Case> all()
{
    return {
        {"SquareInTheVoid",
         rooms::square_room,
         {closed({{256, 0}, {256, 128}, {384, 128}, {384, 0}})},
         {{320, 64, 1}, {64, 64, 0}, {200, 64, -1}, {320, 200, -1}},
         2},
        {"SquareInTheVoidDrawnTheOtherWay",
         rooms::square_room,
         {closed({{256, 0}, {384, 0}, {384, 128}, {256, 128}})},
         {{320, 64, 1}, {64, 64, 0}, {200, 64, -1}},
         2},
        {"SquareInAnEmptyMap",
         nothing,
         {closed({{0, 0}, {0, 64}, {64, 64}, {64, 0}})},
         {{32, 32, 0}, {100, 32, -1}},
         1},
        {"SquareInsideARoom",
         rooms::square_room,
         {closed({{32, 32}, {32, 96}, {96, 96}, {96, 32}})},
         {{64, 64, 1}, {16, 16, 0}, {64, 110, 0}, {200, 64, -1}},
         2},
        {"RoomSplitByAChain",
         rooms::square_room,
         {open({{0, 64}, {128, 64}})},
         {{64, 32, 1}, {64, 96, 0}, {5, 10, 1}, {123, 120, 0}},
         2},
        {"CornerCutOff",
         rooms::square_room,
         {open({{0, 32}, {32, 32}, {32, 0}})},
         {{16, 16, 1}, {64, 64, 0}, {100, 10, 0}},
         2},
        {"ChainCrossingALine",
         rooms::two_rooms,
         {open({{64, 0}, {64, 64}, {192, 64}, {192, 0}})},
         {{96, 32, 2}, {160, 32, 3}, {32, 32, 0}, {96, 100, 0}, {220, 100, 1}, {160, 100, 1}},
         4},
        {"ShapeClosedOnAnExistingVertex",
         rooms::square_room,
         {closed({{0, 0}, {48, 96}, {96, 48}})},
         {{48, 48, 1}, {100, 110, 0}, {10, 100, 0}, {110, 10, 0}},
         2},
        {"RoomAddedToAWall",
         rooms::square_room,
         {open({{128, 32}, {192, 32}, {192, 96}, {128, 96}})},
         {{160, 64, 1}, {64, 64, 0}, {250, 64, -1}, {160, 120, -1}},
         2},
        {"ChainEndingInsideARoom",
         rooms::square_room,
         {open({{32, 32}, {96, 96}})},
         {{64, 32, 0}, {32, 64, 0}},
         1},
        {"SquareDrawnRoundASquare",
         rooms::square_room,
         {closed({{48, 48}, {48, 80}, {80, 80}, {80, 48}}),
          closed({{16, 16}, {16, 112}, {112, 112}, {112, 16}})},
         {{64, 64, 1}, {32, 32, 2}, {64, 100, 2}, {8, 8, 0}, {64, 120, 0}},
         3},
        {"SelfCrossingChainInTheVoid",
         nothing,
         {closed({{0, 0}, {0, 64}, {64, 0}, {64, 64}})},
         {{10, 32, 0}, {54, 32, 1}, {32, 70, -1}},
         2},
        {"RoomInTheVoidDrawnRoundARoomWithAPillar",
         room_with_pillar,
         {closed({{-64, -64}, {-64, 192}, {192, 192}, {192, -64}})},
         {{-32, 64, 1}, {16, 64, 0}, {64, 64, -1}, {64, 40, 0}, {300, 64, -1}},
         2},
        {"PillarInsideASquareDrawnInsideARoom",
         room_with_pillar,
         {closed({{16, 16}, {16, 112}, {112, 112}, {112, 16}})},
         {{32, 64, 1}, {64, 40, 1}, {64, 64, -1}, {8, 64, 0}},
         2},
        {"OpenChainInTheVoid",
         rooms::square_room,
         {open({{256, 0}, {256, 128}})},
         {{64, 64, 0}},
         1,
         false},
    };
}

} // namespace draw_cases
