/*
 * Draws the map's grid as dots, rounds coordinates to it and shows its size in the info panel. All
 * three read the same grid size and shown flag from the view, so vertexes snap only while the grid
 * is switched on. The dots may still be left out when they would crowd together, and snapping goes
 * on regardless.
 */
#include "mapview/grid.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "dos/mouse.h"
#include "dos/surface.h"
#include "mapview/panel.h"
#include "mapview/scale.h"
#include "toolkit/viewport.h"

namespace mv {

namespace {

constexpr double kMinDotSpacing = 4.0; // pixels

} // namespace

void draw_grid(View& v)
{
    if (!v.grid_shown) return;
    const geo::Area area = map_area();
    // The two corners of the scale may come in either order on each axis.
    const double left = std::min(v.scale.sx, v.scale.bx), right = std::max(v.scale.sx, v.scale.bx);
    const double bottom = std::min(v.scale.sy, v.scale.by), top = std::max(v.scale.sy, v.scale.by);
    const double g = v.grid;
    if ((right - left) <= 0 || (top - bottom) <= 0) return;
    // With 640 pixels across 1280 units, a grid of 8 gives 4 pixels and is drawn; across 2560
    // units it gives 2 and is not.
    if (area.w / ((right - left) / g) < kMinDotSpacing ||
        area.h / ((top - bottom) / g) < kMinDotSpacing)
        return;
    dos::hidemouse();
    tk::vp_switch(tk::kMapVP);
    bgi::setfillstyle(1, kGridColour);
    // The transform is separable: each column's pixel x and each row's
    // pixel y once, then a dot at every crossing.
    const double x0 = std::ceil(left / g) * g, y0 = std::ceil(bottom / g) * g;
    std::vector<int> columns, rows;
    for (double x = x0; x <= right && x <= 32767; x += g)
        columns.push_back(static_cast<int>(map_to_pixel_exact(v, static_cast<int>(x), 0).x));
    for (double y = y0; y <= top && y <= 32767; y += g)
        rows.push_back(static_cast<int>(map_to_pixel_exact(v, 0, static_cast<int>(y)).y));
    for (int py : rows)
        for (int px : columns) bgi::bar(px, py, px, py);
    dos::showmouse();
}

int16_t snap(const View& v, double coordinate)
{
    double c = v.grid_shown ? std::round(coordinate / v.grid) * v.grid : std::trunc(coordinate);
    // Clamping would let a NaN through to the integer conversion, which is undefined for it.
    if (std::isnan(c)) c = 0;
    // The limit can win over the grid: 32760 on a grid of 64 rounds to 32768 and is held at 32767.
    return static_cast<int16_t>(std::clamp(c, -32768.0, 32767.0));
}

void show_grid_row(View& v)
{
    tk::vp_rowclr(tk::kInfoVP, kGridRow, kGridRow);
    if (v.grid_shown) tk::vp_printf(tk::kInfoVP, kGridRow, 0, kNormal, "Grid: %d", v.grid);
    tk::vp_switch(tk::kMapVP);
}

} // namespace mv
