/*
 * Draws a short stroke from the middle of each sufficiently long linedef toward its right-hand
 * side. The pass over the map hides the mouse, selects the map viewport and skips lines with a
 * missing end vertex; each remaining line is then measured in exact pixels and drawn only if its
 * middle is in or near the map area.
 */
#include "mapview/front_ticks.h"

#include <cmath>

#include "dos/mouse.h"
#include "dos/surface.h"
#include "mapgeom/appearance.h"
#include "mapview/scale.h"
#include "toolkit/viewport.h"
#include "wad/map.h"

namespace mv {

namespace {

bool inside(const geo::PixelD& p, const geo::Area& area)
{
    // The margin is one tick long, since a stroke starting just outside the area can still reach
    // into it.
    return p.x >= -kTickPixels && p.y >= -kTickPixels && p.x <= area.w + kTickPixels &&
           p.y <= area.h + kTickPixels;
}

void draw_tick(View& v, const wad::Linedef& ld, const geo::Area& area)
{
    const wad::Vertex& a = v.doc.map.verts[ld.from];
    const wad::Vertex& b = v.doc.map.verts[ld.to];
    const geo::PixelD pa = map_to_pixel_exact(v, a.x, a.y);
    const geo::PixelD pb = map_to_pixel_exact(v, b.x, b.y);
    const double dx = pb.x - pa.x, dy = pb.y - pa.y;
    const double length = std::hypot(dx, dy);
    // This also keeps the divisions by length below away from zero, and the negated test turns
    // away a NaN length.
    if (!(length >= kTickedLinePixels)) return;
    const geo::PixelD mid{(pa.x + pb.x) / 2, (pa.y + pb.y) / 2};
    if (!inside(mid, area)) return;
    // The screen's y runs down, so the right-hand side of (dx, dy) as the
    // eye sees it is (-dy, dx).
    const double nx = -dy / length * kTickPixels, ny = dx / length * kTickPixels;
    bgi::setcolor(geo::line_colour(ld.flag));
    bgi::line(static_cast<int>(std::lround(mid.x)), static_cast<int>(std::lround(mid.y)),
              static_cast<int>(std::lround(mid.x + nx)), static_cast<int>(std::lround(mid.y + ny)));
}

} // namespace

bool front_ticks_shown(const View& v)
{
    return v.additions.more_fields;
}

void draw_front_ticks(View& v)
{
    if (!front_ticks_shown(v)) return;
    dos::hidemouse();
    tk::vp_switch(tk::kMapVP);
    const geo::Area area = map_area();
    for (int i = 0; i < v.doc.map.lines.count(); ++i) {
        const wad::Linedef& ld = v.doc.map.lines[i];
        if (v.doc.map.verts.has(ld.from) && v.doc.map.verts.has(ld.to)) draw_tick(v, ld, area);
    }
    dos::showmouse();
}

} // namespace mv
