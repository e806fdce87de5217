// What the map checks last found in a document: the problems of the map as
// it is now, and the results of the slower checks, which hold until what
// they look at changes: the shape's until the shape changes, the node
// lumps' until they or the shape do.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "checks/checks.h"
#include "checks/shape_check.h"
#include "nodes/geometry.h"

namespace doc {

struct CheckResult {
    bool done = false;                      // checked at least once since the document opened
    size_t revision = 0;                    // the history's revision the problems are of
    std::vector<checks::Problem> problems;  // errors first
    std::vector<checks::Unlisted> unlisted; // past the problems listed of a code
    int errors = 0;                         // listed or not

    // The texture and flat names of the document's WAD, read once.
    bool names_read = false;
    checks::Resources names;

    // The checks of the shape, made for the shape as it was then, and kept
    // a linedef at a time, so that after vertexes moved only the linedefs
    // near them are checked again.
    bool shape_known = false;
    nodes::Geometry checked_shape;
    checks::Report shape_report;
    checks::ShapeCheck kept_shape;

    // The node checks, made for the map's shape and the shape its nodes
    // were built for as they were then.
    bool nodes_known = false;
    nodes::Geometry node_shape, node_saved_shape;
    std::string node_absent;
    checks::Report node_report;
};

} // namespace doc
