/*
 * Keeps the map view's selection in globals; one call puts each back to its starting value.
 */
#include "mapview/selection.h"

namespace mv {

int lmode = 0, lnum = 0;
int sidemode = 0, snum = 0;
int sectmode = 0, cnum = 0;
int things_on = 1;
int cur_menu = -1;
int mouse_vp = -1;

void reset_selection()
{
    lmode = lnum = 0;
    sidemode = snum = 0;
    sectmode = cnum = 0;
    things_on = 1;
    cur_menu = -1;
    mouse_vp = -1;
}

} // namespace mv
