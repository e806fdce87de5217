// What the view's pop-up pages and prompts share: the pointer hidden while
// one is shown, and the view as it was once it closes.
#pragma once

#include "mapview/view.h"

namespace mv {

inline constexpr int kPopupHighlighted = 0; // vp_printf's norm: dark on white
inline constexpr int kPopupBg = 1;          // blue, as the menu panel

// The text columns of a pop-up window.
int popup_columns(int vp);

// The pointer's crosshair hidden while a pop-up page or prompt is shown:
// it belongs to the map under them, not to their text.  Clicks still count.
class PointerHidden {
public:
    PointerHidden();
    ~PointerHidden();
    PointerHidden(const PointerHidden&) = delete;
    PointerHidden& operator=(const PointerHidden&) = delete;
};

// Waits for any key or any click (taken back when the button comes up):
// the key's scan code, 0 for a click or the window closed.
int wait_key_or_click();

// A pop-up window closed: the pointer confined again where the view had it.
void close_popup(View& v, int vp);

} // namespace mv
