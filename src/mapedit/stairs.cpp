// Make stairs: floors stepping up (or down) one sector after another.
#include <algorithm>

#include "mapedit/construction_parts.h"
#include "mapedit/constructions.h"

namespace shape {

namespace {

bool fits16(long v)
{
    return v >= -32768 && v <= 32767;
}

// The sidedef of linedef `l` that shows a riser, on the side of the lower
// floor; -1 when the floors are level or a side is missing.
int riser_side(const wad::Map& m, const wad::Linedef& l)
{
    const int front = m.sector_on(l, 0), back = m.sector_on(l, 1);
    if (front < 0 || back < 0) return -1;
    const int fh = m.sects[front].floor_ht, bh = m.sects[back].floor_ht;
    if (fh == bh) return -1;
    return m.sidedef_on(l, fh < bh ? 0 : 1);
}

// The sidedef of linedef `l` that shows a wall above the lower ceiling
// beside it, on the side of the higher ceiling; -1 when they are level.
int wall_above_side(const wad::Map& m, const wad::Linedef& l)
{
    const int front = m.sector_on(l, 0), back = m.sector_on(l, 1);
    if (front < 0 || back < 0) return -1;
    const int fh = m.sects[front].ceil_ht, bh = m.sects[back].ceil_ht;
    if (fh == bh) return -1;
    return m.sidedef_on(l, fh > bh ? 0 : 1);
}

// The texture of the first riser: a lower texture set on a wall between
// the first two steps, else the first step's first wall's.
std::string first_riser_texture(const wad::Map& m, const geo::Topology& t, int first, int second)
{
    for (int s : t.sides_of(first))
        for (int l : t.lines_of_side(s)) {
            const wad::Linedef& ld = m.lines[l];
            if (m.sector_on(ld, m.sector_on(ld, 0) == first ? 1 : 0) != second) continue;
            for (int which : {0, 1})
                if (const int side = m.sidedef_on(ld, which); side >= 0)
                    if (std::string name = parts::texture_in(m.sides[side].lower); !name.empty())
                        return name;
        }
    for (int s : t.sides_of(first))
        if (std::string name = parts::texture_in(m.sides[s].middle); !name.empty()) return name;
    return "";
}

} // namespace

Outcome make_stairs(wad::Map& m, geo::Topology& t, const std::vector<int>& sectors, int step)
{
    if (Outcome ok = parts::check_sectors(m, sectors); !ok) return ok;
    if (sectors.size() < 2) return Outcome::refused("Stairs need two sectors or more");
    const long base = m.sects[sectors[0]].floor_ht;
    for (size_t i = 0; i < sectors.size(); ++i) {
        const long floor = base + static_cast<long>(i) * step;
        if (!fits16(floor) || !fits16(floor + kPlayerHeight))
            return Outcome::refused("Step " + std::to_string(i + 1) + " would be too high");
    }

    const std::string riser = first_riser_texture(m, t, sectors[0], sectors[1]);
    for (size_t i = 0; i < sectors.size(); ++i) {
        wad::Sector& s = m.sects[sectors[i]];
        s.floor_ht = static_cast<int16_t>(base + static_cast<long>(i) * step);
        s.ceil_ht = std::max<int16_t>(s.ceil_ht, static_cast<int16_t>(s.floor_ht + kPlayerHeight));
    }
    if (riser.empty()) return Outcome::made(m.sects[sectors.back()].floor_ht);
    for (int l : parts::lines_of(t, sectors)) {
        if (const int side = riser_side(m, m.lines[l]); side >= 0)
            parts::put_name(m.sides[side].lower, riser);
        // A ceiling raised above a neighbour's shows a wall above it too.
        if (const int side = wall_above_side(m, m.lines[l]); side >= 0)
            if (parts::texture_in(m.sides[side].upper).empty())
                parts::put_name(m.sides[side].upper, riser);
    }
    return Outcome::made(m.sects[sectors.back()].floor_ht);
}

} // namespace shape
