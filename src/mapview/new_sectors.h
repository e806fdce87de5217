// What a sector drawn in the void starts as: the new-sector settings
// (`new-floor`, `new-ceiling`, `new-floor-flat`, `new-ceiling-flat`,
// `new-light`, `new-wall` in the settings file), set from the sector and
// sidedef menus' "Use as default for new sectors" rows.  A value not set
// is taken from the room the sector is drawn against, if any, else from
// the fallbacks: floor 0, ceiling 128, light 160, and FLOOR4_8, CEIL3_5 and
// STARTAN2 where the WADs define them (else the first flat or texture of
// their lists, in name order).
#pragma once

#include "mapedit/draw.h"
#include "mapview/view.h"

namespace mv {

// The defaults of a drawing in the view's map; a value counts as chosen
// when its setting is set (and is a height, a light or a name).
shape::DrawDefaults new_sector_defaults(const View& v);

// The menu rows "Use as default for new sectors" (the sector menu and the
// sidedef menu), from this row on.
// (new_sector_rows.cpp)
inline constexpr int kUseAsDefaultRow = 18, kUseAsDefaultRows = 2;
void print_use_as_default_rows(const View& v, int menu);
// A click on row b of the sector or sidedef menu: true on those rows, the
// selected sector's heights, flats and light (or the sidedef's texture)
// then kept as the new-sector settings, and the info panel saying so.
bool use_as_default_click(View& v, int menu, int b);

} // namespace mv
