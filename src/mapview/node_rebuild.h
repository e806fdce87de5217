// The node lumps of a save: rebuilt when the map's shape changed since its
// nodes were made, else left as the WAD holds them, byte for byte.
#pragma once

#include <string>

#include "mapview/view.h"
#include "wad/map.h"
#include "wad/status.h"

namespace mv {

// What a save of the view writes: the view's edited flags, and, when the
// shape changed, the node lumps rebuilt into the view's map and flagged
// too (a map not built yet gets them added).  A build that fails is the failure ("nodes: the node builder
// failed: ..."), and nothing may be saved.  Without a node builder the
// save goes on with the old nodes and `note` says they are stale.
struct SaveLumps {
    wad::EditedFlags edited{};
    std::string note; // "" or what the user should know after the save
};
wad::Result<SaveLumps> lumps_to_save(View& v);

// After a save went through: the map's shape is the one its nodes are for.
void shape_saved(View& v);

} // namespace mv
