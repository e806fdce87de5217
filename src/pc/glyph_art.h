// Glyphs drawn as text: each row a string of 8 characters, '#' ink and '.'
// paper, turned into bit rows (leftmost pixel = bit 7) at compile time.  A
// malformed drawing stops the build at the throw.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace pc {

template <int Rows>
struct GlyphArt {
    uint8_t code;
    const char* rows[Rows];
};

constexpr uint8_t glyph_row_bits(const char* row)
{
    if (row == nullptr) throw "glyph has too few rows";
    uint8_t bits = 0;
    for (int x = 0; x < 8; ++x) {
        if (row[x] == '#')
            bits |= static_cast<uint8_t>(0x80 >> x);
        else if (row[x] != '.')
            throw "glyph row is not 8 of '#' and '.'";
    }
    if (row[8] != '\0') throw "glyph row is longer than 8";
    return bits;
}

template <int Rows>
using GlyphTable = std::array<std::array<uint8_t, Rows>, 256>;

// The table of all 256 codes: the drawn ones, `unknown` for undrawn codes
// from 128 to 254, blank for the rest.
template <int Rows, size_t N>
constexpr GlyphTable<Rows> build_glyph_table(const GlyphArt<Rows> (&art)[N],
                                             const GlyphArt<Rows>& unknown)
{
    auto bits_of = [](const GlyphArt<Rows>& a) {
        std::array<uint8_t, Rows> g{};
        for (int y = 0; y < Rows; ++y) g[y] = glyph_row_bits(a.rows[y]);
        return g;
    };
    GlyphTable<Rows> table{};
    for (int c = 128; c < 255; ++c) table[c] = bits_of(unknown);
    std::array<bool, 256> drawn{};
    for (const GlyphArt<Rows>& a : art) {
        if (drawn[a.code]) throw "code drawn twice";
        drawn[a.code] = true;
        table[a.code] = bits_of(a);
    }
    return table;
}

} // namespace pc
