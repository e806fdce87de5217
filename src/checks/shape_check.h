// The checks of the shape kept from one run to the next, as the map view
// runs them after every edit: after vertexes moved (a drag, the commonest
// edit of the shape) only the linedefs at them and those near them are
// checked again; after any other change of the shape, all of them.  The
// problems are check_shape's, in its order.
//
//   checks::ShapeCheck kept;
//   checks::Report r = kept.check(map, topology);   // all of it
//   ... a vertex moved, the topology told ...
//   r = kept.check(map, topology);                  // the lines near it
#pragma once

#include <vector>

#include "checks/checks.h"
#include "checks/problem.h"
#include "mapgeom/topology.h"
#include "wad/map.h"

namespace checks {

class ShapeCheck {
public:
    // The problems of the shape of `map`, on `topology` (kept up to date
    // with it).
    Report check(const wad::Map& map, const geo::Topology& topology);

private:
    struct Box {
        double x0 = 1e300, y0 = 1e300, x1 = -1e300, y1 = -1e300;
    };

    void run(const wad::Map& map, const geo::Topology& topology);
    // The vertexes moved since the last check, when nothing else of the
    // shape changed; false for any other change.
    bool only_moved(const wad::Map& map, std::vector<int>& moved) const;
    void update(const wad::Map& map, const geo::Topology& topology, const std::vector<int>& moved);
    Report report(const wad::Map& map, const geo::Topology& topology) const;
    void remember(const wad::Map& map);

    bool done_ = false;
    // The shape as last checked.
    std::vector<wad::Vertex> verts_;
    std::vector<wad::Linedef> lines_;
    std::vector<int> side_sectors_;
    int sectors_ = 0; // a sidedef's sector is one only while the map has it
    // What was found, a linedef at a time: its problems alone (no length,
    // a duplicate), the higher-numbered linedefs it meets, its sides'
    // facing and what their rays looked at; and the sectors not closed.
    std::vector<std::vector<Problem>> alone_;
    std::vector<std::vector<int>> meets_;
    std::vector<std::vector<Problem>> facing_;
    std::vector<Box> looked_;
    std::vector<Problem> closed_;
    // A map of very many meetings keeps none and is checked whole.
    bool kept_ = false;
    Report whole_;
};

} // namespace checks
