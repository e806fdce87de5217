// Line mode's front ticks: a short stroke on the right-hand side of every
// linedef long enough on the screen, none zoomed far out, none in the
// classic mode.
#include "mapview/front_ticks.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "mapview/redraw.h"
#include "mapview/scale.h"
#include "mapview/selection.h"
#include "view_fixture.h"
#include "wad/map.h"

namespace {

class FrontTicks : public mvtest::ViewTest {
protected:
    void SetUp() override
    {
        mvtest::ViewTest::SetUp();
        show(fixture::sample_map(0, 0));
    }

    // The picture of the map area in line mode, or with no mode on.
    std::vector<uint8_t> picture(bool line_mode)
    {
        v.sel.mode = line_mode ? mv::Mode::Line : mv::Mode::Things;
        mv::draw_picture(v);
        return area();
    }

    // Lit pixels of a band 2 to 3 pixels from linedef l's middle, on its
    // front side (`front`) or its back, 3 pixels wide along the line.
    int lit_beside(int l, bool front)
    {
        const wad::Linedef& ld = v.doc.map.lines[l];
        const wad::Vertex& a = v.doc.map.verts[ld.from];
        const wad::Vertex& b = v.doc.map.verts[ld.to];
        const geo::PixelD pa = mv::map_to_pixel_exact(v, a.x, a.y);
        const geo::PixelD pb = mv::map_to_pixel_exact(v, b.x, b.y);
        const double len = std::hypot(pb.x - pa.x, pb.y - pa.y);
        const double ux = (pb.x - pa.x) / len, uy = (pb.y - pa.y) / len;
        const double nx = (front ? -uy : uy), ny = (front ? ux : -ux);
        int lit = 0;
        for (int d = 2; d <= 3; ++d)
            for (int along = -1; along <= 1; ++along) {
                const double x = (pa.x + pb.x) / 2 + nx * d + ux * along;
                const double y = (pa.y + pb.y) / 2 + ny * d + uy * along;
                lit += area_pixel(static_cast<int>(std::lround(x)),
                                  static_cast<int>(std::lround(y))) != 0;
            }
        return lit;
    }
};

TEST_F(FrontTicks, EveryLinedefShowsOneOnItsRightHandSide)
{
    picture(true);
    for (int l = 0; l < v.doc.map.lines.count(); ++l) {
        SCOPED_TRACE(testing::Message() << "linedef " << l);
        EXPECT_GT(lit_beside(l, true), 0) << "a tick in front";
        EXPECT_EQ(lit_beside(l, false), 0) << "none behind";
    }
    // Turned round, linedef 0's tick is on the other side.
    std::swap(v.doc.map.lines[0].from, v.doc.map.lines[0].to);
    picture(true);
    EXPECT_GT(lit_beside(0, true), 0);
    EXPECT_EQ(lit_beside(0, false), 0);
}

// What line mode adds to the picture: pixels that differ from the picture
// without a mode, other than the selected linedef's white.
int added_pixels(const std::vector<uint8_t>& line_mode, const std::vector<uint8_t>& none)
{
    constexpr uint8_t kWhite = 15;
    int n = 0;
    for (size_t i = 0; i < none.size(); ++i) n += line_mode[i] != none[i] && line_mode[i] != kWhite;
    return n;
}

TEST_F(FrontTicks, NoneInTheClassicMode)
{
    const std::vector<uint8_t> none = picture(false);
    EXPECT_GT(added_pixels(picture(true), none), 0);
    v.additions.more_fields = false;
    EXPECT_EQ(added_pixels(picture(true), picture(false)), 0);
}

// A linedef shorter on the screen than the threshold has none (so zoomed
// out no picture is cluttered), whatever its neighbours have.
TEST_F(FrontTicks, NoneOnALinedefTooShortOnTheScreen)
{
    fixture::MapData data = fixture::sample_map(0, 0);
    data.verts.push_back({200, 40}); // vertex 6
    data.verts.push_back({200, 46}); // vertex 7: 6 units, about 7 pixels
    data.lines.push_back({6, 7, 1, 0, 0, 0, wad::kNoIndex});
    show(data);
    const double pixels =
        mv::map_to_pixel_exact(v, 200, 40).y - mv::map_to_pixel_exact(v, 200, 46).y;
    ASSERT_LT(pixels, mv::kTickedLinePixels);
    picture(true);
    EXPECT_EQ(lit_beside(7, true), 0);
    EXPECT_GT(lit_beside(0, true), 0);
}

} // namespace
