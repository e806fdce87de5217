// The checks of the shape a record at a time, for the full check
// (check_shape) and for the one kept up to date after vertexes moved
// (ShapeCheck): the same answers either way.
#pragma once

#include "checks/found.h"
#include "checks/map_index.h"

namespace checks {

inline bool zero_length(const Segment& s)
{
    return s.x1 == s.x2 && s.y1 == s.y2;
}

// Whether linedefs `a` and `b` cross or overlap (both usable, of some
// length, neither inside one sector, and not a duplicate of each other).
bool lines_meet(const MapIndex& index, int a, int b);
// The crossing-lines or overlapping-lines problem of two lines that meet.
void add_meeting(const MapIndex& index, int a, int b, Found& found);
// The problem of usable linedef `l` alone: of no length, or on the same
// two places as the lower-numbered linedef `first_on` (-1 for none).
void add_line_alone(const MapIndex& index, int l, int first_on, Found& found);
// The sectors whose sides do not close.
void check_closed(const MapIndex& index, Found& found);

// The part of the map the rays of a line's sides looked at.
struct RayBox {
    double x0 = 1e300, y0 = 1e300, x1 = -1e300, y1 = -1e300;
    bool touches(double bx0, double by0, double bx1, double by1) const
    {
        return x0 <= bx1 && bx0 <= x1 && y0 <= by1 && by0 <= y1;
    }
};
// Whether each side of linedef `l` faces its own sector; what its rays
// looked at is added to `looked` when given.
void face_line(const MapIndex& index, int l, Found& found, RayBox* looked);

} // namespace checks
