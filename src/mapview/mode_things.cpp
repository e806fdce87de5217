// The things mode, where the view is when no selection mode is on: the
// thing under the pointer is dragged, turned, edited, added and deleted,
// and the info panel shows it.
#include <algorithm>
#include <cstdint>

#include "mapgeom/appearance.h"
#include "mapview/draw.h"
#include "mapview/edit.h"
#include "mapview/grid.h"
#include "mapview/group_edit.h"
#include "mapview/highlight.h"
#include "mapview/loop_screen.h"
#include "mapview/mapmode.h"
#include "mapview/menu.h"
#include "mapview/mode.h"
#include "mapview/panel.h"
#include "mapview/scale.h"
#include "mapview/selection_draw.h"
#include "mapview/shown_value.h"
#include "pc/keymap.h"
#include "pc/machine.h"
#include "toolkit/viewport.h"
#include "wad/map.h"

namespace mv {

namespace {

// R: the thing under the pointer turned by 45 degrees, back with Shift;
// while things are chosen, every chosen thing (group_edit.h).
void rotate(View& v, bool shifted)
{
    v.loop.it = at_item(v, map_pos_x(v), map_pos_y(v));
    if (v.loop.it < 0) return;
    edit_each(v, doc::Kind::Things, v.loop.it, [&v, shifted](int i) {
        wad::Thing& t = v.doc.map.things[i];
        draw_thing(v, i, kEraseColour);
        // A truncating remainder: an angle outside 0-359 keeps its sign.
        t.ang = static_cast<int16_t>((t.ang + (shifted ? 315 : 45)) % 360);
        draw_thing(v, i, geo::kThingColour);
    });
    v.loop.ox = -1;
}

bool key(View& v, int scan, int shift)
{
    switch (scan) {
    case pc::scan::R: rotate(v, (shift & (pc::kShiftLeft | pc::kShiftRight)) != 0); return true;
    case pc::scan::Insert: add_thing(v); return true;
    case pc::scan::Delete: delete_thing(v); return true;
    case pc::scan::Space:
        v.loop.it = at_item(v, map_pos_x(v), map_pos_y(v));
        if (v.loop.it >= 0) open_edit_menu(v, MENU_THING, wad::MAPLUMP_THINGS);
        return true;
    default: return false;
    }
}

// Dragging a thing: it is erased when the button goes down over it and
// drawn again where the button comes up, if that is inside the map area.
bool down(View& v)
{
    // The pointer may have moved with the press itself: pick at the press.
    pixel_to_map(v, v.loop.px, v.loop.py);
    v.loop.it = at_item(v, map_pos_x(v), map_pos_y(v));
    if (v.loop.it < 0) return false;
    draw_thing(v, v.loop.it, kEraseColour);
    return true;
}

// A press on a chosen thing drags every chosen record (multi_select.h).
void move(View& v, int x, int y)
{
    follow_vertex_drag(v, x, y);
}

void up(View& v, int x, int y, bool released)
{
    if (!v.loop.drag.empty()) {
        end_selection_press(v, x, y, released);
        return;
    }
    if (released && tk::which_vp(x, y) == tk::kMapVP) {
        edit(v, wad::MAPLUMP_THINGS, [&v, x, y] {
            pixel_to_map(v, x, y);
            wad::Thing& t = v.doc.map.things[v.loop.it];
            // On the grid while it is shown, as a vertex goes.
            t.x = snap(v, map_pos_x(v));
            t.y = snap(v, map_pos_y(v));
        });
    }
    draw_thing(v, v.loop.it, geo::kThingColour);
    // The info refresh of this pass then shows where the pointer is now.
    v.loop.px = x;
    v.loop.py = y;
    v.sel.mouse_vp = tk::which_vp(x, y);
}

const char* yesno(int flags, int bit)
{
    return (flags & bit) ? "Yes" : "No";
}

void thing_details(View& v, int i)
{
    const wad::Thing& t = v.doc.map.things[i];
    const int vp = tk::kInfoVP;
    tk::vp_printf(vp, 2, 0, kNormal, "Thing Num: %s", shown_index(v, i).c_str());
    tk::vp_printf(vp, 4, 0, kNormal, "%s", known_things(v).itemstr(t.item));
    tk::vp_printf(vp, 5, 0, kNormal, "Angle: %03d", static_cast<int>(t.ang));
    tk::vp_printf(vp, 6, 0, kNormal, "Skill 1 & 2:   %s", yesno(t.flags, kSkill12));
    tk::vp_printf(vp, 7, 0, kNormal, "Skill 3:       %s", yesno(t.flags, kSkill3));
    tk::vp_printf(vp, 8, 0, kNormal, "Skill 4:       %s", yesno(t.flags, kSkill4));
    tk::vp_printf(vp, 9, 0, kNormal, "Net Game Only: %s", yesno(t.flags, kNetOnly));
    tk::vp_printf(vp, 10, 0, kNormal, "Other Bit?:    %s", yesno(t.flags, kOtherBit));
}

// The details of the thing under the pointer, which becomes the model of
// the next Insert.
void panel(View& v)
{
    tk::vp_rowclr(tk::kInfoVP, 2, 10);
    v.loop.it = at_item(v, map_pos_x(v), map_pos_y(v));
    if (v.loop.it >= 0) thing_details(v, v.loop.it);
    remember_thing(v);
}

} // namespace

extern const MapMode kThingsMode;
const MapMode kThingsMode{
    .key = key,
    .down = down,
    .move = move,
    .up = up,
    .panel = panel,
    .chooses_many = true,
};

} // namespace mv
