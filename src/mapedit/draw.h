// Drawing new linedefs into a map: a chain of points, open or closed, made
// into vertexes, linedefs, sidedefs and sectors by the rules mappers know.
//
//   shape::Drawing d{{{0, 0}, {0, 128}, {128, 128}, {128, 0}}, true};
//   shape::DrawResult r = shape::draw(map, d, shape::drawing_defaults(map));
//
// A point on an existing vertex uses it; a point on an existing linedef
// splits it there; a drawn segment that crosses a linedef splits both at
// the crossing, so that lines never cross without a shared vertex.  Then
// every region the new linedefs close is a sector:
//   - closed in the void (outside every sector): a new sector with the
//     defaults' values (those not chosen from the sector it borders
//     most, if any), walled by one-sided linedefs facing in;
//   - closed inside a sector, or cutting a sector in two: the part cut off
//     is a new sector copying the surrounding one (the part outside a
//     closed drawing keeps the old sector, else the larger part), walled
//     by two-sided linedefs whose fronts face the new sector; every side
//     that faces the part cut off is reassigned;
//   - a linedef that closes nothing is two-sided inside a sector (both
//     sides that sector) and one-sided in the void.
// A new linedef's front faces the shape drawn: between a new sector and
// an old one the new one, between two new ones the inside of a closed
// drawing (else the right of the line as drawn), one-sided into its new
// sector; an old linedef keeps its front.  Two-sided linedefs get the
// two-sided flag and no middle texture, one-sided ones the impassable
// flag and a wall texture.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "mapedit/mapedit.h"
#include "mapgeom/topology.h"
#include "wad/map.h"

namespace shape {

struct DrawPoint {
    int16_t x, y;
    bool operator==(const DrawPoint&) const = default;
};

struct Drawing {
    std::vector<DrawPoint> points;
    // The last point joins the first again.
    bool closed = false;
};

// What new records start as where nothing around them says otherwise.
struct DrawDefaults {
    wad::Sector sector{}; // a sector drawn in the void
    char wall[8]{};       // the middle texture of a new one-sided wall
    // Which of these values the mapper chose.  A sector drawn in the void
    // against existing sectors (on their vertexes or linedefs) takes the
    // others from the one it shares the longest wall with, so that a room
    // drawn against a room opens onto it at its heights; a sector in the
    // void alone takes them from here.
    struct Chosen {
        bool floor = true, ceiling = true, floor_flat = true, ceiling_flat = true, light = true,
             wall = true;
    };
    Chosen chosen;
};

// The values the map itself suggests: its last sector's heights, flats,
// light and the rest (its special and tag cleared), and the middle texture
// of its last sidedef that has one; a map without them gets floor 0,
// ceiling 128, FLOOR4_8, CEIL3_5, light 160 and STARTAN3.  Every value
// counts as chosen.
DrawDefaults drawing_defaults(const wad::Map& m);

struct DrawResult {
    Outcome outcome;              // index: the first new sector, or -1
    std::vector<int> new_sectors; // in increasing number
    std::vector<int> new_lines;   // the linedefs the drawing added
};

// The drawing made in `m`, its index `t` and its cross references following
// it.  Refused (the map left as it was) for fewer than two points (three
// when closed) or when the records would not fit the map's 16-bit numbers.
DrawResult draw(wad::Map& m, geo::Topology& t, const Drawing& d, const DrawDefaults& defaults);
// The same for a map without an index.
DrawResult draw(wad::Map& m, const Drawing& d, const DrawDefaults& defaults);

// How far (map units) a point may lie off a linedef, or a vertex off a
// drawn segment, and still count as on it: a point picked on a linedef
// lands on whole units, a little beside the exact line.
inline constexpr double kOnLine = 1.0;

} // namespace shape
