// Pop-up windows: save what the window covers, draw it in slot 4, put the
// area back when it closes.
#include "toolkit/window.h"

#include <algorithm>
#include <new>

#include "dos/mouse.h"
#include "dos/surface.h"
#include "toolkit/markers.h"
#include "toolkit/viewport.h"

namespace tk {

WINDOW_DATA wnddat[kMaxWindows];
int nwnd = 0;

namespace {

// The area a window covers, in its slot's coordinates, corners in order: a
// window given right to left or bottom to top must save and restore the same
// pixels, starting at the top-left one.
struct Area {
    int left, top, right, bottom;
};

Area area_of(const Viewport& v)
{
    return {std::min<int>(v.x1, v.x2), std::min<int>(v.y1, v.y2), std::max<int>(v.x1, v.x2),
            std::max<int>(v.y1, v.y2)};
}

// The surface makes one block of at most 64 KB (a DOS allocation's limit);
// a larger area is kept as one block per pixel row, all in one allocation.
// Without memory for it no window opens.
bool save_in_memory(WINDOW_DATA& w, const Area& a)
{
    const unsigned whole = bgi::imagesize(a.left, a.top, a.right, a.bottom);
    const bool by_rows = whole >= bgi::kImageTooBig;
    const size_t row = bgi::imagesize(a.left, a.top, a.right, a.top);
    const size_t rows = static_cast<size_t>(a.bottom - a.top) + 1;
    const size_t size = by_rows ? row * rows : whole;
    w.holdImage.reset(new (std::nothrow) uint8_t[size]);
    if (!w.holdImage) return false;
    if (by_rows) {
        uint8_t* block = w.holdImage.get();
        for (int y = a.top; y <= a.bottom; ++y, block += row)
            bgi::getimage(a.left, y, a.right, y, block);
        w.flags = kSavedByRows;
    } else {
        bgi::getimage(a.left, a.top, a.right, a.bottom, w.holdImage.get());
        w.flags = kSavedWhole;
    }
    return true;
}

void restore(WINDOW_DATA& w)
{
    const Area a = area_of(vport[w.vp]);
    if (w.holdImage && w.flags == kSavedWhole) {
        bgi::putimage(a.left, a.top, w.holdImage.get(), bgi::COPY_PUT);
    } else if (w.holdImage && w.flags == kSavedByRows) {
        const size_t row = bgi::imagesize(a.left, a.top, a.right, a.top);
        const uint8_t* block = w.holdImage.get();
        for (int y = a.top; y <= a.bottom; ++y, block += row)
            bgi::putimage(a.left, y, block, bgi::COPY_PUT);
    }
    w.holdImage.reset();
    w.flags = 0;
}

} // namespace

int open_window(int x1, int y1, int x2, int y2, int bg)
{
    if (nwnd >= kMaxWindows) return 0;
    WINDOW_DATA& w = wnddat[nwnd];
    w.flags = 0;
    dos::hidemouse();
    vp_create(vport, kWindowVP, x1, y1, x2, y2, bg);
    // Slot 4 may still be current from an earlier window at another place:
    // the surface must take the new rectangle.
    if (active_vp == kWindowVP) active_vp = -1;
    vp_switch(kWindowVP);
    const Area a = area_of(vport[kWindowVP]);
    save_in_memory(w, a);
    dos::showmouse();
    if (w.flags == 0) {
        vp_close(kWindowVP);
        return 0;
    }
    vp_clear(kWindowVP, NO_VALUE, 1);
    vp_limit(kWindowVP);
    w.vp = kWindowVP;
    ++nwnd;
    return kWindowVP;
}

int close_window(int vp)
{
    if (nwnd == 0 || vp < 0 || (vp > 0 && vp != wnddat[nwnd - 1].vp)) return 0;
    dos::hidemouse();
    const int lowest = vp == 0 ? 0 : nwnd - 1;
    for (int i = nwnd - 1; i >= lowest; --i) {
        WINDOW_DATA& w = wnddat[i];
        vp_switch(w.vp);
        restore(w);
        vp_close(w.vp);
        --nwnd;
    }
    dos::showmouse();
    return 1;
}

void reset_windows()
{
    for (WINDOW_DATA& w : wnddat) {
        w.vp = 0;
        w.holdImage.reset();
        w.flags = 0;
    }
    nwnd = 0;
}

} // namespace tk
