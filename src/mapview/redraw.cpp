#include "mapview/redraw.h"

#include "dos/mouse.h"
#include "dos/surface.h"
#include "mapview/draw.h"
#include "mapview/highlight.h"
#include "mapview/scale.h"
#include "mapview/selection.h"
#include "toolkit/markers.h"
#include "toolkit/viewport.h"
#include "wad/map.h"

namespace mv {

void draw_map(View& v)
{
    dos::hidemouse();
    tk::vp_clear(tk::kMapVP, NO_VALUE, 0);
    bgi::setwritemode(bgi::COPY_PUT);
    for (int i = 0; i < v.map.lines.count(); ++i) {
        const wad::Linedef& ld = v.map.lines[i];
        const wad::Vertex& a = v.map.verts[ld.from];
        const wad::Vertex& b = v.map.verts[ld.to];
        scaline(v, a.x, a.y, b.x, b.y, ld.flag);
    }
    draw_things(v);
    tk::vp_limit(tk::kMapVP);
    if (v.sel.sectmode())
        sectbright(v, v.sel.cnum);
    else if (v.sel.lmode())
        linebright(v, v.sel.lnum);
    else if (v.sel.sidemode())
        sidebright(v, v.sel.snum);
    dos::showmouse();
}

void redraw_step(View& v)
{
    update_centre(v);
    draw_map(v);
}

} // namespace mv
