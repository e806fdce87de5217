/*
 * Sorts each left press over the map area into one for the mode, a toggle, a rubber band or a drag
 * of everything chosen, and takes the keys that act on the whole selection. many_press starts from
 * the press point in v.loop and asks record_under what lies there; only a press on nothing goes on
 * to rubber_band. Both the toggle and the band poll the mouse themselves until the button comes
 * up. Converting a screen point overwrites the map position in the view, so each result has to be
 * used or copied before the next conversion.
 */
#include "mapview/multi_select.h"

#include <algorithm>
#include <vector>

#include "dos/console.h"
#include "dos/mouse.h"
#include "dos/surface.h"
#include "mapdoc/selection_kinds.h"
#include "mapedit/mapedit.h"
#include "mapgeom/appearance.h"
#include "mapgeom/sector_at.h"
#include "mapview/chosen_draw.h"
#include "mapview/draw.h"
#include "mapview/highlight.h"
#include "mapview/mapmode.h"
#include "mapview/menu.h"
#include "mapview/mode.h"
#include "mapview/panel.h"
#include "mapview/pointing.h"
#include "mapview/redraw.h"
#include "mapview/scale.h"
#include "mapview/selection_draw.h"
#include "pc/keymap.h"
#include "pc/machine.h"
#include "toolkit/viewport.h"

