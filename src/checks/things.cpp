// The things: starts, things outside the map or caught in a wall, types no
// engine knows, things no skill shows.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <unordered_set>
#include <vector>

#include "catalogue/catalogue.h"
#include "catalogue/thing_sizes.h"
#include "checks/groups.h"
#include "checks/tables.h"

namespace checks {

namespace {

// Whether linedef `s` cuts into the box of half side `r` around (x, y):
// corners of the box on both sides of it, and the boxes overlapping.  A
// line that only touches the box does not hold the thing.
bool cuts_box(const Segment& s, int64_t x, int64_t y, int64_t r)
{
    if (std::max(s.x1, s.x2) <= x - r || std::min(s.x1, s.x2) >= x + r ||
        std::max(s.y1, s.y2) <= y - r || std::min(s.y1, s.y2) >= y + r)
        return false;
    bool left = false, right = false;
    for (const int64_t cx : {x - r, x + r})
        for (const int64_t cy : {y - r, y + r}) {
            const int64_t cross = (s.x2 - s.x1) * (cy - s.y1) - (s.y2 - s.y1) * (cx - s.x1);
            left = left || cross > 0;
            right = right || cross < 0;
        }
    return left && right;
}

// The sectors a special can open: those of a tag a linedef with a special
// has (or a boss tag), and those behind a door worked from its side.  A
// monster waits in such a closet, closed, until the player lets it out.
std::vector<bool> sectors_that_open(const MapIndex& index)
{
    const wad::Map& map = index.map;
    std::unordered_set<int> tags;
    std::vector<bool> opens(static_cast<size_t>(map.sects.count()));
    for (int l = 0; l < map.lines.count(); ++l) {
        const wad::Linedef& line = map.lines[l];
        if (line.special == 0) continue;
        if (line.tag != 0) tags.insert(line.tag);
        if (manual_door_special(line.special))
            if (const int back = index.sector_of_side(index.side_of_line(l, 1)); back >= 0)
                opens[static_cast<size_t>(back)] = true;
    }
    for (int k = 0; k < map.sects.count(); ++k) {
        const int tag = map.sects[k].tag;
        if (tag != 0 && (tags.count(tag) || boss_tag(tag))) opens[static_cast<size_t>(k)] = true;
    }
    return opens;
}

// A player or monster in a sector lower than itself cannot move (a
// player start walled in by a pillar drawn around it, a sector of no
// height): the player is stuck, the monster never comes, unless a special
// opens its sector.
void check_room(const wad::Map& map, int t, int sector, int height, bool opens, Found& found)
{
    const wad::Sector& s = map.sects[sector];
    const int room = s.ceil_ht - s.floor_ht;
    if (room >= height) return;
    const wad::Thing& thing = map.things[t];
    const bool player = cat::player_start(thing.item);
    if (!player && opens) return;
    found.add(player ? Severity::Error : Severity::Warning, "thing-no-room",
              {{Kind::Thing, t}, {Kind::Sector, sector}}, thing.x, thing.y,
              std::string(player ? "the player start" : "the monster") + " needs " +
                  std::to_string(height) + " units between floor and ceiling, sector " +
                  std::to_string(sector) + " has " + std::to_string(room) +
                  (player ? " (the player cannot move)" : " (it cannot move)"));
}

} // namespace

void check_things(const MapIndex& index, const Resources& names, Found& found)
{
    const wad::Map& map = index.map;
    const cat::ThingCatalogue& catalogue = cat::things_of(map.id, names.iwad);
    std::vector<int> starts[4];
    const std::vector<bool> opens = sectors_that_open(index);
    for (int t = 0; t < map.things.count(); ++t) {
        const wad::Thing& thing = map.things[t];
        if (thing.item >= 1 && thing.item <= 4) starts[thing.item - 1].push_back(t);
        const std::vector<Object> it{{Kind::Thing, t}};
        // The engine stops at a type it does not know as it loads the map,
        // unless no skill has the thing, which it passes over first.
        if (catalogue.itemstyle(thing.item) == cat::STYLE_NONE) {
            const bool spawned = (thing.flags & 0x0007) != 0;
            found.add(spawned ? Severity::Error : Severity::Warning, "unknown-thing-type", it,
                      thing.x, thing.y,
                      "type " + std::to_string(thing.item) + " is not a Doom or Doom II thing" +
                          (spawned ? " (the engine stops when it loads the map)" : ""));
        }
        if ((thing.flags & 0x0007) == 0)
            found.add(Severity::Warning, "no-skill", it, thing.x, thing.y,
                      "the thing has no skill bit, so it is in no game");
        const int in = index.sector_at(thing.x + 0.5, thing.y + 0.5);
        if (in < 0) {
            found.add(Severity::Warning, "thing-outside", it, thing.x, thing.y,
                      "the thing is outside every sector");
            continue;
        }
        const cat::ThingSize size = cat::moving_size(thing.item);
        if (size.radius == 0) continue;
        check_room(map, t, in, size.height, opens[static_cast<size_t>(in)], found);
        const int r = size.radius;
        std::vector<Object> walls;
        index.lines_in_box(thing.x - r, thing.y - r, thing.x + r, thing.y + r, [&](int l) {
            const wad::Linedef& line = map.lines[l];
            const bool impassable = line.side2_idx == wad::kNoIndex || (line.flag & 0x0001) != 0;
            if (impassable && cuts_box(index.segment(l), thing.x, thing.y, r))
                walls.push_back({Kind::Linedef, l});
        });
        if (walls.empty()) continue;
        std::sort(walls.begin(), walls.end(),
                  [](const Object& a, const Object& b) { return a.index < b.index; });
        std::vector<Object> objects{{Kind::Thing, t}};
        objects.insert(objects.end(), walls.begin(), walls.end());
        found.add(Severity::Warning, "thing-stuck", objects, thing.x, thing.y,
                  "the thing's radius of " + std::to_string(r) + " overlaps an impassable linedef");
    }
    if (starts[0].empty())
        found.add(Severity::Error, "no-player-start", {}, 0, 0, "the map has no player 1 start");
    for (int p = 0; p < 4; ++p) {
        if (starts[p].size() < 2) continue;
        std::vector<Object> objects;
        for (int t : starts[p]) objects.push_back({Kind::Thing, t});
        const wad::Thing& last = map.things[starts[p].back()];
        found.add(Severity::Warning, "duplicate-start", objects, last.x, last.y,
                  std::to_string(starts[p].size()) + " starts for player " + std::to_string(p + 1) +
                      ": the last is used");
    }
}

} // namespace checks
