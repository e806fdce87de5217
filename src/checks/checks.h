// The map checks: every problem a mapper or an engine would trip on, on a
// map as it was read (no reference is trusted) or as it was edited.
//
//   checks::Resources names = checks::resources_of(wad);
//   checks::Report report = checks::check_map(map, names, found.absent_lumps());
#pragma once

#include <string>
#include <unordered_set>
#include <vector>

#include "catalogue/target.h"
#include "checks/problem.h"
#include "mapgeom/topology.h"
#include "wad/map.h"
#include "wad/wad.h"

namespace checks {

// The texture and flat names a WAD defines (upper case), from its own
// TEXTURE1/TEXTURE2 and its flats between F_START and F_END.  A WAD
// without texture lumps (a PWAD that takes them from its IWAD) has
// `textures_known` false, and names are then not checked; the same for
// flats.
struct Resources {
    bool textures_known = false;
    bool flats_known = false;
    std::unordered_set<std::string> textures;
    std::unordered_set<std::string> flats;
    // The game's IWAD beside a PWAD: its numbering chooses the thing types
    // (a PWAD of ExMy maps for Doom II); none: the map's numbering does.
    const wad::Wad* iwad = nullptr;
    // The engines the map is made for: their specials, sector types and
    // things are the known ones.
    cat::Target target = cat::Target::Vanilla;
};

Resources resources_of(const wad::Wad& w);
// The names of `w` joined with those of its game's IWAD, when there is one.
Resources resources_of(const wad::Wad& w, const wad::Wad* iwad);

struct Report {
    std::vector<Problem> problems; // in the order found; sort_by_severity() to list
    // What could not be checked, for the summary: "texture names not
    // checked: the WAD has no TEXTURE1 lump".
    std::vector<std::string> skipped;
    // The problems past kMostListedPerCode of a code, one entry a code.
    std::vector<Unlisted> unlisted;
};

// What the checks are to know beyond the map, and what to leave out.
struct Options {
    // The node lumps the map lacks in its WAD ("SEGS, NODES and REJECT",
    // wad::FoundMap::absent_lumps), "" for none.
    std::string absent_lumps;
    // The nodes are built anew before the map is saved (the view does so
    // once the map's shape changed): they are not checked, nor the limits
    // of their lumps.
    bool nodes_rebuilt_on_save = false;
    // Groups the caller runs on its own (check_node_lumps, check_shape), as
    // the view does only when what they look at changed: left out.
    bool without_nodes = false;
    bool without_shape = false;
};

// Runs every check on `map`.  The node lumps are checked when the map has
// them loaded (a map loaded without them is checked without them).
Report check_map(const wad::Map& map, const Resources& names, const Options& options);
// The same on a topology index kept up to date with the map (the map
// document's), so that none is built for the run.
Report check_map(const wad::Map& map, const geo::Topology& topology, const Resources& names,
                 const Options& options);
// The same with the node lumps the map lacks, "" for none.
Report check_map(const wad::Map& map, const Resources& names, const std::string& absent_lumps);

// The checks of the node lumps alone, as check_map runs them.
Report check_node_lumps(const wad::Map& map, const Options& options);
Report check_node_lumps(const wad::Map& map, const geo::Topology& topology, const Options& options);
// The checks of the shape alone (lines of no length, on each other or
// crossing, sectors not closed, sides facing another sector), which look
// only at the vertexes' places, the linedefs' vertexes and sides and the
// sidedefs' sectors (nodes::Geometry).
Report check_shape(const wad::Map& map);
Report check_shape(const wad::Map& map, const geo::Topology& topology);

// Errors first, then warnings, then notes, each in the order found.
void sort_by_severity(std::vector<Problem>& problems);

} // namespace checks
