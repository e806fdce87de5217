// The drawing, a tool over the selection mode: D starts it, its clicks and
// keys collect the points, and the finished drawing is made into records
// as one step of the history.  What a drawing shows while it goes on is
// drawing_overlay.cpp's.
#include "mapview/drawing.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "mapedit/draw.h"
#include "mapview/edit.h"
#include "mapview/loop_screen.h"
#include "mapview/mapmode.h"
#include "mapview/menu.h"
#include "mapview/mode.h"
#include "mapview/panel.h"
#include "mapview/pointing.h"
#include "mapview/redraw.h"
#include "mapview/scale.h"
#include "mapview/selection.h"
#include "pc/keymap.h"
#include "toolkit/viewport.h"
#include "wad/map.h"

namespace mv {

namespace {

bool near_first(View& v, int sx, int sy)
{
    const shape::DrawPoint first = v.loop.draw_points.front();
    const geo::PixelD at = map_to_pixel_exact(v, first.x, first.y);
    const tk::Viewport& area = tk::vport[tk::kMapVP];
    return std::hypot(at.x - (sx - area.sx1), at.y - (sy - area.sy1)) <= kPickPixels;
}

// The drawing is over: its rows cleared and the picture drawn without it.
void stop(View& v)
{
    v.loop.drawing = false;
    v.loop.draw_points.clear();
    clear_drawing_rows();
    clear_refusal();
}

// The points made into records, one step over the four lumps of the shape.
void finish(View& v, bool closed)
{
    const shape::Drawing d{v.loop.draw_points, closed};
    stop(v);
    std::string why;
    edit(v, {wad::MAPLUMP_VERTS, wad::MAPLUMP_LINES, wad::MAPLUMP_SIDES, wad::MAPLUMP_SECTS}, [&] {
        const shape::DrawResult r =
            shape::draw(v.doc.map, v.doc.topology, d, shape::drawing_defaults(v.doc.map));
        why = r.outcome.message;
        if (r.outcome && r.outcome.index >= 0) v.sel.cnum = r.outcome.index;
        return r.outcome.ok;
    });
    shape_taken_back(v);
    if (!why.empty()) show_refusal("Not drawn:", why);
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
// went down.
bool down(View&)
{
    return true;
}

void up(View& v, int, int, bool released)
{
    if (!released) return;
    if (v.sel.cur_menu != MENU_NONE) return;
    const int sx = v.loop.press_x, sy = v.loop.press_y;
    std::vector<shape::DrawPoint>& points = v.loop.draw_points;
    if (!points.empty() && near_first(v, sx, sy)) {
        // The first point again closes the shape; with fewer than three
        // points there is no shape to close.
        if (points.size() >= 3) finish(v, true);
        return;
    }
    const shape::DrawPoint p = drawing_point_at(v, sx, sy);
    if (!points.empty() && points.back() == p) return;
    points.push_back(p);
    draw_picture(v);
    show_drawing_rows(v);
}

// Backspace, Esc and Enter, heard before the view's common keys.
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
            stop(v);
            draw_picture(v);
        }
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
    .up = up,
    .hover = hover,
    .draw = draw_drawing,
    .panel = show_drawing_rows,
};

} // namespace mv
