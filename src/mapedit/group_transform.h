// Turning, mirroring and scaling many records about one point: the
// vertexes of the chosen linedefs, sectors and vertexes, and the chosen
// things, which turn with a rotation and face the mirrored way after a
// flip.  Each transform is refused whole, leaving the map as it was, when
// a point would leave the 16-bit range or a linedef would shrink to
// nothing.
#pragma once

#include <vector>

#include "mapedit/mapedit.h"

namespace shape {

// The records a transform moves, by number.
struct Group {
    std::vector<int> vertexes;
    std::vector<int> things;
    bool empty() const { return vertexes.empty() && things.empty(); }
};

// The point a transform is about, in half map units, so that the middle of
// a box of odd width is named exactly.
struct Pivot {
    int x2 = 0, y2 = 0;
    bool operator==(const Pivot&) const = default;
};

// The middle of the box round the group's points, exactly.
Pivot middle_of(const wad::Map& m, const Group& g);

enum class Mirror { Horizontal, Vertical }; // x mirrored, y mirrored

// The things standing in one of `sectors` (by the sector their point is
// in), in increasing number: what a drag of the sectors takes along.
std::vector<int> things_in(const wad::Map& m, const geo::Topology& t,
                           const std::vector<int>& sectors);

// Moved by (dx, dy), as a drag moves them; the things keep their angles.
Outcome move_group(wad::Map& m, geo::Topology& t, const Group& g, int dx, int dy);
// `quarters` times 90 degrees anticlockwise (as a thing's angle counts),
// exact: whole units stay whole.  That holds only about a point whose two
// coordinates are both whole or both halves; a pivot with one of each is
// taken half a unit lower on the axis of the half (so a turn of a box
// whose middle it is moves the box by half a unit; a caller that keeps
// the pivot for the next quarter turns gets the box back after four).
Outcome turn_quarters(wad::Map& m, geo::Topology& t, const Group& g, Pivot p, int quarters);
// Any angle in degrees, anticlockwise; points rounded to the nearest unit.
Outcome turn_degrees(wad::Map& m, geo::Topology& t, const Group& g, Pivot p, double degrees);
// Mirrored across the vertical (Horizontal) or horizontal line through the
// pivot, exact.  Each linedef both of whose ends are mirrored is turned
// round, so that its sides go on facing their sectors.
Outcome mirror(wad::Map& m, geo::Topology& t, const Group& g, Pivot p, Mirror how);
// Distances from the pivot times `factor` (above 0); points rounded.
Outcome scale(wad::Map& m, geo::Topology& t, const Group& g, Pivot p, double factor);

// A thing's angle after a turn by `degrees` or a mirror, in 0-359.
int turned_angle(int angle, int degrees);
int mirrored_angle(int angle, Mirror how);

} // namespace shape
