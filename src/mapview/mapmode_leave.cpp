// Leaving the view, with the exit question when there are unsaved changes,
// and saving with its failures shown.
#include "dos/console.h"
#include "host/host.h"
#include "mapview/highlight.h"
#include "mapview/loop_screen.h"
#include "mapview/mapmode.h"
#include "mapview/menu.h"
#include "mapview/mode.h"
#include "mapview/node_rebuild.h"
#include "mapview/panel.h"
#include "mapview/redraw.h"
#include "mapview/selection.h"
#include "mapview/time_of_day.h"
#include "pc/keymap.h"
#include "toolkit/viewport.h"
#include "toolkit/window.h"
#include "wad/map.h"

namespace mv {

namespace {

constexpr int kQuestionBg = 4; // red
// How long a save's note stays on screen when the view closes after it.
constexpr unsigned kNoteShownMs = 2000;

void all_modes_off(View& v)
{
    // As the mode keys do: the selection drawn normally, the panel cleared;
    // what a mode draws over the picture (the vertexes' squares) goes with
    // the picture drawn anew.
    const bool any = !v.sel.things_on();
    const bool squares = draws_over(v, selection_mode(v));
    if (!squares) hide_selection(v);
    if (any) {
        clear_info_panel(v);
        v.loop.ox = -1;
    }
    v.sel.mode = Mode::Things;
    v.sel.lnum = v.sel.snum = v.sel.cnum = v.sel.vnum = 0;
    if (squares) draw_picture(v); // the view may stay
}

int open_exit_question()
{
    const int cx = tk::ScrnXmax / 2, cy = tk::ScrnYmax / 2;
    const int qwin = tk::open_window(cx - 150, cy - 50, cx + 150, cy + 50, kQuestionBg);
    // Without a window the key is still awaited; the question is then not seen.
    if (qwin) {
        tk::vp_printf(qwin, 2, 5, kNormal, "Exit and lose changes?");
        tk::vp_printf(qwin, 4, 3, kNormal, "Press <Y> to exit without saving");
        tk::vp_printf(qwin, 5, 3, kNormal, "Press <S> to save changes");
        tk::vp_printf(qwin, 6, 3, kNormal, "any other key returns");
    }
    return qwin;
}

// The scan code of the answer.  A break meanwhile brings the view back
// with the question over it, still waiting.
int ask_exit_question(View& v)
{
    int qwin = open_exit_question();
    while (!con::bioskey(1) && host::current()) {
        if (break_since_drawn(v)) {
            if (qwin) tk::close_window(qwin);
            repaint_after_break(v);
            qwin = open_exit_question();
        }
        host::wait_for_input();
    }
    const int answer = (con::bioskey(0) >> 8) & 0xFF;
    if (qwin) tk::close_window(qwin);
    return answer;
}

// Why a save failed, for the panel.  A save in place makes one new file,
// the journal beside the WAD: a folder that takes no new file (a read-only
// folder, a read-only mount) means the map cannot be saved in place at
// all, so the way out is said with the reason.
std::string save_failure_text(const wad::Status& why)
{
    switch (why.kind()) {
    case fileio::ErrorKind::folder_read_only:
        return "folder takes no journal: " + why.reason() + "; Alt+A saves a copy elsewhere";
    default: return why.error();
    }
}

} // namespace

bool save_map(View& v)
{
    const wad::Result<doc::NodeNote> saved =
        v.wad ? save_into_wad(v)
              : wad::Result<doc::NodeNote>(wad::Status::failure("no WAD is open"));
    v.loop.ox = -1;
    if (!saved) {
        v.loop.save_problem =
            v.wad && v.wad->read_only() ? "read-only" : save_failure_text(saved.status());
        v.loop.save_noted = false;
        v.loop.things_full = false; // the newest news takes the rows
        show_save_problem(v);
        return false;
    }
    v.loop.changed = v.doc.history.changed();
    v.loop.saved_at = time_of_day();
    v.loop.things_full = false;
    clear_save_problem(v);
    // Saved, yet not surely for good: the rows for save problems say so;
    // else what the node rebuild has to say (nodes left stale without a
    // node builder).
    if (const std::string& note = v.wad->save_note(); !note.empty()) {
        show_save_note(v, note);
    } else if (*saved != doc::NodeNote::None) {
        show_panel_note(save_node_note(*saved));
    }
    return true;
}

bool leaving_procedure(View& v)
{
    all_modes_off(v);
    tk::close_window(0);
    if (!v.loop.changed) return true;
    const int answer = ask_exit_question(v);
    if (answer == pc::scan::Y) return true;
    if (answer == pc::scan::S && save_map(v)) {
        // The view goes at once: a note gets a moment to be read.
        if (!v.loop.save_problem.empty()) con::delay(kNoteShownMs);
        return true;
    }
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
