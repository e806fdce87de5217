// The map view's picture.  Linedefs go straight to the surface's line (which
// clips to the map area); things through the toolkit's symbols.  The
// framebuffer only ever holds the picture: the mouse cursor is laid over it
// by the PC layer when the host shows the screen, so hiding and showing it
// here only keeps the visibility count as the drawing code expects.
#include "mapview/draw.h"

#include <string>

#include "catalogue/catalogue.h"
#include "dos/mouse.h"
#include "dos/surface.h"
#include "mapgeom/appearance.h"
#include "mapgeom/placement.h"
#include "mapview/error_count.h"
#include "mapview/scale.h"
#include "toolkit/grafix.h"
#include "toolkit/identity.h"
#include "toolkit/viewport.h"
#include "wad/map.h"

namespace mv {

namespace {

// The segment between two map points in the current colour.
void draw_segment(View& v, int x1, int y1, int x2, int y2)
{
    geo::PixelSegment p{};
    if (geo::segment_pixels(v.scale, map_area(), x1, y1, x2, y2, p))
        bgi::line(p.x1, p.y1, p.x2, p.y2);
}

} // namespace

void mapcolors(int flag)
{
    bgi::setcolor(geo::line_colour(flag));
}

void draw_header(View& v)
{
    const int y = static_cast<int>((tk::chHeight * 1.75 - tk::chHeight) / 2.0);
    const int x2 = tk::vport[tk::kTitleVP].x2;
    const int title_len = static_cast<int>(con::Title.size());
    tk::vp_switch(tk::kTitleVP);
    tk::gprintf({(x2 - title_len * tk::chWidth) / 2, y}, 15, 6, "%s", con::Title.c_str());
    // The map's own name, "E1M1" or "MAP12", ends one cell inside the strip's
    // right border, where the classic E1M1 ends.
    const std::string name = v.doc.map.id.name();
    const int name_cells = static_cast<int>(name.size()) + 1;
    tk::gprintf({x2 - name_cells * tk::chWidth, y}, 14, 6, "%s", name.c_str());
    // The count of the map's errors at the strip's other end, when it has any.
    v.checks.shown.clear();
    draw_error_count(v);
}

void scaline(View& v, int x1, int y1, int x2, int y2, int flag)
{
    tk::vp_switch(tk::kMapVP);
    mapcolors(flag);
    draw_segment(v, x1, y1, x2, y2);
}

void draw_thing(View& v, int thg, int color)
{
    if (thg < 0 || thg >= v.doc.map.things.count()) return;
    draw_thing(v, v.doc.map.things[thg], color);
}

void draw_thing(View& v, const wad::Thing& t, int color)
{
    const int r = geo::symbol_size(v.scale);
    dos::hidemouse();
    tk::vp_switch(tk::kMapVP);
    const int kind = geo::symbol_kind(cat::things_of(v.doc.map.id, v.iwad, v.target), t.item);
    geo::Pixel p{};
    if (geo::thing_centre(v.scale, map_area(), t.x, t.y, p))
        tk::DrawSymbol(p.x, p.y, t.ang, r, color, kind);
    dos::showmouse();
}

void draw_things(View& v)
{
    for (int i = 0; i < v.doc.map.things.count(); ++i) draw_thing(v, i, geo::kThingColour);
}

} // namespace mv
