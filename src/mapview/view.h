// One open map view: the map it shows (which it owns), the WAD the map is
// saved to, the selection, the view window and the loop's state.  Every
// function of the view takes it.
#pragma once

#include "mapgeom/scale.h"
#include "mapview/history.h"
#include "mapview/loop_state.h"
#include "mapview/selection.h"
#include "wad/map.h"
#include "wad/wad.h"

namespace mv {

struct View {
    View() = default;
    View(wad::Wad& w, wad::Map m) : wad(&w), map(std::move(m)) {}

    wad::Wad* wad = nullptr; // where a save goes; none in a view without a WAD
    wad::Map map;
    Selection sel;

    geo::SCALE scale{};
    // Bounding box of all vertexes, widened by geo::kMargin on every side.
    int map_xmin = 0, map_xmax = 0, map_ymin = 0, map_ymax = 0;
    // The map point under the mouse pointer, as last computed.
    float mapx = 0.0f, mapy = 0.0f;

    // The catalogue row, counted from the category's start, shown in the
    // first row of a thing list page.
    int menu_srow = 0;

    // The grid of G: shown or not, and its size in map units (8 to 1024).
    // While it is shown, moved and new vertexes land on it.
    bool grid_shown = false;
    int grid = 64;
    // Shape edits made (less those undone) since the map was loaded: while
    // nonzero, the map's nodes no longer fit it.
    int shape_steps = 0;

    LoopState loop;
    History history; // the edits of this view, for undo and redo
};

} // namespace mv
