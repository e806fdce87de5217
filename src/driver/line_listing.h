// --lines: a map's linedefs one a line, each with its special and flag bits
// by name as the target's engines know them, for scripts.
#pragma once

#include <cstdio>
#include <string>

#include "catalogue/target.h"
#include "wad/map.h"

namespace drv {

// "12 special 24704 Gen floor: W1 down to lowest neighbour floor, slow, no
// change; flags 0x2001 impassable, blocks players"
std::string line_listing_line(const wad::Linedef& line, int index, cat::Target target);
void write_line_list(const wad::Map& m, cat::Target target, std::FILE* out);

} // namespace drv
