// Pictures of a map against the view itself: where the two share a scale,
// every pixel of the picture is the pixel the view's full view shows.
#include <gtest/gtest.h>

#include "mapview/redraw.h"
#include "mapview/scale.h"
#include "picture/picture.h"
#include "support/fixture_wad.h"
#include "toolkit/viewport.h"
#include "view_fixture.h"

namespace {

class PictureTest : public mvtest::ViewTest {
protected:
    // The picture of the loaded map at `size`, and the view drawn at its
    // full view; both pictures' pixels must agree over the picture.
    void expect_view_pixels(const pic::Layout& layout, const pc::Framebuffer& picture,
                            int least_lit)
    {
        ASSERT_EQ(picture.width, layout.width());
        ASSERT_EQ(picture.height, layout.height());
        int differ = 0, lit = 0;
        for (int y = 0; y < picture.height; ++y) {
            for (int x = 0; x < picture.width; ++x) {
                if (area_pixel(x, y) != picture.get(x, y) && ++differ <= 5)
                    ADD_FAILURE() << "pixel " << x << "," << y << ": view " << int(area_pixel(x, y))
                                  << ", picture " << int(picture.get(x, y));
                lit += picture.get(x, y) != 0;
            }
        }
        EXPECT_EQ(differ, 0);
        EXPECT_GE(lit, least_lit);
    }
};

// A map whose full extents have the map area's proportions (479 : 464)
// fills a picture of size 480 exactly as it fills the view's map area.
TEST_F(PictureTest, MapShapedLikeTheAreaMatchesTheViewAtSize480)
{
    fixture::MapData data = fixture::sample_map(0, 0);
    // Widen the extents to 4790 x 4640 with the margin of 80 on each side.
    data.verts.push_back({4630, 4480});
    data.things.push_back({4000, 4000, 45, 3001, 7});          // an enemy facing north-east
    data.things.push_back({2000, 3000, 0, 2001, 1});           // a weapon
    data.things.push_back({3000, 1000, 0, 1, 7});              // a player start
    data.things.push_back({-70, 4550, 90, 3004, 7});           // half in the margin
    data.lines.push_back({5, 3, 255, 0, 0, 0, wad::kNoIndex}); // white
    graphics();
    load(data);
    const pic::Layout layout = pic::full_view_layout(v.doc.map, 480);
    EXPECT_EQ(layout.area.w, mv::map_width());
    EXPECT_EQ(layout.area.h, mv::map_height());
    mv::compute_extents(v); // the view at its full view
    mv::draw_map(v);
    expect_view_pixels(layout, pic::draw_picture(v.doc.map, layout), 150);
}

// E1M1 of freedoom1.wad is wider than the area's proportions: its picture
// of size 480 has the area's width and less height.  The view drawn in a
// map area of the picture's height shares its scale, and every pixel.
TEST_F(PictureTest, FreedoomE1M1MatchesTheViewOnAnAreaOfItsShape)
{
    if (!fixture::have_freedoom()) GTEST_SKIP() << "freedoom1.wad is not installed";
    dir.emplace();
    ASSERT_TRUE(w.open(fixture::copy_freedoom(*dir)).ok());
    wad::Result<wad::Map> loaded = w.load_map(sel);
    ASSERT_TRUE(loaded.ok()) << loaded.error();
    v = mv::View(w, std::move(*loaded));
    graphics();
    const pic::Layout layout = pic::full_view_layout(v.doc.map, 480);
    ASSERT_EQ(layout.width(), 480);
    ASSERT_LT(layout.height(), 465);
    tk::Viewport& area = tk::vport[tk::kMapVP];
    area.y2 = static_cast<int16_t>(area.y1 + layout.area.h);
    area.sy2 = static_cast<int16_t>(area.sy1 + layout.area.h);
    tk::active_vp = -1;
    mv::compute_extents(v); // the view at its full view
    mv::draw_map(v);
    expect_view_pixels(layout, pic::draw_picture(v.doc.map, layout), 5000);
}

// A Doom II map's things are drawn by the catalogue the view uses for it:
// freedoom2.wad's MAP12, whose Doom II monsters are drawn as monsters,
// agrees pixel for pixel.
TEST_F(PictureTest, FreedoomTwoMapTwelveMatchesTheViewOnAnAreaOfItsShape)
{
    if (!fixture::have_freedoom2()) GTEST_SKIP() << "freedoom2.wad is not installed";
    dir.emplace();
    ASSERT_TRUE(w.open(fixture::copy_freedoom2(*dir)).ok());
    wad::Result<wad::Map> loaded = w.load_map(w.map_id(0, 11));
    ASSERT_TRUE(loaded.ok()) << loaded.error();
    v = mv::View(w, std::move(*loaded));
    graphics();
    const pic::Layout layout = pic::full_view_layout(v.doc.map, 464);
    tk::Viewport& area = tk::vport[tk::kMapVP];
    area.x2 = static_cast<int16_t>(area.x1 + layout.area.w);
    area.sx2 = static_cast<int16_t>(area.sx1 + layout.area.w);
    area.y2 = static_cast<int16_t>(area.y1 + layout.area.h);
    area.sy2 = static_cast<int16_t>(area.sy1 + layout.area.h);
    tk::active_vp = -1;
    mv::compute_extents(v); // the view at its full view
    mv::draw_map(v);
    expect_view_pixels(layout, pic::draw_picture(v.doc.map, layout), 5000);
}

// Sizes are the longer side, whichever it is; the other keeps the map's
// proportions.
TEST_F(PictureTest, TheLongerSideHasTheSizeAndTheOtherItsShare)
{
    const struct {
        wad::Vertex corner; // with (0, 0): extents corner + 160
        int size, width, height;
    } cases[] = {
        // 2000 x 1000: 1023 steps across, 511.5 rounded to 512 down
        {{1840, 840}, 1024, 1024, 513},
        {{840, 1840}, 1024, 513, 1024}, // taller than wide
        {{840, 840}, 64, 64, 64},       // square, smallest size
        {{-160, -160}, 100, 100, 100},  // one point: 160 x 160
    };
    for (const auto& c : cases) {
        fixture::MapData data = mvtest::vertex_map({{0, 0}, c.corner});
        load(data);
        const pic::Layout layout = pic::full_view_layout(v.doc.map, c.size);
        EXPECT_EQ(layout.width(), c.width) << c.corner.x << "," << c.corner.y;
        EXPECT_EQ(layout.height(), c.height) << c.corner.x << "," << c.corner.y;
    }
}

} // namespace
