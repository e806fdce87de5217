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
        edit(v, {wad::MAPLUMP_VERTS, wad::MAPLUMP_LINES, wad::MAPLUMP_SIDES, wad::MAPLUMP_SECTS},
             [&] {
                 return counted(kind == doc::Kind::Linedefs
                                    ? shape::delete_linedefs(v.doc.map, v.doc.topology, chosen)
                                    : shape::delete_vertexes(v.doc.map, v.doc.topology, chosen));
             });
        break;
    case doc::Kind::Sidedefs:
    case doc::Kind::Sectors: return; // their records stay: delete their linedefs instead
    }
    v.doc.selection.clear();
    clear_chosen_count();
    after_shape_change(v);
    say_done("Deleted", count);
}

bool start_chosen_drag(View& v)
{
    const doc::Selection& s = v.doc.selection;
    const auto vertexes_of = [&](doc::Kind kind) {
        return doc::converted(s, kind, doc::Kind::Vertexes, v.doc.map, v.doc.topology)
            .of(doc::Kind::Vertexes);
    };
    doc::Selection ends;
    for (doc::Kind kind : {doc::Kind::Linedefs, doc::Kind::Sectors, doc::Kind::Vertexes})
        for (uint16_t vx : vertexes_of(kind)) ends.add(doc::Kind::Vertexes, vx);
    // Sidedefs by their linedefs.
    const doc::Selection lines =
        doc::converted(s, doc::Kind::Sidedefs, doc::Kind::Linedefs, v.doc.map, v.doc.topology);
    for (uint16_t vx : doc::converted(lines, doc::Kind::Linedefs, doc::Kind::Vertexes, v.doc.map,
                                      v.doc.topology)
                           .of(doc::Kind::Vertexes))
        ends.add(doc::Kind::Vertexes, vx);
    const std::vector<int> sectors = as_ints(s.of(doc::Kind::Sectors));
    return start_group_drag(v, as_ints(ends.of(doc::Kind::Vertexes)),
                            as_ints(s.of(doc::Kind::Things)),
                            shape::things_in(v.doc.map, v.doc.topology, sectors));
}

} // namespace mv
