/*
 * Shows a message, blocks for two seconds, then writes blanks over it.
 */
#include "toolkit/msgout.h"

#include <algorithm>
#include <cstring>

#include "dos/console.h"

namespace con {

void msgout(int x, int y, const char* text)
{
    constexpr size_t kMostBlanked = 78;
    gotoxy(x, y);
    cprintf("%s", text);
    delay(2000);
    // Printing moved the cursor, so go back before blanking.
    gotoxy(x, y);
    const size_t n = std::min(std::strlen(text), kMostBlanked);
    cprintf("%*s", static_cast<int>(n), "");
}

} // namespace con
