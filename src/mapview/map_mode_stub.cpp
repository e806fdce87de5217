// A stand-in for the interaction loop until it exists: shows the map and
// waits for Esc (or the window being closed).
#include "driver/console.h"
#include "mapview/draw.h"
#include "pc/keymap.h"
#include "toolkit/mouse.h"

namespace mv {

void map_mode()
{
    tk::resetmouse();
    tk::setupmouse();
    draw_map();
    tk::showmouse();
    while (!con::quit_requested()) {
        if (con::bioskey(1) && (con::bioskey(0) >> 8) == pc::scan::Esc) return;
    }
}

} // namespace mv
