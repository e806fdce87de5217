// The PNG's pixels: what the view's full view draws, line for line and
// symbol for symbol, on a framebuffer of the picture's size.
#include <cstddef>

#include "catalogue/catalogue.h"
#include "dos/offscreen_draw.h"
#include "mapgeom/appearance.h"
#include "mapgeom/placement.h"
#include "picture/picture.h"
#include "toolkit/grafix.h"

namespace pic {

namespace {

void draw_shape(pc::Framebuffer& fb, const tk::SymbolShape& s, int colour)
{
    switch (s.form) {
    case tk::SymbolShape::Form::Segments:
        for (int i = 0; i < s.count; ++i)
            bgi::raster_line(fb, s.segments[i].from.x, s.segments[i].from.y, s.segments[i].to.x,
                             s.segments[i].to.y, colour);
        break;
    case tk::SymbolShape::Form::Box: {
        // As the surface's rectangle: four sides, corner to corner.
        const tk::Pixel a = s.segments[0].from, b = s.segments[0].to;
        bgi::raster_line(fb, a.x, a.y, b.x, a.y, colour);
        bgi::raster_line(fb, b.x, a.y, b.x, b.y, colour);
        bgi::raster_line(fb, b.x, b.y, a.x, b.y, colour);
        bgi::raster_line(fb, a.x, b.y, a.x, a.y, colour);
        break;
    }
    case tk::SymbolShape::Form::Circle:
        bgi::raster_circle(fb, s.centre.x, s.centre.y, s.radius, colour);
        break;
    }
}

} // namespace

pc::Framebuffer draw_picture(const wad::Map& m, const Layout& layout)
{
    pc::Framebuffer fb;
    fb.width = layout.width();
    fb.height = layout.height();
    fb.pixels.assign(static_cast<size_t>(fb.width) * static_cast<size_t>(fb.height), 0);
    // Linedefs in index order, then things over them: where two overlap,
    // the later one shows, as in the view.
    for (int i = 0; i < m.lines.count(); ++i) {
        const wad::Linedef& ld = m.lines[i];
        const wad::Vertex& a = m.verts[ld.from];
        const wad::Vertex& b = m.verts[ld.to];
        geo::PixelSegment p{};
        if (geo::segment_pixels(layout.scale, layout.area, a.x, a.y, b.x, b.y, p))
            bgi::raster_line(fb, p.x1, p.y1, p.x2, p.y2, geo::line_colour(ld.flag));
    }
    // A MAPxx map's things are drawn by the Doom II catalogue.
    const cat::ThingCatalogue& known = cat::things_of(m.id);
    for (int i = 0; i < m.things.count(); ++i) {
        const wad::Thing& t = m.things[i];
        geo::Pixel c{};
        if (!geo::thing_centre(layout.scale, layout.area, t.x, t.y, c)) continue;
        draw_shape(
            fb,
            tk::symbol_shape(c.x, c.y, t.ang, layout.symbol_size, geo::symbol_kind(known, t.item)),
            geo::kThingColour);
    }
    return fb;
}

} // namespace pic
