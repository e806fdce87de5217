// The map view's interaction loop (map_mode, declared in mapview.h) and what
// its parts share: the loop's own state, which the side menu's click
// handling reads and changes too, and the steps that more than one key,
// click or answer runs.
#pragma once

#include <cstdint>
#include <string>

#include "mapview/loop_state.h"
#include "mapview/panel.h"
#include "mapview/view.h"

namespace mv {

// Bit of the thing's flags that each row 7-11 of the thing menu toggles,
// and the labels under which the info panel shows them.
inline constexpr int kSkill12 = 1, kSkill3 = 2, kSkill4 = 4, kOtherBit = 8, kNetOnly = 16;

// ---------------------------------------------------------------- the screen

// Graphics mode, viewport slots 0-3, the title strip and the two panels
// cleared: the screen a view starts from.
void set_up_screen(View& v);
// Clears the info panel, and with it what it showed until then.
void clear_info_panel(View& v);
// True when the break handler has run since the view's picture was drawn:
// the screen is then in text mode and empty.
bool break_since_drawn(const View& v);
// Graphics mode again and the view's picture drawn anew from its state.
void repaint_after_break(View& v);
// The window title: the WAD, the map, and " *" while there are unsaved
// changes; show_view_title() sets it when it differs from the last one set.
std::string view_title(const View& v);
void show_view_title(View& v);

// ---------------------------------------------------------------- input

// A key waits (the mouse poll is the loop's wait for input).
bool key_waiting();
// One key (its scan code and the shift state bioskey(2) gave with it).
void handle_key(View& v, int scan, int shift);
// A left button press over the map area: drags the thing under the pointer.
void drag_thing(View& v);
// Follows the pointer until the left button is released (or the window is
// closed: then false); (x, y) ends at the last position read.
bool wait_for_release(int& x, int& y);

// ---------------------------------------------------------------- editing

// The most things a map takes from Insert: every thing number then fits
// the four hexadecimal digits the view shows it with, and a 16-bit count.
inline constexpr int kMaxThings = 65535;

// The thing `it` names, if any, is the model of the next one Insert adds.
void remember_thing(View& v);
// Insert with no selection mode on and the pointer over the map: a new
// thing there, drawn and under edit.  A map that holds kMaxThings takes
// none, and the info panel says so until it is next cleared.
void add_thing(View& v);
// Shows, when Insert found the map full, why no thing was added.
void show_things_full(View& v);
// Delete: the thing under the pointer goes, the later ones' numbers shift
// down by one.
void delete_thing(View& v);
// Ctrl+Z and Ctrl+Y: one step back or forward; nothing when there is none.
void undo(View& v);
void redo(View& v);

// ---------------------------------------------------------------- pages and prompts

// Closes the open edit menu: no menu, empty panel, pointer back in the map
// area where it was when the menu opened.
void close_edit_menu(View& v);
// F1: the page of the view's keys and clicks, until any key or click.
void help_page(View& v);

// ---------------------------------------------------------------- saving and leaving

// Writes every edited lump back.  On failure the unsaved-changes mark stays
// and the info panel says why until it is next cleared.  True when saved.
bool save_map(View& v);
// Shows v.loop.save_problem in the info panel rows kept for it.
void show_save_problem(View& v);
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
