// Vertex mode (V): every vertex shown as a small square, one selected,
// stepped through by number or picked by pointing; a press drags it, and
// dropped on another vertex it is joined to it.  Insert splits the linedef
// under the pointer, Delete deletes the selected vertex, Space opens the
// vertex menu, whose X and Y put it exactly.
#include "mapview/field_rows.h"
#include "mapview/highlight.h"
#include "mapview/mapmode.h"
#include "mapview/mode.h"
#include "mapview/pointing.h"
#include "mapview/selection_draw.h"
#include "pc/keymap.h"
#include "wad/map.h"

namespace mv {

namespace {

bool key(View& v, int scan, int shift)
{
    switch (scan) {
    case pc::scan::Insert: split_line(v); return true;
    case pc::scan::Delete: delete_vertex(v); return true;
    case pc::scan::Space:
        if (!v.additions.more_fields) return selection_key(v, scan, shift);
        open_edit_menu(v, MENU_VERTEX, wad::MAPLUMP_VERTS);
        return true;
    default: return selection_key(v, scan, shift);
    }
}

bool down(View& v)
{
    if (!begin_pick(v)) return false;
    const int vx = vertex_near(v, v.loop.px, v.loop.py);
    if (vx < 0) return true; // nothing there: the press just ends
    select_object(v, vx);
    start_vertex_drag(v, {vx}, true);
    return true;
}

void show(View& v)
{
    vertbright(v, v.sel.vnum);
}

void hide(View& v)
{
    vertnorm(v, v.sel.vnum);
}

int count(const View& v)
{
    return v.doc.map.verts.count();
}

} // namespace

extern const MapMode kVertexMode;
const MapMode kVertexMode{
    .key = key,
    .down = down,
    .move = follow_vertex_drag,
    .up = end_selection_press,
    .draw = draw_vertexes,
    .show = show,
    .hide = hide,
    .selected = &Selection::vnum,
    .count = count,
    .chooses_many = true,
};

} // namespace mv
