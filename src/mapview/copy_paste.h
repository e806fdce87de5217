// Copy and paste of the chosen records: Ctrl+C copies them with what they
// need to hold together (mapedit/piece.h) into the run's own piece and, as
// text, onto the desktop's clipboard; Ctrl+X copies and deletes them as
// one step; Ctrl+V puts the piece in at the pointer as new records, chosen
// afterwards, as one step.  The piece outlives the view, so it pastes into
// any map of any WAD of the run, and the text into another program's.
#pragma once

#include "mapview/view.h"

namespace mv {

// Ctrl+C, Ctrl+X and Ctrl+V: true when the key was taken.
bool copy_paste_key(View& v, int scan, int shift);

} // namespace mv
