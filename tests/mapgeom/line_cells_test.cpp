// The lines by place of a pass of the checks answer as the topology
// index's grid does: the sector of a place, inside the map, on its
// vertexes' lattice and far outside its extent, on Freedoom's maps; and a
// box finds each line once.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <random>
#include <set>

#include "mapgeom/line_cells.h"
#include "mapgeom/sector_at.h"
#include "mapgeom/topology.h"
#include "wad/wad.h"

namespace {

TEST(LineCells, FindTheSectorTheTopologyGridFinds)
{
    int compared = 0;
    for (const char* path : {KESTO_FREEDOOM_WAD, KESTO_FREEDOOM2_WAD}) {
        wad::Wad w;
        if (!w.open(path).ok()) continue;
        // Every fifth map, to keep the run short while still covering varied shapes.
        for (size_t i = 0; i < w.maps().size(); i += 5) {
            wad::Result<wad::Map> loaded = w.load_map(w.maps()[i].id);
            ASSERT_TRUE(loaded.ok()) << loaded.error();
            const wad::Map& m = *loaded;
            const geo::Topology index(m);
            const geo::LineCells cells(m);
            // Seeded by the map's place in the WAD, so a place that fails comes up again on the
            // next run.
            std::mt19937 random(static_cast<unsigned>(i));
            // Whole numbers, so that places can fall exactly on vertexes and lines, where ties are
            // decided; `far` spans all of int16_t and so reaches well outside a map.
            std::uniform_int_distribution<int> near(-48, 48), far(-32768, 32767);
            const auto compare = [&](double x, double y) {
                for (const geo::InnerLines inner :
                     {geo::InnerLines::Count, geo::InnerLines::PassThrough})
                    EXPECT_EQ(geo::sector_at(m, cells, x, y, inner),
                              geo::sector_at(m, index, x, y, inner))
                        << w.maps()[i].id.name() << " at " << x << "," << y;
                ++compared;
            };
            // The half unit keeps these places off the whole-number lattice of the vertexes.
            for (const wad::Thing& t : m.things) compare(t.x + 0.5, t.y + 0.5);
            for (int k = 0; k < 300; ++k) {
                // Steps of 7 spread the places over the vertex list, wrapping round at its end.
                const wad::Vertex v = m.verts[k * 7 % m.verts.count()];
                compare(v.x + near(random), v.y + near(random)); // on the lattice, often a vertex
                compare(far(random), far(random));
            }
        }
    }
    if (compared == 0) GTEST_SKIP() << "no freedoom WADs";
}

TEST(LineCells, ABoxFindsEachLineOnceAndEveryLineInIt)
{
    wad::Wad w;
    if (!w.open(KESTO_FREEDOOM2_WAD).ok()) GTEST_SKIP() << "no freedoom2.wad";
    wad::Result<wad::Map> loaded = w.load_map(w.find("MAP12")->id);
    ASSERT_TRUE(loaded.ok());
    const wad::Map& m = *loaded;
    const geo::LineCells cells(m);
    // A box in the middle, one wider than int16_t coordinates can reach, so that every line lies
    // inside it, and one that is a single point.
    for (const auto& [x0, y0, x1, y1] :
         {std::array<double, 4>{-1000, -1000, 1000, 1000},
          std::array<double, 4>{-40000, -40000, 40000, 40000}, std::array<double, 4>{0, 0, 0, 0}}) {
        // A multiset keeps repeats, so a line reported twice, say from two cells it crosses,
        // counts as 2.
        std::multiset<int> found;
        cells.in_box(x0, y0, x1, y1, [&](int l) { found.insert(l); });
        for (int l = 0; l < m.lines.count(); ++l) {
            const wad::Vertex a = m.verts[m.lines[l].from], b = m.verts[m.lines[l].to];
            // Inside means both ends in the box, edges included. A line that only crosses the box,
            // or lies outside it, may be reported or left out, but not twice.
            const bool inside = std::min(a.x, b.x) >= x0 && std::max(a.x, b.x) <= x1 &&
                                std::min(a.y, b.y) >= y0 && std::max(a.y, b.y) <= y1;
            EXPECT_LE(found.count(l), 1u) << l;
            if (inside) {
                EXPECT_EQ(found.count(l), 1u) << l;
            }
        }
    }
}

} // namespace
