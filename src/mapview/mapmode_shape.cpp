// Changing the map's shape in the view: the drag of vertexes that the
// line, sector and vertex modes start (redrawn while the pointer moves),
// splitting, deleting and flipping, and the grid.  Every change is
// one step of the history over the four lumps that hold the shape, so that
// undo takes it back whole; the records themselves are changed by the map
// shape library (mapedit/mapedit.h).
#include <algorithm>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "dos/console.h"
#include "mapedit/group_transform.h"
#include "mapedit/mapedit.h"
#include "mapview/edit.h"
#include "mapview/grid.h"
#include "mapview/kept_settings.h"
#include "mapview/loop_screen.h"
#include "mapview/mapmode.h"
#include "mapview/menu.h"
#include "mapview/panel.h"
#include "mapview/pointing.h"
#include "mapview/redraw.h"
#include "mapview/scale.h"
#include "mapview/selection.h"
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

} // namespace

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

namespace {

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

} // namespace

bool start_vertex_drag(View& v, std::vector<int> moved, bool join)
{
    if (moved.empty()) return false;
    return start_group_drag(v, std::move(moved), {}, {}, join);
}

bool start_group_drag(View& v, std::vector<int> moved, std::vector<int> things,
                      const std::vector<int>& standing, bool join)
{
    VertexDrag& d = v.loop.drag;
    d = VertexDrag{};
    for (int vx : moved) d.was.push_back(v.doc.map.verts[vx]);
    d.to = d.was;
    d.moved = std::move(moved);
    d.join = join;
    d.chosen_things = things.size();
    d.things = std::move(things);
    for (int i : standing)
        if (std::find(d.things.begin(), d.things.end(), i) == d.things.end()) d.things.push_back(i);
    for (int i : d.things) d.things_was.push_back(v.doc.map.things[i]);
    if (d.empty()) return false;
    pixel_to_map(v, v.loop.px, v.loop.py);
    d.press_x = v.mapx;
    d.press_y = v.mapy;
    return true;
}

namespace {

// Alt held: the things standing in a dragged sector stay.
bool alt_held()
{
    return (con::bioskey(2) & pc::kAlt) != 0;
}

// The things of the drag where it has taken them (or back where they
// were: `dx`, `dy` 0).
void place_dragged_things(View& v, int dx, int dy, bool standing_left)
{
    VertexDrag& d = v.loop.drag;
    for (size_t i = 0; i < d.things.size(); ++i) {
        wad::Thing& t = v.doc.map.things[d.things[i]];
        const bool goes = i < d.chosen_things || !standing_left;
        t.x = static_cast<int16_t>(std::clamp(d.things_was[i].x + (goes ? dx : 0), -32768, 32767));
        t.y = static_cast<int16_t>(std::clamp(d.things_was[i].y + (goes ? dy : 0), -32768, 32767));
    }
}

} // namespace

// The vertexes follow the pointer (the first one lands on the grid, the
// others keep their distance to it; without vertexes, the first thing
// lands there) and the picture is drawn anew.
void follow_vertex_drag(View& v, int x, int y)
{
    VertexDrag& d = v.loop.drag;
    if (d.empty()) return;
    pixel_to_map(v, x, y);
    const int ox = d.moved.empty() ? d.things_was[0].x : d.was[0].x;
    const int oy = d.moved.empty() ? d.things_was[0].y : d.was[0].y;
    d.dx = snap(v, ox + (v.mapx - d.press_x)) - ox;
    d.dy = snap(v, oy + (v.mapy - d.press_y)) - oy;
    for (size_t i = 0; i < d.moved.size(); ++i) {
        const int nx = std::clamp(d.was[i].x + d.dx, -32768, 32767);
        const int ny = std::clamp(d.was[i].y + d.dy, -32768, 32767);
        d.to[i] = {static_cast<int16_t>(nx), static_cast<int16_t>(ny)};
        v.doc.map.verts[d.moved[i]] = d.to[i];
    }
    d.standing_left = alt_held();
    place_dragged_things(v, d.dx, d.dy, d.standing_left);
    draw_picture(v);
}

namespace {

// The drag is over: the vertexes and things back where they were, and
// true when they are to move (let go inside the map area, somewhere else).
bool drag_ends_moved(View& v, int x, int y, bool released)
{
    const VertexDrag& d = v.loop.drag;
    for (size_t i = 0; i < d.moved.size(); ++i) v.doc.map.verts[d.moved[i]] = d.was[i];
    place_dragged_things(v, 0, 0, false);
    // Let go outside the map area (or the window closed): nothing moves.
    return released && (d.dx != 0 || d.dy != 0) && tk::which_vp(x, y) == tk::kMapVP;
}

// The things of the drag that move with it.
std::vector<int> things_going(const VertexDrag& d)
{
    const size_t n = d.standing_left ? d.chosen_things : d.things.size();
    return {d.things.begin(), d.things.begin() + static_cast<std::ptrdiff_t>(n)};
}

// The dragged vertexes moved as one step of the history; a single one
// dropped within reach of another is joined to it.  Things dragged along
// move in the same step.
void move_dragged(View& v, int x, int y)
{
    const VertexDrag& d = v.loop.drag;
    const shape::Group group{d.moved, things_going(d)};
    std::string why;
    if (d.moved.empty()) {
        edit(v, wad::MAPLUMP_THINGS, [&] {
            const shape::Outcome done =
                shape::move_group(v.doc.map, v.doc.topology, group, d.dx, d.dy);
            why = done.message;
            return done.ok;
        });
        draw_picture(v);
    } else if (!group.things.empty()) {
        edit(v,
             {wad::MAPLUMP_THINGS, wad::MAPLUMP_VERTS, wad::MAPLUMP_LINES, wad::MAPLUMP_SIDES,
              wad::MAPLUMP_SECTS},
             [&] {
                 const shape::Outcome done =
                     shape::move_group(v.doc.map, v.doc.topology, group, d.dx, d.dy);
                 why = done.message;
                 return done.ok;
             });
        after_shape_change(v);
    } else {
        shape_edit(v, [&] {
            if (d.join) {
                // Dropped on another vertex: joined to it, wherever the grid
                // would have put it.
                const int onto = vertex_near(v, x, y, d.moved[0]);
                if (onto >= 0) {
                    const shape::Outcome joined =
                        shape::join_vertex(v.doc.map, v.doc.topology, d.moved[0], onto);
                    if (joined) v.sel.vnum = joined.index;
                    why = joined.message;
                    return joined.ok;
                }
            }
            const shape::Outcome done =
                shape::move_vertexes(v.doc.map, v.doc.topology, d.moved, d.dx, d.dy);
            why = done.message;
            return done.ok;
        });
    }
    if (!why.empty()) refuse("Not moved:", why);
}

} // namespace

