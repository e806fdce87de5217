// The chosen records edited together: Delete removes them all and a press
// on one drags the vertexes of all of them, each as one step of the
// history.  The edits are mapedit's (group.h); this file only calls them
// and shows what they did.
#include <vector>

#include "mapdoc/selection_kinds.h"
#include "mapedit/group.h"
#include "mapview/chosen_draw.h"
#include "mapview/edit.h"
#include "mapview/mapmode.h"
#include "mapview/panel.h"
#include "mapview/redraw.h"
#include "toolkit/viewport.h"
#include "wad/map.h"

namespace mv {

namespace {

constexpr int kDoneRow = 12; // below the details, where a refusal is said

std::vector<int> as_ints(const std::vector<uint16_t>& records)
{
    return {records.begin(), records.end()};
}

void say_done(const char* what, int count)
{
    tk::vp_rowclr(tk::kInfoVP, kDoneRow, kDoneRow);
    tk::vp_printf(tk::kInfoVP, kDoneRow, 0, kNormal, "%s: %d", what, count);
}

shape::Outcome delete_of_kind(View& v, doc::Kind kind, const std::vector<int>& chosen)
{
    wad::Map& m = v.doc.map;
    geo::Topology& t = v.doc.topology;
    if (kind == doc::Kind::Linedefs) return shape::delete_linedefs(m, t, chosen);
    if (kind == doc::Kind::Sectors) return shape::delete_sectors(m, t, chosen);
    return shape::delete_vertexes(m, t, chosen);
}

} // namespace

void delete_chosen(View& v)
{
    const doc::Kind kind = kind_of(v.sel.mode);
    const std::vector<int> chosen = as_ints(v.doc.selection.of(kind));
    if (chosen.empty()) return;
    int count = 0;
    const auto counted = [&count](const shape::Outcome& done) {
        count = done.ok ? done.index : 0;
        return true; // a step even when a delete was refused part way
    };
    switch (kind) {
    case doc::Kind::Things:
        edit(v, wad::MAPLUMP_THINGS,
             [&] { return counted(shape::delete_things(v.doc.map, chosen)); });
        v.loop.it = -1;
        break;
    case doc::Kind::Linedefs:
    case doc::Kind::Vertexes:
    case doc::Kind::Sectors:
        edit(v, {wad::MAPLUMP_VERTS, wad::MAPLUMP_LINES, wad::MAPLUMP_SIDES, wad::MAPLUMP_SECTS},
             [&] { return counted(delete_of_kind(v, kind, chosen)); });
        break;
    case doc::Kind::Sidedefs: return; // they stay: delete their linedefs instead
    }
    v.doc.selection.clear();
    clear_chosen_count();
    after_shape_change(v);
    say_done("Deleted", count);
}

bool start_chosen_drag(View& v)
{
    const doc::Kind kind = kind_of(v.sel.mode);
    if (kind == doc::Kind::Things) return false;
    const doc::Selection ends =
        doc::converted(v.doc.selection, kind, doc::Kind::Vertexes, v.doc.map, v.doc.topology);
    return start_vertex_drag(v, as_ints(ends.of(doc::Kind::Vertexes)), false);
}

} // namespace mv
