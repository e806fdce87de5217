// Viewport slots: fixed layout, switching, clearing, text cells, mouse
// confinement and hit tests.
#include "toolkit/viewport.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>

#include "dos/mouse.h"
#include "dos/surface.h"
#include "toolkit/grafix.h"
#include "toolkit/markers.h"

namespace tk {

Viewport vport[kViewPorts];
int active_vp = -1;

namespace {
// The surface's mode-set serial when active_vp was applied: a mode set since
// puts the surface back to the whole screen, so active_vp no longer holds.
unsigned applied_in_mode = 0;
} // namespace
int ScrnXmax = 640;
int ScrnYmax = 480;

namespace {

constexpr int kTextBuffer = 256;
constexpr int kWhite = 15;
constexpr int kHighlight = 63; // shows as 15, white

bool valid(int vp)
{
    return vp >= 0 && vp < kViewPorts;
}

void define(Viewport& v, int sx1, int sy1, int sx2, int sy2, int bg)
{
    // The 16-bit fields hold the values; alignment works on what they hold.
    const int16_t l = static_cast<int16_t>(sx1), r = static_cast<int16_t>(sx2);
    v.sx1 = static_cast<int16_t>(l / 8 * 8);
    v.sx2 = static_cast<int16_t>(r / 8 * 8 - 1);
    v.sy1 = static_cast<int16_t>(sy1);
    v.sy2 = static_cast<int16_t>(sy2);
    v.xoffset = v.sx1 < v.sx2 ? v.sx1 : v.sx2;
    v.yoffset = v.sy1 < v.sy2 ? v.sy1 : v.sy2;
    v.vph = 0;
    v.x1 = static_cast<int16_t>(v.sx1 - v.xoffset);
    v.y1 = static_cast<int16_t>(v.sy1 - v.yoffset);
    v.x2 = static_cast<int16_t>(v.sx2 - v.xoffset);
    v.y2 = static_cast<int16_t>(v.sy2 - v.yoffset);
    v.bg = static_cast<int16_t>(bg);
}

// Slots 0-3 from the screen size: title strip, map area, menu panel, info panel.
void define_fixed(Viewport& v, int vp)
{
    const int title_bottom = chHeight * 7 / 4;
    const int panel_left = ScrnXmax * 3 / 4 + 1;
    const int menu_rows = chHeight * 40 / 2; // 20 text rows, whatever the screen height
    switch (vp) {
    case kTitleVP: define(v, 0, 0, ScrnXmax, title_bottom, 6); break;
    case kMapVP: define(v, 0, title_bottom + 1, ScrnXmax * 3 / 4, ScrnYmax - 1, 0); break;
    case kMenuVP:
        define(v, panel_left, title_bottom + 1, ScrnXmax, menu_rows + (title_bottom + 1) + 80, 1);
        break;
    case kInfoVP:
        define(v, panel_left, title_bottom + menu_rows + 82, ScrnXmax, ScrnYmax - 1, 3);
        break;
    default: break;
    }
}

} // namespace

void reset_viewports()
{
    for (Viewport& v : vport) v = Viewport{};
    active_vp = -1;
    applied_in_mode = bgi::mode_sets();
    ScrnXmax = 640;
    ScrnYmax = 480;
}

void vp_create(Viewport* vpdata, int vp)
{
    if (vpdata && vp >= 0 && vp < kWindowVP) define_fixed(vpdata[vp], vp);
}

void vp_create(Viewport* vpdata, int vp, int sx1, int sy1, int sx2, int sy2, int bg)
{
    if (!vpdata || !valid(vp)) return;
    if (vp == kWindowVP)
        define(vpdata[vp], sx1, sy1, sx2, sy2, bg);
    else
        define_fixed(vpdata[vp], vp);
}

void vp_switch(int vp)
{
    if (!valid(vp)) return;
    if (vp == active_vp && applied_in_mode == bgi::mode_sets()) return;
    const Viewport& v = vport[vp];
    // From the origin to the far corner, so that a slot given right to left
    // (or narrowed to nothing by the alignment) still gets a viewport.
    bgi::setviewport(v.xoffset, v.yoffset, std::max(v.sx1, v.sx2), std::max(v.sy1, v.sy2), 1);
    active_vp = vp;
    applied_in_mode = bgi::mode_sets();
}

void vp_clear(int vp, int colour, int border)
{
    if (!valid(vp)) return;
    vp_switch(vp);
    const Viewport& v = vport[vp];
    if (static_cast<int16_t>(colour) == NO_VALUE) colour = v.bg;
    dos::hidemouse();
    DrawLineBox({v.x1, v.y1}, {v.x2, v.y2}, colour, 1);
    if (border) DrawLineBox({v.x1, v.y1}, {v.x2, v.y2}, kWhite, 2);
    dos::showmouse();
}

void vp_rowclr(int vp, int row1, int row2)
{
    if (!valid(vp)) return;
    vp_switch(vp);
    const Viewport& v = vport[vp];
    dos::hidemouse();
    DrawLineBox({3, cell_y(row1)}, {v.x2 - 3, cell_y(row2 + 1) - 1}, v.bg, 1);
    dos::showmouse();
}

void vp_printf(int vp, int row, int col, int norm, const char* fmt, ...)
{
    if (!valid(vp)) return;
    vp_switch(vp);
    const int bg = vport[vp].bg;
    char buf[kTextBuffer];
    va_list ap;
    va_start(ap, fmt);
    const int n = std::vsnprintf(buf, sizeof buf, fmt, ap);
    va_end(ap);
    if (n < 0) buf[0] = '\0';
    dos::hidemouse();
    if (norm)
        text_on_box(cell_x(col), cell_y(row), kHighlight, bg, buf);
    else
        text_on_box(cell_x(col), cell_y(row), bg, kHighlight, buf);
    dos::showmouse();
}

void vp_limit(int vp)
{
    dos::hidemouse();
    if (vp < 0) {
        dos::limitmouse(0, 0, ScrnXmax, ScrnYmax);
        dos::movemouse(ScrnXmax / 2, ScrnYmax / 2);
    } else if (valid(vp)) {
        vp_switch(vp);
        const Viewport& v = vport[vp];
        dos::limitmouse(v.sx1, v.sy1, v.sx2, v.sy2);
        dos::movemouse((v.sx1 + v.sx2) / 2, (v.sy1 + v.sy2) / 2);
    }
    dos::showmouse();
}

void vp_close(int vp)
{
    if (!valid(vp)) return;
    vport[vp].vph = -1;
    vp_limit(-1);
}

int which_vp(int px, int py)
{
    for (int i = 0; i < kViewPorts; ++i) {
        const Viewport& v = vport[i];
        if (v.vph >= 0 && v.sx1 <= px && px < v.sx2 && v.sy1 <= py && py < v.sy2) return i;
    }
    return -1;
}

int which_row(int px, int py)
{
    const int vp = which_vp(px, py);
    if (vp < 0) return -1;
    return (py - vport[vp].sy1 - 3) / (chHeight + LineSpace);
}

} // namespace tk
