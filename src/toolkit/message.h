// The message position of the text screens: where the main menu and the
// commands it runs show their timed one-line messages.
#pragma once

#include <string>

#include "toolkit/message_fit.h"
#include "toolkit/msgout.h"

namespace con {

inline constexpr int kMessageCol = 20, kMessageRow = 20;

// A message naming a long file has the name shortened in the middle so that
// it ends on its row (the batch modes write their messages whole).
inline void show_message(const std::string& text)
{
    msgout(kMessageCol, kMessageRow, fit_message(text, cells_from(kMessageCol)).c_str());
}

} // namespace con
