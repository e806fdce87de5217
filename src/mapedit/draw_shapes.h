// Shapes a mapper types rather than clicks: the corners of a rectangle and
// of a regular polygon, as the points of a closed drawing (draw.h).
//
//   shape::Drawing box{shape::rectangle({0, 0}, {128, 64}), true};
//   std::vector<shape::DrawPoint> hexagon;
//   std::string why = shape::regular_polygon({0, 0}, 6, 64, hexagon);
#pragma once

#include <string>
#include <vector>

#include "mapedit/draw.h"

namespace shape {

// The four corners of the rectangle with opposite corners a and b,
// clockwise from a (the front of each wall then faces in).
std::vector<DrawPoint> rectangle(DrawPoint a, DrawPoint b);

inline constexpr int kPolygonSidesMin = 3, kPolygonSidesMax = 64;
inline constexpr int kPolygonRadiusMax = 8192;

// The corners of a regular polygon of `sides` sides round `centre`, each
// `radius` from it (to the whole unit), clockwise, its bottom side level.
// Into `out`; "" when made, else why not (too few or many sides, a radius
// of no length or too long or too short for the sides to have corners of
// their own, corners past the map's 16-bit edge).
std::string regular_polygon(DrawPoint centre, int sides, int radius, std::vector<DrawPoint>& out);

} // namespace shape
