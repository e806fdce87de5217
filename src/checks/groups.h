// The groups of checks, each adding the problems it finds.  Every group
// but the references takes the map as it is: a record with a bad reference
// is reported once, by the references, and passed over by the others.
#pragma once

#include <string>
#include <vector>

#include "checks/checks.h"
#include "checks/found.h"
#include "checks/map_index.h"
#include "checks/problem.h"

namespace checks {

// Where a problem of a record is shown: a linedef's middle, a vertex, a
// sector's first usable linedef, (0, 0) when there is none.
struct Place {
    int x = 0, y = 0;
};
Place line_place(const MapIndex& index, int line);
Place vertex_place(const MapIndex& index, int vertex);
Place sector_place(const MapIndex& index, int sector);
// A name of 8 bytes as text, up to its first NUL, in upper case.
std::string name8(const char (&name)[8]);

void check_references(const MapIndex& index, Found& found);
// The geometry: the shape (lines, closed sectors, facing sides), then the
// records nothing uses.
void check_shape(const MapIndex& index, Found& found);
void check_unused(const MapIndex& index, Found& found);
void check_things(const MapIndex& index, const Resources& names, Found& found);
void check_specials(const MapIndex& index, const Resources& names, Found& found);
// Adds to `skipped` what it could not check ("texture names ...").
void check_textures(const MapIndex& index, const Resources& names, Found& found,
                    std::vector<std::string>& skipped);
void check_nodes(const MapIndex& index, const Options& how, Found& found);
// The vanilla engine's limits on record numbers and BLOCKMAP offsets: an
// error for a vanilla target, a note for the engines that lift them.
// Those of the node lumps (SEGS, NODES, BLOCKMAP) with `node_lumps`.
void check_limits(const MapIndex& index, cat::Target target, bool node_lumps, Found& found);

} // namespace checks
