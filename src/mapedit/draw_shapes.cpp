/*
 * Works out the corners of typed shapes as plain point lists, touching no map. Both functions list
 * corners clockwise with y up, which puts the inside on the right of each side. The polygon
 * reports failure by a message and then leaves its output empty.
 */
#include "mapedit/draw_shapes.h"

#include <cmath>
#include <numbers>

namespace shape {

// From (0,0) to (128,64) the second corner is (0,64); from (0,64) to (128,0) it is (128,64).
std::vector<DrawPoint> rectangle(DrawPoint a, DrawPoint b)
{
    // Clockwise on the map (y up) whichever corner a is.
    const bool turn = (a.x < b.x) != (a.y < b.y);
    if (turn) return {a, {b.x, a.y}, b, {a.x, b.y}};
    return {a, {a.x, b.y}, b, {b.x, a.y}};
}

std::string regular_polygon(DrawPoint centre, int sides, int radius, std::vector<DrawPoint>& out)
{
    out.clear();
    if (sides < kPolygonSidesMin || sides > kPolygonSidesMax)
        return "A polygon has " + std::to_string(kPolygonSidesMin) + " to " +
               std::to_string(kPolygonSidesMax) + " sides";
    if (radius < 1 || radius > kPolygonRadiusMax)
        return "The radius is 1 to " + std::to_string(kPolygonRadiusMax);
    // With 6 sides the step is 60 degrees and the corners start at -60, then -120: equal heights,
    // hence the level bottom side.
    const double step = 2 * std::numbers::pi / sides;
    // The first corner at the bottom side's right end, then clockwise.
    const double first = -std::numbers::pi / 2 + step / 2;
    for (int k = 0; k < sides; ++k) {
        const double angle = first - k * step;
        const long x = std::lround(centre.x + radius * std::cos(angle));
        const long y = std::lround(centre.y + radius * std::sin(angle));
        // Checked while still long, since the cast to 16 bits would lose the excess.
        if (x < -32768 || x > 32767 || y < -32768 || y > 32767) {
            out.clear();
            return "The polygon goes past the map's edge";
        }
        const DrawPoint p{static_cast<int16_t>(x), static_cast<int16_t>(y)};
        if (out.empty() || !(out.back() == p)) out.push_back(p);
    }
    while (out.size() > 1 && out.back() == out.front()) out.pop_back();
    // Corners rounded onto each other would make another polygon.
    if (out.size() != static_cast<size_t>(sides)) {
        out.clear();
        return "Too short a radius for so many sides";
    }
    return "";
}

} // namespace shape
