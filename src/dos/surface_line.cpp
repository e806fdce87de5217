// Lines and circles.  A line is clipped exactly before it is rasterised:
// the pixels drawn inside the clip rectangle are the ones the unclipped line
// would have, however far away its end points lie, and the loop only walks
// the visible part.  Lines are rasterised from their lower end (smaller x,
// or smaller y for steep lines), so a line drawn either way covers the same
// pixels.
#include <algorithm>
#include <cstdlib>

#include "dos/offscreen_draw.h"
#include "dos/surface.h"
#include "dos/surface_state.h"

namespace bgi {

using detail::surface;

namespace detail {

namespace {

using i128 = __int128;

template <class W>
int64_t floor_div(W a, W b)
{ // b > 0
    W q = a / b;
    if (a % b != 0 && a < 0) --q;
    return static_cast<int64_t>(q);
}

template <class W>
int64_t ceil_div(W a, W b)
{ // b > 0
    W q = a / b;
    if (a % b != 0 && a > 0) ++q;
    return static_cast<int64_t>(q);
}

// One line in "major / minor" terms: it starts at (au, av), takes du >= 1
// steps along the major axis and dv (0 <= dv <= du) steps along the minor
// one in direction s.  Step t lies on minor offset f(t) =
// floor((2 dv t + du) / (2 du)), i.e. dv t / du rounded half up, which puts
// both end points exactly.  The clip rectangle is [u0, u1] x [v0, v1].  The
// pixel (u, v) is pixels[u * ustride + v * vstride].
struct Span {
    int64_t au, av, du, dv;
    int s;
    int64_t u0, u1, v0, v1;
    ptrdiff_t ustride, vstride;
};

// The visible part, n pixels from idx, by Bresenham's error term: e is
// the start's remainder of 2 dv t + du over 2 du, and the minor axis steps
// whenever it reaches 2 du.  It is exact for every length.
void walk(uint8_t* pixels, ptrdiff_t idx, int64_t n, ptrdiff_t ustride, ptrdiff_t minor, int64_t e,
          int64_t two_du, int64_t two_dv, uint8_t colour)
{
    for (; n > 0; --n) {
        pixels[idx] = colour;
        idx += ustride;
        e += two_dv;
        if (e >= two_du) {
            e -= two_du;
            idx += minor;
        }
    }
}

// Clip bounds in a type wide enough for the products: int64 for lines
// shorter than 2^30 steps, 128 bits beyond.
template <class W>
bool clip_steps(const Span& sp, int64_t flo, int64_t fhi, int64_t& tlo, int64_t& thi, int64_t& f,
                int64_t& e)
{
    const W two_du = W{2} * sp.du, two_dv = W{2} * sp.dv;
    if (sp.dv > 0) {
        // f(t) >= flo  <=>  2 dv t + du >= 2 du flo
        if (flo > 0) tlo = std::max(tlo, ceil_div(two_du * flo - sp.du, two_dv));
        // f(t) <= fhi  <=>  2 dv t + du < 2 du (fhi + 1)
        if (fhi < sp.dv) thi = std::min(thi, floor_div(two_du * (fhi + 1) - sp.du - 1, two_dv));
        if (tlo > thi) return false;
    }
    if (tlo == 0) { // the usual case: the line starts inside
        f = 0;
        e = sp.du;
        return true;
    }
    const W num = two_dv * tlo + sp.du;
    f = static_cast<int64_t>(num / two_du);
    e = static_cast<int64_t>(num % two_du);
    return true;
}

bool raster(uint8_t* pixels, const Span& sp, uint8_t colour)
{
    int64_t tlo = std::max<int64_t>(0, sp.u0 - sp.au);
    int64_t thi = std::min<int64_t>(sp.du, sp.u1 - sp.au);
    if (tlo > thi) return false;
    // The visible minor offsets, as a range of f.
    const int64_t flo = sp.s > 0 ? sp.v0 - sp.av : sp.av - sp.v1;
    const int64_t fhi = sp.s > 0 ? sp.v1 - sp.av : sp.av - sp.v0;
    if (fhi < 0 || flo > sp.dv) return false;
    int64_t f = 0, e = 0;
    const bool clipped = sp.du < (int64_t{1} << 30)
                             ? clip_steps<int64_t>(sp, flo, fhi, tlo, thi, f, e)
                             : clip_steps<i128>(sp, flo, fhi, tlo, thi, f, e);
    if (!clipped) return false;
    const int64_t u = sp.au + tlo, v = sp.av + sp.s * f, n = thi - tlo + 1;
    const ptrdiff_t idx =
        static_cast<ptrdiff_t>(u) * sp.ustride + static_cast<ptrdiff_t>(v) * sp.vstride;
    const ptrdiff_t minor = sp.s * sp.vstride;
    walk(pixels, idx, n, sp.ustride, minor, e, 2 * sp.du, 2 * sp.dv, colour);
    return true;
}

} // namespace

bool draw_line(const Canvas& c, int64_t ax, int64_t ay, int64_t bx, int64_t by, uint8_t colour)
{
    if (c.clip.empty()) return false;
    colour &= 15;
    const int64_t dx = ax < bx ? bx - ax : ax - bx;
    const int64_t dy = ay < by ? by - ay : ay - by;
    if (dx == 0 && dy == 0) return plot(c, ax, ay, colour);
    const ptrdiff_t width = c.fb->width;
    Span sp{};
    if (dx >= dy) {
        if (ax > bx) {
            std::swap(ax, bx);
            std::swap(ay, by);
        }
        sp = {ax,        ay,        dx, dy,   by >= ay ? 1 : -1, c.clip.x0, c.clip.x1,
              c.clip.y0, c.clip.y1, 1,  width};
    } else {
        if (ay > by) {
            std::swap(ax, bx);
            std::swap(ay, by);
        }
        sp = {ay,        ax,        dy,    dx, bx >= ax ? 1 : -1, c.clip.y0, c.clip.y1,
              c.clip.x0, c.clip.x1, width, 1};
    }
    return raster(c.fb->pixels.data(), sp, colour);
}

} // namespace detail

void line(int x1, int y1, int x2, int y2)
{
    const detail::Canvas c = detail::canvas();
    if (detail::draw_line(c, c.ox + x1, c.oy + y1, c.ox + x2, c.oy + y2,
                          static_cast<uint8_t>(surface.colour)))
        detail::touched();
}

void lineto(int x, int y)
{
    line(surface.pos_x, surface.pos_y, x, y);
    surface.pos_x = x;
    surface.pos_y = y;
}

void rectangle(int left, int top, int right, int bottom)
{
    const detail::Canvas c = detail::canvas();
    const int64_t l = c.ox + left, t = c.oy + top, r = c.ox + right, b = c.oy + bottom;
    const uint8_t colour = static_cast<uint8_t>(surface.colour);
    bool drawn = detail::draw_line(c, l, t, r, t, colour);
    drawn |= detail::draw_line(c, r, t, r, b, colour);
    drawn |= detail::draw_line(c, r, b, l, b, colour);
    drawn |= detail::draw_line(c, l, b, l, t, colour);
    if (drawn) detail::touched();
}

namespace detail {

// Midpoint circle, one octant computed and mirrored eight ways; each pixel
// is set once.
bool draw_circle(const Canvas& c, int64_t cx, int64_t cy, int64_t r, uint8_t colour)
{
    if (r < 0 || c.clip.empty()) return false;
    if (cx + r < c.clip.x0 || cx - r > c.clip.x1 || cy + r < c.clip.y0 || cy - r > c.clip.y1)
        return false;
    // A clip rectangle lying wholly inside the ring shows none of it.
    auto inside = [&](int64_t px, int64_t py) {
        const double ddx = static_cast<double>(px - cx), ddy = static_cast<double>(py - cy);
        const double in = static_cast<double>(r) - 2.0;
        return in > 0 && ddx * ddx + ddy * ddy < in * in;
    };
    if (inside(c.clip.x0, c.clip.y0) && inside(c.clip.x1, c.clip.y0) &&
        inside(c.clip.x0, c.clip.y1) && inside(c.clip.x1, c.clip.y1))
        return false;
    bool drawn = false;
    auto put = [&](int64_t px, int64_t py) { drawn |= plot(c, px, py, colour); };
    int64_t px = 0, py = r, d = 1 - r;
    while (px <= py) {
        if (px == 0) {
            put(cx, cy + py);
            if (py != 0) {
                put(cx, cy - py);
                put(cx + py, cy);
                put(cx - py, cy);
            }
        } else if (px == py) {
            put(cx + px, cy + py);
            put(cx - px, cy + py);
            put(cx + px, cy - py);
            put(cx - px, cy - py);
        } else {
            put(cx + px, cy + py);
            put(cx - px, cy + py);
            put(cx + px, cy - py);
            put(cx - px, cy - py);
            put(cx + py, cy + px);
            put(cx - py, cy + px);
            put(cx + py, cy - px);
            put(cx - py, cy - px);
        }
        if (d < 0) {
            d += 2 * px + 3;
        } else {
            d += 2 * (px - py) + 5;
            --py;
        }
        ++px;
    }
    return drawn;
}

namespace {

Canvas whole(pc::Framebuffer& fb)
{
    return {&fb, 0, 0, Clip{0, 0, fb.width - 1, fb.height - 1}};
}

} // namespace

} // namespace detail

void circle(int x, int y, int radius)
{
    const detail::Canvas c = detail::canvas();
    if (detail::draw_circle(c, c.ox + x, c.oy + y, radius, static_cast<uint8_t>(surface.colour)))
        detail::touched();
}

void raster_line(pc::Framebuffer& fb, int64_t ax, int64_t ay, int64_t bx, int64_t by, int colour)
{
    detail::draw_line(detail::whole(fb), ax, ay, bx, by, static_cast<uint8_t>(colour));
}

void raster_circle(pc::Framebuffer& fb, int64_t x, int64_t y, int64_t radius, int colour)
{
    detail::draw_circle(detail::whole(fb), x, y, radius, static_cast<uint8_t>(colour & 15));
}

} // namespace bgi
