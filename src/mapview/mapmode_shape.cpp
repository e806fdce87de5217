// Changing the map's shape in the view: picking linedefs, sidedefs, sectors
// and vertexes by pointing, dragging them (redrawn while the pointer
// moves), splitting, deleting and flipping, and the grid.  Every change is
// one step of the history over the four lumps that hold the shape, so that
// undo takes it back whole; the records themselves are changed by the map
// shape library (mapedit/mapedit.h).
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "dos/console.h"
#include "dos/mouse.h"
#include "mapedit/mapedit.h"
#include "mapview/edit.h"
#include "mapview/grid.h"
#include "mapview/highlight.h"
#include "mapview/kept_settings.h"
#include "mapview/loop_screen.h"
#include "mapview/mapmode.h"
#include "mapview/menu.h"
#include "mapview/panel.h"
#include "mapview/pointing.h"
#include "mapview/redraw.h"
#include "mapview/scale.h"
#include "mapview/selection.h"
#include "mapview/selection_draw.h"
#include "pc/machine.h"
#include "toolkit/viewport.h"
#include "wad/map.h"

namespace mv {

namespace {

void keep_in_range(int& number, int count)
{
    if (number >= count) number = count > 0 ? count - 1 : 0;
    if (number < 0) number = 0;
}

// After the shape changed: every selected number names a record again, the
// picture is drawn anew and the details show the selection as it is now.
void after_shape_change(View& v)
{
    keep_in_range(v.sel.lnum, v.doc.map.lines.count());
    keep_in_range(v.sel.snum, v.doc.map.sides.count());
    keep_in_range(v.sel.cnum, v.doc.map.sects.count());
    keep_in_range(v.sel.vnum, v.doc.map.verts.count());
    if (v.sel.mode != Mode::Things) tk::vp_rowclr(tk::kInfoVP, 2, 10);
    draw_picture(v);
    v.loop.ox = -1;
}

// One step over every lump of the shape; true when `change` made it.
template <typename Change>
bool shape_edit(View& v, Change&& change)
{
    bool done = false;
    edit(v, {wad::MAPLUMP_VERTS, wad::MAPLUMP_LINES, wad::MAPLUMP_SIDES, wad::MAPLUMP_SECTS}, [&] {
        done = change();
        return done;
    });
    after_shape_change(v);
    return done;
}

// A refused edit: what was not done, then why, broken at blanks into the
// panel's rows below the details.
void refuse(const char* what, const std::string& why)
{
    show_refusal(what, why);
}

struct Place {
    int16_t x, y;
};

// Follows the pointer while the left button is held, moving `moved` with
// it (the first one lands on the grid, the others keep their distance to
// it) and drawing the picture anew at every move.  Then the vertexes are
// as they were; true with (x, y) the release point when they are to move,
// and `to` their new places.
bool follow_drag(View& v, const std::vector<int>& moved, std::vector<Place>& to, int& x, int& y)
{
    std::vector<Place> was;
    for (int vx : moved) was.push_back({v.doc.map.verts[vx].x, v.doc.map.verts[vx].y});
    to = was;
    pixel_to_map(v, v.loop.px, v.loop.py);
    const double press_x = v.mapx, press_y = v.mapy;
    x = v.loop.px;
    y = v.loop.py;
    int last_x = x, last_y = y;
    bool released = true;
    for (;;) {
        if (!(dos::mouse_status(&x, &y) & pc::kButtonLeft)) break;
        if (con::quit_requested()) {
            released = false;
            break;
        }
        if (x == last_x && y == last_y) continue;
        last_x = x;
        last_y = y;
        pixel_to_map(v, x, y);
        const int16_t ax = snap(v, was[0].x + (v.mapx - press_x));
        const int16_t ay = snap(v, was[0].y + (v.mapy - press_y));
        for (size_t i = 0; i < moved.size(); ++i) {
            const int nx = std::clamp(was[i].x + (ax - was[0].x), -32768, 32767);
            const int ny = std::clamp(was[i].y + (ay - was[0].y), -32768, 32767);
            to[i] = {static_cast<int16_t>(nx), static_cast<int16_t>(ny)};
            v.doc.map.verts[moved[i]].x = to[i].x;
            v.doc.map.verts[moved[i]].y = to[i].y;
        }
        draw_picture(v);
    }
    bool changed = false;
    for (size_t i = 0; i < moved.size(); ++i) {
        changed |= to[i].x != was[i].x || to[i].y != was[i].y;
        v.doc.map.verts[moved[i]].x = was[i].x;
        v.doc.map.verts[moved[i]].y = was[i].y;
    }
    // Let go outside the map area (or the window closed): nothing moves.
    return released && changed && tk::which_vp(x, y) == tk::kMapVP;
}

// A drag of `moved` from the press; with `join`, a single vertex dropped
// within reach of another is joined to it.
void drag_vertexes(View& v, const std::vector<int>& moved, bool join)
{
    if (moved.empty()) return;
    std::vector<Place> to;
    int x = 0, y = 0;
    if (follow_drag(v, moved, to, x, y)) {
        std::string why;
        shape_edit(v, [&] {
            if (join) {
                // Dropped on another vertex: joined to it, wherever the grid
                // would have put it.
                const int onto = vertex_near(v, x, y, moved[0]);
                if (onto >= 0) {
                    const shape::Outcome joined = shape::join_vertex(v.doc.map, moved[0], onto);
                    if (joined) v.sel.vnum = joined.index;
                    why = joined.message;
                    return joined.ok;
                }
            }
            const shape::Outcome done =
                shape::move_vertexes(v.doc.map, moved, to[0].x - v.doc.map.verts[moved[0]].x,
                                     to[0].y - v.doc.map.verts[moved[0]].y);
            why = done.message;
            return done.ok;
        });
        if (!why.empty()) refuse("Not moved:", why);
    } else {
        draw_picture(v);
    }
    v.loop.px = x;
    v.loop.py = y;
    v.sel.mouse_vp = tk::which_vp(x, y);
    v.loop.ox = -1;
}

void wait_release(View& v)
{
    int x = v.loop.px, y = v.loop.py;
    if (!wait_for_release(x, y)) return;
    v.loop.px = x;
    v.loop.py = y;
    v.sel.mouse_vp = tk::which_vp(x, y);
}

} // namespace

void shape_press(View& v)
{
    if (v.sel.cur_menu != MENU_NONE) return;
    pixel_to_map(v, v.loop.px, v.loop.py);
    switch (v.sel.mode) {
    case Mode::Things: return;
    case Mode::Vertex: {
        const int vx = vertex_near(v, v.loop.px, v.loop.py);
        if (vx < 0) return wait_release(v);
        select_object(v, vx);
        drag_vertexes(v, {vx}, true);
        return;
    }
    case Mode::Line: {
        const int l = linedef_near(v, v.loop.px, v.loop.py);
        if (l < 0) return wait_release(v);
        select_object(v, l);
        drag_vertexes(v, {v.doc.map.lines[l].from, v.doc.map.lines[l].to}, false);
        return;
    }
    case Mode::Side: {
        const int l = linedef_near(v, v.loop.px, v.loop.py);
        if (l >= 0) {
            const wad::Linedef& ld = v.doc.map.lines[l];
            const int side =
                shape::side_of(v.doc.map, l, v.mapx, v.mapy) == 0 ? ld.side_idx : ld.side2_idx;
            if (valid(side, v.doc.map.sides.count())) select_object(v, side);
        }
        return wait_release(v);
    }
    case Mode::Sect: {
        const int k = shape::sector_at(v.doc.map, v.mapx, v.mapy);
        if (k < 0) return wait_release(v);
        select_object(v, k);
        drag_vertexes(v, shape::vertexes_of_sector(v.doc.map, k), false);
        return;
    }
    }
}

void toggle_grid(View& v)
{
    v.grid_shown = !v.grid_shown;
    keep_setting(v, "grid-shown", v.grid_shown);
    draw_picture(v);
    show_grid_row(v);
}

void change_grid(View& v, bool finer)
{
    v.grid = std::clamp(finer ? v.grid / 2 : v.grid * 2, kGridMin, kGridMax);
    keep_setting(v, "grid-size", v.grid);
    if (v.grid_shown) draw_picture(v);
    show_grid_row(v);
}

void split_line(View& v)
{
    if (!v.sel.vertmode() || v.sel.cur_menu != MENU_NONE || v.sel.mouse_vp != tk::kMapVP) return;
    const int l = linedef_near(v, v.loop.px, v.loop.py);
    if (l < 0) return;
    pixel_to_map(v, v.loop.px, v.loop.py);
    double x = 0, y = 0;
    nearest_on_line(v, l, v.mapx, v.mapy, x, y);
    const int16_t sx = snap(v, x), sy = snap(v, y);
    const wad::Linedef& ld = v.doc.map.lines[l];
    const auto at = [&](int vx) {
        return v.doc.map.verts[vx].x == sx && v.doc.map.verts[vx].y == sy;
    };
    if (at(ld.from) || at(ld.to)) return; // a split there would leave a line of length 0
    std::string why;
    shape_edit(v, [&] {
        const shape::Outcome done = shape::split_linedef(v.doc.map, l, sx, sy);
        if (done) v.sel.vnum = done.index;
        why = done.message;
        return done.ok;
    });
    if (!why.empty()) refuse("Not split:", why);
}

void delete_shape(View& v)
{
    if (v.sel.cur_menu != MENU_NONE) return;
    if (v.sel.vertmode()) {
        if (!valid(v.sel.vnum, v.doc.map.verts.count())) return;
        std::string why;
        shape_edit(v, [&] {
            const shape::Outcome done = shape::delete_vertex(v.doc.map, v.sel.vnum);
            why = done.message;
            return done.ok;
        });
        if (!why.empty()) refuse("Not deleted:", why);
    } else if (v.sel.lmode()) {
        if (!valid(v.sel.lnum, v.doc.map.lines.count())) return;
        shape_edit(v, [&] { return shape::delete_linedef(v.doc.map, v.sel.lnum).ok; });
    }
}

void flip_line(View& v)
{
    if (!v.sel.lmode() || v.sel.cur_menu != MENU_NONE) return;
    if (!valid(v.sel.lnum, v.doc.map.lines.count())) return;
    shape_edit(v, [&] { return shape::flip_linedef(v.doc.map, v.sel.lnum).ok; });
}

bool shape_step(std::span<const doc::EditStep> changes)
{
    return std::any_of(changes.begin(), changes.end(),
                       [](const doc::EditStep& s) { return s.code == wad::MAPLUMP_VERTS; });
}

void shape_taken_back(View& v)
{
    // The document built the cross references anew with the records.
    after_shape_change(v);
}

} // namespace mv
