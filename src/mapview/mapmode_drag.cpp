// Dragging a thing: it is erased when the button goes down over it and
// drawn again where the button comes up, if that is inside the map area.
#include <algorithm>
#include <cstdint>

#include "dos/console.h"
#include "dos/mouse.h"
#include "mapgeom/appearance.h"
#include "mapview/draw.h"
#include "mapview/edit.h"
#include "mapview/highlight.h"
#include "mapview/mapmode.h"
#include "mapview/scale.h"
#include "mapview/selection.h"
#include "pc/machine.h"
#include "toolkit/viewport.h"
#include "wad/map.h"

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

bool drag_thing(View& v)
{
    // The pointer may have moved with the press itself: pick at the press.
    pixel_to_map(v, v.loop.px, v.loop.py);
    v.loop.it = at_item(v, map_pos_x(v), map_pos_y(v));
    if (v.loop.it < 0) return false;
    draw_thing(v, v.loop.it, kEraseColour);
    int x = v.loop.px, y = v.loop.py;
    const bool released = wait_for_release(x, y);
    if (released && tk::which_vp(x, y) == tk::kMapVP) {
        edit(v, wad::MAPLUMP_THINGS, [&v, x, y] {
            pixel_to_map(v, x, y);
            wad::Thing& t = v.doc.map.things[v.loop.it];
            t.x = coordinate(map_pos_x(v));
            t.y = coordinate(map_pos_y(v));
        });
    }
    draw_thing(v, v.loop.it, geo::kThingColour);
    // The info refresh of this pass then shows where the pointer is now.
    v.loop.px = x;
    v.loop.py = y;
    v.sel.mouse_vp = tk::which_vp(x, y);
    return true;
}

} // namespace mv
