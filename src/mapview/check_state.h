// What the view keeps of the map checks beside the document's result
// (doc::CheckResult): the problem chosen in the problem list (F3), the
// list's page, and the count shown in the title strip.
#pragma once

#include <string>

#include "mapview/made_crossings.h"

namespace mv {

struct CheckState {
    int current = 0;    // the problem chosen in the list
    int top = 0;        // the first problem on the list's page
    std::string shown;  // the count drawn in the title strip, "" for none
    MadeCrossings made; // the crossings the view's edits made
};

} // namespace mv
