/*
 * Turns a map into its node lumps and stores them in it. build() first counts the map's own
 * vertices, since the partition, the vertex list and the blockmap all start from that number, then
 * makes the REJECT and lets the size of the tree choose between plain records and the extended
 * format. One clock runs over the whole build, and a failure hands back no lumps at all. put()
 * takes a finished build and marks what it replaced.
 */
#include "nodes/nodes.h"

#include <algorithm>
#include <cstring>

#include "nodes/blockmap.h"
#include "nodes/bsp_tree.h"
#include "nodes/extended.h"
#include "nodes/reject.h"

namespace nodes {

namespace {

template <typename T>
void put_records(wad::Records<T>& into, const std::vector<T>& records)
{
    std::vector<std::byte> bytes(records.size() * sizeof(T));
    // An empty vector's data() may be null, which memcpy must not be given even for zero bytes.
    if (!bytes.empty()) std::memcpy(bytes.data(), records.data(), bytes.size());
    into.set_bytes(bytes);
}

// What vanilla's records hold: signed words for vertex and seg numbers,
// and the top bit of a child for a subsector.
constexpr size_t kVanillaMost = 32767;

bool fits_vanilla(const BspTree& t)
{
    return t.segs.size() <= kVanillaMost && t.nodes.size() <= kVanillaMost &&
           t.leaf_sizes.size() <= kVanillaMost &&
           static_cast<size_t>(t.own) + t.split_verts.size() <= kVanillaMost;
}

// Only for a tree fits_vanilla() accepted: past that the casts to 16 bits could wrap, 65,536
// becoming 0.
void put_vanilla(const BspTree& t, NodeLumps& out)
{
    out.segs.reserve(t.segs.size());
    for (const BspTree::Seg& s : t.segs)
        out.segs.push_back({static_cast<uint16_t>(s.start), static_cast<uint16_t>(s.end), s.angle,
                            s.linedef, s.side, s.offset});
    // Leaves own consecutive runs of segs, so each one's first seg is the sum of the sizes before
    // it: sizes 3, 4, 2 start at 0, 3, 7.
    uint32_t first = 0;
    for (uint32_t n : t.leaf_sizes) {
        out.ssects.push_back({static_cast<uint16_t>(n), static_cast<uint16_t>(first)});
        first += n;
    }
    // The tree's leaf mark does not survive the cut to 16 bits as the record's own, so it is taken
    // off and kSubsectorBit set instead; a node's number passes unchanged.
    const auto child = [](uint32_t c) {
        return static_cast<uint16_t>(
            c & BspTree::kLeafBit ? (c & ~BspTree::kLeafBit) | wad::kSubsectorBit : c);
    };
    for (const BspTree::Node& n : t.nodes)
        out.nodes.push_back(
            {n.x, n.y, n.dx, n.dy, {n.box[0], n.box[1]}, {child(n.child[0]), child(n.child[1])}});
}

} // namespace

bool builder_available()
{
    return true;
}

wad::Result<NodeLumps> build(const wad::Map& m, const BuildOptions& options)
{
    const TimeLimit limit(options.time_limit);
    const int own = own_vertex_count(m);
    wad::Result<BspTree> tree = partition(m, own, limit);
    if (!tree) return tree.status().led_by("the node builder failed: ");
    NodeLumps out;
    if (options.full_reject) {
        wad::Result<std::vector<std::byte>> reject = full_reject(m, *tree, limit);
        if (!reject) return reject.status().led_by("the node builder failed: ");
        out.reject = std::move(*reject);
    } else {
        out.reject = empty_reject(m.sects.count());
    }
    // own is never above the vertex count, so this range stays inside the map's vertices.
    out.verts.assign(m.verts.begin(), m.verts.begin() + own);
    if (fits_vanilla(*tree)) {
        // Appended right after the map's own, so the first split vertex gets number own.
        out.verts.insert(out.verts.end(), tree->split_verts.begin(), tree->split_verts.end());
        put_vanilla(*tree, out);
    } else {
        out.extended_nodes = write_extended(*tree);
    }
    Blockmap blockmap = make_blockmap(m, own);
    out.blockmap = std::move(blockmap.bytes);
    out.blockmap_cut_short = blockmap.cut_short;
    // make_blockmap() takes no limit, so time overrun there is only noticed here.
    if (limit.passed()) return wad::Status::failure("the node builder failed: " + limit.failure());
    return out;
}

std::vector<std::string> build_notes(const std::string& map, const NodeLumps& built)
{
    std::vector<std::string> lines;
    if (!built.extended_nodes.empty()) lines.push_back(map + ": " + kExtendedNote);
    if (built.blockmap_cut_short) lines.push_back(map + ": " + kBlockmapCutNote);
    return lines;
}

std::vector<std::byte> nodes_lump(const NodeLumps& built)
{
    if (!built.extended_nodes.empty()) return built.extended_nodes;
    std::vector<std::byte> bytes(built.nodes.size() * sizeof(wad::Node));
    if (!bytes.empty()) std::memcpy(bytes.data(), built.nodes.data(), bytes.size());
    return bytes;
}

int own_vertex_count(const wad::Map& m)
{
    // Starting at -1 makes a map without linedefs give 0. With 15 vertices, a highest use of 11
    // gives 12, and a linedef naming vertex 20 is held to 15.
    int highest = -1;
    for (const wad::Linedef& l : m.lines) highest = std::max({highest, int{l.from}, int{l.to}});
    return std::min(highest + 1, m.verts.count());
}

void put(wad::Map& m, NodeLumps built, wad::EditedFlags& edited)
{
    put_records(m.verts, built.verts);
    put_records(m.segs, built.segs);
    put_records(m.ssects, built.ssects);
    m.nodes.set_bytes(nodes_lump(built));
    m.reject = std::move(built.reject);
    m.blockmap = std::move(built.blockmap);
    // All six are flagged even if their bytes came out the same; after an extended build SEGS and
    // SSECTORS are now empty.
    for (int code : {wad::MAPLUMP_VERTS, wad::MAPLUMP_SEGS, wad::MAPLUMP_SSECTS, wad::MAPLUMP_NODES,
                     wad::MAPLUMP_REJECT, wad::MAPLUMP_BLOCKMAP}) {
        m.loaded[static_cast<size_t>(code)] = true;
        edited[static_cast<size_t>(code)] = 1;
    }
    edited[wad::kBuiltBlockmapFlag] = 1;
}

} // namespace nodes
