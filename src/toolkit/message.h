// The message position of the text screens: where the main menu and the
// commands it runs show their timed one-line messages.
#pragma once

#include <string>

#include "toolkit/msgout.h"

namespace con {

inline constexpr int kMessageCol = 20, kMessageRow = 20;

inline void show_message(const std::string& text)
{
    msgout(kMessageCol, kMessageRow, text.c_str());
}

} // namespace con
