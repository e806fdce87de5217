#include "host/sdl/sdl_view.h"

#include <algorithm>
#include <cmath>

namespace host::sdl {

namespace {

// Room left for the window's title bar and frame when choosing the scale.
constexpr int kFrameAllowance = 32;
constexpr int kNativeWidth = 640;
constexpr int kNativeHeight = 480;

bool ready(Size window, Size drawable, Size picture)
{
    return !window.empty() && !drawable.empty() && !picture.empty();
}

} // namespace

Rect letterbox(Size out)
{
    if (out.empty()) return {};
    Rect r;
    // Compare w/h with 4/3 in integers: wider than 4:3 gets bars at the sides.
    if (static_cast<long>(out.w) * 3 >= static_cast<long>(out.h) * 4) {
        r.h = out.h;
        r.w = static_cast<int>(static_cast<long>(out.h) * 4 / 3);
    } else {
        r.w = out.w;
        r.h = static_cast<int>(static_cast<long>(out.w) * 3 / 4);
    }
    r.x = (out.w - r.w) / 2;
    r.y = (out.h - r.h) / 2;
    return r;
}

bool window_to_pixel(int wx, int wy, Size window, Size drawable, Size picture, int& px, int& py)
{
    Rect r = letterbox(drawable);
    if (!ready(window, drawable, picture) || r.empty()) return false;
    // The middle of the window point, in drawable pixels: the scaler samples
    // the source at the middle of each destination pixel, and so do we.
    double dx = (wx + 0.5) * drawable.w / window.w;
    double dy = (wy + 0.5) * drawable.h / window.h;
    int x = static_cast<int>(std::floor((dx - r.x) * picture.w / r.w));
    int y = static_cast<int>(std::floor((dy - r.y) * picture.h / r.h));
    px = std::clamp(x, 0, picture.w - 1);
    py = std::clamp(y, 0, picture.h - 1);
    return true;
}

bool pixel_to_window(int px, int py, Size window, Size drawable, Size picture, int& wx, int& wy)
{
    Rect r = letterbox(drawable);
    if (!ready(window, drawable, picture) || r.empty()) return false;
    double dx = r.x + (px + 0.5) * r.w / picture.w;
    double dy = r.y + (py + 0.5) * r.h / picture.h;
    wx = std::clamp(static_cast<int>(std::floor(dx * window.w / drawable.w)), 0, window.w - 1);
    wy = std::clamp(static_cast<int>(std::floor(dy * window.h / drawable.h)), 0, window.h - 1);
    return true;
}

int default_window_scale(Size desktop)
{
    bool room = desktop.w >= 2 * kNativeWidth && desktop.h >= 2 * kNativeHeight + kFrameAllowance;
    return room ? 2 : 1;
}

} // namespace host::sdl
