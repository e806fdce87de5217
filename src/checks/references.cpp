// References between records: every number must name a record there is.
#include <vector>

#include "checks/groups.h"

namespace checks {

// Nothing stops at the first problem, so one linedef can be listed several times: ends 900 and 901
// in a map of 10 vertexes give two bad-vertex errors.
void check_references(const MapIndex& index, Found& found)
{
    const wad::Map& map = index.map;
    const std::string vertexes = " (" + std::to_string(map.verts.count()) + " vertexes)";
    const std::string sidedefs = " (" + std::to_string(map.sides.count()) + " sidedefs)";
    for (int l = 0; l < map.lines.count(); ++l) {
        const wad::Linedef& line = map.lines[l];
        // Found before the ends are checked, which works because line_place copes with ends out of
        // range.
        const Place at = line_place(index, l);
        for (int v : {line.from, line.to})
            if (!index.vertex_ok(v))
                found.add(Severity::Error, "bad-vertex", {{Kind::Linedef, l}}, at.x, at.y,
                          "vertex " + std::to_string(v) + " is not in the map" + vertexes);
        if (line.side_idx == wad::kNoIndex)
            found.add(Severity::Error, "no-front-side", {{Kind::Linedef, l}}, at.x, at.y,
                      "the linedef has no front sidedef");
        for (int s : {line.side_idx, line.side2_idx}) {
            // No index means no sidedef at all: a missing front was listed just above, and a
            // missing back is judged with the flag below.
            if (s == wad::kNoIndex) continue;
            if (!index.side_ok(s))
                found.add(Severity::Error, "bad-sidedef", {{Kind::Linedef, l}}, at.x, at.y,
                          "sidedef " + std::to_string(s) + " is not in the map" + sidedefs);
        }
        // Only this bit counts, so flags 0x0005 are two-sided and 0x0001 are not.
        const bool two_sided = (line.flag & 0x0004) != 0;
        if (two_sided && line.side2_idx == wad::kNoIndex)
            found.add(Severity::Warning, "two-sided-no-back", {{Kind::Linedef, l}}, at.x, at.y,
                      "the two-sided flag is set but there is no back sidedef");
        // Compared with kNoIndex and not side_ok, so a back number out of range still counts as a
        // back here and is listed as bad-sidedef instead.
        if (!two_sided && line.side2_idx != wad::kNoIndex)
            found.add(Severity::Warning, "back-not-two-sided", {{Kind::Linedef, l}}, at.x, at.y,
                      "a back sidedef without the two-sided flag");
    }
    const std::string sectors = " (" + std::to_string(map.sects.count()) + " sectors)";
    for (int s = 0; s < map.sides.count(); ++s) {
        const int sector = map.sides[s].sect_idx;
        const Ids lines = index.lines_of_side(s);
        // A sidedef has no position of its own, so it borrows that of its first linedef; one that
        // no linedef uses gets the default place.
        const Place at = lines.empty() ? Place{} : line_place(index, lines.front());
        if (!index.sector_ok(sector))
            found.add(Severity::Error, "bad-sector", {{Kind::Sidedef, s}}, at.x, at.y,
                      "sector " + std::to_string(sector) + " is not in the map" + sectors);
        if (lines.size() > 1) {
            // The sidedef comes first, then the linedefs that share it.
            std::vector<Object> objects{{Kind::Sidedef, s}};
            for (int l : lines) objects.push_back({Kind::Linedef, l});
            found.add(Severity::Note, "shared-sidedef", objects, at.x, at.y,
                      "the sidedef is used by " + std::to_string(lines.size()) + " linedefs");
        }
    }
}

} // namespace checks
