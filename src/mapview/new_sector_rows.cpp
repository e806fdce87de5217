// The sector and sidedef menus' rows that keep a record's values for new
// sectors; what a click there does is new_sectors.cpp's.
#include "mapview/menu.h"
#include "mapview/new_sectors.h"
#include "mapview/wrapped_rows.h"
#include "toolkit/viewport.h"

namespace mv {

void print_use_as_default_rows(const View& v, int menu)
{
    if (!v.additions.drawing_aids || (menu != MENU_SECT && menu != MENU_SIDE)) return;
    print_wrapped(tk::kMenuVP, kUseAsDefaultRow, kUseAsDefaultRows,
                  "Use as default for new sectors");
}

} // namespace mv
