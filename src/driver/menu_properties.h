// U at the main menu: the selected map's properties (name, author, music,
// sky, par time, next maps), kept in the WAD's UMAPINFO lump.
#pragma once

namespace drv {

void properties_page();

} // namespace drv
