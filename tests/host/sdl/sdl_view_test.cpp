// The window's letterbox and the mapping between window points and PC pixels.
#if __has_include(<SDL.h>)
#include <gtest/gtest.h>

#include "host/sdl/sdl_view.h"

namespace {

using host::sdl::letterbox;
using host::sdl::pixel_to_window;
using host::sdl::Rect;
using host::sdl::Size;
using host::sdl::window_to_pixel;

// Compares side by side, so that a failure names the one that is off.
void expect_rect(Rect r, int x, int y, int w, int h)
{
    EXPECT_EQ(r.x, x);
    EXPECT_EQ(r.y, y);
    EXPECT_EQ(r.w, w);
    EXPECT_EQ(r.h, h);
}

// The tighter side decides the size. 1920x1080 is limited by its height: 1080 * 4 / 3 = 1440 wide,
// leaving (1920 - 1440) / 2 = 240 on each side. 641x481 is limited by its width: 641 * 3 / 4 =
// 480.75, cut to 480, and the one spare row halves to 0. For 1x1 the height comes out as 0, so the
// result is empty.
TEST(SdlView, LetterboxKeepsFourToThree)
{
    expect_rect(letterbox({1280, 960}), 0, 0, 1280, 960);
    expect_rect(letterbox({1920, 1080}), 240, 0, 1440, 1080); // bars at the sides
    expect_rect(letterbox({800, 800}), 0, 100, 800, 600);     // bars above and below
    expect_rect(letterbox({641, 481}), 0, 0, 641, 480);
    EXPECT_TRUE(letterbox({0, 0}).empty());
    EXPECT_TRUE(letterbox({100, 0}).empty());
    EXPECT_TRUE(letterbox({1, 1}).empty()); // too small for any picture
}

struct Mapped {
    bool ok;
    int x, y;
};

// Starts from -1, which is no valid pixel, so a mapping that did not write its result cannot pass
// for one.
Mapped map(int wx, int wy, Size window, Size drawable, Size picture)
{
    Mapped m{false, -1, -1};
    m.ok = window_to_pixel(wx, wy, window, drawable, picture, m.x, m.y);
    return m;
}

// Positions round down to the pixel that covers them: at 2x, point 641 is 641 / 2 = 320.5, so
// pixel 320. Each axis scales on its own, so in a 640x400 picture shown 960 high, row 480 becomes
// 480 * 400 / 960 = 200.
TEST(SdlView, WindowPointsBecomePcPixels)
{
    struct Case {
        const char* what;
        int wx, wy;
        // Mouse points come in window units, while the letterbox is worked out in drawable ones.
        // In the HiDPI case with bars, point 960 is drawable 1920, the picture starts at 480 and
        // is 2880 wide, so the pixel is (1920 - 480) * 640 / 2880 = 320.
        Size window, drawable, picture;
        int px, py;
    } cases[] = {
        {"1x, origin", 0, 0, {640, 480}, {640, 480}, {640, 480}, 0, 0},
        {"1x, last pixel", 639, 479, {640, 480}, {640, 480}, {640, 480}, 639, 479},
        {"2x", 641, 479, {1280, 960}, {1280, 960}, {640, 480}, 320, 239},
        {"2x, last pixel", 1279, 959, {1280, 960}, {1280, 960}, {640, 480}, 639, 479},
        {"text picture 640x400 at 2x", 1279, 480, {1280, 960}, {1280, 960}, {640, 400}, 639, 200},
        {"EGA picture 640x350 at 2x", 0, 959, {1280, 960}, {1280, 960}, {640, 350}, 0, 349},
        {"side bar clamps to the left edge",
         10,
         540,
         {1920, 1080},
         {1920, 1080},
         {640, 480},
         0,
         240},
        {"side bar clamps to the right edge",
         1900,
         0,
         {1920, 1080},
         {1920, 1080},
         {640, 480},
         639,
         0},
        {"just inside the picture", 240, 0, {1920, 1080}, {1920, 1080}, {640, 480}, 0, 0},
        {"bar below clamps", 400, 799, {800, 800}, {800, 800}, {640, 480}, 320, 479},
        {"HiDPI: drawable twice the window",
         320,
         240,
         {640, 480},
         {1280, 960},
         {640, 480},
         320,
         240},
        {"HiDPI with bars", 960, 0, {1920, 1080}, {3840, 2160}, {640, 480}, 320, 0},
        {"smaller than the picture", 159, 119, {320, 240}, {320, 240}, {640, 480}, 319, 239},
    };
    for (const Case& c : cases) {
        Mapped m = map(c.wx, c.wy, c.window, c.drawable, c.picture);
        // Points in the bars count as mapped too. They are clamped to the nearest edge, so a drag
        // that leaves the picture still has a position.
        EXPECT_TRUE(m.ok) << c.what;
        EXPECT_EQ(m.x, c.px) << c.what;
        EXPECT_EQ(m.y, c.py) << c.what;
    }
}

TEST(SdlView, NothingToMapOnAnEmptyWindow)
{
    // A minimised window reports a zero-size drawable.
    EXPECT_FALSE(map(10, 10, {640, 480}, {0, 0}, {640, 480}).ok);
    EXPECT_FALSE(map(10, 10, {0, 0}, {0, 0}, {640, 480}).ok);
    // A picture without a size fails as well, even though the window is fine.
    EXPECT_FALSE(map(10, 10, {640, 480}, {640, 480}, {0, 0}).ok);
    int wx = -5, wy = -5;
    EXPECT_FALSE(pixel_to_window(1, 1, {0, 0}, {0, 0}, {640, 480}, wx, wy));
    // A failed mapping leaves the caller's variables as they were.
    EXPECT_EQ(wx, -5);
}

// A warp must land the pointer on the very pixel the program asked for, at
// every window size that shows each pixel at least one point wide.
TEST(SdlView, WarpedPointerLandsOnItsPixel)
{
    // Covers whole and uneven scales, bars at the sides and above, and drawables twice the
    // window's size.
    struct Geometry {
        Size window, drawable, picture;
    } geometries[] = {
        {{640, 480}, {640, 480}, {640, 480}},    {{1280, 960}, {1280, 960}, {640, 480}},
        {{1000, 700}, {1000, 700}, {640, 480}},  {{1917, 1203}, {1917, 1203}, {640, 350}},
        {{1280, 960}, {1280, 960}, {640, 400}},  {{800, 600}, {1600, 1200}, {640, 480}},
        {{1440, 900}, {2880, 1800}, {640, 350}},
    };
    for (const Geometry& g : geometries) {
        // Steps of 7 and 3 keep the run short and still reach the last column, 639 = 213 * 3.
        for (int py = 0; py < g.picture.h; py += 7) {
            for (int px = 0; px < g.picture.w; px += 3) {
                int wx, wy;
                // Rounding is what can go wrong here. At 1000x700 the picture is 933 wide and
                // starts at 33, so pixel 1 begins at about 34.5. Point 34 would map back to pixel
                // 0, and only 35 lands on pixel 1.
                ASSERT_TRUE(pixel_to_window(px, py, g.window, g.drawable, g.picture, wx, wy));
                Mapped back = map(wx, wy, g.window, g.drawable, g.picture);
                ASSERT_EQ(back.x, px) << g.window.w << "x" << g.window.h << " py " << py;
                ASSERT_EQ(back.y, py) << g.window.w << "x" << g.window.h << " px " << px;
            }
        }
    }
}

// Twice 640x480 needs 1280x960 plus some height for the title bar: 1024 rows are enough, exactly
// 960 are not. An unknown desktop size of 0 still gives scale 1, never 0.
TEST(SdlView, DefaultScaleDoublesWhenTheDesktopHasRoom)
{
    EXPECT_EQ(host::sdl::default_window_scale({1920, 1050}), 2);
    EXPECT_EQ(host::sdl::default_window_scale({1280, 1024}), 2);
    EXPECT_EQ(host::sdl::default_window_scale({1366, 740}), 1);
    EXPECT_EQ(host::sdl::default_window_scale({1280, 960}), 1); // no room for the title bar
    EXPECT_EQ(host::sdl::default_window_scale({0, 0}), 1);
}

} // namespace
#endif
