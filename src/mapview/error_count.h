// The count of the map's errors at the left end of the view's title strip,
// where the classic strip has nothing: shown only while the map has errors.
#pragma once

#include <string>

#include "mapview/view.h"

namespace mv {

// "1 error", "12 errors"; "" for none, so that a map without errors shows
// the strip as it always was.
std::string error_count_text(int errors);

// Draws the count of v.checks at the left end of the title strip, over the
// count drawn there before (in the strip's own colour where there is none).
void draw_error_count(View& v);

} // namespace mv
