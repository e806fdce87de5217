// One open map as an editable document: its records, the history of its
// edits, and the shape its node lumps were made for.  The view shows a
// document and makes every edit on it; the batch modes and the tests use
// one without a screen.
#pragma once

#include <utility>

#include "mapdoc/history.h"
#include "mapgeom/topology.h"
#include "nodes/geometry.h"
#include "wad/map.h"

namespace doc {

struct Document {
    Document() = default;
    explicit Document(wad::Map m) : map(std::move(m)), saved_shape(map), topology(map) {}

    wad::Map map;
    // The map's shape as its node lumps were made for (when it was loaded
    // or last saved): a save rebuilds the nodes once it differs.
    nodes::Geometry saved_shape;
    History history; // the edits since the document was opened, for undo and redo
    // How the records hang together and where they lie: kept up to date by
    // every shape edit (mapedit takes it with the map), and built afresh
    // when an undo or redo puts the shape's lumps back as bytes.
    geo::Topology topology;
    void reindex() { topology = geo::Topology(map); }
};

} // namespace doc
