// The map view's interaction loop (map_mode, declared in mapview.h) and what
// its parts share: the loop's own state, which the side menu's click
// handling reads and changes too, and the steps that more than one key,
// click or answer runs.
#pragma once

#include <cstdint>
#include <string>

#include "mapview/panel.h"

namespace mv {

// What the loop keeps while the view is open; it starts afresh with every
// view.
struct LoopState {
    int changed = 0;      // unsaved changes: set by every edit, cleared by a save
    int edit_mode = -1;   // lump code of the record kind under edit (1, 2, 3, 8), -1 none
    int it = -1;          // the thing under edit, or the one last found under the pointer
    int show_data = 0;    // refresh the info panel at the next poll
    int redraw = 0;       // run the redraw step after the current key
    int px = 0, py = 0;   // pointer position at the last poll, screen pixels
    int ox = -1, oy = -1; // pointer position at the last info refresh; -1 forces one
    int ex = 0, ey = 0;   // where the pointer was when an edit menu opened
    bool leave = false;   // the user has left the view
};

// Bit of the thing's flags that each row 7-11 of the thing menu toggles,
// and the labels under which the info panel shows them.
inline constexpr int kSkill12 = 1, kSkill3 = 2, kSkill4 = 4, kOtherBit = 8, kNetOnly = 16;

// ---- mapmode_keys.cpp
// One key (its scan code and the shift state bioskey(2) gave with it).
void handle_key(LoopState& s, int scan, int shift);
// Closes the open edit menu: no menu, empty panel, pointer back in the map
// area where it was when the menu opened.
void close_edit_menu(LoopState& s);

// ---- mapmode_drag.cpp
// A left button press over the map area: drags the thing under the pointer.
void drag_thing(LoopState& s);
// Follows the pointer until the left button is released (or the window is
// closed: then false); (x, y) ends at the last position read.
bool wait_for_release(int& x, int& y);

// ---- mapmode_leave.cpp
// Esc with no menu page shown: every selection mode off, and the exit
// question when there are unsaved changes.  True when the view is to end.
bool leaving_procedure(LoopState& s);
// The window was closed while the view is open: leave as Esc would, from
// whatever menu is open.  Without an answer that leaves, the close request
// is dropped.
void leave_for_close(LoopState& s);
// Writes every edited lump back.  On failure the unsaved-changes mark stays
// and the info panel says why until it is next cleared.  True when saved.
bool save_map(LoopState& s);

} // namespace mv
