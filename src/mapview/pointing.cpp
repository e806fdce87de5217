#include "mapview/pointing.h"

#include <algorithm>
#include <cmath>

#include "mapview/scale.h"
#include "toolkit/viewport.h"
#include "wad/map.h"

namespace mv {

namespace {

struct Point {
    double x, y;
};

Point area_point(int sx, int sy)
{
    const tk::Viewport& area = tk::vport[tk::kMapVP];
    return {static_cast<double>(sx - area.sx1), static_cast<double>(sy - area.sy1)};
}

Point pixel_of(View& v, int vx)
{
    const wad::Vertex& p = v.doc.map.verts[vx];
    const geo::PixelD d = map_to_pixel_exact(v, p.x, p.y);
    return {d.x, d.y};
}

// How far p lies from the segment a-b, and where on it (0 at a, 1 at b).
double distance_to_segment(Point p, Point a, Point b, double& t)
{
    const double dx = b.x - a.x, dy = b.y - a.y, len2 = dx * dx + dy * dy;
    t = len2 > 0 ? std::clamp(((p.x - a.x) * dx + (p.y - a.y) * dy) / len2, 0.0, 1.0) : 0.0;
    return std::hypot(p.x - (a.x + t * dx), p.y - (a.y + t * dy));
}

} // namespace

int vertex_near(View& v, int sx, int sy, int except)
{
    const Point p = area_point(sx, sy);
    double best = kPickPixels;
    int found = -1;
    for (int i = 0; i < v.doc.map.verts.count(); ++i) {
        if (i == except) continue;
        const Point q = pixel_of(v, i);
        const double d = std::hypot(q.x - p.x, q.y - p.y);
        if (d <= best && (found < 0 || d < best)) {
            best = d;
            found = i;
        }
    }
    return found;
}

int linedef_near(View& v, int sx, int sy)
{
    const Point p = area_point(sx, sy);
    double best = kPickPixels;
    int found = -1;
    for (int i = 0; i < v.doc.map.lines.count(); ++i) {
        double t = 0;
        const double d = distance_to_segment(p, pixel_of(v, v.doc.map.lines[i].from),
                                             pixel_of(v, v.doc.map.lines[i].to), t);
        if (d <= best && (found < 0 || d < best)) {
            best = d;
            found = i;
        }
    }
    return found;
}

void nearest_on_line(const View& v, int l, double x, double y, double& ox, double& oy)
{
    const wad::Linedef& ld = v.doc.map.lines[l];
    const Point a{static_cast<double>(v.doc.map.verts[ld.from].x),
                  static_cast<double>(v.doc.map.verts[ld.from].y)};
    const Point b{static_cast<double>(v.doc.map.verts[ld.to].x),
                  static_cast<double>(v.doc.map.verts[ld.to].y)};
    double t = 0;
    (void)distance_to_segment({x, y}, a, b, t);
    ox = a.x + t * (b.x - a.x);
    oy = a.y + t * (b.y - a.y);
}

} // namespace mv
