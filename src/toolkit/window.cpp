// Pop-up windows: save what the window covers, draw it in slot 4, put the
// area back when it closes.
#include "toolkit/window.h"

#include <algorithm>
#include <cstdio>
#include <new>

#include "dos/mouse.h"
#include "dos/surface.h"
#include "fileio/checked_file.h"
#include "toolkit/markers.h"
#include "toolkit/viewport.h"

namespace tk {

WINDOW_DATA wnddat[kMaxWindows];
int nwnd = 0;
int fileNumber = kFirstFileNumber;
uint8_t rasterBuff[kRasterBuffer];
bool window_memory_available = true;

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

// The block of one pixel row of the area, as it sits in rasterBuff.
unsigned row_block_size(const Area& a)
{
    return bgi::imagesize(a.left, a.top, a.right, a.top);
}

bool save_in_memory(WINDOW_DATA& w, const Area& a)
{
    const unsigned size = bgi::imagesize(a.left, a.top, a.right, a.bottom);
    if (size > kMaxMemoryBlock || !window_memory_available) return false;
    w.holdImage.reset(new (std::nothrow) uint8_t[size]);
    if (!w.holdImage) return false;
    bgi::getimage(a.left, a.top, a.right, a.bottom, w.holdImage.get());
    w.flags = 1;
    return true;
}

// Row by row into the next temporary file, a scratch file of our own (an
// existing symbolic link, FIFO or another's file under the name is left
// alone).  A failed write leaves no file behind and no window; the number
// is used up either way.
bool save_in_file(WINDOW_DATA& w, const Area& a)
{
    const unsigned row = row_block_size(a);
    if (row > kRasterBuffer) return false;
    const std::string name = window_file_name(fileNumber);
    fileio::CheckedFile file;
    if (!file.create_scratch(name)) return false;
    bool ok = true;
    uint64_t at = 0;
    for (int y = a.top; ok && y <= a.bottom; ++y, at += row) {
        bgi::getimage(a.left, y, a.right, y, rasterBuff);
        ok = file.write_at(at, rasterBuff, row).ok();
    }
    ok = file.close_checked().ok() && ok;
    if (ok)
        w.flags = fileNumber;
    else
        (void)fileio::remove_file(name);
    ++fileNumber;
    return ok;
}

// Puts the rows back from the file.  A row that cannot be read whole, or
// whose block is not one row of this window, ends the restoring: what was
// read stays on the screen, nothing stale is put back.
void restore_from_file(const WINDOW_DATA& w, const Area& a)
{
    const std::string name = window_file_name(w.flags);
    fileio::CheckedFile file;
    if (!file.open_scratch(name)) return;
    const unsigned row = row_block_size(a);
    const unsigned width_field = static_cast<unsigned>(a.right - a.left);
    uint64_t at = 0;
    for (int y = a.top; y <= a.bottom && row <= kRasterBuffer; ++y, at += row) {
        if (!file.read_at(at, rasterBuff, row)) break;
        const unsigned w_1 = rasterBuff[0] | unsigned{rasterBuff[1]} << 8;
        const unsigned h_1 = rasterBuff[2] | unsigned{rasterBuff[3]} << 8;
        if (w_1 != width_field || h_1 != 0) break;
        bgi::putimage(a.left, y, rasterBuff, bgi::COPY_PUT);
    }
    file.close();
    (void)fileio::remove_file(name);
}

void restore(WINDOW_DATA& w)
{
    const Area a = area_of(vport[w.vp]);
    if (w.flags == 1 && w.holdImage) {
        bgi::putimage(a.left, a.top, w.holdImage.get(), bgi::COPY_PUT);
    } else if (w.flags >= kFirstFileNumber) {
        restore_from_file(w, a);
    }
    w.holdImage.reset();
    w.flags = 0;
}

} // namespace

std::string window_file_name(int number)
{
    char name[32];
    std::snprintf(name, sizeof name, "TMP%u.IMG", static_cast<unsigned>(number));
    return name;
}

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
    if (!save_in_memory(w, a)) save_in_file(w, a);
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
        if (w.flags >= kFirstFileNumber) // no litter
            (void)fileio::remove_file(window_file_name(w.flags));
        w.vp = 0;
        w.holdImage.reset();
        w.flags = 0;
    }
    nwnd = 0;
    fileNumber = kFirstFileNumber;
    window_memory_available = true;
}

} // namespace tk
