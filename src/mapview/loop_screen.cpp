// The panels around the map and the picture brought back after a break.
#include "mapview/loop_screen.h"

#include <algorithm>
#include <cstdio>
#include <iterator>
#include <string>
#include <vector>

#include "dos/console.h"
#include "dos/mouse.h"
#include "dos/surface.h"
#include "host/host.h"
#include "mapview/draw.h"
#include "mapview/grid.h"
#include "mapview/mem_text.h"
#include "mapview/menu.h"
#include "mapview/mode.h"
#include "mapview/panel.h"
#include "mapview/redraw.h"
#include "mapview/save_problem.h"
#include "mapview/scale.h"
#include "mapview/selection.h"
#include "pc/machine.h"
#include "toolkit/markers.h"
#include "toolkit/viewport.h"
#include "wad/map.h"

namespace mv {

namespace {

constexpr int kMemRow = 17;
// The cells before the changed mark in row 0, as the classic text has them.
constexpr int kPositionCells = 16;
// Where a failed save is explained: the rows below the thing details.
constexpr int kProblemRow = 12, kProblemRows = 5;
// What Insert says in the same rows when the map holds as many things as
// it can (whichever of the two came last is shown).
constexpr const char* kThingsFullRows[] = {"Not added: a map", "holds 65535 things", "at most."};
// What a save says when the shape has changed since the map was loaded.

void show_mem_text(View& v)
{
    if (!v.loop.mem_text.empty())
        tk::vp_printf(tk::kInfoVP, kMemRow, 0, kNormal, "%s", v.loop.mem_text.c_str());
}

// The width of the info panel in text cells.
int panel_columns()
{
    const tk::Viewport& v = tk::vport[tk::kInfoVP];
    const int cols = (v.x2 - 3) / tk::chWidth;
    return cols > 0 ? cols : 1;
}

void clear_problem_rows()
{
    tk::vp_rowclr(tk::kInfoVP, kProblemRow, kProblemRow + kProblemRows - 1);
}

} // namespace

void set_up_screen(View& v)
{
    bgi::setgraphmode(bgi::getgraphmode());
    for (int vp = tk::kTitleVP; vp <= tk::kInfoVP; ++vp) tk::vp_create(tk::vport, vp);
    tk::vp_clear(tk::kTitleVP, NO_VALUE, 1);
    draw_header(v);
    tk::vp_clear(tk::kMenuVP, NO_VALUE, 1);
    tk::vp_clear(tk::kInfoVP, NO_VALUE, 1);
}

bool break_since_drawn(const View& v)
{
    return host::breaks_handled() != v.loop.breaks_seen;
}

// A break took the screen back to text and cleared it, while the view
// holds on to everything it showed.  Graphics mode again and the picture
// drawn anew as it was: title strip, the menu page shown, the map with the
// selection, the info panel; the pointer stays where it was, confined as
// before.
void repaint_after_break(View& v)
{
    v.loop.breaks_seen = host::breaks_handled();
    const pc::Mouse pointer = host::machine().mouse;
    const int mouse_vp = v.sel.mouse_vp;
    set_up_screen(v);
    if (v.sel.cur_menu != MENU_NONE) display_menu(v, v.sel.cur_menu, v.menu_srow);
    draw_map(v);
    show_save_problem(v);
    show_things_full(v);
    show_mem_text(v);
    dos::limitmouse(pointer.min_x, pointer.min_y, pointer.max_x, pointer.max_y);
    dos::movemouse(pointer.x, pointer.y);
    v.sel.mouse_vp = mouse_vp;
    info_refresh(v);
}

void info_refresh(View& v)
{
    v.loop.show_data = 0;
    v.loop.ox = v.loop.px;
    v.loop.oy = v.loop.py;
    if (v.sel.mouse_vp == tk::kMapVP) pixel_to_map(v, v.loop.px, v.loop.py);
    if (v.decimal) {
        // The changed mark keeps its column; a position too wide for the
        // labels loses them, never a digit.
        const int x = static_cast<int16_t>(map_pos_x(v)), y = static_cast<int16_t>(map_pos_y(v));
        char pos[32];
        if (std::snprintf(pos, sizeof pos, "X:%d Y:%d", x, y) > kPositionCells - 1)
            std::snprintf(pos, sizeof pos, "%d,%d", x, y);
        tk::vp_printf(tk::kInfoVP, 0, 0, kNormal, "%-*s(%d)", kPositionCells, pos, v.loop.changed);
    } else {
        tk::vp_printf(tk::kInfoVP, 0, 0, kNormal, "X: %04x  Y:%04x (%d)", hex16(map_pos_x(v)),
                      hex16(map_pos_y(v)), v.loop.changed);
    }
    if (v.grid_shown) show_grid_row(v);
    show_mode_panel(v);
    tk::vp_switch(tk::kMapVP);
}

void remember_thing(View& v)
{
    if (!valid(v.loop.it, v.doc.map.things.count())) return;
    v.loop.new_item = v.doc.map.things[v.loop.it].item;
    v.loop.new_flags = v.doc.map.things[v.loop.it].flags;
}

void clear_info_panel(View& v)
{
    tk::vp_clear(tk::kInfoVP, NO_VALUE, 1);
    v.loop.mem_text.clear();
    v.loop.save_problem.clear();
    v.loop.things_full = false;
}

void show_mem_left(View& v)
{
    v.loop.mem_text = mem_left_text(wad::mem_left(), panel_columns());
    show_mem_text(v);
}

void show_save_problem(View& v)
{
    if (v.loop.save_problem.empty()) return;
    clear_problem_rows();
    const std::vector<std::string> rows =
        v.loop.save_noted ? save_note_rows(v.loop.save_problem, panel_columns(), kProblemRows)
                          : save_problem_rows(v.loop.save_problem, panel_columns(), kProblemRows);
    for (size_t i = 0; i < rows.size(); ++i)
        tk::vp_printf(tk::kInfoVP, kProblemRow + static_cast<int>(i), 0, kNormal, "%s",
                      rows[i].c_str());
    tk::vp_switch(tk::kMapVP);
}

void show_things_full(View& v)
{
    if (!v.loop.things_full) return;
    clear_problem_rows();
    for (size_t i = 0; i < std::size(kThingsFullRows); ++i)
        tk::vp_printf(tk::kInfoVP, kProblemRow + static_cast<int>(i), 0, kNormal, "%s",
                      kThingsFullRows[i]);
    tk::vp_switch(tk::kMapVP);
}

void clear_things_full(View& v)
{
    v.loop.things_full = false;
    clear_problem_rows();
    tk::vp_switch(tk::kMapVP);
}

namespace {

constexpr int kRefusalRow = 6, kRefusalRows = 3; // below the vertex details

} // namespace

void show_refusal(const char* what, const std::string& why)
{
    const size_t cols = static_cast<size_t>((tk::vport[tk::kInfoVP].x2 - 3) / tk::chWidth);
    clear_refusal();
    tk::vp_printf(tk::kInfoVP, kRefusalRow, 0, kNormal, "%s", what);
    size_t pos = 0;
    for (int row = kRefusalRow + 1; row <= kRefusalRow + kRefusalRows && pos < why.size(); ++row) {
        size_t len = std::min(why.size() - pos, cols);
        if (pos + len < why.size()) {
            const size_t blank = why.rfind(' ', pos + len);
            if (blank != std::string::npos && blank > pos) len = blank - pos;
        }
        tk::vp_printf(tk::kInfoVP, row, 0, kNormal, "%s", why.substr(pos, len).c_str());
        pos += len;
        while (pos < why.size() && why[pos] == ' ') ++pos;
    }
    tk::vp_switch(tk::kMapVP);
}

void clear_refusal()
{
    tk::vp_rowclr(tk::kInfoVP, kRefusalRow, kRefusalRow + kRefusalRows);
}

void show_panel_note(const std::string& text)
{
    clear_problem_rows();
    size_t start = 0;
    for (int row = 0; row < kProblemRows && start < text.size(); ++row) {
        const size_t end = std::min(text.find('\n', start), text.size());
        const std::string line =
            text.substr(start, std::min(end - start, static_cast<size_t>(panel_columns())));
        tk::vp_printf(tk::kInfoVP, kProblemRow + row, 0, kNormal, "%s", line.c_str());
        start = end + 1;
    }
    tk::vp_switch(tk::kMapVP);
}

void show_save_note(View& v, const std::string& note)
{
    v.loop.save_problem = note;
    v.loop.save_noted = true;
    show_save_problem(v);
}

void clear_save_problem(View& v)
{
    v.loop.save_problem.clear();
    clear_problem_rows();
    tk::vp_switch(tk::kMapVP);
}

void close_edit_menu(View& v)
{
    v.loop.edit_mode = -1;
    v.sel.cur_menu = MENU_NONE;
    v.menu_srow = 0;
    tk::vp_clear(tk::kMenuVP, NO_VALUE, 1);
    tk::vp_limit(tk::kMapVP);
    dos::movemouse(v.loop.ex, v.loop.ey);
}

bool key_waiting()
{
    // The mouse poll is the pass's one wait for input: it sleeps in the
    // host once nothing is new, and any input (a key too) wakes it.  So the
    // keyboard is only looked at here, and a pass never sleeps twice.
    // Without a mouse driver the mouse poll returns at once and the
    // keyboard poll must sleep.
    pc::Machine& m = host::machine();
    if (m.mouse.present) return m.keyboard.has_key();
    return con::bioskey(1) != 0;
}

} // namespace mv
