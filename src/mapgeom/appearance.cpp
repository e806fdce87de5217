/*
 * Turns a linedef's flag word into a colour through a fixed table, and a thing type into a symbol
 * kind through its style in a catalogue.
 */
#include "mapgeom/appearance.h"

namespace geo {

namespace {

struct FlagColour {
    int flag;
    int colour;
};

// Chosen by the exact flag word, not bit by bit.
constexpr FlagColour kLineColours[] = {
    {1, 1},   {4, 5},  {5, 62}, {6, 58},  {12, 4},   {14, 60},  {17, 56},
    {20, 20}, {28, 3}, {29, 2}, {36, 61}, {132, 59}, {156, 57}, {HIGHLIGHT_FLAG, 63},
};
constexpr int kOtherLineColour = 56;

} // namespace

int line_colour(int flag)
{
    // Flag 5 gives 62, while 7 has no entry and falls through to 56.
    for (const FlagColour& fc : kLineColours)
        if (fc.flag == flag) return fc.colour;
    return kOtherLineColour;
}

int symbol_kind(int16_t item)
{
    return symbol_kind(cat::known_things(), item);
}

int symbol_kind(const cat::ThingCatalogue& known, int16_t item)
{
    switch (known.itemstyle(item)) {
    case cat::STYLE_SPECIAL: return 1;
    case cat::STYLE_ENEMY: return 2;
    default: return 3;
    }
}

} // namespace geo
