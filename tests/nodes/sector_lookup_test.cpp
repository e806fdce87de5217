// The node check's sector of a place, which answers only where the rays in
// four directions agree, is the map's one sector lookup wherever it
// answers: on every thing of Freedoom's maps and at points round their
// vertexes; and it is the same on the lines by place as on the grid.
#include <gtest/gtest.h>

#include <random>

#include "mapgeom/sector_at.h"
#include "nodes/check.h"
#include "wad/wad.h"

namespace {

TEST(NodesSectorAt, WhereItAnswersItIsTheMapsSectorLookup)
{
    int answered = 0;
    for (const char* path : {KESTO_FREEDOOM_WAD, KESTO_FREEDOOM2_WAD}) {
        wad::Wad w;
        if (!w.open(path).ok()) continue;
        for (size_t i = 0; i < w.maps().size(); i += 4) {
            const wad::MapId id = w.maps()[i].id;
            wad::Result<wad::Map> loaded = w.load_map(id);
            ASSERT_TRUE(loaded.ok()) << loaded.error();
            const wad::Map& m = *loaded;
            const geo::Topology index(m);
            std::mt19937 random(static_cast<unsigned>(i));
            std::uniform_int_distribution<int> offset(-64, 64);
            const auto compare = [&](double x, double y) {
                const std::optional<int> certain = nodes::sector_at(m, index, x, y);
                if (!certain) return;
                ++answered;
                EXPECT_EQ(*certain, geo::sector_at(m, index, x, y))
                    << id.name() << " at " << x << "," << y;
            };
            for (const wad::Thing& t : m.things) compare(t.x, t.y);
            // The lookup without an index walks cells of its own: the same.
            for (int k = 0; k < 40; ++k) {
                const wad::Thing& t = m.things[k * 13 % m.things.count()];
                EXPECT_EQ(nodes::sector_at(m, t.x, t.y), nodes::sector_at(m, index, t.x, t.y))
                    << id.name() << " at " << t.x << "," << t.y;
            }
            for (int k = 0; k < 200; ++k) {
                const wad::Vertex v = m.verts[k % m.verts.count()];
                compare(v.x + offset(random), v.y + offset(random) + 0.5);
            }
        }
    }
    if (answered == 0) GTEST_SKIP() << "no freedoom WADs";
    EXPECT_GT(answered, 3000);
}

} // namespace
