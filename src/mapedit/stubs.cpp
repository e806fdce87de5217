// Placeholders until the edits are written.
#include "mapedit/mapedit.h"

namespace shape {

// The queries answer as if nothing were found: -1 for a number, 0 for a count, an empty list. They
// share their signatures with the definitions in pick.cpp, so a program can link only one of the
// two.
int nearest_vertex(const wad::Map&, double, double, double) { return -1; }
// The last argument is left unwritten, so a caller must look at the result before reading it.
int nearest_linedef(const wad::Map&, double, double, double, double*) { return -1; }
// 0 stands for the front side, whatever the point.
int side_of(const wad::Map&, int, double, double) { return 0; }
int sector_at(const wad::Map&, double, double) { return -1; }
int lines_at_vertex(const wad::Map&, int) { return 0; }
std::vector<int> vertexes_of_sector(const wad::Map&, int) { return {}; }
// Every edit is refused without touching the map, so callers take their refusal path.
Outcome move_vertex(wad::Map&, int, int16_t, int16_t) { return Outcome::refused("not yet"); }
Outcome move_vertexes(wad::Map&, const std::vector<int>&, int, int) { return Outcome::refused("not yet"); }
Outcome join_vertex(wad::Map&, int, int) { return Outcome::refused("not yet"); }
Outcome split_linedef(wad::Map&, int, int16_t, int16_t) { return Outcome::refused("not yet"); }
Outcome delete_vertex(wad::Map&, int) { return Outcome::refused("not yet"); }
Outcome delete_linedef(wad::Map&, int) { return Outcome::refused("not yet"); }
Outcome flip_linedef(wad::Map&, int) { return Outcome::refused("not yet"); }
// From here to rebuild_cross_references() the signatures are those of renumber.cpp.
Outcome remove_vertex(wad::Map&, int) { return Outcome::refused("not yet"); }
Outcome remove_linedef(wad::Map&, int) { return Outcome::refused("not yet"); }
Outcome remove_sidedef(wad::Map&, int) { return Outcome::refused("not yet"); }
Outcome remove_sector(wad::Map&, int) { return Outcome::refused("not yet"); }
std::vector<int> unused_vertexes(const wad::Map&) { return {}; }
std::vector<int> unused_sidedefs(const wad::Map&) { return {}; }
std::vector<int> unused_sectors(const wad::Map&) { return {}; }
void rebuild_cross_references(wad::Map&) {}
std::string map_consistency(const wad::Map&) { return ""; }

} // namespace shape
