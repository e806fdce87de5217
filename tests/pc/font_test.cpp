// The character generator: every glyph a text needs is drawn, distinct, and
// box-drawing pieces meet their neighbours at the cell edges.
#include "pc/font.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <string>
#include <vector>

namespace {

// Each glyph is `rows` bytes, one for each pixel row from the top. Bit 7 is the left column and
// bit 0 the right one, which the gap and edge tests below rely on.
struct Font {
    const char* name;
    const uint8_t* (*glyph)(uint8_t);
    int rows;
};

// The order matters: TextGlyphsKeepTheGapToTheirNeighbours picks the 8x8 font as kFonts[0] and the
// 8x16 font as kFonts[1].
const Font kFonts[] = {{"8x8", pc::glyph8x8, 8}, {"8x16", pc::glyph8x16, 16}};

// Copies the rows into a vector so that == and std::set compare the bitmaps themselves; the raw
// pointers would compare only addresses.
std::vector<uint8_t> rows_of(const Font& font, int code)
{
    const uint8_t* g = font.glyph(static_cast<uint8_t>(code));
    return {g, g + font.rows};
}

bool blank(const std::vector<uint8_t>& g)
{
    for (uint8_t r : g)
        if (r != 0) return false;
    return true;
}

TEST(Font, PrintableAsciiIsDrawnAndNoTwoGlyphsAreAlike)
{
    for (const Font& font : kFonts) {
        SCOPED_TRACE(font.name);
        EXPECT_TRUE(blank(rows_of(font, 0)));
        EXPECT_TRUE(blank(rows_of(font, ' ')));
        // Declared inside the loop, so a glyph may look the same in both fonts but not twice in
        // one. insert().second is false when an equal bitmap is already in the set.
        std::set<std::vector<uint8_t>> seen;
        for (int c = 33; c <= 126; ++c) {
            auto g = rows_of(font, c);
            EXPECT_FALSE(blank(g)) << "code " << c << " '" << char(c) << "'";
            EXPECT_TRUE(seen.insert(g).second)
                << "code " << c << " '" << char(c) << "' repeats a glyph";
        }
    }
}

TEST(Font, TextGlyphsKeepTheGapToTheirNeighbours)
{
    // 8x16: column 7 is the space between characters of a text line.
    const Font& text = kFonts[1];
    for (int c = 33; c <= 126; ++c)
        for (uint8_t r : rows_of(text, c))
            EXPECT_EQ(r & 0x01, 0) << "code " << c << " '" << char(c) << "'";
    // 8x8: capitals and digits leave the bottom row free, so lines 12 px apart do not run together.
    const Font& graphics = kFonts[0];
    // Index 7 is the last of the eight rows. Lower-case letters are left out of this rule.
    for (char c : std::string("ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789"))
        EXPECT_EQ(rows_of(graphics, c)[7], 0) << c;
}

TEST(Font, BoxPiecesReachExactlyTheEdgesTheyJoin)
{
    // The flags name the cell edges a piece must touch. A false flag is checked too: the piece
    // must stop short of that edge, so 218 reaches down and right but neither up nor left.
    struct Piece {
        int code;
        bool top, bottom, left, right;
    };
    const Piece pieces[] = {
        {179, true, true, false, false}, {196, false, false, true, true},
        {218, false, true, false, true}, {191, false, true, true, false},
        {192, true, false, false, true}, {217, true, false, true, false},
        {195, true, true, false, true},  {180, true, true, true, false},
        {194, false, true, true, true},  {193, true, false, true, true},
        {197, true, true, true, true},
    };
    for (const Font& font : kFonts) {
        for (const Piece& p : pieces) {
            SCOPED_TRACE(std::string(font.name) + " code " + std::to_string(p.code));
            auto g = rows_of(font, p.code);
            bool left = false, right = false;
            // A horizontal stroke may lie in any row, so the side edges are gathered over the
            // whole glyph, while top and bottom need only the first and last row.
            for (uint8_t r : g) {
                left |= (r & 0x80) != 0;
                right |= (r & 0x01) != 0;
            }
            EXPECT_EQ(g.front() != 0, p.top);
            EXPECT_EQ(g.back() != 0, p.bottom);
            EXPECT_EQ(left, p.left);
            EXPECT_EQ(right, p.right);
            // A line running through keeps one column, so stacked pieces line up.
            if (p.top && p.bottom) {
                EXPECT_EQ(g.front(), g.back());
            }
        }
        for (uint8_t r : rows_of(font, 219)) EXPECT_EQ(r, 0xFF) << font.name << " full block";
    }
}

TEST(Font, UndrawnHighCodesShowAMarkerButControlCodesStayBlank)
{
    for (const Font& font : kFonts) {
        SCOPED_TRACE(font.name);
        // Code 128 serves as the sample of the marker: 200 must look the same, while 179, which
        // has a drawing of its own, must not.
        auto marker = rows_of(font, 128);
        EXPECT_FALSE(blank(marker));
        EXPECT_EQ(rows_of(font, 200), marker);
        EXPECT_NE(rows_of(font, 179), marker);
        EXPECT_TRUE(blank(rows_of(font, 7)));
        EXPECT_TRUE(blank(rows_of(font, 255)));
    }
}

} // namespace
