// The selection state of the map view, shared by the interaction loop, the
// drawing and the highlighting: which selection mode is on, the selected
// linedef, sidedef and sector, the menu page shown and the viewport under
// the pointer.  At most one of lmode, sidemode, sectmode is 1; things_on is
// 1 exactly when none is (at_item finds nothing while it is 0).
#pragma once

namespace mv {

extern int lmode, lnum;    // line mode on/off; the selected linedef
extern int sidemode, snum; // side mode on/off; the selected sidedef
extern int sectmode, cnum; // sector mode on/off; the selected sector
extern int things_on;      // 1 while no selection mode is on
extern int cur_menu;       // menu page shown in the menu panel, -1 for none
extern int mouse_vp;       // viewport slot under the pointer at the last poll, -1 for none

// All modes off, numbers 0, things_on 1, no menu page, no viewport.
void reset_selection();

} // namespace mv
