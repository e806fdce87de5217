// The BGI surface: modes, viewport, colours, position, filled bars, text.  Lines and circles are in surface_line.cpp, image blocks in
// surface_image.cpp.
#include "dos/surface.h"

#include <algorithm>

#include "dos/surface_state.h"
#include "host/host.h"
#include "pc/font.h"

namespace bgi {

namespace detail {

SurfaceState surface;

// Built anew for each drawing call from the current framebuffer and viewport. The clip box has
// inclusive edges and never reaches past the framebuffer; the viewport narrows it only when
// clipping is on. In a framebuffer 640 wide, a viewport from 600 to 700 clips to 600-639. With
// clipping off, the viewport still sets the origin.
Canvas canvas()
{
    pc::Framebuffer& fb = host::machine().display.graphics;
    Canvas c{&fb, surface.left, surface.top, {}};
    c.clip = {0, 0, fb.width - 1, fb.height - 1};
    if (surface.clip) {
        c.clip.x0 = std::max<int64_t>(c.clip.x0, surface.left);
        c.clip.y0 = std::max<int64_t>(c.clip.y0, surface.top);
        c.clip.x1 = std::min<int64_t>(c.clip.x1, surface.right);
        c.clip.y1 = std::min<int64_t>(c.clip.y1, surface.bottom);
    }
    return c;
}

void touched()
{
    host::machine().display.touch();
}

} // namespace detail

using detail::surface;

namespace {

constexpr int kMaxColour = 15;

// The rows of a driver and mode pair, or 0 for a pair that is not supported; initgraph and
// setgraphmode use that 0 as their validity test.
int height_of(int driver, int mode)
{
    if (driver == VGA && mode == VGAHI) return 480;
    if ((driver == VGA && mode == VGAMED) || (driver == EGA && mode == EGAHI)) return 350;
    return 0;
}

// A viewport puts the current position at its origin.
void set_view(int left, int top, int right, int bottom, int clip)
{
    surface.left = left;
    surface.top = top;
    surface.right = right;
    surface.bottom = bottom;
    surface.clip = clip;
    surface.pos_x = 0;
    surface.pos_y = 0;
}

// What graphdefaults() restores: whole screen, position (0, 0), white pen.
void defaults()
{
    const pc::Framebuffer& fb = host::machine().display.graphics;
    set_view(0, 0, fb.width - 1, fb.height - 1, 1);
    surface.colour = kMaxColour;
    surface.fill_colour = kMaxColour;
}

void enter_graphics()
{
    pc::Display& d = host::machine().display;
    d.graphics.resize(height_of(surface.driver, surface.mode)); // a mode set clears the screen
    d.mode = pc::VideoMode::Graphics;
    d.touch();
    // This has to follow the resize, as the viewport takes its edges from the framebuffer: after a
    // change to 480 rows its bottom is 479.
    defaults();
    ++surface.mode_sets;
}

} // namespace

void reset()
{
    // The serial goes on counting, so that no cached viewport survives a reset.
    const unsigned mode_sets = surface.mode_sets;
    surface = detail::SurfaceState{};
    surface.mode_sets = mode_sets + 1;
}

int setviewport_calls()
{
    return surface.setviewport_calls;
}

unsigned mode_sets()
{
    return surface.mode_sets;
}

// Anything but EGA counts as VGA. The mode in force stays as it is; initgraph consults the adapter
// the next time it runs.
void set_adapter(int driver)
{
    surface.adapter = driver == EGA ? EGA : VGA;
}

int registerbgidriver(void (*driver)())
{
    return driver ? 0 : grInvalidDriver;
}

// The EGA/VGA driver is linked in; registering it needs only its address.
void EGAVGA_driver() {}

// Either pointer may be null: a null driver means DETECT, a null mode means 0. A refusal
// overwrites the caller's driver variable with the error code, so it must be set again before
// another try, and the driver and mode already in force stay.
void initgraph(int* graphdriver, int* graphmode, const char* /*pathtodriver*/)
{
    int driver = graphdriver ? *graphdriver : DETECT;
    int mode = graphmode ? *graphmode : 0;
    if (driver == DETECT) {
        driver = surface.adapter;
        // Detection picks the mode too, so whatever the caller passed in graphmode is ignored and
        // then overwritten.
        mode = driver == EGA ? EGAHI : VGAHI;
    } else if (driver != VGA && driver != EGA) {
        surface.result = grInvalidDriver;
        if (graphdriver) *graphdriver = grInvalidDriver;
        return;
    } else if (height_of(driver, mode) == 0 ||
               (driver == VGA && surface.adapter == EGA && mode == VGAHI)) {
        // Reached for a pair height_of does not know, or for VGAHI on an EGA adapter. The VGA
        // driver with VGAMED passes on either adapter.
        surface.result = grInvalidMode;
        if (graphdriver) *graphdriver = grInvalidMode;
        return;
    }
    surface.driver = driver;
    surface.mode = mode;
    if (graphdriver) *graphdriver = driver;
    if (graphmode) *graphmode = mode;
    enter_graphics();
    surface.result = grOk;
}

// Reading the result clears it, so a second call in a row gives grOk. A caller that needs the code
// twice must keep it.
int graphresult()
{
    int r = surface.result;
    surface.result = grOk;
    return r;
}

const char* grapherrormsg(int errorcode)
{
    switch (errorcode) {
    case grOk: return "No error";
    case grNoInitGraph: return "(BGI) graphics not installed (use initgraph)";
    case grNotDetected: return "Graphics hardware not detected";
    case grInvalidDriver: return "Invalid device driver";
    case grInvalidMode: return "Invalid graphics mode for selected driver";
    case grError: return "Graphics error";
    default: return "Graphics error (unknown error code)";
    }
}

// The driver, mode and picture are kept, so setgraphmode can go back to graphics without another
// initgraph.
void restorecrtmode()
{
    pc::Display& d = host::machine().display;
    d.mode = pc::VideoMode::Text;
    d.touch();
}

int getgraphmode()
{
    if (surface.mode < 0) surface.result = grNoInitGraph;
    return surface.mode;
}

void setgraphmode(int mode)
{
    if (surface.mode < 0) {
        surface.result = grNoInitGraph;
        return;
    }
    if (height_of(surface.driver, mode) == 0) {
        surface.result = grInvalidMode;
        return;
    }
    surface.mode = mode;
    // Asking for the mode already in force still goes through here, so it clears the screen and
    // restores the default viewport and colours.
    enter_graphics();
}

void setviewport(int left, int top, int right, int bottom, int clip)
{
    // Refused calls are counted as well. They leave the old viewport and position alone, while
    // equal edges are accepted and give a view one pixel wide or high.
    ++surface.setviewport_calls;
    if (left > right || top > bottom) {
        surface.result = grError;
        return;
    }
    set_view(left, top, right, bottom, clip);
}

void setcolor(int colour)
{
    surface.colour = colour & 15;
}
int getcolor()
{
    return surface.colour;
}
int getbkcolor()
{
    return 0;
}
void setwritemode(int /*mode*/) {}

void moveto(int x, int y)
{
    surface.pos_x = x;
    surface.pos_y = y;
}
int getx()
{
    return surface.pos_x;
}
int gety()
{
    return surface.pos_y;
}

void setfillstyle(int /*pattern*/, int colour)
{
    surface.fill_colour = colour & 15;
}

void bar(int left, int top, int right, int bottom)
{
    detail::Canvas c = detail::canvas();
    // The corners may come in either order and both belong to the bar: bar(10, 5, 3, 2) fills
    // columns 3-10 of rows 2-5, 32 pixels.
    int64_t x0 = c.ox + std::min(left, right), x1 = c.ox + std::max(left, right);
    int64_t y0 = c.oy + std::min(top, bottom), y1 = c.oy + std::max(top, bottom);
    x0 = std::max(x0, c.clip.x0);
    y0 = std::max(y0, c.clip.y0);
    x1 = std::min(x1, c.clip.x1);
    y1 = std::min(y1, c.clip.y1);
    // A bar wholly outside the clip box ends here; std::fill must not get a start beyond its end.
    if (x0 > x1 || y0 > y1) return;
    const uint8_t colour = static_cast<uint8_t>(surface.fill_colour);
    for (int64_t y = y0; y <= y1; ++y) {
        uint8_t* row = c.fb->pixels.data() + static_cast<size_t>(y) * c.fb->width;
        std::fill(row + x0, row + x1 + 1, colour);
    }
    detail::touched();
}

void outtextxy(int x, int y, const char* text)
{
    if (!text) return;
    detail::Canvas c = detail::canvas();
    const uint8_t colour = static_cast<uint8_t>(surface.colour);
    bool drawn = false;
    int64_t gx = c.ox + x;
    const int64_t gy = c.oy + y;
    // A glyph covers rows gy to gy + 7, so with a clip top of 0, text at -7 still shows one row
    // and text at -8 none.
    if (gy > c.clip.y1 || gy + 7 < c.clip.y0) return;
    for (const char* p = text; *p; ++p, gx += 8) {
        // Glyphs run to the right, so nothing after this one can show. One left of the box is only
        // skipped, since later ones may still come into view.
        if (gx > c.clip.x1) break;
        if (gx + 7 < c.clip.x0) continue;
        const uint8_t* glyph = pc::glyph8x8(static_cast<uint8_t>(*p));
        for (int row = 0; row < 8; ++row)
            for (int col = 0; col < 8; ++col)
                if (glyph[row] & (0x80 >> col))
                    drawn |= detail::plot(c, gx + col, gy + row, colour);
    }
    if (drawn) detail::touched();
}

} // namespace bgi
