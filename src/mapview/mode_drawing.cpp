// The drawing, a tool over the selection mode: D starts it, its clicks and
// keys collect the points, and the finished drawing is made into records
// as one step of the history.  What a drawing shows while it goes on is
// drawing_overlay.cpp's.
#include "mapview/drawing.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "dos/console.h"
#include "dos/mouse.h"
#include "mapedit/draw.h"
#include "mapedit/draw_shapes.h"
#include "mapview/edit.h"
#include "mapview/grid.h"
#include "mapview/loop_screen.h"
#include "mapview/mapmode.h"
#include "mapview/menu.h"
#include "mapview/mode.h"
#include "mapview/new_sectors.h"
#include "mapview/panel.h"
#include "mapview/pointing.h"
#include "mapview/redraw.h"
#include "mapview/scale.h"
#include "mapview/selection.h"
#include "pc/keymap.h"
#include "pc/machine.h"
#include "toolkit/line_editor.h"
#include "toolkit/viewport.h"
#include "wad/map.h"

namespace mv {

namespace {

constexpr int kShiftHeld = pc::kShiftLeft | pc::kShiftRight;
// The info panel rows where O asks for the polygon, below the drawing's:
// each value's label, and under it the field.
constexpr int kSidesRow = 5, kRadiusRow = 7, kAnswerCells = 7;

// A click at (sx, sy), which puts point p, on the drawing's first point:
// within the reach of it, or (with the grid) snapped onto it.
bool near_first(View& v, int sx, int sy, shape::DrawPoint p)
{
    const shape::DrawPoint first = v.loop.draw_points.front();
    if (!v.additions.drawing_aids) {
        const geo::PixelD at = map_to_pixel_exact(v, first.x, first.y);
        const tk::Viewport& area = tk::vport[tk::kMapVP];
        return std::hypot(at.x - (sx - area.sx1), at.y - (sy - area.sy1)) <= kPickPixels;
    }
    if (p == first) return true;
    pixel_to_map(v, sx, sy);
    return std::hypot(v.mapx - first.x, v.mapy - first.y) <= drawing_reach(v);
}

// The drawing is over: its rows cleared and the picture drawn without it.
void stop(View& v)
{
    v.loop.drawing = false;
    v.loop.drawing_box = false;
    v.loop.draw_points.clear();
    clear_drawing_rows();
    clear_refusal();
}

shape::DrawDefaults defaults_for(const View& v)
{
    return v.additions.drawing_aids ? new_sector_defaults(v) : shape::drawing_defaults(v.doc.map);
}

// The points made into records, one step over the four lumps of the shape.
void finish(View& v, bool closed)
{
    const shape::Drawing d{v.loop.draw_points, closed};
    stop(v);
    std::string why;
    edit(v, {wad::MAPLUMP_VERTS, wad::MAPLUMP_LINES, wad::MAPLUMP_SIDES, wad::MAPLUMP_SECTS}, [&] {
        const shape::DrawResult r = shape::draw(v.doc.map, v.doc.topology, d, defaults_for(v));
        why = r.outcome.message;
        if (r.outcome && r.outcome.index >= 0) v.sel.cnum = r.outcome.index;
        return r.outcome.ok;
    });
    shape_taken_back(v);
    if (!why.empty()) show_refusal("Not drawn:", why);
}

// A shape made whole at once (a rectangle, a polygon): drawn as a closed
// drawing of its corners.
void finish_shape(View& v, std::vector<shape::DrawPoint> corners)
{
    v.loop.draw_points = std::move(corners);
    finish(v, true);
}

// Why nothing was drawn, the drawing going on.
void refuse(View& v, const std::string& why)
{
    show_refusal("Not drawn:", why);
    show_drawing_rows(v);
}

} // namespace

void start_drawing(View& v)
{
    if (v.loop.drawing || v.sel.cur_menu != MENU_NONE) return;
    v.loop.drawing = true;
    v.loop.draw_points.clear();
    tk::vp_rowclr(tk::kInfoVP, 2, 10);
    show_drawing_rows(v);
}

namespace {

// A press is followed to the release; the point goes where the button
// went down.  With Shift, on a drawing of no points yet, the press starts
// a rectangle whose far corner follows the pointer.
bool down(View& v)
{
    v.loop.drawing_box = v.additions.drawing_aids && v.loop.draw_points.empty() &&
                         (con::bioskey(2) & kShiftHeld) != 0;
    v.loop.box_x = v.loop.px;
    v.loop.box_y = v.loop.py;
    if (v.loop.drawing_box) clear_refusal(); // a new rectangle: the last refusal is old news
    return true;
}

void move(View& v, int x, int y)
{
    if (!v.loop.drawing_box) return;
    v.loop.box_x = x;
    v.loop.box_y = y;
    draw_picture(v);
    show_drawing_rows(v);
}

// The rectangle's drag is over: the rectangle drawn, unless the corners
// are one point (then it was a click).  True when the release is done with.
bool end_box(View& v, int x, int y)
{
    v.loop.drawing_box = false;
    if (tk::which_vp(x, y) != tk::kMapVP) {
        // Let go outside the map area: no rectangle, as no drag moves.
        draw_picture(v);
        return true;
    }
    const shape::DrawPoint a = drawing_point_at(v, v.loop.press_x, v.loop.press_y);
    const shape::DrawPoint b = drawing_point_at(v, x, y);
    if (a == b) return false;
    if (a.x == b.x || a.y == b.y) {
        draw_picture(v);
        refuse(v, "A rectangle needs a width and a height");
        return true;
    }
    finish_shape(v, shape::rectangle(a, b));
    return true;
}

void up(View& v, int x, int y, bool released)
{
    if (!released) {
        v.loop.drawing_box = false;
        return;
    }
    if (v.sel.cur_menu != MENU_NONE) return;
    if (v.loop.drawing_box && end_box(v, x, y)) return;
    const int sx = v.loop.press_x, sy = v.loop.press_y;
    std::vector<shape::DrawPoint>& points = v.loop.draw_points;
    const shape::DrawPoint p = drawing_point_at(v, sx, sy);
    if (!points.empty() && near_first(v, sx, sy, p)) {
        // The first point again closes the shape; with fewer than three
        // points there is no shape to close, and the point adds nothing.
        if (points.size() >= 3) return finish(v, true);
        if (points.size() == 2 && v.additions.drawing_aids)
            refuse(v, "A closed shape needs three points");
        return;
    }
    if (!points.empty() && points.back() == p) return;
    points.push_back(p);
    clear_refusal(); // a point added: what was refused is no longer the news
    draw_picture(v);
    show_drawing_rows(v);
}

// A whole number typed in the info panel under `label` and the value
// offered, which Enter on an empty field keeps: false when abandoned (Esc)
// or what was typed is no number.
bool ask_number(int row, const char* label, int& value)
{
    tk::vp_rowclr(tk::kInfoVP, row, row + 1);
    tk::vp_printf(tk::kInfoVP, row, 0, kNormal, "%s (%d):", label, value);
    std::string text;
    const int done = tk::vp_line_edit(tk::kInfoVP, row + 1, 0, kAnswerCells, text, 5);
    tk::vp_rowclr(tk::kInfoVP, row, row + 1);
    if (done != 1) return false;
    if (text.empty()) return true;
    int typed = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), typed);
    if (error != std::errc{} || end != text.data() + text.size()) return false;
    value = typed;
    return true;
}

