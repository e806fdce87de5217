// The one rule for writing a document's map, wherever it goes: which lumps
// are written, when the node lumps are built anew, and what the user is
// told of them.
//   - A save into the WAD (in place, or a copy of it) writes the lumps
//     edited since the WAD was opened.  The node lumps are built anew when
//     the map's shape changed since they were made; else they stay byte
//     for byte as the WAD holds them, also when it has none.
//   - The map as a PWAD of its own (for an engine: the play test, or a file
//     to play) holds every lump of the map, edits not yet saved included.
//     Its node lumps are built anew when the shape changed, and also when
//     any is absent, or SEGS, SSECTORS, NODES or BLOCKMAP is empty, as an
//     engine cannot play the map without them.
// Without a node builder the map is written with what it has, and the note
// says so.  `options` say how the nodes are built (the REJECT, the time
// bound).
#pragma once

#include <functional>
#include <string>

#include "mapdoc/document.h"
#include "nodes/nodes.h"
#include "wad/map.h"
#include "wad/map_pwad.h"
#include "wad/status.h"
#include "wad/wad.h"

namespace doc {

// What the user should be told of the node lumps written.
enum class NodeNote {
    None,                // they are the ones the map needs
    Stale,               // the shape changed and there is no node builder: the old ones went
    Unbuilt,             // the map has none an engine can use, and there is no node builder
    Extended,            // built in the extended format: past what vanilla's records hold
    BlockmapCut,         // the blockmap cut short where its 16-bit offsets end
    ExtendedBlockmapCut, // both
};
// The note as one line: "the nodes are stale: no node builder", "the map
// has no nodes: no node builder", "extended nodes: vanilla engines cannot
// load this map", "the blockmap is cut short where its offsets end (...)"
// (nodes.h's notes; both joined by "; "), "" for None.
std::string node_note_line(NodeNote note);

// Told `true` before a build of the node lumps starts (a large map takes a
// moment, a second for the largest) and `false` when it is over.
using BuildShown = std::function<void(bool building)>;

// What a save into the WAD writes: the document's edited flags, and, when
// the shape changed, the node lumps rebuilt into its map and flagged too
// (a map not built yet gets them added).  A build that fails is the
// failure ("nodes: the node builder failed: ..."), and nothing may be
// saved.
struct SaveLumps {
    wad::EditedFlags edited{};
    NodeNote note = NodeNote::None;
};
wad::Result<SaveLumps> lumps_to_save(Document& d, const BuildShown& shown = {},
                                     const nodes::BuildOptions& options = {});

// After a save of the map went through: the file holds it as it is now,
// and its shape is the one its nodes are for.
void saved(Document& d);

// Saves the map into `w` in place, as lumps_to_save says, and on success
// marks the document saved.  The result is the note on the nodes; a
// failure leaves the document unsaved and the file as it was.
wad::Result<NodeNote> save(Document& d, wad::Wad& w, const BuildShown& shown = {},
                           const nodes::BuildOptions& options = {});

// The map as a PWAD of its own: its lumps as edited (those the map has not
// loaded read from `w`), with node lumps an engine can play where a node
// builder can make them.  A build that fails is the failure.
struct PwadLumps {
    wad::MapLumps lumps;
    NodeNote note = NodeNote::None;
};
wad::Result<PwadLumps> pwad_lumps(const wad::Wad& w, const Document& d,
                                  const nodes::BuildOptions& options = {});

} // namespace doc
