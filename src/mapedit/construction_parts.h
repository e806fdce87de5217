// What the constructions (constructions.h) share: the chosen sectors
// checked, the linedefs at their edges, and a texture name put in a field.
#pragma once

#include <string>
#include <vector>

#include "mapedit/mapedit.h"
#include "mapgeom/topology.h"
#include "wad/map.h"

namespace shape::parts {

// Refused when `sectors` is empty or names a sector twice or one the map
// lacks.
Outcome check_sectors(const wad::Map& m, const std::vector<int>& sectors);

// The linedefs with a side in one of `sectors`, each once, in increasing
// number.
std::vector<int> lines_of(const geo::Topology& t, const std::vector<int>& sectors);

// A linedef with a side in a chosen sector, `inside`, and its other side
// in a sector not chosen, `outside` (-1: the void).
struct Edge {
    int line;
    int inside;
    int outside;
};
// Those of `sectors`, each linedef once, in increasing number.
std::vector<Edge> edges_of(const wad::Map& m, const geo::Topology& t,
                           const std::vector<int>& sectors);
// Refused, naming it, when a chosen sector has no edge to a sector not chosen.
Outcome check_each_has_neighbour(const std::vector<Edge>& edges, const std::vector<int>& sectors);
// The linedef turned round when its front is in `inside`, so that it faces
// away from it.
void face_away(wad::Map& m, geo::Topology& t, int line, int inside);

// `name` (at most 8 characters) in an 8-byte name field, padded with NULs.
void put_name(char (&field)[8], const std::string& name);
// The name in the field, upper case; "" for "-" or none.
std::string texture_in(const char (&field)[8]);

} // namespace shape::parts
