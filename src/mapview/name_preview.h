// A small picture of the texture or flat highlighted in a name list, in
// the menu panel's top right corner.
#pragma once

#include <string>

namespace mv {

struct View;

// Draws `name` (a texture, or a flat for the floor and ceiling lists) as
// the WAD or its IWAD define it, scaled into the corner, in the 16 colours
// nearest the game's palette; nothing when it cannot be read.
void draw_name_preview(View& v, const std::string& name);

} // namespace mv
