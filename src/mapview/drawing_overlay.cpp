// What a drawing in progress shows: its points and segments over the
// picture, the segment from the last point to where the next would land,
// and the info panel's drawing rows.  Drawn with the rest of the picture
// (redraw.h), so that a pan or zoom keeps it.
#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "dos/mouse.h"
#include "dos/surface.h"
#include "mapedit/draw_shapes.h"
#include "mapgeom/pick.h"
#include "mapgeom/placement.h"
#include "mapview/drawing.h"
#include "mapview/grid.h"
#include "mapview/panel.h"
#include "mapview/pointing.h"
#include "mapview/scale.h"
#include "mapview/selection.h"
#include "toolkit/viewport.h"
#include "wad/map.h"

namespace mv {

namespace {

constexpr int kDrawingRow = 2, kDrawingRows = 3; // "Drawing", the points, the length
constexpr int kChainColour = 15;                 // the segments drawn so far, and their points
constexpr int kFollowColour = 14;                // the segment to the pointer
constexpr int kPointSquare = 2;

void segment(View& v, shape::DrawPoint a, shape::DrawPoint b)
{
    geo::PixelSegment p{};
    if (geo::segment_pixels(v.scale, map_area(), a.x, a.y, b.x, b.y, p))
        bgi::line(p.x1, p.y1, p.x2, p.y2);
}

void point_square(View& v, shape::DrawPoint p)
{
    const geo::PixelD at = map_to_pixel_exact(v, p.x, p.y);
    const geo::Area area = map_area();
    if (at.x < -kPointSquare || at.y < -kPointSquare || at.x > area.w + kPointSquare ||
        at.y > area.h + kPointSquare)
        return;
    const int x = static_cast<int>(at.x), y = static_cast<int>(at.y);
    bgi::bar(x - kPointSquare, y - kPointSquare, x + kPointSquare, y + kPointSquare);
}

bool pointer_in_map(const View& v)
{
    return v.sel.mouse_vp == tk::kMapVP;
}

} // namespace

double drawing_reach(const View& v)
{
    const double across = map_width() / (double(v.scale.bx) - v.scale.sx);
    const double up = map_height() / (double(v.scale.by) - v.scale.sy);
    const double finer = std::max(std::fabs(across), std::fabs(up));
    return std::isfinite(finer) && finer > 0 ? kPickPixels / finer : kPickPixels;
}

namespace {

// The vertex and linedef a drawing's point lands on: within the reach of
// the pointer's map point, measured in map units (drawing_reach), or, in
// the classic reckoning, within kPickPixels of the screen point.
int vertex_for_point(View& v, int sx, int sy)
{
    if (!v.additions.drawing_aids) return vertex_near(v, sx, sy);
    pixel_to_map(v, sx, sy);
    return geo::nearest_vertex(v.doc.map, v.doc.topology, geo::PickSpace::map_units(),
                               {v.mapx, v.mapy}, drawing_reach(v));
}

int linedef_for_point(View& v, int sx, int sy)
{
    if (!v.additions.drawing_aids) return linedef_near(v, sx, sy);
    pixel_to_map(v, sx, sy);
    return geo::nearest_linedef(v.doc.map, v.doc.topology, geo::PickSpace::map_units(),
                                {v.mapx, v.mapy}, drawing_reach(v));
}

} // namespace

// Where a click at screen point (sx, sy) puts the next point: on a vertex
// within reach, else on a linedef within reach (the nearest point of it, to
// the whole unit, which the drawing then splits), else on the grid.
shape::DrawPoint drawing_point_at(View& v, int sx, int sy)
{
    if (const int vx = vertex_for_point(v, sx, sy); vx >= 0)
        return {v.doc.map.verts[vx].x, v.doc.map.verts[vx].y};
    pixel_to_map(v, sx, sy);
    if (const int l = linedef_for_point(v, sx, sy); l >= 0) {
        double x = 0, y = 0;
        nearest_on_line(v, l, v.mapx, v.mapy, x, y);
        const auto unit = [](double c) {
            return static_cast<int16_t>(std::clamp(std::lround(c), -32768L, 32767L));
        };
        return {unit(x), unit(y)};
    }
    return {snap(v, v.mapx), snap(v, v.mapy)};
}

namespace {

// The rectangle of a Shift+drag, from the press to the pointer.
void draw_box(View& v)
{
    const shape::DrawPoint a = drawing_point_at(v, v.loop.press_x, v.loop.press_y);
    const shape::DrawPoint b = drawing_point_at(v, v.loop.box_x, v.loop.box_y);
    dos::hidemouse();
    tk::vp_switch(tk::kMapVP);
    bgi::setcolor(kFollowColour);
    const std::vector<shape::DrawPoint> corners = shape::rectangle(a, b);
    for (size_t i = 0; i < corners.size(); ++i)
        segment(v, corners[i], corners[(i + 1) % corners.size()]);
    dos::showmouse();
}

} // namespace

void draw_drawing(View& v)
{
    if (v.loop.drawing && v.loop.drawing_box) return draw_box(v);
    if (!v.loop.drawing || v.loop.draw_points.empty()) return;
    const std::vector<shape::DrawPoint>& points = v.loop.draw_points;
    dos::hidemouse();
    tk::vp_switch(tk::kMapVP);
    bgi::setcolor(kChainColour);
    for (size_t i = 1; i < points.size(); ++i) segment(v, points[i - 1], points[i]);
    bgi::setfillstyle(1, kChainColour);
    for (const shape::DrawPoint& p : points) point_square(v, p);
    if (pointer_in_map(v)) {
        bgi::setcolor(kFollowColour);
        segment(v, points.back(), drawing_point_at(v, v.loop.px, v.loop.py));
    }
    dos::showmouse();
}

void show_drawing_rows(View& v)
{
    if (!v.loop.drawing) return;
    const std::vector<shape::DrawPoint>& points = v.loop.draw_points;
    tk::vp_rowclr(tk::kInfoVP, kDrawingRow, kDrawingRow + kDrawingRows - 1);
    tk::vp_printf(tk::kInfoVP, kDrawingRow, 0, kNormal, "Drawing");
    tk::vp_printf(tk::kInfoVP, kDrawingRow + 1, 0, kNormal, "Points: %d",
                  static_cast<int>(points.size()));
    if (v.loop.drawing_box) {
        // The rectangle's size as its far corner follows the pointer.
        const shape::DrawPoint a = drawing_point_at(v, v.loop.press_x, v.loop.press_y);
        const shape::DrawPoint b = drawing_point_at(v, v.loop.box_x, v.loop.box_y);
        tk::vp_printf(tk::kInfoVP, kDrawingRow + 2, 0, kNormal, "Size: %d x %d",
                      std::abs(b.x - a.x), std::abs(b.y - a.y));
    } else if (!points.empty() && pointer_in_map(v)) {
        const shape::DrawPoint a = points.back(), b = drawing_point_at(v, v.loop.px, v.loop.py);
        const long length = std::lround(std::hypot(double(b.x) - a.x, double(b.y) - a.y));
        tk::vp_printf(tk::kInfoVP, kDrawingRow + 2, 0, kNormal, "Length: %ld", length);
    }
    tk::vp_switch(tk::kMapVP);
}

void clear_drawing_rows()
{
    tk::vp_rowclr(tk::kInfoVP, kDrawingRow, kDrawingRow + kDrawingRows - 1);
}

} // namespace mv
