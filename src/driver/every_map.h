// The rule of every mode that works on all the maps of a WAD (--all-maps,
// --textconv): each map on its own.  A map that cannot be used (Hexen,
// UDMF, damaged, or one whose lumps cannot be read) is one line on the
// error stream naming it and saying why, and the other maps go on.
#pragma once

#include <functional>
#include <string>

#include "wad/map.h"
#include "wad/status.h"
#include "wad/wad.h"

namespace drv {

// How a run over every map went.
struct EveryMap {
    int used = 0;    // maps handed to the caller
    int skipped = 0; // maps refused with their line on the error stream
    bool complete() const { return skipped == 0; }
};

// Loads one map for the mode: a lump type (wad::Wad::load) or the whole
// checked map (wad::Wad::load_map).
using MapLoader = std::function<wad::Result<wad::Map>(const wad::Wad&, const wad::FoundMap&)>;
// What the mode does with a map that loaded.
using MapUse = std::function<void(const wad::FoundMap&, const wad::Map&)>;

// What the mode adds of a map it skipped, besides the line on the error
// stream: `why` is that line.
using MapSkipped = std::function<void(const wad::FoundMap&, const std::string& why)>;

// Hands every map of the WAD's map table that `load` loads to `use`, in the
// order of the table, and each other one to `skipped`.  A fatal failure
// (memory) ends the program.
EveryMap for_every_map(const wad::Wad& w, const MapLoader& load, const MapUse& use,
                       const MapSkipped& skipped = {});
// The loader of lump type `code` (11: codes 1-8).
MapLoader lumps_of_type(int code);

} // namespace drv
