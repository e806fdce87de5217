// Drawing the map view's picture: the title strip, and in the map area every
// linedef coloured by its flag word and every thing as the symbol of its
// catalogue category.  All drawing goes through the view window (scale.h) and
// is clipped to the map area.  Nothing here presents the screen: the host
// shows the finished picture at the next wait for input.
#pragma once

#include "mapview/view.h"

#include <cstdint>

#include "catalogue/catalogue.h"
#include "mapview/scale.h"
#include "toolkit/grafix.h"

namespace mv {

// The flag value that draws a linedef white: the highlight of a selection.
inline constexpr int HIGHLIGHT_FLAG = 255;
inline constexpr int kThingColour = 14; // yellow
inline constexpr int kEraseColour = 0;  // the map area's background

void draw_header(View& v); // Title and "E%dM%d" in the title strip
// The whole map area: linedefs, things, then the active selection; leaves
// the pointer confined to the map area, at its centre, and shown.
void draw_map(View& v);
// The segment between two map points in the colour of `flag`.
void scaline(View& v, int x1, int y1, int x2, int y2, int flag);
void mapcolors(int flag);                     // sets the drawing colour for a flag word
int line_colour(int flag);                    // the colour value mapcolors() sets
void draw_things(View& v);                    // every thing in colour 14, in index order
void draw_thing(View& v, int thg, int color); // colour 0 erases the symbol

// What draw_thing() uses: the symbol kind of a type number (1 special,
// 2 enemy, 3 anything else) and the symbol size at the current zoom.
int symbol_kind(int16_t item); // by the Doom catalogue
int symbol_kind(const cat::ThingCatalogue& known, int16_t item);
int symbol_size(View& v);

// Where the view draws things, for the screen and for pictures of a map
// alike, on spans `area` of window `s`.  The end pixels of the linedef
// between two map points (false when nothing of it can show), and the
// centre pixel of a thing's symbol (false when no part of it can show).
struct PixelSegment {
    int x1, y1, x2, y2;
};
bool segment_pixels(const SCALE& s, Area area, int x1, int y1, int x2, int y2, PixelSegment& out);
bool thing_centre(const SCALE& s, Area area, int x, int y, tk::Pixel& out);

} // namespace mv
