#include "mapedit/group.h"

#include <algorithm>
#include <functional>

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
