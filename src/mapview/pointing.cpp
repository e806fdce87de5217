/*
 * Finds the vertex or linedef near a screen point by shifting the point into the map area's pixels
 * and handing it to the geometry picker with the matching scale; a separate helper stays in map
 * units and finds the nearest point on one given linedef.
 */
#include "mapview/pointing.h"

#include "mapgeom/pick.h"
#include "mapgeom/segment.h"
#include "mapview/scale.h"
#include "toolkit/viewport.h"
#include "wad/map.h"

namespace mv {

namespace {

// Takes off the area's top left corner: with sx1 at 10, a screen x of 50 becomes 40.
geo::Point area_point(int sx, int sy)
{
    const tk::Viewport& area = tk::vport[tk::kMapVP];
    return {static_cast<double>(sx - area.sx1), static_cast<double>(sy - area.sy1)};
}

// The map area's pixels, as the map is drawn in them.
geo::PickSpace screen(const View& v)
{
    return geo::PickSpace::pixels(v.scale, map_area());
}

} // namespace

int vertex_near(View& v, int sx, int sy, int except)
{
    return geo::nearest_vertex(v.doc.map, v.doc.topology, screen(v), area_point(sx, sy),
                               kPickPixels, except);
}

int linedef_near(View& v, int sx, int sy)
{
    return geo::nearest_linedef(v.doc.map, v.doc.topology, screen(v), area_point(sx, sy),
                                kPickPixels);
}

// `l` must be a loaded linedef, so a -1 from linedef_near has to be ruled out first.
void nearest_on_line(const View& v, int l, double x, double y, double& ox, double& oy)
{
    const wad::Linedef& ld = v.doc.map.lines[l];
    const geo::Point a{static_cast<double>(v.doc.map.verts[ld.from].x),
                       static_cast<double>(v.doc.map.verts[ld.from].y)};
    const geo::Point b{static_cast<double>(v.doc.map.verts[ld.to].x),
                       static_cast<double>(v.doc.map.verts[ld.to].y)};
    double t = 0;
    (void)geo::segment_distance({x, y}, a, b, t);
    // t is the share of the way from a to b: between x 100 and 300, a t of 0.25 gives 150.
    ox = a.x + t * (b.x - a.x);
    oy = a.y + t * (b.y - a.y);
}

} // namespace mv
