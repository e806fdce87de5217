// U at the main menu: the selected map's properties (name, author, music,
// sky, par time, next maps), kept in the WAD's UMAPINFO lump.
#pragma once

namespace drv {

// `redraw_menu` draws the main menu, under the question that ends the page.
void properties_page(void (*redraw_menu)());

} // namespace drv
