// The emulated PC's rules that are more than plain data: the BIOS type-ahead
// buffer, the mouse driver's confinement and its cursor.
#include "pc/machine.h"

#include <algorithm>
#include <utility>

#include "pc/keymap.h"

namespace pc {

const std::array<uint32_t, 16> kEgaPalette = {
    0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA, 0xAA5500, 0xAAAAAA,
    0x555555, 0x5555FF, 0x55FF55, 0x55FFFF, 0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF,
};

// ---------------------------------------------------------------- keyboard

bool Keyboard::push(uint16_t key)
{
    if (queue.size() >= kCapacity) return false;
    queue.push_back(key);
    return true;
}

uint16_t Keyboard::pop()
{
    if (queue.empty()) return 0;
    uint16_t key = queue.front();
    queue.pop_front();
    return key;
}

// ---------------------------------------------------------------- mouse

namespace {

// The driver's own arrow, used until the program installs a cursor: 'B' is
// black (screen bit 0, cursor bit 0), 'W' white (0, 1), '.' leaves the
// picture alone (1, 0).  Hot spot at the tip.
constexpr const char* kArrow[16] = {
    "B...............", "BB..............", "BWB.............", "BWWB............",
    "BWWWB...........", "BWWWWB..........", "BWWWWWB.........", "BWWWWWWB........",
    "BWWWWWWWB.......", "BWWWWWBBBB......", "BWWBWWB.........", "BWB.BWWB........",
    "BB..BWWB........", "B....BWWB.......", ".....BWWB.......", "......BB........",
};

void install_arrow(Mouse& mouse)
{
    for (int row = 0; row < 16; ++row) {
        uint16_t screen = 0, cursor = 0;
        for (int col = 0; col < 16; ++col) {
            uint16_t bit = static_cast<uint16_t>(0x8000 >> col);
            if (kArrow[row][col] == '.') screen |= bit;
            if (kArrow[row][col] == 'W') cursor |= bit;
        }
        mouse.screen_mask[row] = screen;
        mouse.cursor_mask[row] = cursor;
    }
    mouse.hot_x = mouse.hot_y = 0;
    mouse.has_cursor = true;
}

} // namespace

void Mouse::reset()
{
    visibility = -1;
    min_x = 0;
    max_x = kScreenWidth - 1;
    min_y = 0;
    max_y = 479;
    install_arrow(*this);
    move_to(kScreenWidth / 2, 240);
    wheel = 0;
    wheel_enabled = false;
}

void Mouse::set_limits(int x1, int y1, int x2, int y2)
{
    // The driver takes the two ends in either order.
    min_x = std::min(x1, x2);
    max_x = std::max(x1, x2);
    min_y = std::min(y1, y2);
    max_y = std::max(y1, y2);
    move_to(x, y);
}

void Mouse::move_to(int nx, int ny)
{
    x = std::clamp(nx, min_x, max_x);
    y = std::clamp(ny, min_y, max_y);
}

void overlay_cursor(const Mouse& mouse, std::vector<uint8_t>& pixels, int width, int height)
{
    if (!mouse.visible()) return;
    const int left = mouse.x - mouse.hot_x;
    const int top = mouse.y - mouse.hot_y;
    for (int row = 0; row < 16; ++row) {
        const int py = top + row;
        if (py < 0 || py >= height) continue;
        for (int col = 0; col < 16; ++col) {
            const int px = left + col;
            if (px < 0 || px >= width) continue;
            const uint16_t bit = static_cast<uint16_t>(0x8000 >> col);
            uint8_t& pixel = pixels[static_cast<size_t>(py) * width + px];
            // Each mask bit acts on all four colour planes at once.
            if (!(mouse.screen_mask[row] & bit)) pixel = 0;
            if (mouse.cursor_mask[row] & bit) pixel ^= 15;
        }
    }
}

// ---------------------------------------------------------------- machine

void Machine::request_quit()
{
    quit_requested = true;
    keyboard.push(keystroke(scan::Esc, 27));
    input_arrived();
}

void Machine::request_break()
{
    break_requested = true;
    input_arrived();
}

} // namespace pc
