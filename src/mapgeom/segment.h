// A point's distance to a linedef's segment, the one measure the picker,
// the sector lookup and the drawing share.
#pragma once

#include <algorithm>
#include <cmath>

namespace geo {

struct Point {
    double x, y;
};

// How far p lies from the segment a-b, and where on it the nearest point
// is: t from 0 at a to 1 at b (0 for a segment of no length).
inline double segment_distance(Point p, Point a, Point b, double& t)
{
    const double dx = b.x - a.x, dy = b.y - a.y, length2 = dx * dx + dy * dy;
    t = length2 > 0 ? std::clamp(((p.x - a.x) * dx + (p.y - a.y) * dy) / length2, 0.0, 1.0) : 0.0;
    return std::hypot(p.x - (a.x + t * dx), p.y - (a.y + t * dy));
}

} // namespace geo
