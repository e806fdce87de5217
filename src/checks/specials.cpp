// Linedef specials and sector types: known to the engine, and leading
// somewhere (a tag a sector has, a teleport destination, a key in the map,
// a door that opens from the room it faces), and a way out of the map.
#include <set>
#include <vector>

#include "catalogue/specials.h"
#include "checks/groups.h"
#include "checks/tables.h"

namespace checks {

namespace {

// A closed door: its ceiling down on its floor.
bool closed(const wad::Sector& s)
{
    return s.ceil_ht <= s.floor_ht;
}

// A door worked from its side opens the sector at the linedef's back, and
// a player uses a linedef from its front only.  A door linedef drawn the
// other way round (the door sector in front, the room behind) cannot be
// opened from the room; one with no back has nothing to open, and the
// engine reads past its sides.
void check_door(const MapIndex& index, int l, Found& found)
{
    const wad::Map& map = index.map;
    const Place at = line_place(index, l);
    if (map.lines[l].side2_idx == wad::kNoIndex) {
        found.add(Severity::Error, "door-one-sided", {{Kind::Linedef, l}}, at.x, at.y,
                  "a door special on a one-sided linedef: there is no sector behind it to open");
        return;
    }
    const int front = index.sector_of_side(index.side_of_line(l, 0));
    const int back = index.sector_of_side(index.side_of_line(l, 1));
    if (front < 0 || back < 0) return;
    if (closed(map.sects[front]) && !closed(map.sects[back]))
        found.add(Severity::Warning, "door-facing", {{Kind::Linedef, l}, {Kind::Sector, front}},
                  at.x, at.y,
                  "the door's sector " + std::to_string(front) +
                      " is at the linedef's front: it cannot be opened from sector " +
                      std::to_string(back) + ", which the linedef faces");
}

// The last map of an episode (ExM8, MAP30) ends the game or the episode
// by itself.
bool last_of_episode(const wad::MapId& id)
{
    return id.by_map() ? id.map == 29 : id.map == 7;
}

void check_exit(const wad::Map& map, Found& found)
{
    // A map of no linedefs has nothing to play (no-player-start says so).
    if (last_of_episode(map.id) || map.lines.count() == 0) return;
    for (const wad::Linedef& line : map.lines)
        if (is_exit(line.special)) return;
    for (const wad::Thing& thing : map.things)
        if (ends_map_when_killed(thing.item)) return;
    found.add(Severity::Note, "no-exit", {}, 0, 0,
              "no linedef has an exit special and no thing ends the map: it cannot be left");
}

} // namespace

void check_specials(const MapIndex& index, Found& found)
{
    const wad::Map& map = index.map;
    std::set<int> sector_tags, line_tags;
    for (int s = 0; s < map.sects.count(); ++s) {
        const wad::Sector& sector = map.sects[s];
        if (sector.tag != 0) sector_tags.insert(sector.tag);
        if (!known_sector_type(sector.special)) {
            const Place at = sector_place(index, s);
            found.add(Severity::Error, "unknown-sector-type", {{Kind::Sector, s}}, at.x, at.y,
                      "sector type " + std::to_string(sector.special) +
                          " is not a Doom or Doom II type (the engine stops when a player enters)");
        }
    }
    // Which sectors hold a teleport destination, and which keys the map has.
    std::vector<bool> has_destination(static_cast<size_t>(map.sects.count()));
    bool teleporters = false;
    for (const wad::Linedef& line : map.lines)
        teleporters = teleporters || is_teleporter(line.special);
    bool keys[4] = {};
    for (const wad::Thing& thing : map.things) {
        for (Key k : {Key::Blue, Key::Yellow, Key::Red})
            if (gives_key(thing.item, k)) keys[static_cast<int>(k)] = true;
        if (teleporters && thing.item == kTeleportDestination) {
            const int s = index.sector_at(thing.x + 0.5, thing.y + 0.5);
            if (s >= 0) has_destination[static_cast<size_t>(s)] = true;
        }
    }
    std::set<int> destination_tags;
    for (int s = 0; s < map.sects.count(); ++s)
        if (has_destination[static_cast<size_t>(s)]) destination_tags.insert(map.sects[s].tag);
    for (int l = 0; l < map.lines.count(); ++l) {
        const wad::Linedef& line = map.lines[l];
        const int special = line.special, tag = line.tag;
        if (tag != 0) line_tags.insert(tag);
        if (special == 0) continue;
        const Place at = line_place(index, l);
        const std::vector<Object> it{{Kind::Linedef, l}};
        if (!known_line_special(special)) {
            found.add(Severity::Warning, "unknown-line-special", it, at.x, at.y,
                      "special " + std::to_string(special) + " is not a Doom or Doom II special");
            continue;
        }
        if (special_uses_tag(special)) {
            if (tag == 0)
                found.add(Severity::Warning, "special-without-tag", it, at.x, at.y,
                          "special " + cat::special_label(special) +
                              " acts on tagged sectors but its tag is 0");
            else if (!sector_tags.count(tag))
                found.add(Severity::Warning, "missing-tag-sector", it, at.x, at.y,
                          "no sector has tag " + std::to_string(tag));
        }
        if (is_teleporter(special) && tag != 0 && sector_tags.count(tag)) {
            if (!destination_tags.count(tag))
                found.add(Severity::Warning, "teleport-no-destination", it, at.x, at.y,
                          "no sector of tag " + std::to_string(tag) +
                              " holds a teleport destination");
        }
        if (manual_door_special(special)) check_door(index, l, found);
        const Key key = door_key(special);
        if (key != Key::None && !keys[static_cast<int>(key)])
            found.add(Severity::Warning, "key-not-in-map", it, at.x, at.y,
                      std::string("the door needs the ") + key_name(key) +
                          " key, which the map does not hold");
    }
    for (int s = 0; s < map.sects.count(); ++s) {
        const int tag = map.sects[s].tag;
        if (tag == 0 || boss_tag(tag) || line_tags.count(tag)) continue;
        const Place at = sector_place(index, s);
        found.add(Severity::Note, "unused-tag", {{Kind::Sector, s}}, at.x, at.y,
                  "no linedef has the sector's tag " + std::to_string(tag));
    }
    check_exit(map, found);
}

} // namespace checks
