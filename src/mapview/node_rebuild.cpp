#include "mapview/node_rebuild.h"

#include "mapview/loop_screen.h"

namespace mv {

namespace {

void show_building(bool building)
{
    show_panel_note(building ? "Building the nodes..." : "");
}

} // namespace

wad::Result<doc::SaveLumps> lumps_to_save(View& v)
{
    return doc::lumps_to_save(v.doc, show_building, v.tmpdir);
}

wad::Result<doc::NodeNote> save_into_wad(View& v)
{
    return doc::save(v.doc, *v.wad, show_building, v.tmpdir);
}

const char* save_node_note(doc::NodeNote note)
{
    switch (note) {
    case doc::NodeNote::None: return "";
    case doc::NodeNote::Extended: return "Saved; extended nodes:\nvanilla cannot load it";
    default: return "Saved; the nodes are\nstale: no node builder";
    }
}

} // namespace mv
