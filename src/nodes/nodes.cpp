#include "nodes/nodes.h"

#include <algorithm>
#include <cstring>

namespace nodes {

namespace {

template <typename T>
void put_records(wad::Records<T>& into, const std::vector<T>& records)
{
    std::vector<std::byte> bytes(records.size() * sizeof(T));
    if (!bytes.empty()) std::memcpy(bytes.data(), records.data(), bytes.size());
    into.set_bytes(bytes);
}

} // namespace

int own_vertex_count(const wad::Map& m)
{
    int highest = -1;
    for (const wad::Linedef& l : m.lines) highest = std::max({highest, int{l.from}, int{l.to}});
    return std::min(highest + 1, m.verts.count());
}

void put(wad::Map& m, NodeLumps built, wad::EditedFlags& edited)
{
    put_records(m.verts, built.verts);
    put_records(m.segs, built.segs);
    put_records(m.ssects, built.ssects);
    put_records(m.nodes, built.nodes);
    m.reject = std::move(built.reject);
    m.blockmap = std::move(built.blockmap);
    for (int code : {wad::MAPLUMP_VERTS, wad::MAPLUMP_SEGS, wad::MAPLUMP_SSECTS, wad::MAPLUMP_NODES,
                     wad::MAPLUMP_REJECT, wad::MAPLUMP_BLOCKMAP}) {
        m.loaded[static_cast<size_t>(code)] = true;
        edited[static_cast<size_t>(code)] = 1;
    }
    edited[wad::kBuiltBlockmapFlag] = 1;
}

} // namespace nodes
