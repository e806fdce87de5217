// Join sectors: many sectors become one, as deleting the linedefs between
// two of them merges them one at a time.
#include <algorithm>

#include "mapedit/construction_parts.h"
#include "mapedit/constructions.h"
#include "mapedit/renumber.h"

namespace shape {

Outcome join_sectors(wad::Map& m, geo::Topology& t, const std::vector<int>& sectors)
{
    if (Outcome ok = parts::check_sectors(m, sectors); !ok) return ok;
    if (sectors.size() < 2) return Outcome::refused("Choose two sectors or more to join");
    const auto chosen = [&](int k) {
        return std::find(sectors.begin(), sectors.end(), k) != sectors.end();
    };
    // The linedefs between two of them, found before their sides all face
    // one sector and cannot tell them apart any more.
    std::vector<int> between;
    for (int l : parts::lines_of(t, sectors)) {
        const int front = m.sector_on(m.lines[l], 0), back = m.sector_on(m.lines[l], 1);
        if (front != back && chosen(front) && chosen(back)) between.push_back(l);
    }
    const int into = sectors.front();
    for (size_t i = 1; i < sectors.size(); ++i) {
        const std::vector<int> moved = t.sides_of(sectors[i]);
        for (int s : moved) change_side_sector(m, t, s, into);
    }
    // From the highest, so that the lower numbers still hold.
    for (auto l = between.rbegin(); l != between.rend(); ++l)
        remove_linedef_and_lone_sides(m, t, *l);
    std::vector<int> gone(sectors.begin() + 1, sectors.end());
    std::sort(gone.rbegin(), gone.rend());
    for (int k : gone) (void)remove_sector(m, t, k);
    write_cross_references(m, t);
    const int below = static_cast<int>(
        std::count_if(gone.begin(), gone.end(), [into](int k) { return k < into; }));
    return Outcome::made(into - below);
}

} // namespace shape
