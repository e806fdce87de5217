// The conversions of the transform's float pixels to whole ones.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "mapgeom/scale.h"

namespace {

TEST(PixelConversion, ThingsRoundHalfAwayFromZeroLinesTruncate)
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
}

TEST(PixelConversion, FarAwayPixelsConvertWithoutOverflow)
{
    const float inf = std::numeric_limits<float>::infinity();
    // Casting a float beyond int's range is undefined in C++, so huge values and infinities must
    // clamp to a billion either way, and NaN must become 0.
    EXPECT_EQ(geo::line_pixel(3e20f), 1000000000);
    EXPECT_EQ(geo::line_pixel(-3e20f), -1000000000);
    EXPECT_EQ(geo::thing_pixel(-inf), -1000000000);
    EXPECT_EQ(geo::line_pixel(std::nanf("")), 0);
    EXPECT_FALSE(geo::pixel_exact(3e20f));
    EXPECT_FALSE(geo::pixel_exact(std::nanf("")));
    EXPECT_FALSE(geo::pixel_exact(inf));
    // Well inside the clamp, yet already not exact: pixel_exact is the much tighter test.
    EXPECT_FALSE(geo::pixel_exact(5e6f));
    EXPECT_TRUE(geo::pixel_exact(-4e6f));
}

} // namespace
