// The chosen records edited together: Delete removes them all and a press
// on one drags the vertexes of all of them, each as one step of the
// history.  The edits are mapedit's (group.h); this file only calls them
// and shows what they did.
#include <vector>

#include "mapdoc/selection_kinds.h"
#include "mapedit/group.h"
#include "mapedit/group_transform.h"
#include "mapview/chosen_draw.h"
#include "mapview/edit.h"
#include "mapview/group_edit.h"
#include "mapview/group_keys.h"
#include "mapview/mapmode.h"
#include "mapview/panel.h"
#include "mapview/redraw.h"
#include "toolkit/viewport.h"
#include "wad/map.h"

namespace mv {

namespace {

std::vector<int> as_ints(const std::vector<uint16_t>& records)
{
    return {records.begin(), records.end()};
}

shape::Outcome delete_of_kind(View& v, doc::Kind kind, const std::vector<int>& chosen)
{
    wad::Map& m = v.doc.map;
    geo::Topology& t = v.doc.topology;
    switch (kind) {
    case doc::Kind::Linedefs: return shape::delete_linedefs(m, t, chosen);
    case doc::Kind::Sidedefs: return shape::delete_sidedefs(m, t, chosen);
    case doc::Kind::Sectors: return shape::delete_sectors(m, t, chosen);
    default: return shape::delete_vertexes(m, t, chosen);
    }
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
    default:
        edit(v, {wad::MAPLUMP_VERTS, wad::MAPLUMP_LINES, wad::MAPLUMP_SIDES, wad::MAPLUMP_SECTS},
             [&] { return counted(delete_of_kind(v, kind, chosen)); });
        break;
    }
    v.doc.selection.clear();
    clear_chosen_count();
    after_shape_change(v);
    show_done_count("Deleted", count);
}

namespace {

// The vertexes of every chosen linedef, sidedef (by its linedefs), sector
// and vertex, each once.
std::vector<int> chosen_ends(View& v)
{
    const doc::Selection& s = v.doc.selection;
    const auto vertexes_of = [&](const doc::Selection& from, doc::Kind kind) {
        return doc::converted(from, kind, doc::Kind::Vertexes, v.doc.map, v.doc.topology)
            .of(doc::Kind::Vertexes);
    };
    doc::Selection ends;
    for (doc::Kind kind : {doc::Kind::Linedefs, doc::Kind::Sectors, doc::Kind::Vertexes})
        for (uint16_t vx : vertexes_of(s, kind)) ends.add(doc::Kind::Vertexes, vx);
    const doc::Selection lines =
        doc::converted(s, doc::Kind::Sidedefs, doc::Kind::Linedefs, v.doc.map, v.doc.topology);
    for (uint16_t vx : vertexes_of(lines, doc::Kind::Linedefs)) ends.add(doc::Kind::Vertexes, vx);
    return as_ints(ends.of(doc::Kind::Vertexes));
}

std::vector<int> standing_in_chosen(View& v)
{
    return shape::things_in(v.doc.map, v.doc.topology,
                            as_ints(v.doc.selection.of(doc::Kind::Sectors)));
}

} // namespace

shape::Group chosen_group(View& v)
{
    shape::Group g{chosen_ends(v), as_ints(v.doc.selection.of(doc::Kind::Things))};
    for (int i : standing_in_chosen(v))
        if (!v.doc.selection.contains(doc::Kind::Things, static_cast<uint16_t>(i)))
            g.things.push_back(i);
    return g;
}

bool start_chosen_drag(View& v)
{
    return start_group_drag(v, chosen_ends(v), as_ints(v.doc.selection.of(doc::Kind::Things)),
                            standing_in_chosen(v));
}

} // namespace mv
