// Leaving the view, with the exit question when there are unsaved changes,
// and saving with its failures shown.
#include <string>

#include "dos/console.h"
#include "host/host.h"
#include "mapview/highlight.h"
#include "mapview/mapmode.h"
#include "mapview/menu.h"
#include "mapview/selection.h"
#include "pc/keymap.h"
#include "toolkit/markers.h"
#include "toolkit/viewport.h"
#include "toolkit/window.h"
#include "wad/map.h"

namespace mv {

namespace {

constexpr int kQuestionBg = 4; // red
// Where a failed save is explained: the rows below the thing details.
constexpr int kProblemRow = 12, kProblemRows = 5;

// The width of the info panel in text cells.
int panel_columns()
{
    const tk::VIEW_PORT& v = tk::vport[tk::kInfoVP];
    const int cols = (v.x2 - 3) / tk::chWidth;
    return cols > 0 ? cols : 1;
}

// The text broken into the panel's rows, at blanks where it can be.
void show_save_problem(const std::string& text)
{
    const int cols = panel_columns();
    tk::vp_rowclr(tk::kInfoVP, kProblemRow, kProblemRow + kProblemRows - 1);
    size_t pos = 0;
    for (int row = kProblemRow; row < kProblemRow + kProblemRows && pos < text.size(); ++row) {
        size_t len = std::min(text.size() - pos, static_cast<size_t>(cols));
        if (pos + len < text.size()) {
            const size_t blank = text.rfind(' ', pos + len);
            if (blank != std::string::npos && blank > pos) len = blank - pos;
        }
        tk::vp_printf(tk::kInfoVP, row, 0, kNormal, "%s", text.substr(pos, len).c_str());
        pos += len;
        while (pos < text.size() && text[pos] == ' ') ++pos;
    }
    tk::vp_switch(tk::kMapVP);
}

void all_modes_off(View& v)
{
    // As the mode keys do: the selection drawn normally, the panel cleared.
    const bool any = v.sel.lmode() || v.sel.sidemode() || v.sel.sectmode();
    if (v.sel.lmode()) linenorm(v, v.sel.lnum);
    if (v.sel.sidemode()) sidenorm(v, v.sel.snum);
    if (v.sel.sectmode()) sectnorm(v, v.sel.cnum);
    if (any) {
        tk::vp_clear(tk::kInfoVP, NO_VALUE, 1);
        v.loop.ox = -1;
    }
    v.sel.mode = Mode::Things;
    v.sel.lnum = v.sel.snum = v.sel.cnum = 0;
}

int ask_exit_question()
{
    const int cx = tk::ScrnXmax / 2, cy = tk::ScrnYmax / 2;
    const int qwin = tk::OpenWindow(cx - 150, cy - 50, cx + 150, cy + 50, kQuestionBg);
    // Without a window the key is still awaited; the question is then not seen.
    if (qwin) {
        tk::vp_printf(qwin, 2, 5, kNormal, "Exit and lose changes?");
        tk::vp_printf(qwin, 4, 3, kNormal, "Press <Y> to exit without saving");
        tk::vp_printf(qwin, 5, 3, kNormal, "Press <S> to save changes");
        tk::vp_printf(qwin, 6, 3, kNormal, "any other key returns");
    }
    const int answer = (con::bioskey(0) >> 8) & 0xFF;
    if (qwin) tk::CloseWindow(qwin);
    return answer;
}

} // namespace

bool save_map(View& v)
{
    const wad::Status saved = v.wad ? v.wad->save(v.map) : wad::Status::failure("no WAD is open");
    v.loop.ox = -1;
    if (!saved) {
        show_save_problem(v.wad && v.wad->read_only() ? "Not saved: read-only"
                                                      : "Not saved: " + saved.error());
        return false;
    }
    v.loop.changed = 0;
    tk::vp_rowclr(tk::kInfoVP, kProblemRow, kProblemRow + kProblemRows - 1);
    tk::vp_switch(tk::kMapVP);
    return true;
}

bool leaving_procedure(View& v)
{
    all_modes_off(v);
    tk::CloseWindow(0);
    if (!v.loop.changed) return true;
    const int answer = ask_exit_question();
    if (answer == pc::scan::Y) return true;
    if (answer == pc::scan::S && save_map(v)) return true;
    // The view stays.  A close request that came meanwhile (or that asked
    // the question) is answered by this too.
    host::machine().quit_requested = false;
    return false;
}

void leave_for_close(View& v)
{
    // The keys typed before the window was closed, and the Esc the close
    // sends, must not answer the exit question.
    host::machine().keyboard.clear();
    if (v.loop.edit_mode != -1 || v.sel.cur_menu != MENU_NONE) close_edit_menu(v);
    if (leaving_procedure(v))
        v.loop.leave = true;
    else
        host::machine().quit_requested = false;
}

} // namespace mv
