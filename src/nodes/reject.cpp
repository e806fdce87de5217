#include "nodes/reject.h"

#include "nodes/sight.h"

#include <cstdint>
#include <numeric>

namespace nodes {

namespace {

class Groups {
public:
    explicit Groups(size_t n) : parent_(n) { std::iota(parent_.begin(), parent_.end(), 0); }
    size_t root(size_t a)
    {
        while (parent_[a] != a) a = parent_[a] = parent_[parent_[a]];
        return a;
    }
    void join(size_t a, size_t b) { parent_[root(a)] = root(b); }

private:
    std::vector<size_t> parent_;
};

// The sectors whose lines leave an end open: at some vertex an odd number
// of the sector's sides meet (a closed outline meets each of its vertices
// an even number of times; a line with the sector on both sides counts
// twice).
std::vector<bool> open_sectors(const wad::Map& m)
{
    const size_t n = static_cast<size_t>(m.sects.count());
    // The vertex at each end of each side, bucketed by its sector.
    std::vector<uint32_t> first(n + 1);
    for (const wad::Linedef& l : m.lines)
        for (int side = 0; side < 2; ++side)
            if (const int s = m.sector_on(l, side); s >= 0) first[size_t(s) + 1] += 2;
    std::partial_sum(first.begin(), first.end(), first.begin());
    std::vector<uint16_t> ends(first.back());
    std::vector<uint32_t> next(first.begin(), first.end() - 1);
    for (const wad::Linedef& l : m.lines)
        for (int side = 0; side < 2; ++side)
            if (const int s = m.sector_on(l, side); s >= 0) {
                ends[next[size_t(s)]++] = l.from;
                ends[next[size_t(s)]++] = l.to;
            }
    std::vector<bool> open(n);
    std::vector<uint8_t> odd(65536);
    for (size_t s = 0; s < n; ++s) {
        for (uint32_t k = first[s]; k < first[s + 1]; ++k) odd[ends[k]] ^= 1;
        for (uint32_t k = first[s]; k < first[s + 1]; ++k) {
            open[s] = open[s] || odd[ends[k]];
            odd[ends[k]] = 0;
        }
    }
    return open;
}

// Past this many sectors only the groups are told apart: the lines of
// sight would take a bit for every pair twice over.
constexpr size_t kMostTraced = 16384;

} // namespace

wad::Result<std::vector<std::byte>> full_reject(const wad::Map& m, const BspTree& tree,
                                                const TimeLimit& limit)
{
    const size_t n = static_cast<size_t>(m.sects.count());
    Groups groups(n);
    for (const wad::Linedef& l : m.lines) {
        const int front = m.sector_on(l, 0), back = m.sector_on(l, 1);
        if (front >= 0 && back >= 0) groups.join(size_t(front), size_t(back));
    }
    // Sectors sharing a subsector: their lines do not part them as the
    // map's shape says, so no line of sight among them is traced.
    std::vector<bool> mixed(n);
    size_t first = 0;
    for (uint32_t count : tree.leaf_sizes) {
        int leaf_sector = -1;
        for (size_t k = first; k < first + count; ++k) {
            const BspTree::Seg& s = tree.segs[k];
            const int sector = m.sector_on(m.lines[s.linedef], s.side);
            if (sector < 0) continue;
            if (leaf_sector < 0) leaf_sector = sector;
            if (sector != leaf_sector) mixed[size_t(sector)] = mixed[size_t(leaf_sector)] = true;
            groups.join(size_t(sector), size_t(leaf_sector));
        }
        first += count;
    }
    const std::vector<bool> open = open_sectors(m);
    std::vector<size_t> group(n);
    std::vector<bool> open_group(n), mixed_group(n);
    for (size_t s = 0; s < n; ++s) {
        group[s] = groups.root(s);
        if (open[s]) open_group[group[s]] = true;
        if (mixed[s]) mixed_group[group[s]] = true;
    }

    std::vector<bool> traced(n);
    if (n <= kMostTraced)
        for (size_t s = 0; s < n; ++s) traced[s] = !open_group[group[s]] && !mixed_group[group[s]];
    // (Past kMostTraced nothing is traced, and the bits of sight are none.)
    wad::Result<Sight> sight = sight_lines(m, traced, limit);
    if (!sight) return sight.status();

    std::vector<std::byte> bits((n * n + 7) / 8);
    // Nothing to tell apart: one closed group (or none) and no sector's
    // lines of sight followed to their end, as on a large open map.
    size_t closed_groups = 0, done = 0;
    for (size_t s = 0; s < n; ++s) {
        closed_groups += group[s] == s && !open_group[s];
        done += traced[s] && sight->done(s);
    }
    if (closed_groups < 2 && done == 0) return bits;
    for (size_t a = 0; a < n; ++a) {
        if (a % 256 == 0 && limit.passed()) return wad::Status::failure(limit.failure());
        if (open_group[group[a]]) continue;
        for (size_t b = 0; b < n; ++b) {
            if (open_group[group[b]]) continue;
            // A line of sight runs both ways: one side's chains followed to
            // their end without reaching the other part them.
            const bool apart = group[a] != group[b] || (traced[a] && traced[b] &&
                                                        ((sight->done(a) && !sight->sees(a, b)) ||
                                                         (sight->done(b) && !sight->sees(b, a))));
            if (!apart) continue;
            const size_t bit = a * n + b;
            bits[bit / 8] |= std::byte{1} << (bit % 8);
        }
    }
    return bits;
}

} // namespace nodes