namespace mv {

namespace {

constexpr int kShiftHeld = pc::kShiftLeft | pc::kShiftRight;

using Records = std::vector<uint16_t>;

doc::Kind mode_kind(const View& v)
{
    return kind_of(v.sel.mode);
}

// The record of the mode under screen point (px, py), -1 for none: what a
// press there would pick.
int record_under(View& v, int px, int py)
{
    // Must come first: the thing, sector and side lookups below read the map position this leaves
    // in the view, while the linedef and vertex ones take the screen point.
    pixel_to_map(v, px, py);
    const wad::Map& m = v.doc.map;
    switch (v.sel.mode) {
    case Mode::Things: return at_item(v, map_pos_x(v), map_pos_y(v));
    case Mode::Line: return linedef_near(v, px, py);
    case Mode::Vertex: return vertex_near(v, px, py);
    case Mode::Sect: return geo::sector_at(m, v.doc.topology, v.mapx, v.mapy);
    case Mode::Side: {
        // A sidedef is picked through its linedef: the nearest one, then the side of it the
        // pointer is on. A side without a sidedef, or one whose number is beyond the map's
        // sidedefs, counts as nothing there.
        const int l = linedef_near(v, px, py);
        if (l < 0) return -1;
        const int side = m.sidedef_on(m.lines[l], shape::side_of(m, l, v.mapx, v.mapy));
        return side >= 0 && side < m.sides.count() ? side : -1;
    }
    }
    return -1;
}

// Counts the chosen records of every kind, not just the mode's.
size_t chosen_count(const View& v)
{
    size_t n = 0;
    for (size_t k = 0; k < doc::kKinds; ++k)
        n += v.doc.selection.of(static_cast<doc::Kind>(k)).size();
    return n;
}

// A box in map units with its edges included. holds() needs x1 <= x2 and y1 <= y2, which box_of
// sees to.
struct Box {
    double x1, y1, x2, y2;
    bool holds(double x, double y) const { return x >= x1 && x <= x2 && y >= y1 && y <= y2; }
};

// A vertex number the map does not have counts as outside, and is tested before it is used as an
// index; a linedef with such an end is therefore never inside.
bool holds_vertex(const wad::Map& m, const Box& b, int vx)
{
    return m.verts.has(static_cast<uint16_t>(vx)) && b.holds(m.verts[vx].x, m.verts[vx].y);
}

bool holds_line(const wad::Map& m, const Box& b, int l)
{
    return holds_vertex(m, b, m.lines[l].from) && holds_vertex(m, b, m.lines[l].to);
}

// The records of the mode inside the box: a thing or vertex by its place,
// a linedef (and its sidedefs) by both ends, a sector by all its vertexes.
Records inside(View& v, const Box& b)
{
    const wad::Map& m = v.doc.map;
    Records out;
    const auto add = [&out](int r) { out.push_back(static_cast<uint16_t>(r)); };
    switch (v.sel.mode) {
    case Mode::Things:
        for (int i = 0; i < m.things.count(); ++i)
            if (b.holds(m.things[i].x, m.things[i].y)) add(i);
        break;
    case Mode::Vertex:
        for (int i = 0; i < m.verts.count(); ++i)
            if (holds_vertex(m, b, i)) add(i);
        break;
    case Mode::Line:
        for (int i = 0; i < m.lines.count(); ++i)
            if (holds_line(m, b, i)) add(i);
        break;
    case Mode::Side:
        for (int i = 0; i < m.lines.count(); ++i)
            if (holds_line(m, b, i))
                for (int which : {0, 1})
                    if (const int s = m.sidedef_on(m.lines[i], which); s >= 0) add(s);
        break;
    case Mode::Sect:
        for (int k = 0; k < m.sects.count(); ++k) {
            const std::vector<int> vs = shape::vertexes_of_sector(m, v.doc.topology, k);
            // all_of is true for an empty list, so without the first test a sector with no
            // vertexes would be chosen by any box.
            if (!vs.empty() &&
                std::all_of(vs.begin(), vs.end(), [&](int vx) { return holds_vertex(m, b, vx); }))
                add(k);
        }
        break;
    }
    return out;
}

Box box_of(View& v, int px1, int py1, int px2, int py2)
{
    pixel_to_map(v, px1, py1);
    // Copied before the second conversion overwrites them. The corners are then sorted, so the
    // band may be dragged in any direction: (200, 50) to (100, 80) gives x 100 to 200 and y 50 to
    // 80.
    const double ax = v.mapx, ay = v.mapy;
    pixel_to_map(v, px2, py2);
    return {std::min(ax, double{v.mapx}), std::min(ay, double{v.mapy}),
            std::max(ax, double{v.mapx}), std::max(ay, double{v.mapy})};
}

void draw_band(View& v, const Box& b)
{
    // Cut to whole map units for the drawing only; inside() tests the exact box.
    const int x1 = static_cast<int>(b.x1), y1 = static_cast<int>(b.y1);
    const int x2 = static_cast<int>(b.x2), y2 = static_cast<int>(b.y2);
    scaline(v, x1, y1, x2, y1, geo::HIGHLIGHT_FLAG);
    scaline(v, x2, y1, x2, y2, geo::HIGHLIGHT_FLAG);
    scaline(v, x2, y2, x1, y2, geo::HIGHLIGHT_FLAG);
    scaline(v, x1, y2, x1, y1, geo::HIGHLIGHT_FLAG);
}

// Follows the rubber band from the press until the button comes up: the
// picture drawn again under the box at every move.
void rubber_band(View& v, int shift)
{
    const int px = v.loop.px, py = v.loop.py;
    int x = px, y = py, last_x = x, last_y = y;
    while (dos::mouse_status(&x, &y) & pc::kButtonLeft) {
        // A pointer at rest costs no redraw.
        if (x == last_x && y == last_y) continue;
        last_x = x;
        last_y = y;
        dos::hidemouse();
        draw_picture(v);
        draw_band(v, box_of(v, px, py, x, y));
        dos::showmouse();
    }
    // x and y come from the poll that found the button up, so the box ends at the release even if
    // that position was never drawn. A click without movement gives a box of no size, which
    // without Shift usually just empties the selection.
    const Records found = inside(v, box_of(v, px, py, x, y));
    const doc::Kind kind = mode_kind(v);
    // Drops the chosen records of every kind, not only the mode's; with Shift the ones found join
    // them.
    if (!(shift & kShiftHeld)) v.doc.selection.clear();
    for (uint16_t r : found) v.doc.selection.add(kind, r);
    if (v.doc.selection.empty()) clear_chosen_count();
    draw_picture(v);
    v.loop.show_data = 1;
}

} // namespace

Press many_press(View& v, int shift)
{
    // With the addition off, a menu open or a mode that chooses one record only, the press is left
    // to the mode and the selection is not touched.
    if (!v.additions.many_records || v.sel.cur_menu != MENU_NONE || !selection_mode(v).chooses_many)
        return Press::Mode;
    const int r = record_under(v, v.loop.px, v.loop.py);
    if (r >= 0 && !(shift & kShiftHeld)) {
        // A chosen record among others drags them all; any other is the
        // mode's to pick and drag.
        const doc::Kind kind = mode_kind(v);
        // A record chosen alone goes to the mode like any other. If the drag of several cannot
        // start, the press falls through to the mode as well.
        if (v.doc.selection.contains(kind, static_cast<uint16_t>(r)) && chosen_count(v) > 1) {
            select_object(v, r); // picked as the mode picks it, its details shown
            if (start_chosen_drag(v)) return Press::Chosen;
        }
        return Press::Mode;
    }
    if (r >= 0) {
        v.doc.selection.toggle(mode_kind(v), static_cast<uint16_t>(r));
        if (v.doc.selection.empty()) clear_chosen_count();
        int x = v.loop.px, y = v.loop.py;
        // Waits for the button to come up, so the click is over when Taken is returned; a request
        // to quit ends the wait at once, without the redraw.
        while (dos::mouse_status(&x, &y) & pc::kButtonLeft)
            if (con::quit_requested()) return Press::Taken;
        draw_picture(v);
        v.loop.show_data = 1;
        return Press::Taken;
    }
    rubber_band(v, shift);
    return Press::Taken;
}

bool many_key(View& v, int scan, int shift)
{
    if (!v.additions.many_records) return false;
    const doc::Kind kind = mode_kind(v);
    if (scan == pc::scan::A && (shift & pc::kCtrl) && selection_mode(v).chooses_many) {
        const wad::Map& m = v.doc.map;
        // Indexed by the kind's value, so the order here must be that of doc::Kind.
        const int counts[] = {m.things.count(), m.lines.count(), m.sides.count(), m.sects.count(),
                              m.verts.count()};
        Records all(static_cast<size_t>(counts[static_cast<size_t>(kind)]));
        for (size_t i = 0; i < all.size(); ++i) all[i] = static_cast<uint16_t>(i);
        // Empties the other kinds too: after Ctrl+A only records of this mode are chosen.
        v.doc.selection.clear();
        v.doc.selection.set(kind, std::move(all));
        draw_picture(v);
        v.loop.show_data = 1;
        return true;
    }
    // Needs chosen records of the mode's own kind and no open menu; otherwise the key is not taken
    // here. Esc below works on chosen records of any kind.
    if (scan == pc::scan::Delete && !v.doc.selection.empty(kind) && v.sel.cur_menu == MENU_NONE) {
        delete_chosen(v);
        return true;
    }
    if (scan == pc::scan::Esc && !v.doc.selection.empty()) {
        v.doc.selection.clear();
        clear_chosen_count();
        draw_picture(v);
        v.loop.show_data = 1;
        return true;
    }
    return false;
}

} // namespace mv
