// The node lumps an engine plays the map from: missing (a map saved before
// its nodes were built), broken (they name records that are not there, and
// an engine may crash) or stale (they were built for another shape, and the
// engine draws walls where there are none and puts things in the wrong
// sector).
#include "checks/groups.h"
#include "nodes/check.h"
#include "wad/lump_codes.h"

namespace checks {

namespace {

// At most this many problems of the node lumps a map: a map whose nodes
// are stale has them everywhere, and the first few say what to do.
constexpr size_t kMostNodeProblems = 20;

bool node_lumps_loaded(const wad::Map& map)
{
    return map.loaded[wad::MAPLUMP_SEGS] && map.loaded[wad::MAPLUMP_SSECTS] &&
           map.loaded[wad::MAPLUMP_NODES];
}

// The node check follows every linedef to its vertexes: a map with one out
// of range has that listed by the references, and its nodes go unchecked.
bool lines_usable(const MapIndex& index)
{
    for (int l = 0; l < index.map.lines.count(); ++l)
        if (!index.segment(l).usable) return false;
    return true;
}

void add_finding(const MapIndex& index, const nodes::Finding& f, Found& found)
{
    using About = nodes::Finding::About;
    const bool broken = f.fault == nodes::Finding::Fault::Broken;
    const char* code = broken ? "nodes-broken" : "nodes-stale";
    const std::string advice = broken ? ": the nodes are broken, build them again"
                                      : ": the nodes do not fit the map, build them again";
    std::vector<Object> objects;
    Place at{f.x, f.y};
    if (f.about == About::Thing) {
        objects.push_back({Kind::Thing, f.index});
    } else if (f.about == About::Linedef) {
        objects.push_back({Kind::Linedef, f.index});
        at = line_place(index, f.index);
    }
    found.add(Severity::Error, code, std::move(objects), at.x, at.y, f.text + advice);
}

} // namespace

void check_nodes(const MapIndex& index, const Options& how, Found& found)
{
    if (how.nodes_rebuilt_on_save) return;
    if (!how.absent_lumps.empty()) {
        found.add(Severity::Error, "nodes-missing", {}, 0, 0,
                  "the map has no " + how.absent_lumps + ": build its nodes before playing it");
        return;
    }
    const wad::Map& map = index.map;
    if (!node_lumps_loaded(map)) return; // checked without its node lumps
    // A map made from nothing and not drawn yet needs no nodes.
    if (map.lines.empty()) return;
    if (map.segs.empty() && map.ssects.empty() && map.nodes.empty()) {
        found.add(
            Severity::Error, "nodes-missing", {}, 0, 0,
            "the map's SEGS, SSECTORS and NODES are empty: build its nodes before playing it");
        return;
    }
    if (!lines_usable(index)) return;
    if (nodes::has_extended_nodes(map))
        found.add(Severity::Note, "nodes-extended", {}, 0, 0,
                  "the map's nodes are extended (XNOD or ZNOD): vanilla engines cannot load it");
    const std::vector<nodes::Finding> findings =
        index.line_cells() ? nodes::findings(map, *index.line_cells(), kMostNodeProblems)
                           : nodes::findings(map, index.topology(), kMostNodeProblems);
    for (const nodes::Finding& f : findings) add_finding(index, f, found);
}

} // namespace checks
