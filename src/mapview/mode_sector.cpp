// Sector mode (C): one sector selected, stepped through by number or
// picked by pointing inside it; a press drags all its vertexes.  Space
// opens its menu.
#include <utility>
#include <vector>

#include "mapedit/group_transform.h"
#include "mapedit/mapedit.h"
#include "mapgeom/sector_at.h"
#include "mapview/highlight.h"
#include "mapview/mapmode.h"
#include "mapview/menu.h"
#include "mapview/mode.h"
#include "mapview/selection_draw.h"
#include "pc/keymap.h"
#include "wad/map.h"

namespace mv {

namespace {

bool key(View& v, int scan, int shift)
{
    if (scan != pc::scan::Space) return selection_key(v, scan, shift);
    open_edit_menu(v, MENU_SECT, wad::MAPLUMP_SECTS);
    return true;
}

bool down(View& v)
{
    if (!begin_pick(v)) return false;
    const int k = geo::sector_at(v.doc.map, v.doc.topology, v.mapx, v.mapy);
    if (k < 0) return true; // outside every sector: the press just ends
    select_object(v, k);
    // A sector without vertexes has nothing to drag, and the press is
    // left to the next pass.
    // The things standing in it go along (unless Alt is held).
    std::vector<int> ends = shape::vertexes_of_sector(v.doc.map, v.doc.topology, k);
    if (ends.empty()) return false;
    return start_group_drag(v, std::move(ends), {},
                            shape::things_in(v.doc.map, v.doc.topology, {k}));
}

void show(View& v)
{
    sectbright(v, v.sel.cnum);
}

void hide(View& v)
{
    sectnorm(v, v.sel.cnum);
}

int count(const View& v)
{
    return v.doc.map.sects.count();
}

} // namespace

extern const MapMode kSectorMode;
const MapMode kSectorMode{
    .key = key,
    .down = down,
    .move = follow_vertex_drag,
    .up = end_selection_press,
    .show = show,
    .hide = hide,
    .selected = &Selection::cnum,
    .count = count,
    .chooses_many = true,
};

} // namespace mv
