// Linedef specials and sector types: known to the engine, and leading
// somewhere (a tag a sector has, a teleport destination, a key in the map).
#include <set>
#include <vector>

#include "catalogue/specials.h"
#include "checks/groups.h"
#include "checks/tables.h"

namespace checks {

void check_specials(const MapIndex& index, const Resources& names, Found& found)
{
    const wad::Map& map = index.map;
    const Target target = names.target;
    const std::string engines = engines_named(target);
    std::set<int> sector_tags, line_tags;
    for (int s = 0; s < map.sects.count(); ++s) {
        const wad::Sector& sector = map.sects[s];
        if (sector.tag != 0) sector_tags.insert(sector.tag);
        if (!known_sector_type(sector.special, target)) {
            const Place at = sector_place(index, s);
            found.add(Severity::Error, "unknown-sector-type", {{Kind::Sector, s}}, at.x, at.y,
                      "sector type " + std::to_string(sector.special) + " is not a " + engines +
                          " type (the engine stops when a player enters)");
        }
    }
    // Which sectors hold a teleport destination, and which keys the map has.
    std::vector<bool> has_destination(static_cast<size_t>(map.sects.count()));
    bool teleporters = false;
    for (const wad::Linedef& line : map.lines)
        teleporters = teleporters || is_teleporter(line.special, target);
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
        if (!known_line_special(special, target)) {
            found.add(Severity::Warning, "unknown-line-special", it, at.x, at.y,
                      "special " + std::to_string(special) + " is not a " + engines + " special");
            continue;
        }
        if (special_uses_tag(special, target)) {
            if (tag == 0)
                found.add(Severity::Warning, "special-without-tag", it, at.x, at.y,
                          "special " + cat::special_label(special, target) +
                              " acts on tagged sectors but its tag is 0");
            else if (!sector_tags.count(tag))
                found.add(Severity::Warning, "missing-tag-sector", it, at.x, at.y,
                          "no sector has tag " + std::to_string(tag));
        }
        if (is_teleporter(special, target) && tag != 0 && sector_tags.count(tag)) {
            if (!destination_tags.count(tag))
                found.add(Severity::Warning, "teleport-no-destination", it, at.x, at.y,
                          "no sector of tag " + std::to_string(tag) +
                              " holds a teleport destination");
        }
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
}

} // namespace checks
