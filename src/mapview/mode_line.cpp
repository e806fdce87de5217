// Line mode (L): one linedef selected, stepped through by number or picked
// by pointing; a press drags its two vertexes.  Space opens its menu,
// Delete deletes it, F turns it round, Insert goes back to linedef 0.
// Zoomed in, every linedef shows a tick on its front side (front_ticks.h).
#include "mapedit/mapedit.h"
#include "mapview/front_ticks.h"
#include "mapview/highlight.h"
#include "mapview/mapmode.h"
#include "mapview/menu.h"
#include "mapview/mode.h"
#include "mapview/pointing.h"
#include "mapview/selection_draw.h"
#include "pc/keymap.h"
#include "wad/map.h"

namespace mv {

namespace {

// Insert, and Esc once it has stepped back a menu level: the selection
// goes back to linedef 0.
void back_to_first(View& v)
{
    linenorm(v, v.sel.lnum);
    v.sel.lnum = 0;
    linebright(v, v.sel.lnum);
}

bool key(View& v, int scan, int shift)
{
    switch (scan) {
    case pc::scan::Esc:
    case pc::scan::Insert: back_to_first(v); return true;
    case pc::scan::Delete: delete_line(v); return true;
    case pc::scan::F: flip_line(v); return true;
    case pc::scan::Space: open_edit_menu(v, MENU_LINE, wad::MAPLUMP_LINES); return true;
    default: return selection_key(v, scan, shift);
    }
}

bool down(View& v)
{
    if (!begin_pick(v)) return false;
    const int l = linedef_near(v, v.loop.px, v.loop.py);
    if (l < 0) return true; // nothing there: the press just ends
    select_object(v, l);
    start_vertex_drag(v, {v.doc.map.lines[l].from, v.doc.map.lines[l].to}, false);
    return true;
}

void show(View& v)
{
    linebright(v, v.sel.lnum);
}

void hide(View& v)
{
    linenorm(v, v.sel.lnum);
}

int count(const View& v)
{
    return v.doc.map.lines.count();
}

} // namespace

extern const MapMode kLineMode;
const MapMode kLineMode{
    .key = key,
    .down = down,
    .move = follow_vertex_drag,
    .up = end_selection_press,
    .draw = draw_front_ticks,
    .draws = front_ticks_shown,
    .show = show,
    .hide = hide,
    .selected = &Selection::lnum,
    .count = count,
    .chooses_many = true,
};

} // namespace mv
