// Drawing the map view's picture piece by piece: the title strip, and in the
// map area linedefs coloured by their flag words and things as the symbols
// of their catalogue categories (how they look is the map geometry's,
// mapgeom/appearance.h).  All drawing goes through the view window
// (scale.h) and is clipped to the map area.  Nothing here presents the
// screen: the host shows the finished picture at the next wait for input.
#pragma once

#include "mapview/view.h"

namespace mv {

inline constexpr int kEraseColour = 0; // the map area's background

void draw_header(View& v); // Title and "E%dM%d" in the title strip
// The segment between two map points in the colour of `flag`.
void scaline(View& v, int x1, int y1, int x2, int y2, int flag);
void mapcolors(int flag);                     // sets the drawing colour for a flag word
void draw_things(View& v);                    // every thing in colour 14, in index order
void draw_thing(View& v, int thg, int color); // colour 0 erases the symbol
// The symbol of a thing's record, of the map or not (one as it was before
// an undo, to erase).
void draw_thing(View& v, const wad::Thing& t, int color);

} // namespace mv
