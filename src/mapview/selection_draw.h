// The object of each selection mode: its number, how many there are, and
// drawing it normally or highlighted (with its details).  The keys step
// through them, pointing picks them.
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

} // namespace mv
