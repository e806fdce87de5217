// Pop-up windows: save what the window covers, draw it in slot 4, put the
// area back when it closes.
#include "toolkit/window.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <new>

#include "dos/mouse.h"
#include "dos/surface.h"
#include "toolkit/markers.h"
#include "toolkit/viewport.h"

namespace tk {

WINDOW_DATA wnddat[kMaxWindows];
int nwnd = 0;
int fileNumber = kFirstFileNumber;
uint8_t rasterBuff[kRasterBuffer];
bool window_memory_available = true;

namespace {

// The image file is created only as a fresh private regular file of ours:
// an existing symlink is never followed (O_NOFOLLOW), a FIFO never blocks
// us (O_NONBLOCK, then refused), and anything that is not a singly linked
// regular file owned by us is left alone.  Truncation comes after the checks.
bool is_our_file(int fd)
{
    struct stat st {};
    return fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_uid == geteuid() && st.st_nlink == 1;
}

int open_checked(const std::string& name, int flags, mode_t mode)
{
    const int fd = ::open(name.c_str(), flags | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK, mode);
    if (fd < 0) return -1;
    if (!is_our_file(fd)) {
        ::close(fd);
        return -1;
    }
    return fd;
}

int create_image_file(const std::string& name)
{
    const int fd = open_checked(name, O_WRONLY | O_CREAT, 0600);
    if (fd >= 0 && ::ftruncate(fd, 0) != 0) {
        ::close(fd);
        return -1;
    }
    return fd;
}

bool write_all(int fd, const uint8_t* p, size_t n)
{
    while (n > 0) {
        const ssize_t k = ::write(fd, p, n);
        if (k < 0 && errno == EINTR) continue;
        if (k <= 0) return false;
        p += k;
        n -= static_cast<size_t>(k);
    }
    return true;
}

bool read_all(int fd, uint8_t* p, size_t n)
{
    while (n > 0) {
        const ssize_t k = ::read(fd, p, n);
        if (k < 0 && errno == EINTR) continue;
        if (k <= 0) return false;
        p += k;
        n -= static_cast<size_t>(k);
    }
    return true;
}

// The area a window covers, in its slot's coordinates, corners in order: a
// window given right to left or bottom to top must save and restore the same
// pixels, starting at the top-left one.
struct Area {
    int left, top, right, bottom;
};

Area area_of(const VIEW_PORT& v)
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

// Row by row into the next temporary file.  A failed write leaves no file
// behind and no window; the number is used up either way.
bool save_in_file(WINDOW_DATA& w, const Area& a)
{
    const unsigned row = row_block_size(a);
    if (row > kRasterBuffer) return false;
    const std::string name = window_file_name(fileNumber);
    const int fd = create_image_file(name);
    if (fd < 0) return false;
    bool ok = true;
    for (int y = a.top; ok && y <= a.bottom; ++y) {
        bgi::getimage(a.left, y, a.right, y, rasterBuff);
        ok = write_all(fd, rasterBuff, row);
    }
    ok = ::close(fd) == 0 && ok;
    if (ok)
        w.flags = fileNumber;
    else
        ::unlink(name.c_str());
    ++fileNumber;
    return ok;
}

// Puts the rows back from the file.  A row that cannot be read whole, or
// whose block is not one row of this window, ends the restoring: what was
// read stays on the screen, nothing stale is put back.
void restore_from_file(const WINDOW_DATA& w, const Area& a)
{
    const std::string name = window_file_name(w.flags);
    const int fd = open_checked(name, O_RDONLY, 0);
    if (fd < 0) return;
    const unsigned row = row_block_size(a);
    const unsigned width_field = static_cast<unsigned>(a.right - a.left);
    for (int y = a.top; y <= a.bottom && row <= kRasterBuffer; ++y) {
        if (!read_all(fd, rasterBuff, row)) break;
        const unsigned w_1 = rasterBuff[0] | unsigned{rasterBuff[1]} << 8;
        const unsigned h_1 = rasterBuff[2] | unsigned{rasterBuff[3]} << 8;
        if (w_1 != width_field || h_1 != 0) break;
        bgi::putimage(a.left, y, rasterBuff, bgi::COPY_PUT);
    }
    ::close(fd);
    ::unlink(name.c_str());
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

int OpenWindow(int x1, int y1, int x2, int y2, int bg)
{
    if (nwnd >= kMaxWindows) return 0;
    WINDOW_DATA& w = wnddat[nwnd];
    w.flags = 0;
    dos::hidemouse();
    vp_create(vport, kWindowVP, x1, y1, x2, y2, bg);
    // Slot 4 may still be current from an earlier window at another place:
    // the surface must take the new rectangle.
    if (NowVP == kWindowVP) NowVP = -1;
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

int CloseWindow(int vp)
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
        if (w.flags >= kFirstFileNumber) ::unlink(window_file_name(w.flags).c_str()); // no litter
        w.vp = 0;
        w.holdImage.reset();
        w.flags = 0;
    }
    nwnd = 0;
    fileNumber = kFirstFileNumber;
    window_memory_available = true;
}

} // namespace tk
