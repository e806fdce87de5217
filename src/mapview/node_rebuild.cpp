#include "mapview/node_rebuild.h"

#include "mapview/loop_screen.h"
#include "nodes/nodes.h"
#include "wad/lump_codes.h"

namespace mv {

wad::Result<SaveLumps> lumps_to_save(View& v)
{
    SaveLumps out;
    out.edited = v.doc.history.edited();
    if (!nodes::shape_changed(v.doc.map, v.doc.saved_shape)) return out;
    if (!nodes::builder_available()) {
        out.note = "Saved; the nodes are\nstale: no node builder";
        return out;
    }
    // A large map takes a moment (a second for the largest).
    show_panel_note("Building the nodes...");
    wad::Result<nodes::NodeLumps> built = nodes::build(v.doc.map, v.tmpdir);
    show_panel_note("");
    if (!built) return wad::Status::failure("nodes: " + built.error());
    nodes::put(v.doc.map, std::move(*built), out.edited);
    return out;
}

void shape_saved(View& v)
{
    v.doc.saved_shape = nodes::Geometry(v.doc.map);
}

} // namespace mv
