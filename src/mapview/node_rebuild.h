// The node lumps of a save from the view: the document's rule
// (mapdoc/saving.h), with the note the panel shows while they are built,
// and the builder's options from the settings: `reject = full` for the
// REJECT in full, `node-time-limit = 30` for the seconds a build may take.
#pragma once

#include "mapdoc/saving.h"
#include "mapview/view.h"
#include "wad/status.h"

namespace mv {

// The node builder's options the view's settings give (the defaults when
// it keeps none).
nodes::BuildOptions build_options(const View& v);

// What a save of the view writes (doc::lumps_to_save), "Building the
// nodes..." in the panel while the nodes are built.
wad::Result<doc::SaveLumps> lumps_to_save(View& v);

// Saves the view's map into its WAD in place (doc::save), with the same
// note while the nodes are built.
wad::Result<doc::NodeNote> save_into_wad(View& v);

// The panel's note after a save into the WAD, "" for none.
const char* save_node_note(doc::NodeNote note);

} // namespace mv
