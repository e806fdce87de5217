#include "mapview/problem_list.h"

#include <algorithm>
#include <string>
#include <vector>

#include "checks/listing.h"
#include "dos/console.h"
#include "dos/mouse.h"
#include "mapgeom/appearance.h"
#include "mapview/draw.h"
#include "mapview/grid.h"
#include "mapview/highlight.h"
#include "mapview/loop_screen.h"
#include "mapview/menu.h"
#include "mapview/panel.h"
#include "mapview/popup.h"
#include "mapview/redraw.h"
#include "mapview/scale.h"
#include "mapview/selection_draw.h"
#include "mapview/view_checks.h"
#include "mapview/wrapped_rows.h"
#include "pc/keymap.h"
#include "pc/machine.h"
#include "toolkit/viewport.h"
#include "toolkit/window.h"

namespace mv {

namespace {

constexpr int kAnyButton = pc::kButtonLeft | pc::kButtonRight | pc::kButtonMiddle;
// The list's page: its rows of problems, where they start, the rows below
// them that show the chosen problem's whole line, and the closing line.
constexpr int kListRows = 20, kFirstRow = 2;
// Rows 2 to 21 hold the list, 22 is blank, 23 and 24 show the chosen line, 25 is blank and 26 is
// the closing line.
constexpr int kChosenRow = kFirstRow + kListRows + 1, kChosenRows = 2;
constexpr int kFooterRow = kChosenRow + kChosenRows + 1;
constexpr int kHighlightColour = 15; // what linebright draws in: white

// ---- the list

std::string problem_row(const checks::Problem& p, size_t columns)
{
    std::string line = checks::problem_line("", p);
    // A leading blank would push the row one column to the right.
    if (!line.empty() && line.front() == ' ') line.erase(0, 1);
    if (line.size() > columns) line.resize(columns);
    return line;
}

// The counts of every problem, those past the listed ones of a code too.
std::string list_title(const doc::CheckResult& checks)
{
    long long counts[3] = {0, 0, 0};
    for (const checks::Problem& p : checks.problems) ++counts[static_cast<int>(p.severity)];
    for (const checks::Unlisted& u : checks.unlisted)
        counts[static_cast<int>(u.severity)] += u.count;
    const auto counted = [](long long n, const char* one) {
        return std::to_string(n) + " " + one + (n == 1 ? "" : "s");
    };
    return " The map checks: " + counted(counts[0], "error") + ", " +
           counted(counts[1], "warning") + ", " + counted(counts[2], "note") + " ";
}

// `text` in rows from `row` on, broken at blanks to `columns`.
void print_wrapped(int win, int row, int rows, size_t columns, const std::string& text)
{
    const std::vector<std::string> lines = wrap_lines(text, static_cast<int>(columns));
    for (size_t i = 0; i < lines.size() && static_cast<int>(i) < rows; ++i)
        tk::vp_printf(win, row + static_cast<int>(i), 1, kNormal, "%s", lines[i].c_str());
}

void draw_rows(View& v, int win)
{
    const CheckState& c = v.checks;
    const size_t columns = static_cast<size_t>(popup_columns(win) - 2);
    tk::vp_rowclr(win, kFirstRow, kChosenRow + kChosenRows - 1);
    if (v.doc.checks.problems.empty()) {
        tk::vp_printf(win, kFirstRow, 1, kNormal, "No problem found.");
        return;
    }
    const int n = static_cast<int>(v.doc.checks.problems.size());
    for (int row = 0; row < kListRows && c.top + row < n; ++row) {
        const int i = c.top + row;
        const std::string text =
            problem_row(v.doc.checks.problems[static_cast<size_t>(i)], columns);
        tk::vp_printf(win, kFirstRow + row, 1, i == c.current ? kPopupHighlighted : kNormal, "%s",
                      text.c_str());
    }
    // The chosen problem's line, which its row may cut short.
    print_wrapped(
        win, kChosenRow, kChosenRows, columns,
        problem_row(v.doc.checks.problems[static_cast<size_t>(c.current)], std::string::npos));
}

// Problem `to` chosen (kept inside the list), the page following it.
void choose(View& v, int to)
{
    CheckState& c = v.checks;
    const int n = static_cast<int>(v.doc.checks.problems.size());
    if (n == 0) return;
    c.current = std::clamp(to, 0, n - 1);
    if (c.current < c.top) c.top = c.current;
    if (c.current >= c.top + kListRows) c.top = c.current - kListRows + 1;
}

// How the list ended. Go means that v.checks.current is the problem to go to.
enum class Outcome { Closed, Go };

Outcome run_list(View& v, int win)
{
    namespace k = pc::scan;
    CheckState& c = v.checks;
    for (;;) {
        draw_rows(v, win);
        int x = 0, y = 0;
        for (;;) {
            if (con::quit_requested()) return Outcome::Closed;
            const int buttons = dos::mouse_status(&x, &y);
            if (buttons & kAnyButton) {
                while (dos::mouse_status(&x, &y) & kAnyButton)
                    if (con::quit_requested()) return Outcome::Closed;
                const int row = tk::which_vp(x, y) == win ? tk::which_row(x, y) - kFirstRow : -1;
                if (row < 0 || row >= kListRows ||
                    c.top + row >= static_cast<int>(v.doc.checks.problems.size()))
                    return Outcome::Closed;
                choose(v, c.top + row);
                return Outcome::Go;
            }
            if (key_waiting()) break;
        }
        const int scan = (con::bioskey(0) >> 8) & 0xFF;
        if (con::quit_requested()) return Outcome::Closed;
        switch (scan) {
        case k::Up: choose(v, c.current - 1); break;
        case k::Down: choose(v, c.current + 1); break;
        case k::PgUp: choose(v, c.current - kListRows); break;
        case k::PgDn: choose(v, c.current + kListRows); break;
        case k::Home: choose(v, 0); break;
        case k::End: choose(v, static_cast<int>(v.doc.checks.problems.size()) - 1); break;
        case k::Enter:
            if (!v.doc.checks.problems.empty()) return Outcome::Go;
            return Outcome::Closed;
        case k::Esc:
        case pc::scan::F3: return Outcome::Closed;
        default: break;
        }
    }
}

// ---- going to a problem

Mode mode_of(checks::Kind kind)
{
    switch (kind) {
    case checks::Kind::Linedef: return Mode::Line;
    case checks::Kind::Sidedef: return Mode::Side;
    case checks::Kind::Sector: return Mode::Sect;
    case checks::Kind::Vertex: return Mode::Vertex;
    case checks::Kind::Thing: return Mode::Things;
    }
    return Mode::Things;
}

int count_of(View& v, checks::Kind kind)
{
    switch (kind) {
    case checks::Kind::Thing: return v.doc.map.things.count();
    case checks::Kind::Linedef: return v.doc.map.lines.count();
    case checks::Kind::Sidedef: return v.doc.map.sides.count();
    case checks::Kind::Vertex: return v.doc.map.verts.count();
    case checks::Kind::Sector: return v.doc.map.sects.count();
    }
    return 0;
}

// One record drawn in its selection colour, without its details.
void highlight(View& v, const checks::Object& o)
{
    switch (o.kind) {
    case checks::Kind::Thing: draw_thing(v, o.index, kHighlightColour); break;
    case checks::Kind::Linedef: linebright(v, o.index); break;
    case checks::Kind::Sidedef:
        if (static_cast<size_t>(o.index) < v.doc.map.sideline.size())
            linebright(v, v.doc.map.sideline[o.index]);
        break;
    case checks::Kind::Sector: sectbright(v, o.index); break;
    case checks::Kind::Vertex: vertbright(v, o.index); break;
    }
}

// The window, keeping its size, centred on (x, y).
void centre_on(View& v, int x, int y)
{
    // Half the size is taken before the edges are overwritten, so the zoom stays as it was. The
    // stored centre, midx and midy, is left to redraw_step.
    const double half_w = (static_cast<double>(v.scale.bx) - v.scale.sx) / 2.0;
    const double half_h = (static_cast<double>(v.scale.by) - v.scale.sy) / 2.0;
    v.scale.sx = static_cast<float>(x - half_w);
    v.scale.bx = static_cast<float>(x + half_w);
    v.scale.sy = static_cast<float>(y - half_h);
    v.scale.by = static_cast<float>(y + half_h);
}

} // namespace

void problem_list(View& v)
{
    refresh_checks(v);
    choose(v, v.checks.current); // its page holds it
    const int cx = tk::ScrnXmax / 2, cy = tk::ScrnYmax / 2;
    // Title, blank, the page of problems, blank, the chosen one, blank, the
    // closing line.
    const int half_height = ((kFooterRow + 2) * (tk::chHeight + tk::LineSpace) + 6) / 2;
    const int win =
        tk::open_window(cx - 312, cy - half_height, cx + 312, cy + half_height, kPopupBg);
    if (!win) return;
    Outcome outcome;
    {
        const PointerHidden hidden;
        tk::vp_printf(win, 0, 1, kPopupHighlighted, "%s", list_title(v.doc.checks).c_str());
        tk::vp_printf(win, kFooterRow, 1, kNormal,
                      "Up, Down, PgUp, PgDn choose; Enter goes to it; Esc closes.");
        outcome = run_list(v, win);
    }
    close_popup(v, win);
    if (outcome == Outcome::Go) go_to_problem(v, v.checks.current);
}

void go_to_problem(View& v, int i)
{
    if (i < 0 || i >= static_cast<int>(v.doc.checks.problems.size())) return;
    const checks::Problem p = v.doc.checks.problems[static_cast<size_t>(i)];
    std::vector<checks::Object> objects;
    for (const checks::Object& o : p.objects)
        if (valid(o.index, count_of(v, o.kind))) objects.push_back(o);
    // A problem of the whole map (no player start, no nodes) has no place
    // to go to: the list says it all.
    if (objects.empty()) return;
    if (v.sel.cur_menu != MENU_NONE) close_edit_menu(v);
    clear_info_panel(v);
    const checks::Object first = objects.front();
    v.sel.mode = mode_of(first.kind);
    if (v.sel.mode != Mode::Things) mode_number(v, v.sel.mode) = first.index;
    centre_on(v, p.x, p.y);
    redraw_step(v); // the map, with the first record selected, and the pointer on the problem
    // The other records in their selection colours, then the first again,
    // so that the info panel shows its details.
    for (size_t k = objects.size(); k-- > 0;) highlight(v, objects[k]);
    if (v.sel.mode != Mode::Things) draw_bright(v, v.sel.mode);
    show_grid_row(v);
    v.loop.ox = -1;
}

} // namespace mv
