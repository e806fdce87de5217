// Choosing many records at once, in every selection mode and in the things
// mode: Shift+click adds the record under the pointer to the chosen ones or
// takes it out, a press on empty map space drags a rubber band whose box
// chooses every record of the mode inside it (with Shift: adds them),
// Ctrl+A chooses every record of the mode and Esc lets them go.  The chosen
// records are the document's (doc::Selection), drawn highlighted over the
// picture and counted in the info panel.  None of it touches a press on a
// record without Shift, which picks and drags as it always did.
#pragma once

#include "mapdoc/selection.h"
#include "mapview/selection.h"
#include "mapview/view.h"

namespace mv {

// What a left press over the map area is, before the mode hears it.
enum class Press {
    Mode,   // the mode's own: it picks and drags as it always did
    Taken,  // a Shift+click or a rubber band, followed here to its end
    Chosen, // on a chosen record: the vertexes of all of them are dragged,
            // and the mode's move and up follow the drag
};
Press many_press(View& v, int shift);
// Ctrl+A and, while records are chosen, Esc and Delete: true when the key
// was taken.
bool many_key(View& v, int scan, int shift);

} // namespace mv
