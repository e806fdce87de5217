// The keys of the mapper's constructions (mapedit/constructions.h): in
// sector mode Ctrl+D a door (Ctrl+Shift+D: of a kind chosen on a small
// page), Ctrl+L a switched lift (Ctrl+Shift+L: walked over), Ctrl+T stairs,
// J sectors joined, Ctrl+G a light gradient; in side mode A walls aligned
// (Shift+A: their y offsets too) and O x offsets to 0.  Each works on the
// chosen records, in the order they were chosen, or on the one the mode
// has (the sector under the pointer), is one step of the history and says
// in the info panel what it did or why not.
#pragma once

#include "mapview/view.h"

namespace mv {

// True when the key was one of them (taken before the keys every mode
// shares, which give A, D, G and L other meanings).
bool construction_key(View& v, int scan, int shift);

} // namespace mv