// O: a regular polygon round the pointer, its sides and radius typed in
// the info panel (the last ones offered again).
void polygon(View& v)
{
    if (!v.loop.draw_points.empty()) return refuse(v, "Enter or Esc ends this drawing first");
    if (v.sel.mouse_vp != tk::kMapVP) return refuse(v, "The pointer is not over the map");
    const int px = v.loop.px, py = v.loop.py;
    pixel_to_map(v, px, py);
    const shape::DrawPoint centre{snap(v, v.mapx), snap(v, v.mapy)};
    int sides = v.loop.polygon_sides, radius = v.loop.polygon_radius;
    clear_refusal();
    const bool typed =
        ask_number(kSidesRow, "Sides", sides) && ask_number(kRadiusRow, "Radius", radius);
    dos::movemouse(px, py);
    if (!typed) return show_drawing_rows(v);
    std::vector<shape::DrawPoint> corners;
    const std::string why = shape::regular_polygon(centre, sides, radius, corners);
    if (!why.empty()) return refuse(v, why);
    v.loop.polygon_sides = sides;
    v.loop.polygon_radius = radius;
    finish_shape(v, std::move(corners));
}

// Backspace, Esc and Enter, heard before the view's common keys; O.
bool key(View& v, int scan, int)
{
    if (v.sel.cur_menu != MENU_NONE) return false;
    switch (scan) {
    case pc::scan::Backspace:
        if (!v.loop.draw_points.empty()) v.loop.draw_points.pop_back();
        draw_picture(v);
        show_drawing_rows(v);
        return true;
    case pc::scan::Esc:
        stop(v);
        draw_picture(v);
        return true;
    case pc::scan::Enter:
        if (v.loop.draw_points.size() >= 2) {
            finish(v, false);
        } else {
            const bool one = v.loop.draw_points.size() == 1;
            stop(v);
            draw_picture(v);
            if (one && v.additions.drawing_aids)
                show_refusal("Not drawn:", "A line needs two points");
        }
        return true;
    case pc::scan::O:
        if (!v.additions.drawing_aids) return false;
        polygon(v);
        return true;
    default: return false;
    }
}

// The segment to the pointer follows it.
void hover(View& v)
{
    if (v.loop.draw_points.empty() || v.sel.mouse_vp != tk::kMapVP) return;
    draw_picture(v);
}

} // namespace

extern const MapMode kDrawingMode;
const MapMode kDrawingMode{
    .key = key,
    .down = down,
    .move = move,
    .up = up,
    .hover = hover,
    .draw = draw_drawing,
    .panel = show_drawing_rows,
};

} // namespace mv
