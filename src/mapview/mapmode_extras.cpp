// The view's key help page (F1), saving a copy of the WAD under a new name
// (Alt+A), and the window title.  The page and the prompt are pop-up
// windows: closing them puts back what they covered, so the view is as it
// was, pointer included.
#include <algorithm>
#include <filesystem>
#include <iterator>
#include <span>
#include <string>
#include <vector>

#include "dos/console.h"
#include "dos/mouse.h"
#include "host/host.h"
#include "mapdoc/saving.h"
#include "mapview/kept_settings.h"
#include "mapview/loop_screen.h"
#include "mapview/mapmode.h"
#include "mapview/menu.h"
#include "mapview/node_rebuild.h"
#include "mapview/panel.h"
#include "mapview/popup.h"
#include "mapview/selection.h"
#include "mapview/wrapped_rows.h"
#include "pc/keymap.h"
#include "pc/machine.h"
#include "toolkit/line_editor.h"
#include "toolkit/viewport.h"
#include "toolkit/window.h"
#include "wad/wad.h"

namespace mv {

namespace {

constexpr int kHighlighted = kPopupHighlighted;
constexpr int kWindowBg = kPopupBg;
constexpr int kTab = 9; // as the line editor reads it

// Key, then what it does; "" as the key continues the line above.
struct HelpLine {
    const char* key;
    const char* does;
};
constexpr HelpLine kHelp[] = {
    {"Drag a thing", "move it (left button)"},
    {"R, Shift+R", "turn the thing under the pointer"},
    {"Space", "edit menu of the thing or the selection"},
    {"Click a row", "of the edit menu: do what it says"},
    {"Esc", "back one menu level, or leave the view"},
    {"L, I, C, V", "line, side, sector or vertex mode"},
    {"Click", "in a mode: pick what is under it"},
    {"Drag", "in a mode: move the vertex, the line's"},
    {"", "or the sector's vertexes"},
    {"Keypad + -", "next, previous object (Shift: by 16)"},
    {"Ctrl+Up, Down", "the same as keypad + and -"},
    {"Insert", "add a thing at the pointer"},
    {"", "(in line mode: back to linedef 0;"},
    {"", "vertex mode: split the line there)"},
    {"Delete", "delete the thing under the pointer"},
    {"", "(vertex, line mode: the selection)"},
    {"Ctrl+Z, Ctrl+Y", "undo, redo (also Ctrl+Shift+Z)"},
    {"Alt+S", "save the map into the WAD"},
    {"Alt+A", "save a copy as ... (Tab: the map alone)"},
    {"Arrow keys", "move the view"},
    {"PgDn, PgUp", "zoom in, out (over a list: scroll)"},
    {"Mouse wheel", "zoom in, out at the pointer"},
    {"Home", "the whole map"},
    {"Keypad 5", "centre the map"},
    {"F", "in line mode: flip the linedef"},
    {"G, [, ]", "grid on/off, finer, coarser"},
    {"D", "draw lines: click points (vertex, line"},
    {"", "or grid); click the first to close, Enter"},
    {"", "ends, Backspace undoes a point, Esc drops"},
    {"P", "true proportions on/off (whole map)"},
    {"N", "values in decimal or hexadecimal"},
    {"Name lists", "of the side and sector menus: type to"},
    {"", "jump, Enter or a click takes the name"},
    {"F3", "the map's problems: go to one"},
    {"F9", "play the map in a DOOM engine"},
    {"F1", "this page"},
};
// The second page (PgDn on the first): the keys beyond the first page's
// room, for records chosen many at a time and the fields the menus type.
constexpr HelpLine kMoreHelp[] = {
    {"Shift+click", "choose the record under the pointer,"},
    {"", "or let it go again (every mode)"},
    {"Drag on empty", "a box: choose every record of the mode"},
    {"map space", "inside it (Shift+drag: add them)"},
    {"Ctrl+A", "choose every record of the mode"},
    {"Esc", "let the chosen records go, first"},
    {"Drag a chosen", "move all of them (things on the grid too);"},
    {"", "a sector's things go along (Alt: stay)"},
    {"Delete", "with records chosen: delete them all"},
    {"", "(things, lines, sides, sectors; vertexes"},
    {"", "with their lines)"},
    {"Menus, R", "a field, name, bit or turn: all of them"},
    {"Ctrl+R", "turn the chosen records 90 degrees"},
    {"Alt+R", "turn them by a typed angle"},
    {"Ctrl+F, Alt+F", "mirror them left-right, top-bottom"},
    {"Alt+E", "scale them by a typed factor"},
    {"Ctrl+C, Ctrl+X", "copy, cut the chosen records (or the"},
    {"", "one picked) with what they need"},
    {"Ctrl+V", "paste the copy at the pointer, also"},
    {"", "from another KESTO (the clipboard)"},
    {"L, I, C, V", "the chosen records become the new"},
    {"", "mode's: a sector's lines, their ends"},
};
// The third page: new maps, drawing aids, typed fields and the targets'
// additions to the menus.
constexpr HelpLine kFieldsHelp[] = {
    {"Main menu N", "a new, empty map"},
    {"Main menu U", "the map's name, music, next maps ..."},
    {"Boom targets", "Special by kind, Generalized: click"},
    {"", "a field to step it; the sector types"},
    {"", "end with Boom's bits, the thing menu"},
    {"", "with Boom's and MBF's flags (toggles)"},
    {"D, Shift+drag", "draw a rectangle (on the grid if shown)"},
    {"D, O", "draw a polygon: type sides and radius"},
    {"Menu rows", "Enter Light, Enter Tag (sector), Enter"},
    {"", "Tag (line), Enter Type, Enter Angle"},
    {"", "(thing, in decimal): type the value"},
    {"T", "typing a tag: the next unused tag"},
    {"Space", "in vertex mode: Enter X, Enter Y"},
    {"Line mode", "zoomed in: a tick on each line's front"},
};
// The last page: the constructions, each one step of the history, on the
// chosen records in the order chosen, or on the one under the pointer.
constexpr HelpLine kToolsHelp[] = {
    {"Ctrl+D", "sector mode: make a door (ceiling to"},
    {"", "floor, special 1 facing out, BIGDOOR2,"},
    {"", "DOORTRAK tracks); Ctrl+Shift+D: kind"},
    {"Ctrl+L", "make a lift, SR (Ctrl+Shift+L: WR),"},
    {"", "with a new tag, which the panel says"},
    {"Ctrl+T", "make stairs over the chosen sectors,"},
    {"", "bottom first: a typed step (16)"},
    {"J", "join the chosen sectors into the first"},
    {"Ctrl+G", "light gradient, first to last sector"},
    {"A", "side mode: align the walls on from the"},
    {"", "side (Shift+A: their y offsets too)"},
    {"O", "side mode: x offsets of the sides to 0"},
};
constexpr int kKeyColumn = 1, kDoesColumn = 17;

int window_columns(int vp)
{
    return popup_columns(vp);
}

void close_window(View& v, int vp)
{
    close_popup(v, vp);
}

// `text` in rows from `row` on, broken at blanks to the window's width.
void print_in_window(int vp, int row, int rows, const std::string& text)
{
    const std::vector<std::string> lines = wrap_lines(text, window_columns(vp) - 2);
    for (size_t i = 0; i < lines.size() && static_cast<int>(i) < rows; ++i)
        tk::vp_printf(vp, row + static_cast<int>(i), 1, kNormal, "%s", lines[i].c_str());
}

std::string trimmed(const std::string& s)
{
    const size_t first = s.find_first_not_of(' ');
    if (first == std::string::npos) return "";
    return s.substr(first, s.find_last_not_of(' ') - first + 1);
}

} // namespace

namespace {

// One page of keys in a window in the middle of the screen, until a key or
// click; the key's scan code, 0 for a click.
int help_window(View& v, const char* title, std::span<const HelpLine> lines, const char* closing)
{
    const int rows = static_cast<int>(lines.size());
    const int cx = tk::ScrnXmax / 2, cy = tk::ScrnYmax / 2;
    // Title, blank, the keys, blank, the closing line; 12 pixels a row.
    const int half_height = ((rows + 4) * (tk::chHeight + tk::LineSpace) + 6) / 2;
    const int win =
        tk::open_window(cx - 240, cy - half_height, cx + 240, cy + half_height, kWindowBg);
    if (!win) return 0;
    const PointerHidden hidden;
    tk::vp_printf(win, 0, kKeyColumn, kHighlighted, "%s", title);
    for (int i = 0; i < rows; ++i) {
        tk::vp_printf(win, i + 2, kKeyColumn, kNormal, "%s", lines[static_cast<size_t>(i)].key);
        tk::vp_printf(win, i + 2, kDoesColumn, kNormal, "%s", lines[static_cast<size_t>(i)].does);
    }
    tk::vp_printf(win, rows + 3, kKeyColumn, kNormal, "%s", closing);
    const int key = wait_key_or_click();
    close_window(v, win);
    return key;
}

} // namespace

void help_page(View& v)
{
    struct Page {
        bool shown;
        const char* title;
        std::span<const HelpLine> lines;
    };
    const Additions& a = v.additions;
    const Page pages[] = {
        {true, " The keys and clicks of the map view ", kHelp},
        {a.many_records, " More keys: choosing many records ", kMoreHelp},
        {a.drawing_aids || a.more_fields, " More keys: new maps, drawing, fields ", kFieldsHelp},
        {a.constructions, " More keys: doors, lifts, stairs, walls ", kToolsHelp},
    };
    // PgDn turns to the next page shown; any other key or a click closes.
    const Page* const end = std::end(pages);
    for (const Page* p = pages; p != end; ++p) {
        if (!p->shown) continue;
        const bool last = std::none_of(p + 1, end, [](const Page& q) { return q.shown; });
        const int key = help_window(v, p->title, p->lines,
                                    last ? "Any key or click closes this page."
                                         : "Any key or click closes this page (PgDn: more).");
        if (last || key != pc::scan::PgDn) return;
    }
}

namespace {

// What Alt+A writes: a copy of the whole WAD, or only the map as a PWAD of
// its own.  The last choice is kept (`save-as`: "wad" or "map").
enum class SaveAsWhat { Wad, Map };

SaveAsWhat kept_save_as(const View& v)
{
    return v.settings && v.settings->get("save-as", "wad") == "map" ? SaveAsWhat::Map
                                                                    : SaveAsWhat::Wad;
}

void keep_save_as(View& v, SaveAsWhat what)
{
    if (kept_save_as(v) != what)
        keep_setting(v, "save-as", std::string(what == SaveAsWhat::Map ? "map" : "wad"));
}

// The rows that say what is written, and the one-line question that
// changes it.
void show_save_as_rows(View& v, int win, int cols, SaveAsWhat what)
{
    const std::string map = v.doc.map.id.name();
    std::string intro;
    if (what == SaveAsWhat::Map) {
        intro = "Save " + map + " with the edits as a PWAD";
    } else {
        intro = "Save a copy of " + v.wad->basename() + " with the edits as";
        if (static_cast<int>(intro.size()) > cols - 2)
            intro = "Save a copy of the WAD with the edits as";
    }
    tk::vp_rowclr(win, 1, 1);
    tk::vp_printf(win, 1, 1, kNormal, "%s", intro.c_str());
    tk::vp_printf(win, 2, 1, kNormal, "What filename to use:");
    tk::vp_rowclr(win, 5, 5);
    tk::vp_printf(win, 5, 1, kNormal, "%s",
                  what == SaveAsWhat::Map ? "Tab: the whole WAD instead"
                                          : ("Tab: only " + map + " as a PWAD").c_str());
}

// A save as that failed: why, in the window, until a key or a click
// closes it.
void say_not_saved(View& v, int win, const wad::Status& failed)
{
    tk::vp_rowclr(win, 4, 6);
    print_in_window(win, 4, 2, "Not saved: " + failed.error());
    tk::vp_printf(win, 6, 1, kNormal, "Press any key");
    wait_key_or_click();
    close_window(v, win);
}

// Only the map, as a PWAD of its own at `name`; the view goes on with the
// WAD, its edits still unsaved there.
wad::Status save_map_as_pwad(View& v, const std::string& name, doc::NodeNote& node_note,
                             std::string& sync_note)
{
    wad::Result<doc::PwadLumps> lumps = doc::pwad_lumps(*v.wad, v.doc, build_options(v));
    if (!lumps) return lumps.status();
    node_note = lumps->note;
    return wad::write_pwad(lumps->lumps, name, &sync_note, v.wad->permission_bits());
}

} // namespace

void save_as(View& v)
{
    if (!v.wad) return;
    const int cx = tk::ScrnXmax / 2, cy = tk::ScrnYmax / 2;
    const int win = tk::open_window(cx - 232, cy - 50, cx + 232, cy + 50, kWindowBg);
    if (!win) return;
    const PointerHidden hidden;
    const int cols = window_columns(win);
    SaveAsWhat what = kept_save_as(v);
    tk::vp_printf(win, 6, 1, kNormal, "Enter saves, Esc cancels");
    std::string name;
    for (;;) {
        show_save_as_rows(v, win, cols, what);
        const int got = tk::vp_line_edit(win, 3, 1, cols - 2, name, 255, kTab);
        if (got == 2) {
            what = what == SaveAsWhat::Map ? SaveAsWhat::Wad : SaveAsWhat::Map;
            continue;
        }
        if (got == 0 || trimmed(name).empty()) {
            close_window(v, win);
            return;
        }
        break;
    }
    name = trimmed(name);
    tk::vp_rowclr(win, 5, 6);

    std::error_code error;
    if (std::filesystem::exists(name, error)) {
        tk::vp_printf(win, 5, 1, kNormal, "That file exists. Overwrite it? (Y/N)");
        const int answer = (con::bioskey(0) >> 8) & 0xFF;
        if (answer != pc::scan::Y || con::quit_requested()) {
            close_window(v, win);
            return;
        }
        tk::vp_rowclr(win, 5, 5);
    }
    keep_save_as(v, what);

    std::string note;
    if (what == SaveAsWhat::Map) {
        doc::NodeNote node_note = doc::NodeNote::None;
        const wad::Status done = save_map_as_pwad(v, name, node_note, note);
        if (!done) {
            say_not_saved(v, win, done);
            return;
        }
        close_window(v, win);
        if (!note.empty()) {
            show_save_note(v, note);
        } else {
            show_panel_note(node_note == doc::NodeNote::None
                                ? v.doc.map.id.name() + " saved as a\nPWAD of its own"
                            : node_note == doc::NodeNote::Stale ||
                                    node_note == doc::NodeNote::Unbuilt
                                ? "PWAD saved; its\nnodes are stale: no\nnode builder"
                                : save_node_note(node_note));
        }
        return;
    }

    const std::string before = v.wad->name();
    wad::Result<doc::SaveLumps> lumps = lumps_to_save(v);
    wad::Status done =
        lumps ? v.wad->save_copy(v.doc.map, lumps->edited, name, &note) : lumps.status();
    if (done) {
        // From now on the view, the menu and every save work on the copy.
        done = v.wad->open(name);
        if (!done) {
            const std::string why = done.error();
            (void)v.wad->open(before);
            done = wad::Status::failure("saved, but it cannot be opened: " + why);
        }
    }
    if (!done) {
        say_not_saved(v, win, done);
        return;
    }
    doc::saved(v.doc);
    v.loop.changed = v.doc.history.changed();
    v.loop.ox = -1;
    close_window(v, win);
    if (!note.empty()) {
        show_save_note(v, note);
    } else if (lumps->note != doc::NodeNote::None) {
        show_panel_note(save_node_note(lumps->note));
    }
}

std::string view_title(const View& v)
{
    std::string title = "KESTO";
    if (v.wad) {
        const wad::FoundMap* found = v.wad->at(v.doc.map.id);
        title += " - " + v.wad->basename() + " - " + (found ? found->name : v.doc.map.id.name());
    }
    if (v.loop.changed)
        title += " *";
    else if (!v.loop.saved_at.empty())
        title += " - saved " + v.loop.saved_at;
    return title;
}

void show_view_title(View& v)
{
    host::Host* h = host::current();
    if (!h) return;
    if (v.loop.changed) v.loop.saved_at.clear(); // edited since the save
    std::string title = view_title(v);
    if (title == v.loop.title) return;
    h->set_title(title);
    v.loop.title = std::move(title);
}

} // namespace mv
