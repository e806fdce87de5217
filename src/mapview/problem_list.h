// The problem list of the map view (F3): a pop-up page of the map checks'
// problems to step through, and the map centred on the chosen one with its
// records highlighted in their selection colours.
#pragma once

#include "mapview/view.h"

namespace mv {

// F3: the problem list.  Up and Down choose (PgUp and PgDn by a page,
// Home and End the first and the last), Enter or a click on a row goes to
// the chosen problem, Esc, F3 or a click outside the list closes it.
void problem_list(View& v);

// The map centred on problem `i` of the list, its first record selected in
// its selection mode (a thing in no mode) and every record of it drawn in
// its selection colours.
void go_to_problem(View& v, int i);

} // namespace mv
