// Dragging a thing: it is erased when the button goes down over it and
// drawn again where the button comes up, if that is inside the map area.
#include <algorithm>
#include <cstdint>

#include "dos/console.h"
#include "dos/mouse.h"
#include "mapview/draw.h"
#include "mapview/highlight.h"
#include "mapview/mapmode.h"
#include "mapview/scale.h"
#include "mapview/selection.h"
#include "pc/machine.h"
#include "toolkit/viewport.h"
#include "wad/mapdata.h"

namespace mv {

namespace {

// A position far outside the map (a window zoomed out a long way) is kept
// at the edge of what a 16-bit coordinate can hold instead of wrapping round.
int16_t coordinate(int v)
{
    return static_cast<int16_t>(std::clamp(v, -32768, 32767));
}

} // namespace

bool wait_for_release(int& x, int& y)
{
    while (dos::mouse_status(&x, &y) & pc::kButtonLeft)
        if (con::quit_requested()) return false;
    return true;
}

void drag_thing(LoopState& s)
{
    // The pointer may have moved with the press itself: pick at the press.
    pixel_to_map(s.px, s.py);
    s.it = at_item(map_pos_x(), map_pos_y());
    if (s.it < 0) return;
    draw_thing(s.it, kEraseColour);
    int x = s.px, y = s.py;
    const bool released = wait_for_release(x, y);
    if (released && tk::which_vp(x, y) == tk::kMapVP) {
        pixel_to_map(x, y);
        wad::THING_TYPE& t = wad::things[s.it];
        t.x = coordinate(map_pos_x());
        t.y = coordinate(map_pos_y());
        s.changed = 1;
        wad::edited[wad::MAPLUMP_THINGS] = 1;
    }
    draw_thing(s.it, kThingColour);
    // The info refresh of this pass then shows where the pointer is now.
    s.px = x;
    s.py = y;
    mouse_vp = tk::which_vp(x, y);
}

} // namespace mv
