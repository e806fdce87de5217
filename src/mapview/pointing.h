// Pointing at vertexes and linedefs on the screen: what lies within
// kPickPixels of a screen point, measured in the map area's pixels (so the
// reach is the same at every zoom), picked by the map geometry's picker on
// the document's index.
#pragma once

#include "mapview/view.h"

namespace mv {

inline constexpr double kPickPixels = 8.0;

// The vertex nearest screen point (sx, sy) within the reach, leaving out
// `except`; -1 when none is.  Of two as near, the lower number.
int vertex_near(View& v, int sx, int sy, int except = -1);
// The linedef nearest the point within the reach, -1 when none is.
int linedef_near(View& v, int sx, int sy);
// The point of linedef `l` nearest the map point (x, y), in map units.
void nearest_on_line(const View& v, int l, double x, double y, double& ox, double& oy);

} // namespace mv
