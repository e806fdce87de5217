// The selection of the map view: which selection mode is on, the selected
// linedef, sidedef and sector, the menu page shown and the viewport under
// the pointer.  One mode at a time (vertex mode among them): while a linedef, sidedef or sector mode
// is on, things are not picked (at_item finds nothing).
#pragma once

namespace mv {

enum class Mode {
    Things, // no selection mode (`things_on`)
    Line,   // `lmode`
    Side,   // `sidemode`
    Sect,   // `sectmode`
    Vertex, // vertex mode (V), picked by pointing or stepped through
};

struct Selection {
    Mode mode = Mode::Things;
    int lnum = 0;      // the selected linedef
    int snum = 0;      // the selected sidedef
    int cnum = 0;      // the selected sector
    int vnum = 0;      // the selected vertex
    int cur_menu = -1; // menu page shown in the menu panel, -1 for none
    int mouse_vp = -1; // viewport slot under the pointer at the last poll, -1 for none

    bool lmode() const { return mode == Mode::Line; }
    bool sidemode() const { return mode == Mode::Side; }
    bool sectmode() const { return mode == Mode::Sect; }
    bool vertmode() const { return mode == Mode::Vertex; }
    bool things_on() const { return mode == Mode::Things; }
};

} // namespace mv
