// Line mode's ticks: a short stroke from the middle of every linedef
// toward its front (right-hand) side, so that a mapper sees at a glance
// which way each line faces.  Only lines long enough on the screen to
// carry one get a tick; zoomed out, the picture stays as it was.
#pragma once

#include "mapview/view.h"

namespace mv {

// The shortest linedef on the screen, in pixels, that gets a tick, and
// how long the tick is.
inline constexpr double kTickedLinePixels = 16;
inline constexpr int kTickPixels = 4;

// Whether line mode draws ticks at all (not in the classic mode).
bool front_ticks_shown(const View& v);
// Every tick, each in its linedef's colour, over the map area.
void draw_front_ticks(View& v);

} // namespace mv
