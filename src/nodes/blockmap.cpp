#include "nodes/blockmap.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <map>

namespace nodes {

namespace {

constexpr int kBlock = 128;

// Whether the segment a-b touches the square from (x0, y0), edges included:
// its box meets the square and the square's corners are not all strictly
// on one side of it.
bool touches(const wad::Vertex& a, const wad::Vertex& b, int x0, int y0)
{
    const int x1 = x0 + kBlock, y1 = y0 + kBlock;
    if (std::max(a.x, b.x) < x0 || std::min(a.x, b.x) > x1 || std::max(a.y, b.y) < y0 ||
        std::min(a.y, b.y) > y1)
        return false;
    const int64_t dx = b.x - a.x, dy = b.y - a.y;
    int above = 0, below = 0;
    for (const auto& [x, y] : {std::pair{x0, y0}, {x1, y0}, {x0, y1}, {x1, y1}}) {
        const int64_t cross = dx * (y - a.y) - dy * (x - a.x);
        above += cross > 0, below += cross < 0;
    }
    return above < 4 && below < 4;
}

} // namespace

Blockmap make_blockmap(const wad::Map& m, int own)
{
    int left = INT16_MAX, bottom = INT16_MAX, right = INT16_MIN, top = INT16_MIN;
    for (int i = 0; i < own; ++i) {
        left = std::min<int>(left, m.verts[i].x), right = std::max<int>(right, m.verts[i].x);
        bottom = std::min<int>(bottom, m.verts[i].y), top = std::max<int>(top, m.verts[i].y);
    }
    if (own == 0) left = bottom = right = top = 0;
    const int columns = (right - left) / kBlock + 1, rows = (top - bottom) / kBlock + 1;
    // So many squares that no offset reaches past their table to a list:
    // no blockmap the format can hold, and engines that lift the limits
    // build their own for an empty lump.
    if (4 + size_t(columns) * size_t(rows) + 2 > UINT16_MAX + size_t{1}) return {{}, true};
    std::vector<std::vector<uint16_t>> lists(static_cast<size_t>(columns * rows));
    for (int i = 0; i < m.lines.count(); ++i) {
        const wad::Linedef& l = m.lines[i];
        if (l.from >= own || l.to >= own) continue;
        const wad::Vertex& a = m.verts[l.from];
        const wad::Vertex& b = m.verts[l.to];
        const int c0 = (std::min(a.x, b.x) - left) / kBlock,
                  c1 = (std::max(a.x, b.x) - left) / kBlock;
        const int r0 = (std::min(a.y, b.y) - bottom) / kBlock,
                  r1 = (std::max(a.y, b.y) - bottom) / kBlock;
        for (int r = r0; r <= r1; ++r)
            for (int c = c0; c <= c1; ++c)
                if (touches(a, b, left + c * kBlock, bottom + r * kBlock))
                    lists[static_cast<size_t>(r * columns + c)].push_back(static_cast<uint16_t>(i));
    }

    // Header, one offset per square, then the lists: each opens with a 0
    // (as the original tools wrote them) and ends with 0xFFFF.  Squares with
    // the same linedefs share one list.
    std::vector<uint16_t> words = {static_cast<uint16_t>(left), static_cast<uint16_t>(bottom),
                                   static_cast<uint16_t>(columns), static_cast<uint16_t>(rows)};
    words.resize(4 + lists.size());
    Blockmap out;
    // The empty list first, where an offset always reaches it.
    std::map<std::vector<uint16_t>, size_t> placed = {{{}, words.size()}};
    words.insert(words.end(), {0, 0xFFFF});
    const size_t empty_at = words.size() - 2;
    for (size_t k = 0; k < lists.size(); ++k) {
        auto found = placed.find(lists[k]);
        if (found == placed.end()) {
            if (words.size() > UINT16_MAX) {
                out.cut_short = true;
                words[4 + k] = static_cast<uint16_t>(std::min<size_t>(empty_at, UINT16_MAX));
                continue;
            }
            found = placed.emplace(lists[k], words.size()).first;
            words.push_back(0);
            words.insert(words.end(), lists[k].begin(), lists[k].end());
            words.push_back(0xFFFF);
        }
        words[4 + k] = static_cast<uint16_t>(found->second);
    }
    out.bytes.resize(words.size() * 2);
    std::memcpy(out.bytes.data(), words.data(), out.bytes.size());
    return out;
}

std::vector<std::byte> empty_reject(int sectors)
{
    const size_t n = static_cast<size_t>(sectors);
    return std::vector<std::byte>((n * n + 7) / 8);
}

} // namespace nodes
