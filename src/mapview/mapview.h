// The graphical map view of the current map: entry, interaction loop,
// leaving.  Back in text mode when it returns.
#pragma once

namespace mv {

// The whole view: enter_view(), map_mode(), then the leaving sequence (the
// map freed, the pointer hidden, text mode restored).  An absent map or one
// whose records do not hold together is refused with a message on the text
// screen, and the view does not open.
void view_map();

// The entry sequence: loads and checks the current map (a refusal shows
// its message and returns false with nothing loaded), then graphics mode,
// viewport slots 0-3 with the title strip and the two panels, the selection
// reset and the view window at the full extents.  The map is not drawn yet.
bool enter_view();

// The interaction loop, run between entering and leaving.  It starts with
// the mouse reset and the map drawn, and returns when the user leaves.
void map_mode();

} // namespace mv
