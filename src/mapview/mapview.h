// The graphical map view of a map: entry, interaction loop, leaving.  Back
// in text mode when it returns.
#pragma once

#include "mapview/view.h"
#include "wad/map.h"
#include "wad/status.h"
#include "wad/wad.h"

namespace mv {

// The whole view of map `id`: enter_view(), map_mode(), then the leaving
// sequence (the map freed, the pointer hidden, text mode restored).  An
// absent map or one whose records do not hold together is refused with a
// message on the text screen, and the view does not open.  Fails only
// when the program cannot go on (memory for the map cannot be had).
wad::Status view_map(wad::Wad& w, wad::MapId id);
// The same in the caller's View, which holds no map again afterwards; its
// history keeps the edited flags from one view to the next.
wad::Status view_map(View& v, wad::Wad& w, wad::MapId id);

// The entry sequence: loads and checks the map (a refusal shows its message
// and fails with nothing loaded), then graphics mode, viewport slots 0-3
// with the title strip and the two panels, a fresh selection and the view
// window at the full extents.  The map is not drawn yet.
wad::Status enter_view(View& v, wad::Wad& w, wad::MapId id);

// The interaction loop, run between entering and leaving.  It starts with
// the mouse reset and the map drawn, and returns when the user leaves.
void map_mode(View& v);

} // namespace mv
