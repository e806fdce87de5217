/*
 * Paints the map area in layers while the mouse pointer is hidden, then adds the selection's
 * highlight; both full drawings share the layers and differ in how they treat the viewport and
 * pointer.
 */
#include "mapview/redraw.h"

#include "dos/mouse.h"
#include "dos/surface.h"
#include "mapview/draw.h"
#include "mapview/grid.h"
#include "mapview/mode.h"
#include "mapview/scale.h"
#include "mapview/selection.h"
#include "toolkit/markers.h"
#include "toolkit/viewport.h"
#include "wad/map.h"

namespace mv {

namespace {

void draw_shapes(View& v)
{
    tk::vp_clear(tk::kMapVP, NO_VALUE, 0);
    // Pixels overwrite what is there, so the order of the calls below decides what stays visible.
    bgi::setwritemode(bgi::COPY_PUT);
    draw_grid(v); // under everything
    for (int i = 0; i < v.doc.map.lines.count(); ++i) {
        const wad::Linedef& ld = v.doc.map.lines[i];
        const wad::Vertex& a = v.doc.map.verts[ld.from];
        const wad::Vertex& b = v.doc.map.verts[ld.to];
        scaline(v, a.x, a.y, b.x, b.y, ld.flag);
    }
    draw_things(v);
    draw_mode_overlays(v); // over everything
}

} // namespace

void draw_map(View& v)
{
    dos::hidemouse();
    draw_shapes(v);
    tk::vp_limit(tk::kMapVP);
    show_selection(v);
    dos::showmouse();
}

void draw_picture(View& v)
{
    dos::hidemouse();
    draw_shapes(v);
    show_selection(v);
    tk::vp_switch(tk::kMapVP);
    dos::showmouse();
}

void redraw_step(View& v)
{
    // zoom_in and zoom_out size their next window from midx and midy, which must match the new
    // edges.
    update_centre(v);
    draw_map(v);
}

} // namespace mv
