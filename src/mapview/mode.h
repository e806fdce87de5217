// The modes of the map view.  Each mode (things, line, side, sector,
// vertex) and each tool that works over them for a while (a drawing) is
// one MapMode: what it does with a key, a press of the left button over
// the map, the pointer moving, what it draws over the picture and what
// the info panel shows.  The loop keeps the keys every mode shares
// (panning, zoom, pages, saving, undo) and hands the rest here; a new mode
// is one file (mode_<name>.cpp) with its MapMode and one row of the table
// (mode_table.cpp).
#pragma once

#include <span>

#include "mapview/selection.h"
#include "mapview/view.h"

namespace mv {

// Every member may be null: the mode does nothing there.
struct MapMode {
    // A key the view's common keys left (scan code, shift state): true
    // when the mode took it.  A tool hears keys before the common ones.
    bool (*key)(View& v, int scan, int shift) = nullptr;

    // The left button went down over the map area at (v.loop.px,
    // v.loop.py): true when the mode follows the press.  The loop then
    // calls move at every new pointer position while the button is held
    // and up once it comes up, at the last position read; `released` is
    // false when the window was closed meanwhile.
    bool (*down)(View& v) = nullptr;
    void (*move)(View& v, int x, int y) = nullptr;
    void (*up)(View& v, int x, int y, bool released) = nullptr;
    // The pointer moved over the map area with no press under way.
    void (*hover)(View& v) = nullptr;

    // Drawn over the map's linedefs and things whenever the picture is.
    void (*draw)(View& v) = nullptr;
    // Whether draw has anything to draw in this view (null: whenever there
    // is a draw), so that switching the mode redraws the picture only then.
    bool (*draws)(const View& v) = nullptr;
    // The selected object highlighted, with its details in the info panel,
    // or drawn back in its own colours.
    void (*show)(View& v) = nullptr;
    void (*hide)(View& v) = nullptr;
    // The info panel's rows under the position readout, at every refresh.
    void (*panel)(View& v) = nullptr;

    // The selected object's number in the selection, and how many objects
    // of the kind the map holds: what the step keys walk through.
    int Selection::*selected = nullptr;
    int (*count)(const View& v) = nullptr;

    // The mode chooses many records of its kind (multi_select.h): Shift+
    // click, the rubber band on empty map space, Ctrl+A.  A mode without it
    // hears every press itself.
    bool chooses_many = false;
};

// The view's modes and tools: a selection mode for each Mode with the key
// that turns it on and off (none for the things, which is what is left
// when every other mode is off), and the tools with the key that starts
// one and whether it is under way.  A tool works over the selection mode
// until it ends itself.  The view holds the table it offers (View::modes),
// so that what draws and refreshes the screen reaches the modes through
// it, as a textscreen widget reaches its class.
struct ModeRow {
    Mode mode;
    int key;
    const MapMode* ops;
};
struct ToolRow {
    int key;
    void (*start)(View& v);
    bool (*under_way)(const View& v);
    const MapMode* ops;
};
struct ModeTable {
    std::span<const ModeRow> modes;
    std::span<const ToolRow> tools;
};

// Mode `m`'s interface (the things mode's for a mode the table lacks).
const MapMode& mode_of(const View& v, Mode m);
// The mode v.sel.mode names.
const MapMode& selection_mode(const View& v);
// The tool under way over the selection mode (a drawing), or none.
const MapMode* tool_under_way(const View& v);
// What has the pointer: the tool under way, else the selection mode.
const MapMode& pointer_mode(const View& v);

// A key that turns a mode on or off or starts a tool (L, I, C, V, D):
// true when `scan` is one of them and it did.
bool mode_switch_key(View& v, int scan);

// What the loop and the pages call, whatever the mode: the selection
// highlighted or drawn normally, the modes' drawing over the picture (the
// selection mode's, then the tool's), and the info panel's mode rows
// (the tool's when one is under way, else the selection mode's).
void show_selection(View& v);
void hide_selection(View& v);
void draw_mode_overlays(View& v);
// Whether mode `m` draws over the picture in this view.
bool draws_over(const View& v, const MapMode& m);
void show_mode_panel(View& v);

} // namespace mv
