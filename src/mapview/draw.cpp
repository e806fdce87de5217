// The map view's picture.  Linedefs go straight to the surface's line (which
// clips to the map area); things through the toolkit's symbols.  The
// framebuffer only ever holds the picture: the mouse cursor is laid over it
// by the PC layer when the host shows the screen, so hiding and showing it
// here only keeps the visibility count as the drawing code expects.
#include "mapview/draw.h"

#include <cmath>
#include <cstdint>

#include "catalogue/catalogue.h"
#include "driver/identity.h"
#include "mapview/highlight.h"
#include "mapview/scale.h"
#include "mapview/selection.h"
#include "toolkit/grafix.h"
#include "toolkit/mouse.h"
#include "toolkit/surface.h"
#include "toolkit/viewport.h"
#include "wad/mapdata.h"

namespace mv {

namespace {

struct FlagColour {
    int flag;
    int colour;
};

// Chosen by the exact flag word, not bit by bit; the surface uses the low
// four bits of the colour value.
constexpr FlagColour kLineColours[] = {
    {1, 1},   {4, 5},   {5, 62},   {6, 58},   {12, 4},   {14, 60},  {17, 56},
    {20, 20}, {28, 3},  {29, 2},   {36, 61},  {132, 59}, {156, 57}, {HIGHLIGHT_FLAG, 63},
};
constexpr int kOtherLineColour = 56;

// A thing's symbol reaches at most this far from its centre (radius 21 at
// the closest zoom bound); centres further outside the map area than this
// cannot show anything.
constexpr int kSymbolReach = 64;

// Clips the segment a-b to the square +-kPixelLimit (Liang-Barsky, in
// double).  Only needed for end points that a window panned or zoomed far
// away throws out of any integer pixel range; the part that can reach the
// map area keeps its direction.
bool clip_far_segment(double& ax, double& ay, double& bx, double& by)
{
    const double lim = kPixelLimit;
    double t0 = 0.0, t1 = 1.0;
    const double dx = bx - ax, dy = by - ay;
    const double p[4] = {-dx, dx, -dy, dy};
    const double q[4] = {ax + lim, lim - ax, ay + lim, lim - ay};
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
    const double nax = ax + t0 * dx, nay = ay + t0 * dy;
    bx = ax + t1 * dx;
    by = ay + t1 * dy;
    ax = nax;
    ay = nay;
    return true;
}

void draw_segment(PixelF a, PixelF b)
{
    if (!std::isfinite(a.x) || !std::isfinite(a.y) || !std::isfinite(b.x) || !std::isfinite(b.y))
        return;  // a window of zero size: nothing sensible to show
    if (pixel_usable(a.x) && pixel_usable(a.y) && pixel_usable(b.x) && pixel_usable(b.y)) {
        bgi::line(line_pixel(a.x), line_pixel(a.y), line_pixel(b.x), line_pixel(b.y));
        return;
    }
    double ax = a.x, ay = a.y, bx = b.x, by = b.y;
    if (!clip_far_segment(ax, ay, bx, by)) return;
    bgi::line(static_cast<int>(ax), static_cast<int>(ay), static_cast<int>(bx), static_cast<int>(by));
}

bool symbol_can_show(int x, int y)
{
    return x >= -kSymbolReach && y >= -kSymbolReach && x <= map_width() + kSymbolReach &&
           y <= map_height() + kSymbolReach;
}

} // namespace

int line_colour(int flag)
{
    for (const FlagColour& fc : kLineColours)
        if (fc.flag == flag) return fc.colour;
    return kOtherLineColour;
}

void mapcolors(int flag) { bgi::setcolor(line_colour(flag)); }

int symbol_kind(int16_t item)
{
    switch (cat::itemstyle(item)) {
    case cat::STYLE_SPECIAL: return 1;
    case cat::STYLE_ENEMY: return 2;
    default: return 3;
    }
}

int symbol_size()
{
    // 2 at the full view, 1 from one zoom-out step on, 18 at the closest
    // zoom.  The zoom never leaves 0.05-5.0 in a view; the guard keeps a
    // view that was never set up from dividing by zero.
    if (!(scale.zoom > 0.01f)) return 1;
    return static_cast<int>(1.0f / scale.zoom + 1.0f);
}

void draw_header()
{
    const int y = static_cast<int>((tk::chHeight * 1.75 - tk::chHeight) / 2.0);
    const int x2 = tk::vport[tk::kTitleVP].x2;
    const int title_len = static_cast<int>(con::Title.size());
    tk::vp_switch(tk::kTitleVP);
    tk::gprintf({(x2 - title_len * tk::chWidth) / 2, y}, 15, 6, "%s", con::Title.c_str());
    tk::gprintf({x2 - 5 * tk::chWidth, y}, 14, 6, "E%dM%d", wad::ep + 1, wad::map + 1);
}

void scaline(int x1, int y1, int x2, int y2, int flag)
{
    tk::vp_switch(tk::kMapVP);
    const PixelF a = map_to_pixel(x1, y1);
    const PixelF b = map_to_pixel(x2, y2);
    mapcolors(flag);
    draw_segment(a, b);
}

void draw_thing(int thg, int color)
{
    if (thg < 0 || thg >= wad::thingcnt) return;
    const wad::THING_TYPE& t = wad::things[thg];
    const int r = symbol_size();
    tk::hidemouse();
    tk::vp_switch(tk::kMapVP);
    const int kind = symbol_kind(t.item);
    const PixelF p = map_to_pixel(t.x, t.y);
    if (std::isfinite(p.x) && std::isfinite(p.y)) {
        const int x = thing_pixel(p.x);
        const int y = thing_pixel(p.y);
        if (symbol_can_show(x, y)) tk::DrawSymbol(x, y, t.ang, r, color, kind);
    }
    tk::showmouse();
}

void draw_things()
{
    for (int i = 0; i < wad::thingcnt; ++i) draw_thing(i, kThingColour);
}

void draw_map()
{
    tk::hidemouse();
    tk::vp_clear(tk::kMapVP, NO_VALUE, 0);
    bgi::setwritemode(bgi::COPY_PUT);
    for (int i = 0; i < wad::linecnt; ++i) {
        const wad::LINED_TYPE& ld = wad::lines[i];
        const wad::VERT_TYPE& a = wad::verts[ld.from];
        const wad::VERT_TYPE& b = wad::verts[ld.to];
        scaline(a.x, a.y, b.x, b.y, ld.flag);
    }
    draw_things();
    tk::vp_limit(tk::kMapVP);
    if (sectmode)
        sectbright(cnum);
    else if (lmode)
        linebright(lnum);
    else if (sidemode)
        sidebright(snum);
    tk::showmouse();
}

} // namespace mv
