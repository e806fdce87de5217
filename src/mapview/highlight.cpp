// Hit testing of things and the highlighting of linedefs, sidedefs and
// sectors.  A highlight is drawn over the map in plain copy, never XOR, so
// drawing a linedef normally restores its own colour only.
#include "mapview/highlight.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "catalogue/specials.h"
#include "dos/mouse.h"
#include "dos/surface.h"
#include "mapedit/mapedit.h"
#include "mapgeom/appearance.h"
#include "mapgeom/scale.h"
#include "mapview/draw.h"
#include "mapview/panel.h"
#include "mapview/scale.h"
#include "mapview/selection.h"
#include "mapview/shown_value.h"
#include "mapview/wrapped_rows.h"
#include "toolkit/viewport.h"
#include "wad/map.h"

namespace mv {

namespace {

// Differences wrap like the 16-bit arithmetic of map coordinates; the
// distance is then taken in full int so that -32768 stays far away.
bool near(int16_t a, int b)
{
    const int16_t d = static_cast<int16_t>(a - b);
    return std::abs(static_cast<int>(d)) < tstdif;
}

void draw_linedef(View& v, int l, int flag)
{
    if (!valid(l, v.doc.map.lines.count())) return;
    const wad::Linedef& ld = v.doc.map.lines[l];
    const wad::Vertex& a = v.doc.map.verts[ld.from];
    const wad::Vertex& b = v.doc.map.verts[ld.to];
    scaline(v, a.x, a.y, b.x, b.y, flag);
}

// The rows below the classic details that name a linedef's special and a
// sector's light, tag and type.
constexpr int kSpecialRow = 6, kSectorExtraRow = 9, kNameRows = 2;

// A sidedef number with the sector it faces in brackets, "1678 (12)", or
// the number alone when it names no sidedef.
std::string side_and_sector(View& v, int idx)
{
    std::string text = shown_reference(v, idx);
    if (v.doc.map.sides.has(idx))
        text += " (" + shown_reference(v, v.doc.map.sides[idx].sect_idx) + ")";
    return text;
}

void print_line_details(View& v, int l)
{
    const wad::Linedef& ld = v.doc.map.lines[l];
    // Each side on a row of its own with the sector it faces, which the
    // panel is too narrow to hold beside the other; the rows below move
    // down by one.
    const bool sectors = v.additions.more_fields;
    const int below = sectors ? 1 : 0;
    if (v.decimal || sectors) tk::vp_rowclr(tk::kInfoVP, 2, 5 + below); // texts vary in width
    tk::vp_printf(tk::kInfoVP, 2, 0, kNormal, "Line - %s", shown_index(v, l).c_str());
    // A linedef without a first sidedef (both 0xffff in real maps): each
    // side it lacks says so, as no sidedef number could.
    const bool say_none = ld.side_idx == wad::kNoIndex;
    const auto side = [&v, say_none, sectors](int idx) {
        if (say_none && idx == wad::kNoIndex) return std::string("none");
        return sectors ? side_and_sector(v, idx) : shown_reference(v, idx);
    };
    if (sectors) {
        tk::vp_printf(tk::kInfoVP, 3, 0, kNormal, "S1:%s", side(ld.side_idx).c_str());
        tk::vp_printf(tk::kInfoVP, 4, 0, kNormal, "S2:%s", side(ld.side2_idx).c_str());
    } else {
        tk::vp_printf(tk::kInfoVP, 3, 0, kNormal, "S1:%s S2:%s", side(ld.side_idx).c_str(),
                      side(ld.side2_idx).c_str());
    }
    // The flag word is bits: hexadecimal in either mode.
    tk::vp_printf(tk::kInfoVP, 4 + below, 0, kNormal, "F1:%04x F2:%s", hex16(ld.flag),
                  shown(v, ld.special).c_str());
    tk::vp_printf(tk::kInfoVP, 5 + below, 0, kNormal, "Sect id:%s", shown(v, ld.tag).c_str());
    if (v.additions.code_rows)
        print_wrapped(tk::kInfoVP, kSpecialRow + below, kNameRows,
                      cat::special_label(ld.special, v.target));
}

void print_side_details(View& v, int s)
{
    const wad::Sidedef& sd = v.doc.map.sides[s];
    if (v.decimal) tk::vp_rowclr(tk::kInfoVP, 2, 4);
    tk::vp_printf(tk::kInfoVP, 2, 0, kNormal, "Side - %s", shown_index(v, s).c_str());
    tk::vp_printf(tk::kInfoVP, 3, 0, kNormal, "Xoff:%s Yoff:%s", shown(v, sd.xoff).c_str(),
                  shown(v, sd.yoff).c_str());
    tk::vp_printf(tk::kInfoVP, 4, 0, kNormal, "Sect id:%s",
                  shown_reference(v, sd.sect_idx).c_str());
    // Each name under the label of what engines draw it as; the classic
    // view had the first two the other way round.
    const bool engines = v.additions.engine_names;
    tk::vp_printf(tk::kInfoVP, 6, 0, kNormal, "Upper: <%8.8s>", engines ? sd.upper : sd.lower);
    tk::vp_printf(tk::kInfoVP, 7, 0, kNormal, "Full:  <%8.8s>", sd.middle);
    tk::vp_printf(tk::kInfoVP, 8, 0, kNormal, "Lower: <%8.8s>", engines ? sd.lower : sd.upper);
}

void print_sector_details(View& v, int k)
{
    const wad::Sector& sc = v.doc.map.sects[k];
    if (v.decimal) tk::vp_rowclr(tk::kInfoVP, 2, 5);
    tk::vp_printf(tk::kInfoVP, 2, 0, kNormal, "Sect -  %s", shown_index(v, k).c_str());
    tk::vp_printf(tk::kInfoVP, 4, 0, kNormal, "Ceil ht: %s", shown(v, sc.ceil_ht).c_str());
    tk::vp_printf(tk::kInfoVP, 5, 0, kNormal, "Floor ht:%s", shown(v, sc.floor_ht).c_str());
    tk::vp_printf(tk::kInfoVP, 7, 0, kNormal, "Ceil:   <%8.8s>", sc.ceil_desc);
    tk::vp_printf(tk::kInfoVP, 8, 0, kNormal, "Floor:  <%8.8s>", sc.floor_desc);
    // Below the classic rows: the light, the tag and the type by name.
    if (!v.additions.code_rows) return;
    tk::vp_rowclr(tk::kInfoVP, kSectorExtraRow, kSectorExtraRow);
    tk::vp_printf(tk::kInfoVP, kSectorExtraRow, 0, kNormal, "Light:%s Tag:%s",
                  shown(v, sc.light).c_str(), shown(v, sc.tag).c_str());
    print_wrapped(tk::kInfoVP, kSectorExtraRow + 1, kNameRows,
                  "Type: " + cat::sector_type_label(sc.special, v.target));
}

// Calls f for every linedef of sector k's line list, up to the -1 that
// ends it (or the end of the array, should a list be left unterminated).
template <typename F>
void for_sector_lines(View& v, int k, F f)
{
    const size_t n = v.doc.map.linelist.size();
    for (size_t i = static_cast<size_t>(v.doc.map.sectline[k]);
         i < n && v.doc.map.linelist[i] != -1; ++i)
        f(v.doc.map.linelist[i]);
}

constexpr int kSquare = 2; // a vertex's square reaches this far from its pixel

// In the map area, with the fill colour set (the callers set both once).
void draw_square(View& v, int vx)
{
    const wad::Vertex& p = v.doc.map.verts[vx];
    const geo::PixelD at = map_to_pixel_exact(v, p.x, p.y);
    const geo::Area area = map_area();
    // Far outside the area a square shows nothing; the surface clips the rest.
    if (at.x < -kSquare || at.y < -kSquare || at.x > area.w + kSquare || at.y > area.h + kSquare)
        return;
    const int x = static_cast<int>(at.x), y = static_cast<int>(at.y);
    bgi::bar(x - kSquare, y - kSquare, x + kSquare, y + kSquare);
}

void print_vertex_details(View& v, int vx)
{
    const wad::Vertex& p = v.doc.map.verts[vx];
    if (v.decimal) tk::vp_rowclr(tk::kInfoVP, 2, 3);
    tk::vp_printf(tk::kInfoVP, 2, 0, kNormal, "Vertex - %s", shown_index(v, vx).c_str());
    tk::vp_printf(tk::kInfoVP, 3, 0, kNormal, "X:%s Y:%s", shown(v, p.x).c_str(),
                  shown(v, p.y).c_str());
    tk::vp_rowclr(tk::kInfoVP, 4, 4);
    tk::vp_printf(tk::kInfoVP, 4, 0, kNormal, "Lines: %d",
                  shape::lines_at_vertex(v.doc.topology, vx));
}

bool sector_listed(View& v, int k)
{
    return valid(k, v.doc.map.sects.count()) && static_cast<size_t>(k) < v.doc.map.sectline.size();
}

} // namespace

namespace {

void square_colour(int colour)
{
    tk::vp_switch(tk::kMapVP);
    bgi::setfillstyle(1, colour);
}

} // namespace

void draw_vertexes(View& v)
{
    dos::hidemouse();
    square_colour(kVertexColour);
    for (int i = 0; i < v.doc.map.verts.count(); ++i) draw_square(v, i);
    dos::showmouse();
}

void vertbright(View& v, int vx)
{
    if (!valid(vx, v.doc.map.verts.count())) return;
    square_colour(15);
    draw_square(v, vx);
    if (v.sel.vertmode()) print_vertex_details(v, vx);
    tk::vp_switch(tk::kMapVP);
}

void vertnorm(View& v, int vx)
{
    if (!valid(vx, v.doc.map.verts.count())) return;
    square_colour(kVertexColour);
    draw_square(v, vx);
}

int at_item(View& v, int mpx, int mpy)
{
    if (v.sel.things_on() == 0) return -1;
    for (int i = 0; i < v.doc.map.things.count(); ++i)
        if (near(v.doc.map.things[i].x, mpx) && near(v.doc.map.things[i].y, mpy)) return i;
    return -1;
}

// Every function below ignores a number that names no record: a map may
// have no linedefs, sidedefs or sectors at all, and a selection of 0 must
// not reach past the end of an empty lump.

void linebright(View& v, int l)
{
    if (!valid(l, v.doc.map.lines.count())) return;
    draw_linedef(v, l, geo::HIGHLIGHT_FLAG);
    if (v.sel.lmode()) print_line_details(v, l);
    tk::vp_switch(tk::kMapVP);
}

void linenorm(View& v, int l)
{
    if (!valid(l, v.doc.map.lines.count())) return;
    draw_linedef(v, l, v.doc.map.lines[l].flag);
}

void sidebright(View& v, int s)
{
    if (!valid(s, v.doc.map.sides.count()) || static_cast<size_t>(s) >= v.doc.map.sideline.size())
        return;
    draw_linedef(v, v.doc.map.sideline[s], geo::HIGHLIGHT_FLAG);
    print_side_details(v, s);
    tk::vp_switch(tk::kMapVP);
}

void sidenorm(View& v, int s)
{
    if (!valid(s, v.doc.map.sides.count()) || static_cast<size_t>(s) >= v.doc.map.sideline.size())
        return;
    linenorm(v, v.doc.map.sideline[s]);
}

void sectbright(View& v, int k)
{
    if (!sector_listed(v, k)) return;
    for_sector_lines(v, k, [&v](int l) { linebright(v, l); });
    if (v.sel.sectmode()) print_sector_details(v, k);
    tk::vp_switch(tk::kMapVP);
}

void sectnorm(View& v, int k)
{
    if (!sector_listed(v, k)) return;
    for_sector_lines(v, k, [&v](int l) { linenorm(v, l); });
}

} // namespace mv
