// The records chosen in the document as the view shows them: highlighted
// over the picture in the mode of their kind, counted in the info panel,
// and taken along when the mode changes.
#pragma once

#include "mapdoc/selection.h"
#include "mapview/selection.h"
#include "mapview/view.h"

namespace mv {

// The kind of record mode `m` chooses.
doc::Kind kind_of(Mode m);

// The chosen records of the mode, highlighted over the picture.
void draw_chosen(View& v);
// "Selected: n" in the info panel while records of the mode are chosen.
void show_chosen_count(View& v);
void clear_chosen_count();

// The mode changed from `before`: the chosen records become those of the
// new mode's kind that make them up (doc::converted).
void chosen_to_mode(View& v, Mode before);

} // namespace mv
