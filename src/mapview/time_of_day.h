// The time of day the window title gives for the last save, "14:02".
#pragma once

#include <string>

namespace mv {

// The local time now as hours and minutes, "14:02"; or the fixed text.
std::string time_of_day();
// Tests fix the clock: time_of_day() gives `hhmm` from now on; "" puts the
// real clock back.
void fix_time_of_day(std::string hhmm);

} // namespace mv
