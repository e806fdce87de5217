// Where map objects land on the pixels of a view window's spans, for the
// screen and for pictures of a map alike: the end pixels of a linedef, the
// centre pixel of a thing's symbol and the symbol's size at the window's
// zoom.
#pragma once

#include "mapgeom/scale.h"

namespace geo {

struct PixelSegment {
    int x1, y1, x2, y2;
};
struct Pixel {
    int x, y;
};

// The end pixels of the linedef between two map points on spans `area` of
// window `s` (false when nothing of it can show).
bool segment_pixels(const SCALE& s, Area area, int x1, int y1, int x2, int y2, PixelSegment& out);
// The centre pixel of a thing's symbol (false when no part of it can show).
bool thing_centre(const SCALE& s, Area area, int x, int y, Pixel& out);
// The symbol size at the window's zoom: 2 at the full view, 1 from one
// zoom-out step on, 18 at the closest zoom.
int symbol_size(const SCALE& s);

} // namespace geo
