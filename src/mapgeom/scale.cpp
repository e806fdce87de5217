// The transform.  Stored values are 32-bit floats; every expression is
// evaluated in double and rounded once when it is stored, which keeps the
// pixel as close to the true value as a float can hold.
#include "mapgeom/scale.h"

#include <cmath>

namespace geo {

PixelD map_to_pixel_exact(const SCALE& s, Area a, int x, int y)
{
    const double sx = s.sx, sy = s.sy, bx = s.bx, by = s.by;
    return {(x - sx) / (bx - sx) * a.w, (by - y) / (by - sy) * a.h};
}

PixelF map_to_pixel(const SCALE& s, Area a, int x, int y)
{
    const PixelD p = map_to_pixel_exact(s, a, x, y);
    return {static_cast<float>(p.x), static_cast<float>(p.y)};
}

bool pixel_exact(float v)
{
    return std::isfinite(v) && std::fabs(v) <= kFloatPixelRange;
}

namespace {

float clamp_pixel(float v)
{
    if (std::isnan(v)) return 0.0f;
    if (v > kPixelLimit) return kPixelLimit;
    if (v < -kPixelLimit) return -kPixelLimit;
    return v;
}

} // namespace

int line_pixel(float v)
{
    return static_cast<int>(clamp_pixel(v));
}

int thing_pixel(float v)
{
    const double c = clamp_pixel(v);
    return static_cast<int>(c >= 0.0 ? c + 0.5 : c - 0.5);
}

} // namespace geo
