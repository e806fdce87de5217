// The character generator: glyphs for code-page-437 codes, this project's
// own drawings.  A row's leftmost pixel is bit 7.
#pragma once

#include <cstdint>

namespace pc {

// 8 x 8 glyph of the graphics text (outtextxy); 8 rows.
const uint8_t* glyph8x8(uint8_t ch);
// 8 x 16 glyph of the text mode; 16 rows.
const uint8_t* glyph8x16(uint8_t ch);

} // namespace pc
