/*
 * Measures the box a map's view has to show. One path widens an inverted box over the vertexes,
 * adds the margin, then takes the centre; the other gives a fixed square without looking at a map.
 */
#include "mapgeom/extents.h"

namespace geo {

namespace {

// The extents start from these and only ever widen towards the vertexes.
constexpr float kStartMax = -5000.0f;
constexpr float kStartMin = 5000.0f;

} // namespace

Extents map_extents(const wad::Map& m)
{
    Extents e{};
    SCALE& s = e.window;
    s.zoom = 1.0f;
    s.bx = s.by = kStartMax;
    s.sx = s.sy = kStartMin;
    // The four tests stand apart, without else, because one vertex may set both the least and the
    // greatest value.
    for (int i = 0; i < m.verts.count(); ++i) {
        const float x = m.verts[i].x;
        const float y = m.verts[i].y;
        if (x >= s.bx) s.bx = x;
        if (y >= s.by) s.by = y;
        if (x <= s.sx) s.sx = x;
        if (y <= s.sy) s.sy = y;
    }
    // Whole numbers throughout, so the conversions are exact.
    s.sx -= kMargin;
    e.xmin = static_cast<int>(s.sx);
    s.bx += kMargin;
    e.xmax = static_cast<int>(s.bx);
    s.sy -= kMargin;
    e.ymin = static_cast<int>(s.sy);
    s.by += kMargin;
    e.ymax = static_cast<int>(s.by);
    // Vertexes from x 0 to 640 give -80 and 720 here, so the centre is 800 / 2 - 80 = 320.
    s.midx = static_cast<float>((static_cast<double>(s.bx) - s.sx) / 2.0 + s.sx);
    s.midy = static_cast<float>((static_cast<double>(s.by) - s.sy) / 2.0 + s.sy);
    return e;
}

Extents empty_map_extents()
{
    constexpr float reach = kEmptyMapReach;
    Extents e{-kEmptyMapReach, kEmptyMapReach, -kEmptyMapReach, kEmptyMapReach, {}};
    SCALE& s = e.window;
    s.zoom = 1.0f;
    s.sx = s.sy = -reach;
    s.bx = s.by = reach;
    s.midx = s.midy = 0.0f;
    return e;
}

} // namespace geo
