// The view window of the map area: its extents, the two transforms, and the
// window operations.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "mapgeom/extents.h"
#include "mapgeom/scale.h"
#include "mapview/redraw.h"
#include "mapview/scale.h"
#include "toolkit/viewport.h"
#include "view_fixture.h"
#include "wad/wad.h"

namespace {

class ScaleTest : public mvtest::ViewTest {
protected:
    // Graphics set up and the extents of a map of these vertexes computed.
    void extents_of(std::initializer_list<wad::Vertex> verts)
    {
        graphics();
        load(mvtest::vertex_map(verts));
        mv::compute_extents(v);
    }
    void set_window(float sx, float sy, float bx, float by)
    {
        v.scale.sx = sx;
        v.scale.sy = sy;
        v.scale.bx = bx;
        v.scale.by = by;
    }
};

// The extents themselves are the map geometry's; the view takes them over.
TEST_F(ScaleTest, ExtentsBecomeTheViewsFullViewAndBox)
{
    extents_of({{-100, 50}, {300, -20}, {0, 400}});
    EXPECT_EQ(v.map_xmin, -180);
    EXPECT_EQ(v.map_xmax, 380);
    EXPECT_EQ(v.map_ymin, -100);
    EXPECT_EQ(v.map_ymax, 480);
    const geo::SCALE full = geo::map_extents(v.doc.map).window;
    EXPECT_EQ(std::memcmp(&full, &v.scale, sizeof v.scale), 0);
}

TEST_F(ScaleTest, MapAreaSpansAndTransformsAtBothScreenHeights)
{
    graphics();
    EXPECT_EQ(mv::map_width(), 479);
    EXPECT_EQ(mv::map_height(), 464);
    // A window as large as the area in pixels: one map unit per pixel.
    set_window(0, 0, 479, 464);
    const geo::PixelF p = mv::map_to_pixel(v, 100, 400);
    EXPECT_FLOAT_EQ(p.x, 100.0f);
    EXPECT_FLOAT_EQ(p.y, 64.0f);
    // The pointer at the area's corners gives the window's corners.
    mv::pixel_to_map(v, 0, 15);
    EXPECT_FLOAT_EQ(v.mapx, 0.0f);
    EXPECT_FLOAT_EQ(v.mapy, 464.0f);
    mv::pixel_to_map(v, 479, 15 + 464);
    EXPECT_FLOAT_EQ(v.mapx, 479.0f);
    EXPECT_FLOAT_EQ(v.mapy, 0.0f);

    tk::ScrnYmax = 350;
    tk::vp_create(tk::vport, tk::kMapVP);
    EXPECT_EQ(mv::map_height(), 334);
}

// The conversions themselves are the map geometry's; through the view's
// transform they give the pixels of points off the window.
TEST_F(ScaleTest, ThingsRoundAndLinesTruncateThroughTheTransform)
{
    // A point left of and above the window.
    graphics();
    set_window(0, 0, 479, 464);
    const geo::PixelF p = mv::map_to_pixel(v, -3, 467); // (-3, -3) exactly
    EXPECT_EQ(geo::line_pixel(p.x), -3);
    EXPECT_EQ(geo::thing_pixel(p.y), -3);
    v.scale.bx = 958; // two map units per pixel: -3 is pixel -1.5
    const geo::PixelF q = mv::map_to_pixel(v, -3, 0);
    EXPECT_EQ(geo::line_pixel(q.x), -1);
    EXPECT_EQ(geo::thing_pixel(q.x), -2);
}

TEST_F(ScaleTest, ZoomStepsAreBoundedAndHomeResets)
{
    extents_of({{0, 0}, {1000, 1000}});
    v.mapx = v.scale.midx;
    v.mapy = v.scale.midy;
    int in = 0;
    while (mv::zoom_in(v)) {
        ++in;
        mv::redraw_step(v);
        ASSERT_LT(in, 100);
    }
    EXPECT_EQ(in, 11);
    EXPECT_NEAR(v.scale.zoom, 0.0558, 0.0001);

    // A refused step changes nothing at all.
    const geo::SCALE before = v.scale;
    EXPECT_FALSE(mv::zoom_in(v));
    EXPECT_EQ(std::memcmp(&before, &v.scale, sizeof v.scale), 0);

    mv::full_view(v);
    EXPECT_EQ(v.scale.zoom, 1.0f);
    EXPECT_EQ(v.scale.sx, v.map_xmin);
    EXPECT_EQ(v.scale.bx, v.map_xmax);
    EXPECT_EQ(v.scale.sy, v.map_ymin);
    EXPECT_EQ(v.scale.by, v.map_ymax);

    int out = 0;
    while (mv::zoom_out(v)) {
        ++out;
        mv::redraw_step(v);
        ASSERT_LT(out, 100);
    }
    EXPECT_EQ(out, 6);
    EXPECT_NEAR(v.scale.zoom, 4.827, 0.001);
}

TEST_F(ScaleTest, ZoomCentresTheWindowOnThePointer)
{
    extents_of({{0, 0}, {1140, 540}}); // full window -80..1220 x -80..620
    v.mapx = 200.0f;
    v.mapy = 100.0f;
    ASSERT_TRUE(mv::zoom_in(v));
    const float d = static_cast<float>(650.0 / 1.3);
    EXPECT_EQ(v.scale.sx, 200.0f - d);
    EXPECT_EQ(v.scale.bx, 200.0f + d);
    const float e = static_cast<float>(350.0 / 1.3);
    EXPECT_EQ(v.scale.sy, 100.0f - e);
    EXPECT_EQ(v.scale.by, 100.0f + e);
    // Until the redraw step the centre is the old one.
    EXPECT_EQ(v.scale.midx, 570.0f);
    mv::redraw_step(v);
    EXPECT_FLOAT_EQ(v.scale.midx, 200.0f);
    EXPECT_FLOAT_EQ(v.scale.midy, 100.0f);

    ASSERT_TRUE(mv::zoom_out(v));
    EXPECT_FLOAT_EQ(v.scale.bx - v.scale.sx, 1300.0f);
    EXPECT_FLOAT_EQ(v.scale.zoom, 1.0f);
}

TEST_F(ScaleTest, CentreUsesTheTruncatedIntegerMidpoint)
{
    struct Case {
        std::initializer_list<wad::Vertex> verts;
        float centre_x; // (map_xmax + map_xmin) / 2 in integer arithmetic
    };
    const Case cases[] = {
        {{{0, 0}, {101, 0}}, 50.0f},   // -80 + 181 = 101: 50, not 50.5
        {{{-101, 0}, {0, 0}}, -50.0f}, // -181 + 80 = -101: -50 toward zero, not -51
    };
    for (const Case& c : cases) {
        extents_of(c.verts);
        set_window(1000, 2000, 1400, 2100); // 400 x 100, somewhere else
        mv::centre_view(v);
        EXPECT_EQ(v.scale.sx, c.centre_x - 200.0f);
        EXPECT_EQ(v.scale.bx, c.centre_x + 200.0f);
        EXPECT_EQ(v.scale.sy, 0.0f - 50.0f);
        EXPECT_EQ(v.scale.by, 50.0f);
        TearDown();
        SetUp();
    }
}

TEST_F(ScaleTest, PanMovesAnEighthOfTheWindow)
{
    graphics();
    set_window(0, 0, 800, 400);
    mv::pan_right(v);
    EXPECT_EQ(v.scale.sx, 100.0f);
    EXPECT_EQ(v.scale.bx, 900.0f);
    mv::pan_left(v);
    mv::pan_left(v);
    EXPECT_EQ(v.scale.sx, -100.0f);
    EXPECT_EQ(v.scale.bx, 700.0f);
    mv::pan_up(v);
    EXPECT_EQ(v.scale.sy, 50.0f);
    EXPECT_EQ(v.scale.by, 450.0f);
    mv::pan_down(v);
    mv::pan_down(v);
    EXPECT_EQ(v.scale.sy, -50.0f);
    EXPECT_EQ(v.scale.by, 350.0f);
}

} // namespace
