// The grid of the map view (G, [ and ]): dots at every grid point in the
// map area, drawn under the linedefs, and the rule that puts moved and new
// vertexes on it while it is shown.
#pragma once

#include <cstdint>

#include "mapview/view.h"

namespace mv {

inline constexpr int kGridMin = 8, kGridMax = 1024;
inline constexpr int kGridColour = 8; // dark grey, under every line colour
inline constexpr int kGridRow = 1;    // the info panel row that shows its size

// The dots of the grid, when it is shown and its points lie at least a few
// pixels apart (closer, they would only grey the area).
void draw_grid(View& v);
// A map coordinate as a moved or new vertex gets it: on the grid while it
// is shown (the nearest grid line), else truncated to a whole unit; kept
// within 16 bits either way.
int16_t snap(const View& v, double coordinate);
// The info panel's grid row: its size while it is shown, blank otherwise.
void show_grid_row(View& v);

} // namespace mv
