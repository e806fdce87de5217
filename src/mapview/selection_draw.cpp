#include "mapview/selection_draw.h"

#include "mapview/highlight.h"
#include "wad/map.h"

namespace mv {

int& mode_number(View& v, Mode m)
{
    switch (m) {
    case Mode::Line: return v.sel.lnum;
    case Mode::Side: return v.sel.snum;
    case Mode::Vertex: return v.sel.vnum;
    default: return v.sel.cnum;
    }
}

int mode_count(View& v, Mode m)
{
    switch (m) {
    case Mode::Line: return v.doc.map.lines.count();
    case Mode::Side: return v.doc.map.sides.count();
    case Mode::Vertex: return v.doc.map.verts.count();
    default: return v.doc.map.sects.count();
    }
}

void draw_normal(View& v, Mode m)
{
    switch (m) {
    case Mode::Line: linenorm(v, v.sel.lnum); break;
    case Mode::Side: sidenorm(v, v.sel.snum); break;
    case Mode::Sect: sectnorm(v, v.sel.cnum); break;
    case Mode::Vertex: vertnorm(v, v.sel.vnum); break;
    case Mode::Things: break;
    }
}

void draw_bright(View& v, Mode m)
{
    switch (m) {
    case Mode::Line: linebright(v, v.sel.lnum); break;
    case Mode::Side: sidebright(v, v.sel.snum); break;
    case Mode::Sect: sectbright(v, v.sel.cnum); break;
    case Mode::Vertex: vertbright(v, v.sel.vnum); break;
    case Mode::Things: break;
    }
}

void select_object(View& v, int number)
{
    const Mode m = v.sel.mode;
    if (m == Mode::Things) return;
    draw_normal(v, m);
    mode_number(v, m) = number;
    draw_bright(v, m);
}

} // namespace mv
