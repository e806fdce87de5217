// The view window: extents, the two transforms, and the window operations.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>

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
    void extents_of(std::initializer_list<wad::VERT_TYPE> verts)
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

struct ExtentCase {
    const char* name;
    std::initializer_list<wad::VERT_TYPE> verts;
    int xmin, xmax, ymin, ymax;
};

TEST_F(ScaleTest, ExtentsWidenTheVertexBoxByTheMargin)
{
    const ExtentCase cases[] = {
        {"box", {{-100, 50}, {300, -20}, {0, 400}}, -180, 380, -100, 480},
        {"one x: 160 wide", {{10, 0}, {10, 50}}, -70, 90, -80, 130},
        // The minimum starts at 5000 and never rises above it; likewise the
        // maximum never falls below -5000.
        {"right of 5000", {{6000, 6000}, {7000, 7000}}, 4920, 7080, 4920, 7080},
        {"left of -5000", {{-7000, -7000}, {-6000, -6000}}, -7080, -4920, -7080, -4920},
        {"no vertexes: inverted", {}, 4920, -4920, 4920, -4920},
        {"extreme", {{-32768, -32768}, {32767, 32767}}, -32848, 32847, -32848, 32847},
    };
    for (const ExtentCase& c : cases) {
        SCOPED_TRACE(c.name);
        extents_of(c.verts);
        EXPECT_EQ(v.mapXmin, c.xmin);
        EXPECT_EQ(v.mapXmax, c.xmax);
        EXPECT_EQ(v.mapYmin, c.ymin);
        EXPECT_EQ(v.mapYmax, c.ymax);
        EXPECT_EQ(v.scale.sx, c.xmin);
        EXPECT_EQ(v.scale.bx, c.xmax);
        EXPECT_EQ(v.scale.sy, c.ymin);
        EXPECT_EQ(v.scale.by, c.ymax);
        EXPECT_EQ(v.scale.midx, (c.xmax - c.xmin) / 2.0f + c.xmin);
        EXPECT_EQ(v.scale.midy, (c.ymax - c.ymin) / 2.0f + c.ymin);
        EXPECT_EQ(v.scale.zoom, 1.0f);
        TearDown();
        SetUp();
    }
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

TEST_F(ScaleTest, ThingsRoundHalfAwayFromZeroLinesTruncate)
{
    struct Case {
        float v;
        int line, thing;
    };
    const Case cases[] = {
        {2.5f, 2, 3},   {2.49f, 2, 2}, {-2.5f, -2, -3}, {-2.49f, -2, -2},
        {-0.5f, 0, -1}, {-0.4f, 0, 0}, {0.5f, 0, 1},    {0.0f, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.v);
        EXPECT_EQ(geo::line_pixel(c.v), c.line);
        EXPECT_EQ(geo::thing_pixel(c.v), c.thing);
    }
    // Through the transform: a point left of and above the window.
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

TEST_F(ScaleTest, FarAwayPixelsConvertWithoutOverflow)
{
    const float inf = std::numeric_limits<float>::infinity();
    EXPECT_EQ(geo::line_pixel(3e20f), 1000000000);
    EXPECT_EQ(geo::line_pixel(-3e20f), -1000000000);
    EXPECT_EQ(geo::thing_pixel(-inf), -1000000000);
    EXPECT_EQ(geo::line_pixel(std::nanf("")), 0);
    EXPECT_FALSE(geo::pixel_exact(3e20f));
    EXPECT_FALSE(geo::pixel_exact(std::nanf("")));
    EXPECT_FALSE(geo::pixel_exact(inf));
    EXPECT_FALSE(geo::pixel_exact(5e6f));
    EXPECT_TRUE(geo::pixel_exact(-4e6f));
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
    EXPECT_EQ(v.scale.sx, v.mapXmin);
    EXPECT_EQ(v.scale.bx, v.mapXmax);
    EXPECT_EQ(v.scale.sy, v.mapYmin);
    EXPECT_EQ(v.scale.by, v.mapYmax);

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
        std::initializer_list<wad::VERT_TYPE> verts;
        float centre_x; // (mapXmax + mapXmin) / 2 in integer arithmetic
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
