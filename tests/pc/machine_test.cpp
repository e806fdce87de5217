/*
 * Exercises the keyboard queue, the mouse and the quit request directly on their state, without a
 * window. The cursor tests share two helpers: crosshair_at builds a shown mouse with a cross for a
 * cursor, and changed_pixels counts what overlay_cursor alters on an empty 640 x 480 screen.
 */
#include <gtest/gtest.h>

#include "pc/machine.h"

namespace {

TEST(Keyboard, FullBufferDropsTheSixteenthKey)
{
    pc::Keyboard kb;
    // The values differ so that the order shows: pop must return 1, the oldest, and after push(17)
    // the refused 16 must have left no trace.
    for (int i = 1; i <= 15; ++i) EXPECT_TRUE(kb.push(static_cast<uint16_t>(i)));
    EXPECT_FALSE(kb.push(16));
    EXPECT_EQ(kb.queue.size(), 15u);
    EXPECT_EQ(kb.pop(), 1);
    EXPECT_TRUE(kb.push(17)); // room again after one was read
    EXPECT_EQ(kb.queue.back(), 17);
}

TEST(Mouse, ConfinementIncludesBothEnds)
{
    pc::Mouse mouse;
    mouse.reset();
    mouse.set_limits(10, 20, 640, 480);
    mouse.move_to(-5, 1000);
    EXPECT_EQ(mouse.x, 10);
    EXPECT_EQ(mouse.y, 480);
    mouse.move_to(640, 20);
    EXPECT_EQ(mouse.x, 640);
    EXPECT_EQ(mouse.y, 20);
    // Limits given the wrong way round are taken either way, and the cursor
    // is brought inside at once.
    mouse.set_limits(300, 200, 100, 50);
    // The cursor stood at (640, 20). The limits sort to 100..300 and 50..200, so it moves to (300,
    // 50) without a move_to.
    EXPECT_EQ(mouse.x, 300);
    EXPECT_EQ(mouse.y, 50);
}

TEST(Mouse, ResetHidesAndCentres)
{
    pc::Mouse mouse;
    // Shows the cursor (0 is visible, -1 hidden) and narrows the limits first, so that reset has
    // something to undo.
    mouse.visibility = 0;
    mouse.set_limits(0, 0, 10, 10);
    mouse.reset();
    EXPECT_EQ(mouse.visibility, -1);
    EXPECT_FALSE(mouse.visible());
    EXPECT_EQ(mouse.x, 320);
    EXPECT_EQ(mouse.y, 240);
    EXPECT_EQ(mouse.max_x, 639);
    EXPECT_EQ(mouse.max_y, 479);
}

// The limits must be widened before the move: reset leaves them at 639 and 479, which would pull a
// cursor sent to (640, 480) back onto the screen.
pc::Mouse crosshair_at(int x, int y)
{
    pc::Mouse mouse;
    mouse.reset();
    mouse.screen_mask.fill(0xFFFF);
    // Bit 15 is the left column, so 0x0080 is column 8. Row 8 is full and row 0 empty, and the
    // lines cross at (8, 8), the hot spot.
    mouse.cursor_mask = {0x0000, 0x0080, 0x0080, 0x0080, 0x0080, 0x0080, 0x0080, 0x0080,
                         0xFFFF, 0x0080, 0x0080, 0x0080, 0x0080, 0x0080, 0x0080, 0x0080};
    mouse.hot_x = mouse.hot_y = 8;
    mouse.set_limits(0, 0, 640, 480);
    mouse.move_to(x, y);
    mouse.visibility = 0;
    return mouse;
}

TEST(Mouse, CrosshairInvertsAroundTheHotSpot)
{
    const pc::Mouse mouse = crosshair_at(100, 50);
    std::vector<uint8_t> pixels(640 * 480, 1);
    pixels[50 * 640 + 100] = 3; // under the hot spot
    std::vector<uint8_t> drawn = pixels;
    pc::overlay_cursor(mouse, drawn, 640, 480);
    auto at = [&](int x, int y) { return drawn[static_cast<size_t>(y) * 640 + x]; };
    EXPECT_EQ(at(100, 50), 3 ^ 15) << "the hot spot is where the lines cross";
    // With the hot spot at column 8, the 16 columns cover 100 - 8 = 92 to 107. Row 0 would be y
    // 42, so the vertical line covers only 43 to 57.
    for (int x = 92; x <= 107; ++x) EXPECT_EQ(at(x, 50) ^ pixels[50 * 640 + x], 15) << x;
    for (int y = 43; y <= 57; ++y)
        EXPECT_EQ(at(100, y) ^ pixels[static_cast<size_t>(y) * 640 + 100], 15) << y;
    EXPECT_EQ(at(100, 42), 1) << "row 0 of the cursor is empty";
    EXPECT_EQ(at(91, 50), 1);
    EXPECT_EQ(at(108, 50), 1);
    EXPECT_EQ(at(101, 51), 1);
    int changed = 0;
    for (size_t i = 0; i < drawn.size(); ++i) changed += drawn[i] != pixels[i];
    // 16 pixels across and 15 down, less the crossing, which belongs to both lines.
    EXPECT_EQ(changed, 16 + 15 - 1);
}

// On a background of 0 an inverted pixel becomes 15, so counting the nonzero pixels counts those
// the cursor touched.
int changed_pixels(const pc::Mouse& mouse)
{
    std::vector<uint8_t> pixels(640 * 480, 0);
    pc::overlay_cursor(mouse, pixels, 640, 480);
    int n = 0;
    for (uint8_t p : pixels) n += p != 0;
    return n;
}

TEST(Mouse, CursorClipsAtTheScreenEdgeAndNeedsToBeShown)
{
    // One beyond the last pixel, as setupmouse allows: the lines cross off
    // the screen, so nothing of them shows.
    EXPECT_EQ(changed_pixels(crosshair_at(640, 480)), 0);
    // On the last pixel: 9 pixels of row 8 and 7 of column 8 above it.
    EXPECT_EQ(changed_pixels(crosshair_at(639, 479)), 9 + 7);
    // Columns 8 to 15 of row 8 remain, and rows 9 to 15 of column 8 below the crossing.
    EXPECT_EQ(changed_pixels(crosshair_at(0, 0)), 8 + 7);

    pc::Mouse hidden = crosshair_at(100, 100);
    hidden.visibility = -1;
    EXPECT_EQ(changed_pixels(hidden), 0);
}

TEST(Machine, CloseRequestQueuesOneEsc)
{
    pc::Machine m;
    m.request_quit();
    EXPECT_TRUE(m.quit_requested);
    EXPECT_EQ(m.input_serial, 1u);
    ASSERT_TRUE(m.keyboard.has_key());
    // 0x011B is the word the Esc key itself gives: scan code 1, character 0x1B.
    EXPECT_EQ(m.keyboard.pop(), 0x011B);
}

} // namespace
