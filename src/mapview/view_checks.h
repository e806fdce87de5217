// The map checks of the view's map: run when the view opens and after
// every edit, undo, redo and save, into the document's check result, and
// the count of errors shown in the title strip.
#pragma once

#include "mapview/view.h"

namespace mv {

// Checks the map again when it changed since it was last checked (or was
// never checked in this view), and shows the new count of errors.
void refresh_checks(View& v);

} // namespace mv
