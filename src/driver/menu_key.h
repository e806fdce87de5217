// Waiting for a key at the text screens, which a break clears meanwhile.
#pragma once

#include <cstdint>
#include <functional>

namespace drv {

// A key as bioskey(0) gives it, -1 when the window is closing.  A break
// clears the screen meanwhile and the wait goes on; `redraw` then draws the
// screen again at once, so that the user sees where they are.
// `drawn_after_break`: the break count when the screen was last drawn.
int key_redrawing(uint64_t drawn_after_break, const std::function<void()>& redraw);

} // namespace drv
