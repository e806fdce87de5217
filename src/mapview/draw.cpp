// The map view's picture.  Linedefs go straight to the surface's line (which
// clips to the map area); things through the toolkit's symbols.  The
// framebuffer only ever holds the picture: the mouse cursor is laid over it
// by the PC layer when the host shows the screen, so hiding and showing it
// here only keeps the visibility count as the drawing code expects.
#include "mapview/draw.h"

#include <cmath>
#include <cstdint>

#include "catalogue/catalogue.h"
#include "dos/mouse.h"
#include "dos/surface.h"
#include "mapview/highlight.h"
#include "mapview/scale.h"
#include "mapview/selection.h"
#include "toolkit/grafix.h"
#include "toolkit/identity.h"
#include "toolkit/viewport.h"
#include "wad/map.h"

namespace mv {

namespace {

struct FlagColour {
    int flag;
    int colour;
};

// Chosen by the exact flag word, not bit by bit; the surface uses the low
// four bits of the colour value.
constexpr FlagColour kLineColours[] = {
    {1, 1},   {4, 5},  {5, 62}, {6, 58},  {12, 4},   {14, 60},  {17, 56},
    {20, 20}, {28, 3}, {29, 2}, {36, 61}, {132, 59}, {156, 57}, {HIGHLIGHT_FLAG, 63},
};
constexpr int kOtherLineColour = 56;

// A thing's symbol reaches at most this far from its centre (radius 21 at
// the closest zoom bound); centres further outside the map area than this
// cannot show anything.
constexpr int kSymbolReach = 64;

// Far-away end points are brought to this margin around the map area before
// they are drawn; it is wide enough that the clipped line's pixels inside
// the area are the true line's.
constexpr double kGuard = 4096.0;

// Clips the segment a-b to the rectangle [x0, x1] x [y0, y1] (Liang-Barsky,
// in double); false when nothing of it lies inside.
bool clip_segment(PixelD& a, PixelD& b, double x0, double y0, double x1, double y1)
{
    double t0 = 0.0, t1 = 1.0;
    const double dx = b.x - a.x, dy = b.y - a.y;
    const double p[4] = {-dx, dx, -dy, dy};
    const double q[4] = {a.x - x0, x1 - a.x, a.y - y0, y1 - a.y};
    for (int i = 0; i < 4; ++i) {
        if (p[i] == 0.0) {
            if (q[i] < 0.0) return false;
            continue;
        }
        const double t = q[i] / p[i];
        if (p[i] < 0.0) {
            if (t > t1) return false;
            if (t > t0) t0 = t;
        } else {
            if (t < t0) return false;
            if (t < t1) t1 = t;
        }
    }
    const PixelD start{a.x + t0 * dx, a.y + t0 * dy};
    b = {a.x + t1 * dx, a.y + t1 * dy};
    a = start;
    return true;
}

} // namespace

// Pixels that a float holds well are taken as they are (the surface's
// clipping is exact); a line reaching far beyond the window is worked out
// in double and clipped to the margin around the area first, so that
// neither the float rounding of its end points nor the int conversion can
// throw its visible part off.
bool segment_pixels(const SCALE& s, Area area, int x1, int y1, int x2, int y2, PixelSegment& out)
{
    const PixelF a = map_to_pixel(s, area, x1, y1);
    const PixelF b = map_to_pixel(s, area, x2, y2);
    if (pixel_exact(a.x) && pixel_exact(a.y) && pixel_exact(b.x) && pixel_exact(b.y)) {
        out = {line_pixel(a.x), line_pixel(a.y), line_pixel(b.x), line_pixel(b.y)};
        return true;
    }
    PixelD da = map_to_pixel_exact(s, area, x1, y1);
    PixelD db = map_to_pixel_exact(s, area, x2, y2);
    if (!std::isfinite(da.x) || !std::isfinite(da.y) || !std::isfinite(db.x) ||
        !std::isfinite(db.y))
        return false; // a window of zero size: nothing sensible to show
    if (!clip_segment(da, db, -kGuard, -kGuard, area.w + kGuard, area.h + kGuard)) return false;
    out = {static_cast<int>(da.x), static_cast<int>(da.y), static_cast<int>(db.x),
           static_cast<int>(db.y)};
    return true;
}

bool thing_centre(const SCALE& s, Area area, int x, int y, tk::Pixel& out)
{
    const PixelF p = map_to_pixel(s, area, x, y);
    if (!std::isfinite(p.x) || !std::isfinite(p.y)) return false;
    out = {thing_pixel(p.x), thing_pixel(p.y)};
    // Symbols reach at most kSymbolReach from their centre.
    return out.x >= -kSymbolReach && out.y >= -kSymbolReach && out.x <= area.w + kSymbolReach &&
           out.y <= area.h + kSymbolReach;
}

namespace {

// The segment between two map points in the current colour.
void draw_segment(View& v, int x1, int y1, int x2, int y2)
{
    PixelSegment p{};
    if (segment_pixels(v.scale, map_area(), x1, y1, x2, y2, p)) bgi::line(p.x1, p.y1, p.x2, p.y2);
}

} // namespace

int line_colour(int flag)
{
    for (const FlagColour& fc : kLineColours)
        if (fc.flag == flag) return fc.colour;
    return kOtherLineColour;
}

void mapcolors(int flag)
{
    bgi::setcolor(line_colour(flag));
}

int symbol_kind(int16_t item)
{
    return symbol_kind(cat::known_things(), item);
}

int symbol_kind(const cat::ThingCatalogue& known, int16_t item)
{
    switch (known.itemstyle(item)) {
    case cat::STYLE_SPECIAL: return 1;
    case cat::STYLE_ENEMY: return 2;
    default: return 3;
    }
}

int symbol_size(View& v)
{
    // 2 at the full view, 1 from one zoom-out step on, 18 at the closest
    // zoom.  The zoom never leaves 0.05-5.0 in a view; the guard keeps a
    // view that was never set up from dividing by zero.
    if (!(v.scale.zoom > 0.01f)) return 1;
    return static_cast<int>(1.0f / v.scale.zoom + 1.0f);
}

void draw_header(View& v)
{
    const int y = static_cast<int>((tk::chHeight * 1.75 - tk::chHeight) / 2.0);
    const int x2 = tk::vport[tk::kTitleVP].x2;
    const int title_len = static_cast<int>(con::Title.size());
    tk::vp_switch(tk::kTitleVP);
    tk::gprintf({(x2 - title_len * tk::chWidth) / 2, y}, 15, 6, "%s", con::Title.c_str());
    // The map's own name: "E1M1", or "MAP12"; five characters either way.
    tk::gprintf({x2 - 5 * tk::chWidth, y}, 14, 6, "%s", v.map.id.name().c_str());
}

void scaline(View& v, int x1, int y1, int x2, int y2, int flag)
{
    tk::vp_switch(tk::kMapVP);
    mapcolors(flag);
    draw_segment(v, x1, y1, x2, y2);
}

void draw_thing(View& v, int thg, int color)
{
    if (thg < 0 || thg >= v.map.things.count()) return;
    const wad::THING_TYPE& t = v.map.things[thg];
    const int r = symbol_size(v);
    dos::hidemouse();
    tk::vp_switch(tk::kMapVP);
    const int kind = symbol_kind(cat::things_of(v.map.id), t.item);
    tk::Pixel p{};
    if (thing_centre(v.scale, map_area(), t.x, t.y, p))
        tk::DrawSymbol(p.x, p.y, t.ang, r, color, kind);
    dos::showmouse();
}

void draw_things(View& v)
{
    for (int i = 0; i < v.map.things.count(); ++i) draw_thing(v, i, kThingColour);
}

void draw_map(View& v)
{
    dos::hidemouse();
    tk::vp_clear(tk::kMapVP, NO_VALUE, 0);
    bgi::setwritemode(bgi::COPY_PUT);
    for (int i = 0; i < v.map.lines.count(); ++i) {
        const wad::LINED_TYPE& ld = v.map.lines[i];
        const wad::VERT_TYPE& a = v.map.verts[ld.from];
        const wad::VERT_TYPE& b = v.map.verts[ld.to];
        scaline(v, a.x, a.y, b.x, b.y, ld.flag);
    }
    draw_things(v);
    tk::vp_limit(tk::kMapVP);
    if (v.sel.sectmode())
        sectbright(v, v.sel.cnum);
    else if (v.sel.lmode())
        linebright(v, v.sel.lnum);
    else if (v.sel.sidemode())
        sidebright(v, v.sel.snum);
    dos::showmouse();
}

} // namespace mv
