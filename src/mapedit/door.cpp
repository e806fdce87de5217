// Make door: a sector closed down into a door that opens from every room
// beside it.  A door worked from its side opens the sector behind the
// linedef, and a player uses a linedef from its front only, so every door
// line is turned to face out of the door.
#include <algorithm>

#include "mapedit/construction_parts.h"
#include "mapedit/constructions.h"
#include "mapedit/renumber.h"
#include "mapgeom/sector_at.h"

namespace shape {

namespace {

constexpr int16_t kUpperUnpegged = 0x0008, kLowerUnpegged = 0x0010;

std::string first_starting(const std::vector<std::string>& names, const std::string& start)
{
    const auto at = std::lower_bound(names.begin(), names.end(), start);
    return at != names.end() && at->starts_with(start) ? *at : "";
}

// A door closed on a thing shuts it in: a player start there cannot move,
// a monster is stuck.
Outcome check_no_things(const wad::Map& m, const geo::Topology& t, const std::vector<int>& sectors)
{
    for (int i = 0; i < m.things.count(); ++i) {
        const int k = geo::sector_at(m, t, m.things[i].x, m.things[i].y);
        if (std::find(sectors.begin(), sectors.end(), k) != sectors.end())
            return Outcome::refused("Thing " + std::to_string(i) + " stands in sector " +
                                    std::to_string(k) + ": the door would shut it in");
    }
    return Outcome::made();
}

} // namespace

DoorTextures door_textures(const std::vector<std::string>& textures)
{
    const auto has = [&](const char* name) {
        return std::binary_search(textures.begin(), textures.end(), name);
    };
    DoorTextures out;
    if (has("BIGDOOR2"))
        out.door = "BIGDOOR2";
    else if (out.door = first_starting(textures, "BIGDOOR"); out.door.empty())
        out.door = first_starting(textures, "DOOR");
    if (has("DOORTRAK")) out.track = "DOORTRAK";
    return out;
}

Outcome make_door(wad::Map& m, geo::Topology& t, const std::vector<int>& sectors, int special,
                  const DoorTextures& textures)
{
    if (Outcome ok = parts::check_sectors(m, sectors); !ok) return ok;
    const std::vector<parts::Edge> edges = parts::edges_of(m, t, sectors);
    if (Outcome ok = parts::check_each_has_neighbour(edges, sectors); !ok) return ok;
    if (Outcome ok = check_no_things(m, t, sectors); !ok) return ok;

    for (int k : sectors) m.sects[k].ceil_ht = m.sects[k].floor_ht;
    int worked = 0;
    for (const parts::Edge& e : edges) {
        if (e.outside < 0) {
            // A side wall: the track stays where it is as the door rises.
            const int side = m.sidedef_on(m.lines[e.line], 0);
            if (side >= 0 && !textures.track.empty())
                parts::put_name(m.sides[side].middle, textures.track);
            m.lines[e.line].flag = static_cast<int16_t>(m.lines[e.line].flag | kLowerUnpegged);
            continue;
        }
        parts::face_away(m, t, e.line, e.inside);
        wad::Linedef& l = m.lines[e.line];
        l.special = static_cast<int16_t>(special);
        l.flag = static_cast<int16_t>(l.flag & ~kUpperUnpegged);
        const int face = m.sidedef_on(l, 0);
        if (face >= 0 && !textures.door.empty())
            parts::put_name(m.sides[face].upper, textures.door);
        ++worked;
    }
    write_cross_references(m, t);
    return Outcome::made(worked);
}

} // namespace shape
