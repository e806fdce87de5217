// Make lift: the sectors lower when a linedef at their edge is used or
// walked over, and rise again.  Like a door's, the lines face out, so that
// a switched one works from the room beside the lift.
#include "mapedit/construction_parts.h"
#include "mapedit/constructions.h"

namespace shape {

Outcome make_lift(wad::Map& m, geo::Topology& t, const std::vector<int>& sectors, int special,
                  int tag)
{
    if (Outcome ok = parts::check_sectors(m, sectors); !ok) return ok;
    const std::vector<parts::Edge> edges = parts::edges_of(m, t, sectors);
    if (Outcome ok = parts::check_each_has_neighbour(edges, sectors); !ok) return ok;

    for (int k : sectors) m.sects[k].tag = static_cast<int16_t>(tag);
    int worked = 0;
    for (const parts::Edge& e : edges) {
        if (e.outside < 0) continue;
        parts::face_away(m, t, e.line, e.inside);
        m.lines[e.line].special = static_cast<int16_t>(special);
        m.lines[e.line].tag = static_cast<int16_t>(tag);
        ++worked;
    }
    write_cross_references(m, t);
    return Outcome::made(worked);
}

} // namespace shape
