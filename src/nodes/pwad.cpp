/*
 * Gathers a map's lumps for a PWAD and replaces the node lumps when they are stale or missing.
 * pwad_lumps() takes the lumps as they stand, returns them untouched if nothing calls for a build,
 * and otherwise lets put() overwrite them with the built ones. A failed build fails the whole
 * call, so no half-replaced set gets out.
 */
#include "nodes/pwad.h"

#include <cstring>

#include "wad/lump_codes.h"

namespace nodes {

namespace {

template <typename T>
std::vector<std::byte> bytes_of(const std::vector<T>& records)
{
    std::vector<std::byte> bytes(records.size() * sizeof(T));
    if (!bytes.empty()) std::memcpy(bytes.data(), records.data(), bytes.size());
    return bytes;
}

// One missing lump of the five is enough, and then put() replaces all of them and VERTEXES, as
// segs refer to vertices by number.
bool lacks_nodes(const wad::MapLumps& lumps)
{
    for (int code : {wad::MAPLUMP_SEGS, wad::MAPLUMP_SSECTS, wad::MAPLUMP_NODES,
                     wad::MAPLUMP_REJECT, wad::MAPLUMP_BLOCKMAP})
        if (!lumps.lumps[static_cast<size_t>(code)]) return true;
    return false;
}

} // namespace

void put(wad::MapLumps& lumps, NodeLumps built)
{
    lumps.lumps[wad::MAPLUMP_VERTS] = bytes_of(built.verts);
    lumps.lumps[wad::MAPLUMP_SEGS] = bytes_of(built.segs);
    lumps.lumps[wad::MAPLUMP_SSECTS] = bytes_of(built.ssects);
    lumps.lumps[wad::MAPLUMP_NODES] = bytes_of(built.nodes);
    lumps.lumps[wad::MAPLUMP_REJECT] = std::move(built.reject);
    lumps.lumps[wad::MAPLUMP_BLOCKMAP] = std::move(built.blockmap);
}

wad::Result<wad::MapLumps> pwad_lumps(const wad::Wad& w, const wad::Map& m, bool shape_changed,
                                      std::string& note, const std::string& tmpdir)
{
    // Cleared first, so a caller's earlier text cannot outlive a call that has nothing to say.
    note.clear();
    wad::Result<wad::MapLumps> lumps = wad::map_lumps(w, m);
    if (!lumps) return lumps;
    if (!shape_changed && !lacks_nodes(*lumps)) return lumps;
    if (!builder_available()) {
        note = shape_changed ? "the nodes are stale: no node builder"
                             : "the map has no nodes: no node builder";
        return lumps;
    }
    wad::Result<NodeLumps> built = build(m, tmpdir);
    if (!built) return wad::Status::failure("nodes: " + built.error());
    put(*lumps, std::move(*built));
    return lumps;
}

} // namespace nodes
