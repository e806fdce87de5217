/*
 * Deletes whole selections of map records while the numbers still waiting to be handled stay
 * valid. Each selection is first cleaned and put highest first, because removing a record shifts
 * only the numbers above it. Deleting sectors comes down to deleting their sidedefs, which either
 * turns a linedef into a wall or hands it to delete_linedef. All but the deletion of things end by
 * clearing out sectors left without sidedefs. A success carries the number of distinct valid
 * records asked for, not of everything removed.
 */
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
    // With 5 records, {3, 7, 3, -1, 4} becomes {4, 3}.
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

// Linedef `line` keeps one side, its back when `keep_back`, as its front:
// a wall from now on, drawn with a texture where its side has none.
void make_wall(wad::Map& m, geo::Topology& t, int line, bool keep_back)
{
    wad::Linedef now = m.lines[line];
    keep_one_side(now, keep_back ? 1 : 0);
    change_line(m, t, line, now);
    const int s = now.side_idx;
    // A sidedef that another linedef also uses is left as it is, since a texture put on it would
    // show there too.
    if (m.sides.has(s) && sidedef_uses(m, s) == 1) fill_wall_middle(m.sides[s]);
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

Outcome delete_vertexes(wad::Map& m, geo::Topology& t, std::vector<int> vertexes)
{
    const std::vector<int> gone = highest_first(std::move(vertexes), m.verts.count());
    for (int v : gone) {
        // A copy, because each delete_linedef changes the index this list comes from.
        std::vector<int> lines = t.lines_at(v);
        std::sort(lines.begin(), lines.end(), std::greater<>());
        for (int l : lines)
            if (const Outcome done = delete_linedef(m, t, l); !done) return done;
        if (const Outcome done = remove_vertex(m, t, v); !done) return done;
    }
    remove_unused_sectors(m, t);
    return Outcome::made(static_cast<int>(gone.size()));
}

Outcome delete_sidedefs(wad::Map& m, geo::Topology& t, std::vector<int> sides)
{
    const std::vector<int> gone = highest_first(std::move(sides), m.sides.count());
    std::vector<bool> chosen(static_cast<size_t>(m.sides.count()), false);
    for (int s : gone) chosen[static_cast<size_t>(s)] = true;
    // A missing side counts as gone, so a one-sided linedef that loses its only side is deleted
    // rather than made a wall.
    const auto goes = [&](uint16_t s) {
        return s == wad::kNoIndex || (m.sides.has(s) && chosen[s]);
    };
    // Walls first: they change no numbers, and the linedefs that go after
    // them are found by numbers that stay.
    std::vector<int> lines_gone;
    for (int l = 0; l < m.lines.count(); ++l) {
        const wad::Linedef& ld = m.lines[l];
        // Here a missing side does not count, or every one-sided linedef would look as if it had
        // lost its back.
        const bool front = ld.side_idx != wad::kNoIndex && goes(ld.side_idx);
        const bool back = ld.side2_idx != wad::kNoIndex && goes(ld.side2_idx);
        if (!front && !back) continue;
        if (goes(ld.side_idx) && goes(ld.side2_idx))
            lines_gone.push_back(l);
        else
            make_wall(m, t, l, front);
    }
    // Sidedefs still in use belong to linedefs about to go; they stay for now because
    // delete_linedef reads the sectors on both sides from them.
    for (int s : gone)
        if (sidedef_uses(m, s) == 0) (void)remove_sidedef(m, t, s);
    for (auto l = lines_gone.rbegin(); l != lines_gone.rend(); ++l)
        if (const Outcome done = delete_linedef(m, t, *l); !done) return done;
    remove_unused_sectors(m, t);
    return Outcome::made(static_cast<int>(gone.size()));
}

// A linedef between a chosen sector and one that stays becomes a wall of the one that stays; one
// with chosen sectors on both sides goes. The sectors themselves fall to the final clearing once
// no sidedef names them.
Outcome delete_sectors(wad::Map& m, geo::Topology& t, std::vector<int> sectors)
{
    const std::vector<int> gone = highest_first(std::move(sectors), m.sects.count());
    std::vector<int> sides;
    // The list is in falling order, so it is searched backwards to give binary_search the rising
    // order it needs.
    for (int s = 0; s < m.sides.count(); ++s)
        if (std::binary_search(gone.rbegin(), gone.rend(), int{m.sides[s].sect_idx}))
            sides.push_back(s);
    if (const Outcome done = delete_sidedefs(m, t, sides); !done) return done;
    return Outcome::made(static_cast<int>(gone.size()));
}

} // namespace shape
