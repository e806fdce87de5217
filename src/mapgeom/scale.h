// The view window, the pixel spans it is mapped onto, and the transform of
// map units to pixels: what the screen's map area and a picture of a map
// share.  Map y grows upwards, pixel y downwards; the two axes are scaled
// independently to fill the spans.
#pragma once

namespace geo {

// The view window, seven 32-bit floats in this order.
struct SCALE {
    float bx;   // map x at the right edge of the map area
    float by;   // map y at the top edge
    float sx;   // map x at the left edge
    float sy;   // map y at the bottom edge
    float midx; // centre of the window: sx + (bx - sx) / 2
    float midy; // sy + (by - sy) / 2
    float zoom; // 1.0 at the full view; / 1.3 per zoom-in step, x 1.3 per zoom-out step
};
static_assert(sizeof(SCALE) == 7 * sizeof(float));

// The pixel spans a view window is mapped onto: the map area's W and H, or
// those of a picture of the map.
struct Area {
    int w, h;
};

// Map point -> pixel relative to the spans' top-left corner, as 32-bit
// floats (what the drawing uses) and in double.
struct PixelF {
    float x, y;
};
struct PixelD {
    double x, y;
};
PixelD map_to_pixel_exact(const SCALE& s, Area a, int x, int y);
PixelF map_to_pixel(const SCALE& s, Area a, int x, int y);

// Float pixel -> int for a linedef end point (truncation toward zero) and for
// a thing (halves away from zero).  Values beyond +-kPixelLimit, which only a
// window panned or zoomed a long way off produces, are clamped so that the
// conversion is always defined; NaN (a window that collapsed to zero width)
// gives 0.
inline constexpr float kPixelLimit = 1.0e9f;
int line_pixel(float v);
int thing_pixel(float v);

// A 32-bit float holds a pixel to within a quarter up to 2^22; beyond, the
// end points of a line no longer say where its visible part lies, and
// drawing works from map_to_pixel_exact() instead.
inline constexpr float kFloatPixelRange = 4194304.0f;
bool pixel_exact(float v); // finite and within +-kFloatPixelRange

} // namespace geo
