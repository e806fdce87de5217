// Side mode (I): one sidedef selected, stepped through by number or picked
// by pointing at the side of a linedef; Space opens its menu.
#include "mapedit/mapedit.h"
#include "mapview/highlight.h"
#include "mapview/mapmode.h"
#include "mapview/menu.h"
#include "mapview/mode.h"
#include "mapview/panel.h"
#include "mapview/pointing.h"
#include "mapview/selection_draw.h"
#include "pc/keymap.h"
#include "toolkit/viewport.h"
#include "wad/map.h"

namespace mv {

namespace {

bool key(View& v, int scan, int shift)
{
    if (scan != pc::scan::Space) return selection_key(v, scan, shift);
    if (v.doc.map.sides.empty()) {
        // Only sideless linedefs: the side menu would edit nothing.
        tk::vp_printf(tk::kInfoVP, 2, 0, kNormal, "No sidedefs");
        tk::vp_switch(tk::kMapVP);
    } else {
        open_edit_menu(v, MENU_SIDE, wad::MAPLUMP_SIDES);
    }
    return true;
}

// A press picks the sidedef on the pointer's side of the linedef under it;
// nothing is dragged.
bool down(View& v)
{
    if (!begin_pick(v)) return false;
    const int l = linedef_near(v, v.loop.px, v.loop.py);
    if (l >= 0) {
        const wad::Linedef& ld = v.doc.map.lines[l];
        const int side = v.doc.map.sidedef_on(ld, shape::side_of(v.doc.map, l, v.mapx, v.mapy));
        if (valid(side, v.doc.map.sides.count())) select_object(v, side);
    }
    return true;
}

void show(View& v)
{
    sidebright(v, v.sel.snum);
}

void hide(View& v)
{
    sidenorm(v, v.sel.snum);
}

int count(const View& v)
{
    return v.doc.map.sides.count();
}

} // namespace

extern const MapMode kSideMode;
const MapMode kSideMode{
    .key = key,
    .down = down,
    .up = end_selection_press,
    .show = show,
    .hide = hide,
    .selected = &Selection::snum,
    .count = count,
    .chooses_many = true,
};

} // namespace mv
