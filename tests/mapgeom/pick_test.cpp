// The picker: the vertex or linedef nearest a point within a reach, in map
// units and in the pixels of a stretched view window.
#include <gtest/gtest.h>

#include <cmath>

#include "mapgeom/extents.h"
#include "mapgeom/pick.h"
#include "rooms.h"
#include "wad/wad.h"

namespace {

const geo::PickSpace kMapUnits = geo::PickSpace::map_units();

TEST(Pick, NearestVertexWithinTheDistanceLowestFirst)
{
    wad::Map m = rooms::two_rooms();
    geo::Topology t(m);
    EXPECT_EQ(geo::nearest_vertex(m, t, kMapUnits, {3, 4}, 5), 0); // exactly 5 away
    EXPECT_EQ(geo::nearest_vertex(m, t, kMapUnits, {3, 4}, 4.9), -1);
    EXPECT_EQ(geo::nearest_vertex(m, t, kMapUnits, {130, 127}, 8), 2);
    EXPECT_EQ(geo::nearest_vertex(m, t, kMapUnits, {130, 127}, 8, 2), -1); // 2 left out
    m.verts.insert(m.verts.count(), {128, 128});                           // a second vertex on 2
    t.vertex_inserted(m, m.verts.count() - 1);
    EXPECT_EQ(geo::nearest_vertex(m, t, kMapUnits, {128, 128}, 8), 2);
    EXPECT_EQ(geo::nearest_vertex(m, t, kMapUnits, {128, 128}, 8, 2), 6);
}

TEST(Pick, NearestLinedefAndWhereAlongIt)
{
    const wad::Map m = rooms::two_rooms();
    const geo::Topology t(m);
    double along = -1;
    EXPECT_EQ(geo::nearest_linedef(m, t, kMapUnits, {32, 125}, 8, &along), 1);
    EXPECT_DOUBLE_EQ(along, 0.25);
    EXPECT_EQ(geo::nearest_linedef(m, t, kMapUnits, {126, 32}, 8, &along), 2); // runs down
    EXPECT_DOUBLE_EQ(along, 0.75);
    // Past a linedef's end the distance is to the end; of two as near (0
    // and 3 meet at the corner), the lower number.
    EXPECT_EQ(geo::nearest_linedef(m, t, kMapUnits, {-4, -4}, 8, &along), 0);
    EXPECT_EQ(geo::nearest_linedef(m, t, kMapUnits, {64, 64}, 8), -1);
}

// The view stretches the map to its area: 8 pixels are 8 map units across
// and 32 up here, so a point 20 units above a linedef is within reach and
// one 20 units beside a vertex is not.
TEST(Pick, InAStretchedWindowTheReachIsInPixels)
{
    const wad::Map m = rooms::two_rooms();
    const geo::Topology t(m);
    // Map x -64..576 over 640 pixels (1 per unit), y -128..256 over 96
    // pixels (one per 4 units).
    const geo::SCALE window{576, 256, -64, -128, 256, 64, 1};
    const geo::PickSpace screen = geo::PickSpace::pixels(window, {640, 96});
    const auto pixel = [&](double x, double y) {
        const geo::PixelD p = geo::map_to_pixel_exact(window, {640, 96}, 0, 0);
        return geo::Point{p.x + x, p.y - y / 4};
    };
    EXPECT_EQ(geo::nearest_linedef(m, t, screen, pixel(64, -20), 8), 3); // 5 pixels below
    EXPECT_EQ(geo::nearest_linedef(m, t, kMapUnits, {64, -20}, 8), -1);
    EXPECT_EQ(geo::nearest_vertex(m, t, screen, pixel(-20, 0), 8), -1); // 20 pixels left
    EXPECT_EQ(geo::nearest_vertex(m, t, screen, pixel(-4, 24), 8), 0);  // 4 across, 6 up
    // A window of no width says nothing of where things are: nothing is near.
    const geo::SCALE flat{0, 256, 0, -128, 0, 64, 1};
    EXPECT_EQ(geo::nearest_vertex(m, t, geo::PickSpace::pixels(flat, {640, 96}), {0, 0}, 8), -1);
}

// The picker on the grid against every record measured, as the view
// measured them before there was a grid: the same answers, ties and all,
// at points every `step` pixels over and around the area.
void expect_picks_as_measured(const wad::Map& m, const geo::SCALE& window, geo::Area area, int step)
{
    const geo::Topology t(m);
    const geo::PickSpace space = geo::PickSpace::pixels(window, area);
    for (int px = -20; px <= area.w + 20; px += step)
        for (int py = -20; py <= area.h + 20; py += step) {
            const geo::Point p{double(px), double(py)};
            int vertex = -1, line = -1;
            double vd = 8, ld = 8;
            for (int v = 0; v < m.verts.count(); ++v) {
                const geo::Point q = space.place(m.verts[v].x, m.verts[v].y);
                const double d = std::hypot(q.x - p.x, q.y - p.y);
                if (d < vd || (vertex < 0 && d <= vd)) vertex = v, vd = d;
            }
            for (int l = 0; l < m.lines.count(); ++l) {
                const wad::Linedef& ld_ = m.lines[l];
                double along = 0;
                const double d =
                    geo::segment_distance(p, space.place(m.verts[ld_.from].x, m.verts[ld_.from].y),
                                          space.place(m.verts[ld_.to].x, m.verts[ld_.to].y), along);
                if (d < ld || (line < 0 && d <= ld)) line = l, ld = d;
            }
            ASSERT_EQ(geo::nearest_vertex(m, t, space, p, 8), vertex) << px << "," << py;
            ASSERT_EQ(geo::nearest_linedef(m, t, space, p, 8), line) << px << "," << py;
        }
}

TEST(Pick, TheGridFindsWhatMeasuringEveryRecordFinds)
{
    wad::Map m = rooms::two_rooms();
    // Records close together and far apart, across cell edges.
    rooms::add_verts(m, {{255, 255}, {257, 257}, {-300, 1000}, {5000, -7000}, {256, 129}});
    m.lines.insert(m.lines.count(), rooms::line(6, 7, 0));
    m.lines.insert(m.lines.count(), rooms::line(8, 9, 0));
    expect_picks_as_measured(m, {600, 300, -100, -50, 250, 125, 1}, {640, 400}, 3);
    expect_picks_as_measured(m, {8000, 2000, -8000, -8000, 0, -3000, 1}, {640, 400}, 3);
}

// A real map in the view's full window (stretched to the area) and zoomed
// in on its first vertex, where the lines lie many to a cell.
TEST(Pick, OnARealMapTheGridFindsWhatMeasuringFinds)
{
    wad::Wad w;
    if (!w.open(KESTO_FREEDOOM2_WAD).ok()) GTEST_SKIP() << "no freedoom2.wad";
    wad::Result<wad::Map> loaded = w.load_map({0, 0, wad::Numbering::ByMap});
    ASSERT_TRUE(loaded.ok()) << loaded.error();
    const wad::Map& m = *loaded;
    const geo::SCALE full = geo::map_extents(m).window;
    expect_picks_as_measured(m, full, {631, 409}, 5);
    const float x = m.verts[0].x, y = m.verts[0].y;
    expect_picks_as_measured(m, {x + 300, y + 150, x - 300, y - 150, x, y, 0.1f}, {631, 409}, 5);
}

} // namespace
