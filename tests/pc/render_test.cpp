/*
 * Sets up a Machine by hand, renders it into a Picture and samples pixels against kEgaPalette.
 * Text mode draws 80 x 25 cells of 8 x 16 pixels, which makes 640 x 400; graphics mode takes its
 * height from the framebuffer. The text and mouse cursors are drawn on top of that.
 */
#include <gtest/gtest.h>

#include "pc/font.h"
#include "pc/render.h"

namespace {

using pc::kEgaPalette;

TEST(Render, TextCellsThroughTheGlyphsInTheirColours)
{
    pc::Machine m;
    // A text cursor is painted in its cell's ink colour and could be taken for part of a glyph.
    m.display.text.cursor_shape = pc::CursorShape::None;
    // The low half of the attribute is the ink, 14, and the high half the background, 1.
    m.display.text.at(0, 0) = {'A', 0x1E};
    m.display.text.at(79, 24) = {'g', 0x9F}; // bit 7: bright background
    pc::Picture p;
    pc::render(m, p);
    ASSERT_EQ(p.width, 640);
    ASSERT_EQ(p.height, 400);
    int ink = 0;
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 8; ++x) {
            const bool on = pc::glyph8x16('A')[y] & (0x80 >> x);
            ink += on;
            EXPECT_EQ(p.at(x, y), on ? kEgaPalette[14] : kEgaPalette[1]) << x << "," << y;
        }
    // Were the glyph blank, the loop above would pass on background alone.
    EXPECT_GT(ink, 10);
    EXPECT_EQ(p.at(8, 0), kEgaPalette[0]) << "a blank default cell is black";
    bool bright_bg = false;
    // Samples the left column of cell (79, 24), which starts at x 632, y 384. One background pixel
    // is enough, as ink may cover others.
    for (int y = 384; y < 400; ++y) bright_bg |= p.at(632, y) == kEgaPalette[9];
    EXPECT_TRUE(bright_bg);
}

TEST(Render, TextCursorShapes)
{
    pc::Machine m;
    // A space has no ink, so any pixel of colour 14 in this cell, x 24 to 31 and y 32 to 47, comes
    // from the cursor.
    m.display.text.at(3, 2) = {' ', 0x1E};
    m.display.text.cursor_col = 3;
    m.display.text.cursor_row = 2;
    const struct {
        pc::CursorShape shape;
        bool on;
        int rows; // scan lines in the cursor colour
    } cases[] = {{pc::CursorShape::Underline, true, 2},
                 {pc::CursorShape::Block, true, 16},
                 {pc::CursorShape::None, true, 0},
                 {pc::CursorShape::Block, false, 0}};
    for (auto c : cases) {
        m.display.text.cursor_shape = c.shape;
        pc::Picture p;
        pc::render(m, p, c.on);
        int rows = 0;
        for (int y = 32; y < 48; ++y) rows += p.at(24, y) == kEgaPalette[14];
        EXPECT_EQ(rows, c.rows) << static_cast<int>(c.shape) << c.on;
        if (c.rows == 2) {
            // The cell's bottom right pixel: the underline must reach the full width and lie at
            // the very bottom.
            EXPECT_EQ(p.at(31, 47), kEgaPalette[14]) << "the bottom lines of the cell";
        }
    }
}

TEST(Render, GraphicsThroughThePaletteWithTheMouseOverACopy)
{
    pc::Machine m;
    m.display.mode = pc::VideoMode::Graphics;
    m.display.graphics.resize(350);
    m.display.graphics.set(5, 7, 12);
    m.mouse.reset();
    m.mouse.screen_mask.fill(0xFFFF);
    m.mouse.cursor_mask.fill(0);
    m.mouse.cursor_mask[0] = 0x8000; // one pixel, at the hot spot
    m.mouse.hot_x = m.mouse.hot_y = 0;
    m.mouse.move_to(100, 200);
    m.mouse.visibility = 0;
    // Kept to show that the mouse cursor goes into the picture and leaves the framebuffer as it
    // was.
    const std::vector<uint8_t> before = m.display.graphics.pixels;

    pc::Picture p;
    pc::render(m, p);
    ASSERT_EQ(p.width, 640);
    ASSERT_EQ(p.height, 350);
    EXPECT_EQ(p.at(5, 7), kEgaPalette[12]);
    EXPECT_EQ(p.at(0, 0), kEgaPalette[0]);
    EXPECT_EQ(p.at(100, 200), kEgaPalette[15]);
    EXPECT_EQ(m.display.graphics.pixels, before);

    m.mouse.visibility = -1;
    // Renders into the same Picture again, so the cursor pixel of the first pass must be
    // overwritten.
    pc::render(m, p);
    EXPECT_EQ(p.at(100, 200), kEgaPalette[0]);
}

} // namespace
