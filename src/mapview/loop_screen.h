// What the map view's loop shows around the map between two keys, and the
// waits it shares: the info panel (the pointer's position, the thing under
// it, the free memory, why a save failed), the edit menu closed again, and
// the picture drawn anew after a break.  Every key, click and edit handler
// (mapmode.h) uses these; nothing here runs a handler.
#pragma once

#include <string>

#include "mapview/view.h"

namespace mv {

// ---------------------------------------------------------------- the screen

// Graphics mode, viewport slots 0-3, the title strip and the two panels
// cleared: the screen a view starts from.
void set_up_screen(View& v);
// True when the break handler has run since the view's picture was drawn:
// the screen is then in text mode and empty.
bool break_since_drawn(const View& v);
// Graphics mode again and the view's picture drawn anew from its state.
void repaint_after_break(View& v);

// ---------------------------------------------------------------- the info panel

// The position readout, then the rows of the mode (mode.h): in the things
// mode the details of the thing under the pointer, which becomes the model
// of the next Insert; while drawing, the drawing's rows.
void info_refresh(View& v);
// The thing `it` names, if any, is the model of the next one Insert adds.
void remember_thing(View& v);
// Clears the info panel, and with it what it showed until then.
void clear_info_panel(View& v);
// The free memory line of the view's start, kept until the panel is cleared.
void show_mem_left(View& v);
// Shows v.loop.save_problem in the info panel rows kept for it.
void show_save_problem(View& v);
// A save that went through, yet not surely for good: its note shown there
// ("saved, but the folder could not be synced: ...").
void show_save_note(View& v, const std::string& note);
// No save problem any more: its rows cleared.
void clear_save_problem(View& v);
// A note in the rows of a save problem ("Building the nodes..."), cut to
// the panel's width, one row per line of `text`; "" clears them.
void show_panel_note(const std::string& text);
// Why an edit of the shape was refused, below the selection's details:
// `what` ("Not drawn:") on the first row, then `why` wrapped at blanks.
void show_refusal(const char* what, const std::string& why);
// Those rows cleared.
void clear_refusal();
// Shows, when Insert found the map full, why no thing was added (in the
// save problem's rows), and takes it away again.
void show_things_full(View& v);
void clear_things_full(View& v);

// ---------------------------------------------------------------- the menu panel

// Closes the open edit menu: no menu, empty panel, pointer back in the map
// area where it was when the menu opened.
void close_edit_menu(View& v);

// ---------------------------------------------------------------- waiting

// A key waits (the mouse poll is the loop's wait for input).
bool key_waiting();

} // namespace mv
