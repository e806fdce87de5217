#include "host/sdl/sdl_icon.h"

#include <algorithm>
#include <cstdlib>

#include "pc/machine.h"

namespace host::sdl {

namespace {

constexpr uint8_t kBlack = 0, kCyan = 3, kBrown = 6, kGrey = 7, kLightRed = 12, kYellow = 14,
                  kWhite = 15;

struct Canvas {
    std::array<uint8_t, kIconSize * kIconSize> px{};
    void set(int x, int y, uint8_t c)
    {
        if (x >= 0 && y >= 0 && x < kIconSize && y < kIconSize) px[y * kIconSize + x] = c;
    }
    void fill(int x1, int y1, int x2, int y2, uint8_t c)
    {
        for (int y = y1; y <= y2; ++y)
            for (int x = x1; x <= x2; ++x) set(x, y, c);
    }
    // A line from one point to another, one pixel per step of the longer axis.
    void line(int x1, int y1, int x2, int y2, uint8_t c)
    {
        const int steps = std::max(std::abs(x2 - x1), std::abs(y2 - y1));
        for (int i = 0; i <= steps; ++i) {
            const int x = steps ? x1 + (x2 - x1) * i / steps : x1;
            const int y = steps ? y1 + (y2 - y1) * i / steps : y1;
            set(x, y, c);
        }
    }
    void box(int x1, int y1, int x2, int y2, uint8_t c)
    {
        line(x1, y1, x2, y1, c);
        line(x2, y1, x2, y2, c);
        line(x2, y2, x1, y2, c);
        line(x1, y2, x1, y1, c);
    }
};

} // namespace

std::array<uint8_t, kIconSize * kIconSize> icon_picture()
{
    Canvas c;
    c.fill(0, 0, 31, 31, kBlack);
    // The title strip, and the info panel at the right, as the view has them.
    c.fill(0, 0, 31, 4, kBrown);
    c.box(0, 0, 31, 4, kWhite);
    c.fill(24, 5, 31, 31, kCyan);
    c.box(24, 5, 31, 31, kWhite);
    c.line(26, 9, 29, 9, kWhite);
    c.line(26, 12, 29, 12, kWhite);
    c.line(26, 15, 28, 15, kWhite);
    // Two rooms sharing a wall, and a thing with its facing in the left one.
    c.box(2, 8, 21, 28, kWhite);
    c.line(12, 8, 12, 28, kLightRed);
    c.line(12, 18, 21, 12, kGrey);
    c.box(5, 20, 8, 23, kYellow);
    c.line(7, 21, 10, 18, kYellow);
    c.set(16, 23, kYellow);
    c.box(15, 22, 17, 24, kYellow);
    return c.px;
}

void set_window_icon(SDL_Window* window)
{
    SDL_Surface* icon =
        SDL_CreateRGBSurfaceWithFormat(0, kIconSize, kIconSize, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!icon) return;
    const auto picture = icon_picture();
    SDL_LockSurface(icon);
    for (int y = 0; y < kIconSize; ++y) {
        auto* row =
            reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(icon->pixels) + y * icon->pitch);
        for (int x = 0; x < kIconSize; ++x)
            row[x] = 0xFF000000u | pc::kEgaPalette[picture[y * kIconSize + x]];
    }
    SDL_UnlockSurface(icon);
    SDL_SetWindowIcon(window, icon);
    SDL_FreeSurface(icon);
}

} // namespace host::sdl
