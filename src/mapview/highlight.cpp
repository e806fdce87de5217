// Hit testing of things and the highlighting of linedefs, sidedefs and
// sectors.  A highlight is drawn over the map in plain copy, never XOR, so
// drawing a linedef normally restores its own colour only.
#include "mapview/highlight.h"

#include <cstdint>
#include <cstdlib>

#include "mapview/draw.h"
#include "mapview/panel.h"
#include "mapview/selection.h"
#include "toolkit/viewport.h"
#include "wad/mapdata.h"

namespace mv {

namespace {

// Differences wrap like the 16-bit arithmetic of map coordinates; the
// distance is then taken in full int so that -32768 stays far away.
bool near(int16_t a, int b)
{
    const int16_t d = static_cast<int16_t>(a - b);
    return std::abs(static_cast<int>(d)) < tstdif;
}

void draw_linedef(int l, int flag)
{
    if (!valid(l, wad::linecnt)) return;
    const wad::LINED_TYPE& ld = wad::lines[l];
    const wad::VERT_TYPE& a = wad::verts[ld.from];
    const wad::VERT_TYPE& b = wad::verts[ld.to];
    scaline(a.x, a.y, b.x, b.y, flag);
}

void print_line_details(int l)
{
    const wad::LINED_TYPE& ld = wad::lines[l];
    tk::vp_printf(tk::kInfoVP, 2, 0, kNormal, "Line - 0x%03x", static_cast<unsigned>(l));
    tk::vp_printf(tk::kInfoVP, 3, 0, kNormal, "S1:%04x S2:%04x", hex16(ld.side_idx),
                  hex16(ld.side2_idx));
    tk::vp_printf(tk::kInfoVP, 4, 0, kNormal, "F1:%04x F2:%04x", hex16(ld.flag), hex16(ld.tr_flag));
    tk::vp_printf(tk::kInfoVP, 5, 0, kNormal, "Sect id:%04x", hex16(ld.id_sect));
}

void print_side_details(int s)
{
    const wad::SIDE_TYPE& sd = wad::sides[s];
    tk::vp_printf(tk::kInfoVP, 2, 0, kNormal, "Side - 0x%03x", static_cast<unsigned>(s));
    tk::vp_printf(tk::kInfoVP, 3, 0, kNormal, "Xoff:%04x Yoff:%04x", hex16(sd.xoff),
                  hex16(sd.yoff));
    tk::vp_printf(tk::kInfoVP, 4, 0, kNormal, "Sect id:%04x", hex16(sd.sect_idx));
    tk::vp_printf(tk::kInfoVP, 6, 0, kNormal, "Upper: <%8.8s>", sd.high);
    tk::vp_printf(tk::kInfoVP, 7, 0, kNormal, "Full:  <%8.8s>", sd.full);
    tk::vp_printf(tk::kInfoVP, 8, 0, kNormal, "Lower: <%8.8s>", sd.low);
}

void print_sector_details(int k)
{
    const wad::SECT_TYPE& sc = wad::sects[k];
    tk::vp_printf(tk::kInfoVP, 2, 0, kNormal, "Sect -  0x%03x", static_cast<unsigned>(k));
    tk::vp_printf(tk::kInfoVP, 4, 0, kNormal, "Ceil ht: %04x", hex16(sc.ceil_ht));
    tk::vp_printf(tk::kInfoVP, 5, 0, kNormal, "Floor ht:%04x", hex16(sc.floor_ht));
    tk::vp_printf(tk::kInfoVP, 7, 0, kNormal, "Ceil:   <%8.8s>", sc.ceil_desc);
    tk::vp_printf(tk::kInfoVP, 8, 0, kNormal, "Floor:  <%8.8s>", sc.floor_desc);
}

// Calls f for every linedef of sector k's line list, up to the -1 that
// ends it (or the end of the array, should a list be left unterminated).
template <typename F>
void for_sector_lines(int k, F f)
{
    const size_t n = wad::linelist.size();
    for (size_t i = static_cast<size_t>(wad::sectline[k]); i < n && wad::linelist[i] != -1; ++i)
        f(wad::linelist[i]);
}

bool sector_listed(int k)
{
    return valid(k, wad::sectcnt) && static_cast<size_t>(k) < wad::sectline.size();
}

} // namespace

int at_item(int mpx, int mpy)
{
    if (things_on == 0) return -1;
    for (int i = 0; i < wad::thingcnt; ++i)
        if (near(wad::things[i].x, mpx) && near(wad::things[i].y, mpy)) return i;
    return -1;
}

// Every function below ignores a number that names no record: a map may
// have no linedefs, sidedefs or sectors at all, and a selection of 0 must
// not reach past the end of an empty lump.

void linebright(int l)
{
    if (!valid(l, wad::linecnt)) return;
    draw_linedef(l, HIGHLIGHT_FLAG);
    if (lmode) print_line_details(l);
    tk::vp_switch(tk::kMapVP);
}

void linenorm(int l)
{
    if (!valid(l, wad::linecnt)) return;
    draw_linedef(l, wad::lines[l].flag);
}

void sidebright(int s)
{
    if (!valid(s, wad::sidecnt) || static_cast<size_t>(s) >= wad::sideline.size()) return;
    draw_linedef(wad::sideline[s], HIGHLIGHT_FLAG);
    print_side_details(s);
    tk::vp_switch(tk::kMapVP);
}

void sidenorm(int s)
{
    if (!valid(s, wad::sidecnt) || static_cast<size_t>(s) >= wad::sideline.size()) return;
    linenorm(wad::sideline[s]);
}

void sectbright(int k)
{
    if (!sector_listed(k)) return;
    for_sector_lines(k, [](int l) { linebright(l); });
    if (sectmode) print_sector_details(k);
    tk::vp_switch(tk::kMapVP);
}

void sectnorm(int k)
{
    if (!sector_listed(k)) return;
    for_sector_lines(k, [](int l) { linenorm(l); });
}

} // namespace mv
