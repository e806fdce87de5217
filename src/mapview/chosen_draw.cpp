/*
 * Highlights the chosen records of the current mode's kind over the map picture and prints how
 * many there are in the info panel. kind_of turns the mode into the document's kind of record, and
 * drawing, counting and the change of mode go through it. The selection belongs to the document:
 * drawing and counting read it, while chosen_to_mode replaces it and so has to run once v.sel.mode
 * holds the new mode.
 */
#include "mapview/chosen_draw.h"

#include "dos/surface.h"
#include "mapdoc/selection_kinds.h"
#include "mapgeom/appearance.h"
#include "mapview/draw.h"
#include "mapview/panel.h"
#include "mapview/scale.h"
#include "toolkit/viewport.h"

namespace mv {

namespace {

// The info panel row of "Selected: n": below every mode's details (a
// sector type name long enough to wrap onto it is the one thing there).
constexpr int kChosenRow = 11;
constexpr int kChosenColour = 15;
constexpr int kSquare = 2;

// The test is made on the exact position, before the cast to int, so that a vertex far off the
// picture cannot overflow the cast. The margin of kSquare keeps a vertex whose centre lies just
// outside while its square still reaches in: at x = -2 the square spans -4 to 0.
void draw_vertex_square(View& v, int vx)
{
    const wad::Vertex& p = v.doc.map.verts[vx];
    const geo::PixelD at = map_to_pixel_exact(v, p.x, p.y);
    const geo::Area area = map_area();
    if (at.x < -kSquare || at.y < -kSquare || at.x > area.w + kSquare || at.y > area.h + kSquare)
        return;
    const int x = static_cast<int>(at.x), y = static_cast<int>(at.y);
    bgi::bar(x - kSquare, y - kSquare, x + kSquare, y + kSquare);
}

void draw_line(View& v, int l)
{
    const wad::Map& m = v.doc.map;
    // The number and the line's ends are checked here because draw_chosen passes line numbers on
    // unchecked, from the selection as well as from the topology.
    if (l < 0 || l >= m.lines.count() || !m.has_ends(m.lines[l])) return;
    const wad::Vertex& a = m.verts[m.lines[l].from];
    const wad::Vertex& b = m.verts[m.lines[l].to];
    scaline(v, a.x, a.y, b.x, b.y, geo::HIGHLIGHT_FLAG);
}

} // namespace

doc::Kind kind_of(Mode m)
{
    switch (m) {
    case Mode::Things: return doc::Kind::Things;
    case Mode::Line: return doc::Kind::Linedefs;
    case Mode::Side: return doc::Kind::Sidedefs;
    case Mode::Sect: return doc::Kind::Sectors;
    case Mode::Vertex: return doc::Kind::Vertexes;
    }
    return doc::Kind::Things;
}

void draw_chosen(View& v)
{
    const doc::Kind kind = kind_of(v.sel.mode);
    const std::vector<uint16_t>& chosen = v.doc.selection.of(kind);
    if (chosen.empty()) return;
    const wad::Map& m = v.doc.map;
    tk::vp_switch(tk::kMapVP);
    for (uint16_t r : chosen) {
        switch (kind) {
        case doc::Kind::Things: draw_thing(v, r, kChosenColour); break;
        case doc::Kind::Linedefs: draw_line(v, r); break;
        case doc::Kind::Sidedefs:
            if (r < m.sides.count())
                for (int l : v.doc.topology.lines_of_side(r)) draw_line(v, l);
            break;
        case doc::Kind::Sectors:
            // A sector is highlighted through the lines of its sides.
            for (int s : v.doc.topology.sides_of(r))
                for (int l : v.doc.topology.lines_of_side(s)) draw_line(v, l);
            break;
        case doc::Kind::Vertexes:
            bgi::setfillstyle(1, kChosenColour);
            if (r < m.verts.count()) draw_vertex_square(v, r);
            break;
        }
    }
}

void show_chosen_count(View& v)
{
    // Nothing chosen, the row is left alone: it may hold a long sector
    // type's second line.  What lets the records go clears it.
    const size_t n = v.doc.selection.of(kind_of(v.sel.mode)).size();
    if (!v.additions.many_records || n == 0) return;
    tk::vp_rowclr(tk::kInfoVP, kChosenRow, kChosenRow);
    tk::vp_printf(tk::kInfoVP, kChosenRow, 0, kNormal, "Selected: %zu", n);
}

void chosen_to_mode(View& v, Mode before)
{
    if (v.doc.selection.empty()) return;
    v.doc.selection = doc::converted(v.doc.selection, kind_of(before), kind_of(v.sel.mode),
                                     v.doc.map, v.doc.topology);
}

void clear_chosen_count()
{
    tk::vp_rowclr(tk::kInfoVP, kChosenRow, kChosenRow);
}

} // namespace mv
