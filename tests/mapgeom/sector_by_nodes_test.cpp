// Sector picking on real maps against the answer their node trees give: the
// subsector a point falls in, as the game finds it, and the sector of its
// first seg's side.
#include <gtest/gtest.h>

#include <random>

#include "mapgeom/pick.h"
#include "mapgeom/sector_at.h"
#include "wad/wad.h"

namespace {

int sector_by_nodes(const wad::Map& m, double x, double y)
{
    int child = m.nodes.count() - 1;
    while (!(child & wad::kSubsectorBit)) {
        const wad::Node& n = m.nodes[child];
        const double cross = double(n.dx) * (y - n.y) - double(n.dy) * (x - n.x);
        child = n.child[cross < 0 ? 0 : 1];
    }
    const wad::Subsector& ss = m.ssects[child & ~wad::kSubsectorBit];
    const wad::Seg& seg = m.segs[ss.first_seg];
    const wad::Linedef& l = m.lines[seg.linedef];
    const int side = seg.side ? l.side2_idx : l.side_idx;
    return m.sides[side].sect_idx;
}

struct RealMap {
    const char* wad;
    wad::MapId id;
};

TEST(SectorAt, AgreesWithTheNodesOfRealMaps)
{
    const RealMap maps[] = {
        {KESTO_FREEDOOM_WAD, {0, 0, wad::Numbering::Episodic}},
        {KESTO_FREEDOOM2_WAD, {0, 0, wad::Numbering::ByMap}},
    };
    for (const RealMap& real : maps) {
        wad::Wad w;
        if (!w.open_file(real.wad, true).ok() || !w.read_tables().ok()) GTEST_SKIP() << real.wad;
        wad::Result<wad::Map> loaded = w.load_map(real.id);
        ASSERT_TRUE(loaded.ok()) << loaded.error();
        const wad::Map& m = *loaded;
        ASSERT_GT(m.nodes.count(), 0);
        const geo::Topology index(m);
        const auto near_a_line = [&](double x, double y) {
            return geo::nearest_linedef(m, index, geo::PickSpace::map_units(), {x, y}, 1.5) != -1;
        };
        // Every thing stands in a sector; its spot nudged off the grid, and
        // left out when a linedef passes close (the node builder's segs
        // end on whole units, not on the linedefs).
        int compared = 0;
        for (const wad::Thing& t : m.things) {
            const double x = t.x + 0.25, y = t.y + 0.25;
            if (near_a_line(x, y)) continue;
            EXPECT_EQ(geo::sector_at(m, index, x, y), sector_by_nodes(m, x, y))
                << real.id.name() << " thing at " << t.x << "," << t.y;
            ++compared;
        }
        // Points around the vertexes: where a sector is found, it is the
        // one the nodes find.
        std::mt19937 random(7);
        std::uniform_int_distribution<int> offset(-96, 96);
        for (int i = 0; i < 3000; ++i) {
            const wad::Vertex v = m.verts[i % m.verts.count()];
            const double x = v.x + offset(random) + 0.5, y = v.y + offset(random) + 0.25;
            if (near_a_line(x, y)) continue;
            const int found = geo::sector_at(m, index, x, y);
            if (found == -1) continue;
            ++compared;
            EXPECT_EQ(found, sector_by_nodes(m, x, y)) << real.id.name() << " at " << x << "," << y;
        }
        EXPECT_GT(compared, 1000) << real.id.name();
    }
}

} // namespace
