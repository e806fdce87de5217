// D in the map view: drawing new linedefs point by point.  Each left click
// adds a point (on a vertex or a linedef within reach of the pointer, else
// where the grid puts it); the segment from the last point to where the
// next would land follows the pointer.  Backspace takes the last point
// back, Esc drops the drawing, Enter ends an open chain, and a click on the
// first point again closes the shape.  Before the first point, Shift+drag
// draws a rectangle and O a regular polygon of typed sides and radius.
// The finished drawing is one edit of the shape (mapedit/draw.h), one step
// to undo.
#pragma once

#include "mapedit/draw.h"
#include "mapview/view.h"

namespace mv {

// D: a drawing starts (nothing when one is under way or a menu page is
// shown); while it goes on, the drawing's MapMode (mode_drawing.cpp) has
// the pointer and hears keys first.
void start_drawing(View& v);
// The points so far and the segment to the pointer, over the picture.
void draw_drawing(View& v);
// The info panel's drawing rows: "Drawing", the points, the last segment's length.
void show_drawing_rows(View& v);
// Where a click at screen point (sx, sy) puts the next point.
shape::DrawPoint drawing_point_at(View& v, int sx, int sy);
// How near (map units) a click must come to a vertex, a linedef or the
// drawing's first point to land on it: kPickPixels along the axis where a
// unit spans the most pixels, so that the reach is a circle in the map's
// own proportions, however the view stretches it, and never more than
// kPickPixels on the screen.
double drawing_reach(const View& v);
// The drawing rows blank again.
void clear_drawing_rows();

} // namespace mv
