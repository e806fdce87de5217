// What the interaction loop keeps while the view is open; it starts afresh
// with every view.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "mapdoc/selection.h"
#include "mapedit/draw.h"
#include "mapedit/group_transform.h"
#include "wad/records.h"

namespace mv {

// A drag of vertexes under way in a selection mode: which move (the first
// lands on the grid, the others keep their distance to it), where they
// were, where the pointer has put them, and the map point of the press.
// With `join`, a single vertex dropped on another is joined to it.
// Things go along by the same distance: the chosen ones (the first
// `chosen_things` of `things`), then those standing in a dragged sector,
// which stay where they are while Alt is held.
struct VertexDrag {
    std::vector<int> moved;
    std::vector<wad::Vertex> was, to;
    double press_x = 0, press_y = 0;
    bool join = false;
    std::vector<int> things;
    std::vector<wad::Thing> things_was;
    size_t chosen_things = 0;
    int dx = 0, dy = 0;         // how far the pointer has taken them
    bool standing_left = false; // Alt was held at the last move
    bool empty() const { return moved.empty() && things.empty(); }
};

// The point the last quarter turn of the chosen records was about, the
// records and the history's revision it left: the next quarter turn of the
// same records turns about the same point, so four of them give the
// records back even where the middle of their box is half a unit off the
// grid of whole units.
struct LastTurn {
    shape::Pivot pivot;
    doc::Selection chosen;
    size_t revision = SIZE_MAX;
};

struct LoopState {
    int changed = 0;      // unsaved changes: set by every edit, cleared by a save
    int edit_mode = -1;   // lump code of the record kind under edit (1, 2, 3, 8), -1 none
    int it = -1;          // the thing under edit, or the one last found under the pointer
    int show_data = 0;    // refresh the info panel at the next poll
    int redraw = 0;       // run the redraw step after the current key
    int px = 0, py = 0;   // pointer position at the last poll, screen pixels
    int ox = -1, oy = -1; // pointer position at the last info refresh; -1 forces one
    int ex = 0, ey = 0;   // where the pointer was when an edit menu opened
    // Where the left button last went down over the map area.
    int press_x = 0, press_y = 0;
    VertexDrag drag; // none while `moved` is empty
    LastTurn last_turn;
    bool leave = false; // the user has left the view
    // What the info panel shows until it is next cleared, kept so that the
    // picture can be drawn again after a break.
    std::string mem_text;     // the free memory line of the view's start
    std::string save_problem; // why the last save failed, or its note
    bool save_noted = false;  // save_problem is the note of a save that went through
    bool things_full = false; // Insert found the map holding kMaxThings things
    uint64_t breaks_seen = 0; // the break count the picture was drawn at
    // What Insert gives a new thing: the type and option bits of the thing
    // last edited or found under the pointer; at first a player 1 start on
    // every skill.
    int16_t new_item = 1, new_flags = 7;
    std::string title; // the window title last set by the view
    // The time of day of the last save with Alt+S, "14:02", for the title;
    // "" before it and from the next edit on.
    std::string saved_at;
    // D: a drawing in progress and its points so far, in map units.
    bool drawing = false;
    std::vector<shape::DrawPoint> draw_points;
    // A Shift+drag of a drawing's rectangle under way, and the screen
    // point its far corner follows.
    bool drawing_box = false;
    int box_x = 0, box_y = 0;
    // O: the polygon's sides and radius as last typed.
    int polygon_sides = 8, polygon_radius = 64;
};

} // namespace mv
