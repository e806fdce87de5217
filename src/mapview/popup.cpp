/*
 * Measures a pop-up, hides the pointer for the length of a scope, waits for a key or click, and at
 * the end hands pointer and viewport back to the view.
 */
#include "mapview/popup.h"

#include "dos/console.h"
#include "dos/mouse.h"
#include "mapview/loop_screen.h"
#include "mapview/menu.h"
#include "pc/machine.h"
#include "toolkit/viewport.h"
#include "toolkit/window.h"

namespace mv {

int popup_columns(int vp)
{
    const tk::Viewport& w = tk::vport[vp];
    return (w.x2 - 3) / tk::chWidth;
}

PointerHidden::PointerHidden()
{
    dos::hidemouse();
}

PointerHidden::~PointerHidden()
{
    dos::showmouse();
}

int wait_key_or_click()
{
    constexpr int kAnyButton = pc::kButtonLeft | pc::kButtonRight | pc::kButtonMiddle;
    for (;;) {
        int x = 0, y = 0;
        const int bx = dos::mouse_status(&x, &y);
        if (con::quit_requested()) return 0;
        if (bx & kAnyButton) {
            // Waits for the release, so that the same press is not read again as a new click by
            // the next poll.
            while (dos::mouse_status(&x, &y) & kAnyButton)
                if (con::quit_requested()) return 0;
            return 0;
        }
        // The scan code sits in the high byte: 0x011B gives 1.
        if (key_waiting()) return (con::bioskey(0) >> 8) & 0xFF;
    }
}

void close_popup(View& v, int vp)
{
    tk::close_window(vp);
    // The limits change before the pointer moves, since px, py may lie outside the closed window.
    tk::vp_limit(v.sel.cur_menu != MENU_NONE ? tk::kMenuVP : tk::kMapVP);
    dos::movemouse(v.loop.px, v.loop.py);
    tk::vp_switch(tk::kMapVP);
}

} // namespace mv
