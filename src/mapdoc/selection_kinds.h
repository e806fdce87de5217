// A selection taken from one kind of record to another, as the view's mode
// changes: the records of the new kind that make up the ones chosen.
#pragma once

#include "mapdoc/selection.h"
#include "mapgeom/topology.h"
#include "wad/map.h"

namespace doc {

// The records of kind `to` that the records of kind `from` chosen in `s`
// make up, as the only ones chosen:
//   sectors  -> linedefs: every linedef with a side in one of them
//   sectors  -> sidedefs: every sidedef in one of them
//   sectors  -> vertexes: the ends of those linedefs
//   linedefs -> vertexes: the ends of each
//   linedefs -> sidedefs: their sidedefs
//   vertexes -> linedefs: every linedef with both ends chosen
//   linedefs -> sectors:  every sector all of whose linedefs are chosen
//   sidedefs -> linedefs: the linedefs that show them
// The same kind keeps its records; any other pair (things to or from the
// rest) chooses nothing.
Selection converted(const Selection& s, Kind from, Kind to, const wad::Map& m,
                    const geo::Topology& t);

} // namespace doc
