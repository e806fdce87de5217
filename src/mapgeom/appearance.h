// How map objects look, on the screen and in pictures alike: the colour of
// a linedef by its flag word, the colour of things, and the symbol kind of
// a thing type.
#pragma once

#include <cstdint>

#include "catalogue/catalogue.h"

namespace geo {

// The flag value that draws a linedef white: the highlight of a selection.
inline constexpr int HIGHLIGHT_FLAG = 255;
inline constexpr int kThingColour = 14; // yellow

// The colour value of a linedef's flag word (the surface and the pictures
// use its low four bits).
int line_colour(int flag);

// The symbol kind of a type number: 1 special, 2 enemy, 3 anything else.
int symbol_kind(int16_t item); // by the Doom catalogue
int symbol_kind(const cat::ThingCatalogue& known, int16_t item);

} // namespace geo
