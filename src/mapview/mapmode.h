// What the map view's interaction loop (map_mode, declared in mapview.h)
// runs: the handlers of its keys, clicks and drags, its edits, its pages
// and prompts, saving and leaving.  They sit on the loop screen
// (loop_screen.h); the loop sits on them.
#pragma once

#include <span>
#include <string>
#include <vector>

#include "mapdoc/history.h"

#include "mapview/view.h"

namespace mv {

// ---------------------------------------------------------------- input

// One key (its scan code and the shift state bioskey(2) gave with it).
void handle_key(View& v, int scan, int shift);
// A keystroke (scan code << 8 | character) while a texture or flat name
// list is shown: false when the list leaves it to handle_key.
bool name_list_keystroke(View& v, int key);
// The left button went down over row b of the menu panel and came up again.
void menu_click(View& v, int b);
// Follows the pointer until the left button is released (or the window is
// closed: then false); (x, y) ends at the last position read.
bool wait_for_release(int& x, int& y);

// ---------------------------------------------------------------- editing

// The most things a map takes from Insert: every thing number then fits
// the four hexadecimal digits the view shows it with, and a 16-bit count.
inline constexpr int kMaxThings = 65535;

// Insert with no selection mode on and the pointer over the map: a new
// thing there, drawn and under edit.  A map that holds kMaxThings takes
// none, and the info panel says so until it is next cleared.
void add_thing(View& v);
// Delete: the thing under the pointer goes, the later ones' numbers shift
// down by one.
void delete_thing(View& v);
// Ctrl+Z and Ctrl+Y: one step back or forward; nothing when there is none.
void undo(View& v);
void redo(View& v);

// ---------------------------------------------------------------- the map's shape

// A press of a selection mode that drags `moved` (the first vertex lands
// on the grid, the others keep their distance to it, the picture is drawn
// anew at every move); with `join`, a single vertex dropped within reach
// of another is joined to it.  False, with no drag, when `moved` is empty.
bool start_vertex_drag(View& v, std::vector<int> moved, bool join);
// The same with things going along: `things` (chosen) always, `standing`
// (those in a dragged sector) unless Alt is held when the drag moves.
// False when there is nothing to drag.
bool start_group_drag(View& v, std::vector<int> moved, std::vector<int> things,
                      const std::vector<int>& standing, bool join = false);
void follow_vertex_drag(View& v, int x, int y);
// A press of a selection mode is over at (x, y): the dragged vertexes
// moved as one step of the history (unless let go outside the map area or
// the window was closed), or, after a press that only picked, the pointer
// taken where it was let go.
void end_selection_press(View& v, int x, int y, bool released);
// After an edit of the shape: the picked numbers kept in range and the
// picture drawn anew.
void after_shape_change(View& v);
// Delete while records of the mode are chosen: all of them, as one step
// (mapedit/group.h); the info panel says how many.
void delete_chosen(View& v);
// A press on a chosen record: every vertex of the chosen records dragged
// together (start_vertex_drag).  False when there is none to drag.
bool start_chosen_drag(View& v);
// G, [ and ]: the grid shown or hidden; its size halved or doubled.
void toggle_grid(View& v);
void change_grid(View& v, bool finer);
// The vertex menu's Enter X and Enter Y: each of `vertexes` put at `value`
// on one axis (x, or y with `y_axis`), as one step of the history like a
// drag; a single vertex put exactly on another is joined to it, as one
// dropped there is.  Refused whole, with the reason in the panel, when a
// linedef would have length zero.
void place_vertexes(View& v, std::span<const int> vertexes, bool y_axis, int16_t value);
// Insert in vertex mode: the linedef under the pointer split there.
void split_line(View& v);
// Delete in vertex mode: the selected vertex, where two linedefs meet,
// goes and they become one (else the panel says why not).
void delete_vertex(View& v);
// Delete in line mode: the selected linedef goes.
void delete_line(View& v);
// F in line mode: the selected linedef turned round.
void flip_line(View& v);
// Whether an undone or redone edit changed the shape, and what follows
// when it did (the map redrawn with the records the document put back).
bool shape_step(std::span<const doc::EditStep> changes);
void shape_taken_back(View& v);

// ---------------------------------------------------------------- pages and the title

// F1: the page of the view's keys and clicks, until any key or click.
void help_page(View& v);
// The window title: the WAD, the map, and " *" while there are unsaved
// changes, or " - saved 14:02" after Alt+S until the next edit;
// show_view_title() sets it when it differs from the last one set.
std::string view_title(const View& v);
void show_view_title(View& v);

// ---------------------------------------------------------------- saving and leaving

// Writes every edited lump back.  On failure the unsaved-changes mark stays
// and the info panel says why until it is next cleared.  True when saved.
bool save_map(View& v);
// Alt+A: a copy of the WAD, with the edits saved into it, under a name the
// user types; the view then works on that file.
void save_as(View& v);
// Esc with no menu page shown: every selection mode off, and the exit
// question when there are unsaved changes.  True when the view is to end.
bool leaving_procedure(View& v);
// The window was closed while the view is open: leave as Esc would, from
// whatever menu is open.  Without an answer that leaves, the close request
// is dropped.
void leave_for_close(View& v);

} // namespace mv
