/*
 * Turns the view's settings into node builder options and passes them, with a progress callback,
 * to the document's save functions; the note a save gives back is then worded for the panel.
 */
#include "mapview/node_rebuild.h"

#include <chrono>

#include "mapview/loop_screen.h"

namespace mv {

namespace {

void show_building(bool building)
{
    show_panel_note(building ? "Building the nodes..." : "");
}

} // namespace

nodes::BuildOptions build_options(const View& v)
{
    nodes::BuildOptions options;
    if (!v.settings) return options;
    // Only the exact value "full" turns this on; an unset or different value leaves it off.
    options.full_reject = v.settings->get("reject", "zero") == "full";
    // The builder's own limit, cut to whole seconds, stands in when the setting is absent; the
    // upper bound of 86400 is one day.
    const auto fallback = std::chrono::duration_cast<std::chrono::seconds>(options.time_limit);
    options.time_limit = std::chrono::seconds(
        v.settings->get_int("node-time-limit", static_cast<int>(fallback.count()), 1, 86400));
    return options;
}

wad::Result<doc::SaveLumps> lumps_to_save(View& v)
{
    return doc::lumps_to_save(v.doc, show_building, build_options(v));
}

wad::Result<doc::NodeNote> save_into_wad(View& v)
{
    return doc::save(v.doc, *v.wad, show_building, build_options(v));
}

const char* save_node_note(doc::NodeNote note)
{
    switch (note) {
    case doc::NodeNote::None: return "";
    case doc::NodeNote::Extended: return "Saved; extended nodes:\nvanilla cannot load it";
    case doc::NodeNote::BlockmapCut:
        return "Saved; the blockmap\nis cut short: too\nlarge for vanilla";
    case doc::NodeNote::ExtendedBlockmapCut:
        return "Saved; extended nodes,\nblockmap cut short:\nvanilla cannot load it";
    // Stale and Unbuilt both end up here.
    default: return "Saved; the nodes are\nstale: no node builder";
    }
}

} // namespace mv
