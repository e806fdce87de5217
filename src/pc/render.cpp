/*
 * Turns the emulated display into 0xRRGGBB pixels. The current mode picks the text or the graphics
 * path; each first sizes the caller's Picture, then writes every pixel of it. The cursor goes on
 * after the picture it covers, and the machine itself is only read.
 */
#include "pc/render.h"

#include "pc/font.h"

namespace pc {

namespace {

// Pixels kept from an earlier picture are not cleared, so the caller must write every one.
void resize(Picture& out, int width, int height)
{
    out.width = width;
    out.height = height;
    out.pixels.resize(static_cast<size_t>(width) * height);
}

void draw_cell(Picture& out, int col, int row, const TextCell& cell)
{
    const uint8_t* glyph = glyph8x16(cell.ch);
    const uint32_t fg = kEgaPalette[cell.attr & 15];
    const uint32_t bg = kEgaPalette[(cell.attr >> 4) & 15];
    // In a 640-wide picture, column 2 of row 1 starts at 1 * 16 * 640 + 2 * 8 = 10256.
    uint32_t* top =
        &out.pixels[static_cast<size_t>(row) * kCellHeight * out.width + col * kCellWidth];
    for (int y = 0; y < kCellHeight; ++y) {
        uint32_t* line = top + static_cast<size_t>(y) * out.width;
        // Bit 7 of a glyph row is its leftmost pixel.
        for (int x = 0; x < kCellWidth; ++x) line[x] = glyph[y] & (0x80 >> x) ? fg : bg;
    }
}

// The hardware cursor: the cell's foreground colour over the bottom two
// scan lines (underline) or the whole cell (block).
void draw_text_cursor(Picture& out, const TextScreen& text)
{
    // This must come before the cell lookup, since at() does not check its bounds.
    if (text.cursor_shape == CursorShape::None || text.cursor_col < 0 || text.cursor_row < 0 ||
        text.cursor_col >= kTextCols || text.cursor_row >= kTextRows)
        return;
    const uint32_t fg = kEgaPalette[text.at(text.cursor_col, text.cursor_row).attr & 15];
    const int first = text.cursor_shape == CursorShape::Block ? 0 : kCellHeight - 2;
    for (int y = first; y < kCellHeight; ++y) {
        uint32_t* line =
            &out.pixels[static_cast<size_t>(text.cursor_row * kCellHeight + y) * out.width +
                        text.cursor_col * kCellWidth];
        for (int x = 0; x < kCellWidth; ++x) line[x] = fg;
    }
}

} // namespace

void render_text(const TextScreen& text, Picture& out, bool cursor_on)
{
    resize(out, kTextWidth, kTextHeight);
    for (int row = 0; row < kTextRows; ++row)
        for (int col = 0; col < kTextCols; ++col) draw_cell(out, col, row, text.at(col, row));
    if (cursor_on) draw_text_cursor(out, text);
}

void render_graphics(const Framebuffer& fb, const Mouse& mouse, Picture& out)
{
    resize(out, fb.width, fb.height);
    out.indices = fb.pixels; // the cursor goes over a copy, never into the framebuffer
    overlay_cursor(mouse, out.indices, fb.width, fb.height);
    // The mask keeps the index within the 16 palette entries.
    for (size_t i = 0; i < out.pixels.size(); ++i) out.pixels[i] = kEgaPalette[out.indices[i] & 15];
}

void render(const Machine& m, Picture& out, bool text_cursor_on)
{
    if (m.display.mode == VideoMode::Text)
        render_text(m.display.text, out, text_cursor_on);
    else
        render_graphics(m.display.graphics, m.mouse, out);
}

} // namespace pc
