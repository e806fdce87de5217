/*
 * Peeks for a key before taking it, so the loop can also notice closing or a changed break count,
 * then sleeps until more input.
 */
#include "driver/menu_key.h"

#include "dos/console.h"
#include "host/host.h"

namespace drv {

int key_redrawing(uint64_t drawn_after_break, const std::function<void()>& redraw)
{
    for (;;) {
        if (con::bioskey(1)) return con::bioskey(0);
        if (con::quit_requested()) return -1;
        if (host::breaks_handled() != drawn_after_break) {
            drawn_after_break = host::breaks_handled();
            redraw();
        }
        host::wait_for_input();
    }
}

} // namespace drv
