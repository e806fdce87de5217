// Pointing at map objects: things by position (at_item), linedefs, sidedefs
// and sectors by number, shown highlighted (white, with their details in the
// info panel) or drawn back in their own colours.
#pragma once

#include "mapview/view.h"

namespace mv {

inline constexpr int tstdif = 20; // pick distance in map units

// The first thing (lowest index) within tstdif - 1 map units of (mpx, mpy)
// on both axes, compared as 16-bit differences; -1 when there is none or a
// selection mode is on.
int at_item(View& v, int mpx, int mpy);

void linebright(View& v, int l); // highlighted; in line mode its details too
void linenorm(View& v, int l);
void sidebright(View& v, int s); // the linedef carrying sidedef s; the sidedef's details
void sidenorm(View& v, int s);
void sectbright(View& v, int k); // every linedef of sector k's list; in sector mode its details
void sectnorm(View& v, int k);

// Vertex mode: every vertex a small square in kVertexColour, the selected
// one in white with its number, position and how many linedefs meet there.
inline constexpr int kVertexColour = 10; // light green
void draw_vertexes(View& v);
void vertbright(View& v, int vx);
void vertnorm(View& v, int vx);

} // namespace mv
