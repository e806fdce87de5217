#include "mapedit/group.h"

#include <algorithm>
#include <functional>

#include "mapedit/renumber.h"
#include "mapedit/wall.h"

namespace shape {

namespace {

// Highest first, each once, only those the map has.
std::vector<int> highest_first(std::vector<int> records, int count)
{
    std::erase_if(records, [count](int r) { return r < 0 || r >= count; });
    std::sort(records.begin(), records.end(), std::greater<>());
    records.erase(std::unique(records.begin(), records.end()), records.end());
    return records;
}

// Every sector no sidedef uses any more goes (highest first): a room taken
// away whole leaves no sector behind.
void remove_unused_sectors(wad::Map& m, geo::Topology& t)
{
    const std::vector<int> unused = unused_sectors(m);
    for (auto k = unused.rbegin(); k != unused.rend(); ++k) (void)remove_sector(m, t, *k);
    write_cross_references(m, t);
}

// The middle texture of the first one-sided wall of sector k, none when
// it has none.
const char* wall_texture(const wad::Map& m, const geo::Topology& t, int k)
{
    for (int s : t.sides_of(k))
        for (int l : t.lines_of_side(s))
            if (m.lines[l].side2_idx == wad::kNoIndex && !blank_name(m.sides[s].middle))
                return m.sides[s].middle;
    return nullptr;
}

} // namespace

Outcome delete_things(wad::Map& m, std::vector<int> things)
{
    const std::vector<int> gone = highest_first(std::move(things), m.things.count());
    for (int i : gone) m.things.erase(i);
    return Outcome::made(static_cast<int>(gone.size()));
}

Outcome delete_linedefs(wad::Map& m, geo::Topology& t, std::vector<int> lines)
{
    const std::vector<int> gone = highest_first(std::move(lines), m.lines.count());
    for (int l : gone)
        if (const Outcome done = delete_linedef(m, t, l); !done) return done;
    remove_unused_sectors(m, t);
    return Outcome::made(static_cast<int>(gone.size()));
}

Outcome delete_sectors(wad::Map& m, geo::Topology& t, std::vector<int> sectors)
{
    const std::vector<int> gone = highest_first(std::move(sectors), m.sects.count());
    std::vector<bool> going(static_cast<size_t>(m.sects.count()), false);
    std::vector<int> lines, ends;
    for (int k : gone) {
        going[static_cast<size_t>(k)] = true;
        for (int s : t.sides_of(k))
            for (int l : t.lines_of_side(s)) lines.push_back(l);
    }
    const auto goes = [&](int side) {
        return side >= 0 && going[static_cast<size_t>(m.sector_of(m.sides[side]))];
    };
    for (int l : highest_first(std::move(lines), m.lines.count())) {
        const int front = m.sidedef_on(m.lines[l], 0), back = m.sidedef_on(m.lines[l], 1);
        const bool front_goes = goes(front), back_goes = goes(back);
        ends.push_back(m.lines[l].from);
        ends.push_back(m.lines[l].to);
        if (front_goes == back_goes || (front_goes ? back : front) < 0) {
            remove_linedef_and_lone_sides(m, t, l);
            continue;
        }
        wad::Linedef wall = m.lines[l];
        keep_one_side(wall, front_goes ? 1 : 0);
        change_line(m, t, l, wall);
        wad::Sidedef& side = m.sides[wall.side_idx];
        fill_wall_middle(side, wall_texture(m, t, m.sector_of(side)));
        const int dropped = front_goes ? front : back;
        if (t.lines_of_side(dropped).empty()) (void)remove_sidedef(m, t, dropped);
    }
    for (int s = m.sides.count() - 1; s >= 0; --s)
        if (m.sector_of(m.sides[s]) >= 0 && going[static_cast<size_t>(m.sector_of(m.sides[s]))] &&
            t.lines_of_side(s).empty())
            (void)remove_sidedef(m, t, s);
    for (int v : highest_first(std::move(ends), m.verts.count()))
        if (t.lines_at(v).empty()) (void)remove_vertex(m, t, v);
    remove_unused_sectors(m, t);
    return Outcome::made(static_cast<int>(gone.size()));
}

Outcome delete_vertexes(wad::Map& m, geo::Topology& t, std::vector<int> vertexes)
{
    const std::vector<int> gone = highest_first(std::move(vertexes), m.verts.count());
    for (int v : gone) {
        std::vector<int> lines = t.lines_at(v);
        std::sort(lines.begin(), lines.end(), std::greater<>());
        for (int l : lines)
            if (const Outcome done = delete_linedef(m, t, l); !done) return done;
        if (const Outcome done = remove_vertex(m, t, v); !done) return done;
    }
    remove_unused_sectors(m, t);
    return Outcome::made(static_cast<int>(gone.size()));
}

} // namespace shape
