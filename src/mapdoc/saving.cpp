/*
 * Decides which lumps a write of the document's map carries, and rebuilds the node lumps when the
 * shape differs from the one last marked saved. save() takes flags and note from lumps_to_save(),
 * writes the WAD, and calls saved() only once the write went through, which renews the shape later
 * calls compare against. pwad_lumps() fills lumps of its own and leaves the document alone. Both
 * build through the local build().
 */
#include "mapdoc/saving.h"

#include <array>
#include <cstring>
#include <utility>
#include <vector>

#include "nodes/nodes.h"
#include "wad/lump_codes.h"

namespace doc {

namespace {

// VERTEXES is left out although put() writes it too: these are just the lumps playable_nodes()
// tests.
constexpr std::array kNodeLumps = {wad::MAPLUMP_SEGS, wad::MAPLUMP_SSECTS, wad::MAPLUMP_NODES,
                                   wad::MAPLUMP_REJECT, wad::MAPLUMP_BLOCKMAP};

template <typename T>
std::vector<std::byte> bytes_of(const std::vector<T>& records)
{
    // The records are copied as they lie in memory, so T must have exactly the layout of the
    // lump's record.
    std::vector<std::byte> bytes(records.size() * sizeof(T));
    // An empty vector may hand out a null pointer, which memcpy must not get even for zero bytes.
    if (!bytes.empty()) std::memcpy(bytes.data(), records.data(), bytes.size());
    return bytes;
}

// Whether an engine can play the map with the node lumps it has: all of
// them there, and those it walks without a bounds check not empty (an
// empty REJECT an engine pads, so it may stay).
bool playable_nodes(const wad::MapLumps& lumps)
{
    for (int code : kNodeLumps) {
        const auto& lump = lumps.lumps[static_cast<size_t>(code)];
        if (!lump || (lump->empty() && code != wad::MAPLUMP_REJECT)) return false;
    }
    return true;
}

// VERTEXES (with the split vertices), SEGS, SSECTORS, NODES, REJECT and
// BLOCKMAP of `built` into `lumps`.
void put(wad::MapLumps& lumps, nodes::NodeLumps built)
{
    lumps.lumps[wad::MAPLUMP_VERTS] = bytes_of(built.verts);
    lumps.lumps[wad::MAPLUMP_SEGS] = bytes_of(built.segs);
    lumps.lumps[wad::MAPLUMP_SSECTS] = bytes_of(built.ssects);
    lumps.lumps[wad::MAPLUMP_NODES] = nodes::nodes_lump(built);
    lumps.lumps[wad::MAPLUMP_REJECT] = std::move(built.reject);
    lumps.lumps[wad::MAPLUMP_BLOCKMAP] = std::move(built.blockmap);
}

// A map with no linedef (one made from nothing, or every line deleted)
// has nothing to divide: its node lumps are empty, and engines take it so.
nodes::NodeLumps no_nodes(const wad::Map& m)
{
    nodes::NodeLumps none;
    // put() replaces VERTEXES with these, so the map's own are carried over; left empty, its loose
    // vertexes would be lost.
    none.verts.assign(m.verts.begin(), m.verts.end());
    return none;
}

wad::Result<nodes::NodeLumps> build(const wad::Map& m, const BuildShown& shown,
                                    const nodes::BuildOptions& options)
{
    if (m.lines.empty()) return no_nodes(m);
    if (shown) shown(true);
    wad::Result<nodes::NodeLumps> built = nodes::build(m, options);
    // Comes before the result is looked at, so that a failed build also ends what shown(true)
    // began.
    if (shown) shown(false);
    if (!built) return built.status().led_by("nodes: ");
    return built;
}

bool shape_changed(const Document& d)
{
    // A build does not renew saved_shape, only saved() does: when the write after a build fails,
    // the next save still finds the shape changed and builds again.
    return nodes::shape_changed(d.map, d.saved_shape);
}

NodeNote note_of(const nodes::NodeLumps& built)
{
    const bool extended = !built.extended_nodes.empty();
    if (built.blockmap_cut_short)
        return extended ? NodeNote::ExtendedBlockmapCut : NodeNote::BlockmapCut;
    return extended ? NodeNote::Extended : NodeNote::None;
}

} // namespace

std::string node_note_line(NodeNote note)
{
    switch (note) {
    case NodeNote::None: return "";
    case NodeNote::Stale: return "the nodes are stale: no node builder";
    case NodeNote::Unbuilt: return "the map has no nodes: no node builder";
    case NodeNote::Extended: return nodes::kExtendedNote;
    case NodeNote::BlockmapCut: return nodes::kBlockmapCutNote;
    case NodeNote::ExtendedBlockmapCut:
        return std::string(nodes::kExtendedNote) + "; " + nodes::kBlockmapCutNote;
    }
    return "";
}

wad::Result<SaveLumps> lumps_to_save(Document& d, const BuildShown& shown,
                                     const nodes::BuildOptions& options)
{
    SaveLumps out;
    out.edited = d.history.edited();
    if (!shape_changed(d)) return out;
    // Without linedefs build() needs no node builder, so such a map goes on and gets its empty
    // lumps.
    if (!nodes::builder_available() && !d.map.lines.empty()) {
        out.note = NodeNote::Stale;
        return out;
    }
    wad::Result<nodes::NodeLumps> built = build(d.map, shown, options);
    if (!built) return built.status();
    // Read before the move below, which may leave `built` without its contents.
    out.note = note_of(*built);
    nodes::put(d.map, std::move(*built), out.edited);
    return out;
}

void saved(Document& d)
{
    d.history.saved();
    d.saved_shape = nodes::Geometry(d.map);
}

wad::Result<NodeNote> save(Document& d, wad::Wad& w, const BuildShown& shown,
                           const nodes::BuildOptions& options)
{
    wad::Result<SaveLumps> lumps = lumps_to_save(d, shown, options);
    if (!lumps) return lumps.status();
    if (const wad::Status written = w.save(d.map, lumps->edited); !written) return written;
    saved(d);
    return lumps->note;
}

wad::Result<PwadLumps> pwad_lumps(const wad::Wad& w, const Document& d,
                                  const nodes::BuildOptions& options)
{
    wad::Result<wad::MapLumps> lumps = wad::map_lumps(w, d.map);
    if (!lumps) return lumps.status();
    PwadLumps out{std::move(*lumps), NodeNote::None};
    const bool reshaped = shape_changed(d);
    // With the shape unchanged, a map without linedefs goes out as it is even though
    // playable_nodes() fails on its empty lumps: a build would only give empty ones again.
    if (!reshaped && (playable_nodes(out.lumps) || d.map.lines.empty())) return out;
    if (!nodes::builder_available() && !d.map.lines.empty()) {
        out.note = reshaped ? NodeNote::Stale : NodeNote::Unbuilt;
        return out;
    }
    wad::Result<nodes::NodeLumps> built = build(d.map, {}, options);
    if (!built) return built.status();
    out.note = note_of(*built);
    put(out.lumps, std::move(*built));
    return out;
}

} // namespace doc
