// The emulated PC: what a DOS program could touch on an EGA/VGA machine with a
// keyboard and a mouse driver, as plain state.  No host library is known here;
// a host (src/host) fills the input side and shows the display side.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <vector>

namespace pc {

// ---------------------------------------------------------------- display

inline constexpr int kTextCols = 80;
inline constexpr int kTextRows = 25;

struct TextCell {
    uint8_t ch = ' ';    // code-page-437 character
    uint8_t attr = 0x07; // low nibble foreground, high nibble background
};

enum class CursorShape { None, Underline, Block };

struct TextScreen {
    std::array<TextCell, kTextCols * kTextRows> cells{};
    int cursor_col = 0; // 0-based
    int cursor_row = 0; // 0-based
    CursorShape cursor_shape = CursorShape::Underline;

    TextCell& at(int col, int row) { return cells[row * kTextCols + col]; }
    const TextCell& at(int col, int row) const { return cells[row * kTextCols + col]; }
};

inline constexpr int kScreenWidth = 640;

// 16-colour graphics: one palette index (0-15) per pixel.
struct Framebuffer {
    int width = kScreenWidth;
    int height = 480; // 480 (VGA) or 350 (EGA)
    std::vector<uint8_t> pixels = std::vector<uint8_t>(kScreenWidth * 480, 0);

    void resize(int h)
    {
        height = h;
        pixels.assign(static_cast<size_t>(width) * h, 0);
    }
    bool inside(int x, int y) const { return x >= 0 && y >= 0 && x < width && y < height; }
    uint8_t get(int x, int y) const { return pixels[static_cast<size_t>(y) * width + x]; }
    void set(int x, int y, uint8_t c) { pixels[static_cast<size_t>(y) * width + x] = c & 15; }
};

enum class VideoMode { Text, Graphics };

struct Display {
    VideoMode mode = VideoMode::Text;
    TextScreen text;
    Framebuffer graphics;
    // Bumped by every change a host would have to show again.
    uint64_t serial = 0;
    void touch() { ++serial; }
};

// RGB of the 16 default EGA palette entries, 0xRRGGBB.
extern const std::array<uint32_t, 16> kEgaPalette;

// ---------------------------------------------------------------- keyboard

// Shift-state bits as BIOS function 2 reports them.
inline constexpr uint8_t kShiftRight = 1;
inline constexpr uint8_t kShiftLeft = 2;
inline constexpr uint8_t kCtrl = 4;
inline constexpr uint8_t kAlt = 8;

// A keystroke as the BIOS keeps it: scan code in the high byte, character
// code in the low byte.
inline constexpr uint16_t keystroke(uint8_t scan, uint8_t ch)
{
    return static_cast<uint16_t>(scan << 8 | ch);
}

struct Keyboard {
    // The BIOS type-ahead buffer holds 15 keystrokes; a key typed into a
    // full buffer is dropped (the BIOS beeps and forgets it).
    static constexpr size_t kCapacity = 15;
    std::deque<uint16_t> queue;
    uint8_t shift = 0;

    bool push(uint16_t key); // false when the key was dropped
    bool has_key() const { return !queue.empty(); }
    uint16_t peek() const { return queue.front(); }
    uint16_t pop();
    void clear() { queue.clear(); }
};

// ---------------------------------------------------------------- mouse

inline constexpr int kButtonLeft = 1;
inline constexpr int kButtonRight = 2;
inline constexpr int kButtonMiddle = 4;

struct Mouse {
    bool present = true;        // a driver is installed
    int x = 320, y = 240;       // screen pixels, always within the limits
    int buttons = 0;            // kButton* bits
    int visibility = -1;        // cursor shown while 0; reset leaves it at -1
    int min_x = 0, max_x = 639; // confinement, both ends included
    int min_y = 0, max_y = 479;
    int hot_x = 0, hot_y = 0;
    std::array<uint16_t, 16> screen_mask{}; // AND mask, one word per row
    std::array<uint16_t, 16> cursor_mask{}; // XOR mask, leftmost pixel in bit 15
    bool has_cursor = false;                // a graphics cursor has been installed
    // The wheel, as the wheel extension of DOS mouse drivers reports it:
    // notches turned since the driver last reported them, positive toward
    // the user (down).  Reported only once the program has asked for the
    // wheel (function 11h) since the last reset, as such a driver does.
    int wheel = 0;
    bool wheel_enabled = false;

    void reset(); // driver defaults (arrow cursor), hidden, wheel off and its counter cleared
    void set_limits(int x1, int y1, int x2, int y2);
    void move_to(int nx, int ny); // clamped to the limits
    bool visible() const { return present && visibility >= 0 && has_cursor; }
};

// Draw the mouse cursor over a copy of the graphics picture (one palette
// index per pixel).  The framebuffer itself never holds the cursor.
void overlay_cursor(const Mouse& mouse, std::vector<uint8_t>& pixels, int width, int height);

// ---------------------------------------------------------------- machine

struct Machine {
    Display display;
    Keyboard keyboard;
    Mouse mouse;
    uint64_t clock_ms = 0;       // milliseconds since start; virtual under test
    bool quit_requested = false; // the window was closed
    bool break_requested = false;
    // Whether Ctrl+C is a break, as DOS checks for it (setcbrk), or a key
    // like any other, for a program that gives it a meaning of its own.
    // Ctrl+Break is a break either way.
    bool ctrl_c_breaks = true;
    // Bumped by every input a host delivers (key, pointer, button, quit,
    // break); a poll that sees the same number again has nothing new.
    uint64_t input_serial = 0;

    // The events as both hosts deliver them.  A close request also queues one
    // Esc keystroke (when the buffer has room), so that a program waiting for
    // a key sees it and backs out the way the user would; a program that asks
    // for a line of text sees quit_requested.
    void request_quit();
    void request_break();
    void input_arrived() { ++input_serial; }
};

} // namespace pc
