// The map area drawn anew from the view's state: the map, then the active
// selection's highlight over it.
#pragma once

#include "mapview/view.h"

namespace mv {

// The whole map area: linedefs, things, then the active selection; leaves
// the pointer confined to the map area, at its centre, and shown.
void draw_map(View& v);
// The same picture with the pointer left where it is, as a drag redraws it
// while the pointer moves.
void draw_picture(View& v);

// After any window change (scale.h): the window's centre recomputed and the
// map drawn.  Refreshing the info panel is the caller's business.
void redraw_step(View& v);

} // namespace mv
