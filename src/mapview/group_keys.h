// The keys that turn, mirror and scale the chosen records about the middle
// of their box, each as one step of the history (mapedit/group_transform.h):
// Ctrl+R a quarter turn anticlockwise, Alt+R a turn by a typed angle,
// Ctrl+F a mirror left to right, Alt+F top to bottom, Alt+E a scale by a
// typed factor.  They move the vertexes of the chosen linedefs, sidedefs,
// sectors and vertexes, the chosen things and the things standing in a
// chosen sector.  A refusal (nothing chosen, a point off the 16-bit map, a
// linedef of length zero) is said in the info panel and changes nothing.
#pragma once

#include "mapedit/group_transform.h"
#include "mapview/view.h"

namespace mv {

// True when the key was one of them (with no menu page shown).
bool group_key(View& v, int scan, int shift);

// What those keys and a drag of the chosen records move.
shape::Group chosen_group(View& v);

} // namespace mv
