// The view window of the screen's map area: the full extents, the two
// transforms between the area's pixels and map units, and the operations
// that move the window (full view, centre, pan, zoom).  The window and the
// transform themselves are the map geometry's (mapgeom/scale.h).
#pragma once

#include "mapview/view.h"

#include "mapgeom/scale.h"

namespace mv {

inline constexpr double kZoomStep = 1.3;
inline constexpr double kZoomMin = 0.05;
inline constexpr float kZoomMax = 5.0f;

// Pixel spans of the map area (viewport slot 1): W = x2 - x1, H = y2 - y1.
int map_width();
int map_height();

geo::Area map_area(); // {map_width(), map_height()}

// Full extents of the loaded vertexes (geo::map_extents) into
// map_xmin..map_ymax, and the view window set to them with zoom 1.0.
void compute_extents(View& v);

// Map point -> map-area pixel relative to the area's top-left corner,
// through the view's window.
geo::PixelF map_to_pixel(View& v, int x, int y);
geo::PixelD map_to_pixel_exact(View& v, int x, int y);

// Screen pointer (px, py) -> mapx, mapy.
void pixel_to_map(View& v, int px, int py);
// mapx, mapy truncated toward zero, where a whole map position is needed.
int map_pos_x(View& v);
int map_pos_y(View& v);

// View-window operations.  The zoom steps return false (changing nothing)
// when the bound refuses them.  None of them redraws; the caller runs
// redraw_step() (redraw.h) afterwards.
void full_view(View& v);
void centre_view(View& v);
void pan_left(View& v);
void pan_right(View& v);
void pan_up(View& v);
void pan_down(View& v);
bool zoom_in(View& v); // around (mapx, mapy)
bool zoom_out(View& v);
// The wheel's zoom step (the same bounds as zoom_in and zoom_out) around the
// screen pixel (px, py) of the map area: the map point under it stays under
// it, as desktop programs zoom.
bool zoom_at_pixel(View& v, bool in, int px, int py);

// With true proportions on, the window widened about its centre along the
// axis that needs it, so that a map unit spans as many pixels across as up;
// off, nothing changes.  Zooms, pans and centring keep the window's shape.
void keep_proportions(View& v);

// After any window change: midx, midy recomputed from the window's edges.
void update_centre(View& v);

} // namespace mv
