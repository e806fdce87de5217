// What the selection modes (line, side, sector, vertex) share: the number
// of the selected object and how many there are, drawing it normally or
// highlighted (with its details), the keys that step through the objects,
// the edit menu that Space opens, and the start of a press that picks.
#pragma once

#include "mapview/selection.h"
#include "mapview/view.h"

namespace mv {

int& mode_number(View& v, Mode m);
int mode_count(View& v, Mode m);
void draw_normal(View& v, Mode m);
void draw_bright(View& v, Mode m);
// The active mode's object `number` selected, drawn and shown as stepping
// to it does.
void select_object(View& v, int number);

// The keys every selection mode has: keypad + and - (and Ctrl+Up and
// Ctrl+Down) step to the next or previous object, by 16 with Shift; R and
// Space find no thing under the pointer, so the thing last under edit is
// forgotten, as over empty ground.  True when the key was one of them.
bool selection_key(View& v, int scan, int shift);

// Space: the edit menu `page` for the record kind `lump` (1, 2, 3, 8) shown,
// and where the pointer was kept for when it closes.
void open_edit_menu(View& v, int page, int lump);

// A press over the map area in a selection mode: no thing is picked there,
// and the map point under the pointer is computed.  False while a menu page
// is shown, when a press picks nothing.
bool begin_pick(View& v);

} // namespace mv
