// Pointing at map objects: things by position (at_item), linedefs, sidedefs
// and sectors by number, shown highlighted (white, with their details in the
// info panel) or drawn back in their own colours.
#pragma once

namespace mv {

inline constexpr int tstdif = 20; // pick distance in map units

// The first thing (lowest index) within tstdif - 1 map units of (mpx, mpy)
// on both axes, compared as 16-bit differences; -1 when there is none or a
// selection mode is on.
int at_item(int mpx, int mpy);

void linebright(int l); // highlighted; in line mode its details too
void linenorm(int l);
void sidebright(int s); // the linedef carrying sidedef s; the sidedef's details
void sidenorm(int s);
void sectbright(int k); // every linedef of sector k's list; in sector mode its details
void sectnorm(int k);

} // namespace mv