void end_selection_press(View& v, int x, int y, bool released)
{
    if (v.loop.drag.empty()) {
        // A press that picked without dragging: the pointer is where it
        // was let go.
        if (!released) return;
        v.loop.px = x;
        v.loop.py = y;
        v.sel.mouse_vp = tk::which_vp(x, y);
        return;
    }
    if (drag_ends_moved(v, x, y, released))
        move_dragged(v, x, y);
    else
        draw_picture(v);
    v.loop.drag = VertexDrag{};
    v.loop.px = x;
    v.loop.py = y;
    v.sel.mouse_vp = tk::which_vp(x, y);
    v.loop.ox = -1;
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
    if (v.sel.cur_menu != MENU_NONE || v.sel.mouse_vp != tk::kMapVP) return;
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
        const shape::Outcome done = shape::split_linedef(v.doc.map, v.doc.topology, l, sx, sy);
        if (done) v.sel.vnum = done.index;
        why = done.message;
        return done.ok;
    });
    if (!why.empty()) refuse("Not split:", why);
}

namespace {

// The vertex other than `except` at exactly (x, y), or -1.
int vertex_at(const wad::Map& m, int x, int y, int except)
{
    for (int i = 0; i < m.verts.count(); ++i)
        if (i != except && m.verts[i].x == x && m.verts[i].y == y) return i;
    return -1;
}

} // namespace

void place_vertexes(View& v, std::span<const int> vertexes, bool y_axis, int16_t value)
{
    std::string why;
    shape_edit(v, [&] {
        // One vertex put exactly on another is joined to it, as one dropped
        // there is.
        if (vertexes.size() == 1 && v.doc.map.verts.has(vertexes[0])) {
            const wad::Vertex at = v.doc.map.verts[vertexes[0]];
            const int onto =
                vertex_at(v.doc.map, y_axis ? at.x : value, y_axis ? value : at.y, vertexes[0]);
            if (onto >= 0) {
                const shape::Outcome joined =
                    shape::join_vertex(v.doc.map, v.doc.topology, vertexes[0], onto);
                if (joined) v.sel.vnum = joined.index;
                why = joined.message;
                return joined.ok;
            }
        }
        std::vector<std::pair<int, wad::Vertex>> was; // each vertex moved, and where it was
        for (int vx : vertexes) {
            if (!v.doc.map.verts.has(vx)) continue;
            const wad::Vertex at = v.doc.map.verts[vx];
            const shape::Outcome done = shape::move_vertex(
                v.doc.map, v.doc.topology, vx, y_axis ? at.x : value, y_axis ? value : at.y);
            if (!done) {
                // Those already moved go back: the edit is made whole or not at all.
                for (auto it = was.rbegin(); it != was.rend(); ++it)
                    (void)shape::move_vertex(v.doc.map, v.doc.topology, it->first, it->second.x,
                                             it->second.y);
                why = done.message;
                return false;
            }
            was.emplace_back(vx, at);
        }
        return !was.empty();
    });
    if (!why.empty()) refuse("Not moved:", why);
}

void delete_vertex(View& v)
{
    if (v.sel.cur_menu != MENU_NONE || !valid(v.sel.vnum, v.doc.map.verts.count())) return;
    std::string why;
    shape_edit(v, [&] {
        const shape::Outcome done = shape::delete_vertex(v.doc.map, v.doc.topology, v.sel.vnum);
        why = done.message;
        return done.ok;
    });
    if (!why.empty()) refuse("Not deleted:", why);
}

void delete_line(View& v)
{
    if (v.sel.cur_menu != MENU_NONE || !valid(v.sel.lnum, v.doc.map.lines.count())) return;
    shape_edit(v, [&] { return shape::delete_linedef(v.doc.map, v.doc.topology, v.sel.lnum).ok; });
}

void flip_line(View& v)
{
    if (v.sel.cur_menu != MENU_NONE) return;
    if (!valid(v.sel.lnum, v.doc.map.lines.count())) return;
    shape_edit(v, [&] { return shape::flip_linedef(v.doc.map, v.doc.topology, v.sel.lnum).ok; });
}

bool shape_step(std::span<const doc::EditStep> changes)
{
    return std::any_of(changes.begin(), changes.end(),
                       [](const doc::EditStep& s) { return s.code == wad::MAPLUMP_VERTS; });
}

void shape_taken_back(View& v)
{
    // The document built the index and the cross references anew with the
    // records (the drawing keeps them as it goes).
    after_shape_change(v);
}

} // namespace mv
