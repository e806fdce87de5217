// The limits of the vanilla engine that can be counted from the lumps: it
// reads record numbers and BLOCKMAP offsets as signed 16-bit numbers, so
// that past 32767 they turn negative and the engine reads outside its
// tables.  Engines that lift the limits (Boom and after) read them
// unsigned: for them each is only worth knowing.
#include <cstdint>
#include <cstring>

#include "checks/groups.h"
#include "wad/lump_codes.h"

namespace checks {

namespace {

constexpr int kMostSigned = 32767;

struct Limits {
    const MapIndex& index;
    Severity severity;
    Found& found;

    void add(std::vector<Object> objects, int x, int y, const std::string& what) const
    {
        found.add(severity, "vanilla-limit", std::move(objects), x, y,
                  what + ": vanilla engines cannot load the map");
    }

    void counts() const
    {
        const wad::Map& map = index.map;
        for (const auto& [count, lump] :
             {std::pair{map.segs.count(), "SEGS"}, std::pair{map.nodes.count(), "NODES"}})
            if (count > kMostSigned)
                add({}, 0, 0,
                    "the map has " + std::to_string(count) + " " + lump + ", more than " +
                        std::to_string(kMostSigned) + " (extended nodes are needed)");
    }

    void seg_vertexes() const
    {
        const wad::Map& map = index.map;
        int first = -1, segs = 0;
        for (int i = 0; i < map.segs.count(); ++i)
            if (map.segs[i].start > kMostSigned || map.segs[i].end > kMostSigned) {
                if (first < 0) first = i;
                ++segs;
            }
        if (segs > 0)
            add({}, 0, 0,
                std::to_string(segs) + (segs == 1 ? " seg names" : " segs name") +
                    " a vertex past " + std::to_string(kMostSigned) + ", the first SEGS " +
                    std::to_string(first));
    }

    void sidedefs() const
    {
        const wad::Map& map = index.map;
        int first = -1, lines = 0;
        for (int l = 0; l < map.lines.count(); ++l) {
            const wad::Linedef& line = map.lines[l];
            const auto past = [](uint16_t s) { return s != wad::kNoIndex && s > kMostSigned; };
            if (!past(line.side_idx) && !past(line.side2_idx)) continue;
            if (first < 0) first = l;
            ++lines;
        }
        if (lines == 0) return;
        const Place at = line_place(index, first);
        add({{Kind::Linedef, first}}, at.x, at.y,
            std::to_string(lines) + (lines == 1 ? " linedef names" : " linedefs name") +
                " a sidedef past " + std::to_string(kMostSigned) + ", the first linedef " +
                std::to_string(first));
    }

    // The header's four numbers, then an offset (in 16-bit words from the
    // lump's start) to each block's list.
    void blockmap() const
    {
        const std::vector<std::byte>& lump = index.map.blockmap;
        // An empty one is what a node build writes for a map too large for
        // the offsets: engines past the limits build their own.
        if (lump.empty() && index.map.loaded[wad::MAPLUMP_BLOCKMAP] && index.map.lines.count() > 0)
            add({}, 0, 0, "the BLOCKMAP is empty, as for a map past what 16-bit offsets reach");
        if (lump.size() < 8) return;
        const auto word = [&](size_t i) {
            uint16_t w;
            std::memcpy(&w, lump.data() + 2 * i, sizeof w);
            return w;
        };
        const size_t blocks = size_t{word(2)} * word(3), words = lump.size() / 2;
        if (words > 65536) {
            add({}, 0, 0,
                "the BLOCKMAP is " + std::to_string(lump.size()) +
                    " bytes, past what 16-bit offsets reach");
            return;
        }
        for (size_t b = 0; b < blocks && 4 + b < words; ++b)
            if (word(4 + b) > kMostSigned) {
                add({}, 0, 0,
                    "the BLOCKMAP's lists lie past word " + std::to_string(kMostSigned) +
                        " of the lump (it is " + std::to_string(lump.size()) + " bytes)");
                return;
            }
    }
};

} // namespace

void check_limits(const MapIndex& index, cat::Target target, bool node_lumps, Found& found)
{
    const Limits limits{index, target == cat::Target::Vanilla ? Severity::Error : Severity::Note,
                        found};
    limits.sidedefs();
    if (!node_lumps) return;
    limits.counts();
    limits.seg_vertexes();
    limits.blockmap();
}

} // namespace checks
