// What a click does on the rows and pages of codes picked by name
// (code_pages.h): a linedef flag bit toggled, a special or a sector type
// set.  Each change is one step of the history.
#pragma once

#include "mapview/view.h"

namespace mv {

// A click on row b of the linedef menu: true when the row is one of the
// flag rows or the row of the specials by kind (and the click was handled).
bool line_code_click(View& v, int b);
// A click on row b of the thing menu: true on a row of the flag bits past
// Doom's (code_pages.h).
bool thing_code_click(View& v, int b);
// A click on row b of the sector menu: true on the sector types row.
bool sect_code_click(View& v, int b);
// A click on row b of a code page (is_code_page).
void code_page_click(View& v, int b);

} // namespace mv
