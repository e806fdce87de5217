// Drawing primitives with absolute, current and relative points; the thing
// symbols with their rounding rules.
#include <array>
#include <initializer_list>
#include <string>

#include "support/graphics_fixture.h"
#include "toolkit/grafix.h"

namespace kesto_test {
namespace {

using GrafixTest = GraphicsTest;
using tk::DrawLineBox;
using tk::DrawSymbol;

// Builds the expected pictures of symbols from plain surface lines. Both helpers clear the screen
// before and after drawing, so a test must collect the symbol's own pixels with lit() before it
// calls them. Sets hold positions only; colours need separate checks.
class SymbolTest : public GraphicsTest {
protected:
    // The pixels of surface lines a-b, b-c, ... drawn on a clear screen.
    PixelSet polyline(std::initializer_list<std::pair<int, int>> pts)
    {
        clear_screen();
        // Points into pts, whose elements live until the call returns.
        const std::pair<int, int>* prev = nullptr;
        for (const auto& p : pts) {
            // The first point only starts the chain. A closed shape has to repeat it at the end.
            if (prev) bgi::line(prev->first, prev->second, p.first, p.second);
            prev = &p;
        }
        // Has to be read before the clear below wipes the lines.
        PixelSet s = lit();
        clear_screen();
        return s;
    }
    // Unlike polyline, each entry is a separate line x1, y1, x2, y2, for strokes that do not join
    // end to end.
    PixelSet segments(std::initializer_list<std::array<int, 4>> segs)
    {
        clear_screen();
        for (const auto& s : segs) bgi::line(s[0], s[1], s[2], s[3]);
        PixelSet s = lit();
        clear_screen();
        return s;
    }
};

TEST_F(GrafixTest, LineFromTheCurrentPositionEndsAtTheSecondPoint)
{
    bgi::moveto(10, 20);
    // The fourth argument picks the shape: 0 a line, 1 a filled box, 2 an outline.
    DrawLineBox(CUR_POS, {50, 60}, 7, 0, NO_VALUE);
    EXPECT_EQ(bgi::getx(), 50);
    EXPECT_EQ(bgi::gety(), 60);
    EXPECT_EQ(bgi::getcolor(), 7);
    // Saved first, because the reference line is drawn on the same screen.
    const PixelSet drawn = lit();
    clear_screen();
    bgi::line(10, 20, 50, 60);
    EXPECT_EQ(drawn, lit());
}

TEST_F(GrafixTest, RelativeSecondPointCountsFromTheFirst)
{
    bgi::setfillstyle(bgi::SOLID_FILL, 5);
    // The line is drawn in colour 0, which would be invisible on a clear screen.
    bgi::bar(0, 0, 30, 30);
    // The end point is (10 - 3, 10 + 3) = (7, 13), where the position is left as well.
    DrawLineBox({10, 10}, {REL_POS, -3, 3}, 0, 0, NO_VALUE);
    for (int i = 0; i <= 3; ++i) EXPECT_EQ(pixel(10 - i, 10 + i), 0) << i;
    EXPECT_EQ(pixel(11, 10), 5);
    EXPECT_EQ(bgi::getx(), 7);
    EXPECT_EQ(bgi::gety(), 13);
}

TEST_F(GrafixTest, RelativeFirstPointAndFilledBox)
{
    bgi::moveto(10, 10);
    bgi::setcolor(2);
    // The first corner is (10 + 5, 10 + 5) = (15, 15). Both corners belong to the box, giving 6 x
    // 6 pixels.
    DrawLineBox({REL_POS, 5, 5}, {20, 20}, 9, 1, NO_VALUE);
    PixelSet box;
    for (int y = 15; y <= 20; ++y)
        for (int x = 15; x <= 20; ++x) box.insert({x, y});
    EXPECT_EQ(lit(), box);
    EXPECT_EQ(pixel(20, 20), 9);
    EXPECT_EQ(bgi::getcolor(), 2) << "a filled box sets only the fill";
}

TEST_F(GrafixTest, OutlineAndUnknownType)
{
    // The second corner is (30 - 20, 30 - 10) = (10, 20), above and left of the first, yet the
    // outline equals the rectangle drawn in ascending order.
    DrawLineBox({30, 30}, {REL_POS, -20, -10}, 11, 2);
    const PixelSet drawn = lit();
    clear_screen();
    bgi::rectangle(10, 20, 30, 30);
    EXPECT_EQ(drawn, lit());

    clear_screen();
    bgi::setcolor(4);
    bgi::setfillstyle(bgi::SOLID_FILL, 6);
    // Type 3 is no known shape: neither the colour nor the fill may change, so both were set to
    // other values first.
    DrawLineBox({10, 10}, {40, 40}, 12, 3, NO_VALUE);
    EXPECT_TRUE(lit().empty());
    EXPECT_EQ(bgi::getcolor(), 4);
    // A one-pixel bar paints with whatever fill is current and so reveals it.
    bgi::bar(0, 0, 0, 0);
    EXPECT_EQ(pixel(0, 0), 6) << "the fill is unchanged too";
}

TEST_F(GrafixTest, PointGroupsAreToldByTheirForm)
{
    // A coordinate that happens to equal a marker value is still a coordinate.
    DrawLineBox({CUR_POS, 10}, {100, 10}, 3, 0);
    EXPECT_EQ(lit().size(), 101u);
    // A marker form with the wrong marker draws nothing.
    clear_screen();
    // A lone marker must be CUR_POS and the three-value form must begin with REL_POS; NO_VALUE is
    // neither.
    DrawLineBox(NO_VALUE, {100, 10}, 3, 0);
    DrawLineBox({NO_VALUE, 1, 1}, {100, 10}, 3, 0);
    EXPECT_TRUE(lit().empty());
}

TEST_F(GrafixTest, GprintfFillsTheBoxAndDrawsTheText)
{
    // The box is one pixel wider and taller than the text: 0 characters give a width of 1.
    tk::gprintf({20, 30}, 15, 2, "%s", "");
    PixelSet column;
    for (int y = 30; y <= 38; ++y) column.insert({20, y});
    EXPECT_EQ(lit(), column) << "an empty text still fills a 1 x 9 column";
    EXPECT_EQ(pixel(20, 38), 2);

    clear_screen();
    bgi::moveto(40, 50);
    // Four characters of 8 pixels give a box from x 40 to 72 and y 50 to 58. The current position
    // supplies the corner but does not move.
    tk::gprintf(CUR_POS, 14, 1, "E%dM%d", 2, 7);
    EXPECT_EQ(bgi::getx(), 40);
    EXPECT_EQ(bgi::gety(), 50);
    EXPECT_EQ(bgi::getcolor(), 14);
    for (int y = 50; y <= 58; ++y)
        for (int x = 40; x <= 72; ++x) ASSERT_NE(pixel(x, y), 0) << x << "," << y;
    EXPECT_EQ(pixel(73, 50), 0);
    EXPECT_EQ(pixel(40, 59), 0);
    // Counts ink inside the 32 x 8 character area, so a box without its text would fail.
    int text = 0;
    for (int y = 50; y < 58; ++y)
        for (int x = 40; x < 72; ++x) text += pixel(x, y) == 14;
    EXPECT_GT(text, 20);

    clear_screen();
    // Counts from (40, 50), where the previous gprintf left the position, so the box starts at
    // (50, 50).
    tk::gprintf({REL_POS, 10, 0}, 15, 3, "%s", std::string(400, 'x').c_str());
    EXPECT_EQ(pixel(50, 50), 3) << "the text is cut at 255 characters, the box still drawn";
}

TEST_F(SymbolTest, SquareHalfSideRoundsToNearest)
{
    // Pairs of symbol size and the half side expected for it.
    const int expected[][2] = {{1, 1}, {2, 2}, {3, 2}, {5, 4}, {10, 8}, {18, 15}};
    for (const auto& e : expected) EXPECT_EQ(tk::square_half_side(e[0]), e[1]) << e[0];
    // Halves round away from zero, in both directions.
    EXPECT_EQ(tk::nearest_int(2.5), 3);
    EXPECT_EQ(tk::nearest_int(-2.5), -3);
    EXPECT_EQ(tk::nearest_int(-2.4), -2);

    // The arguments are centre x and y, angle, size, colour and symbol code. Size 5 gives a half
    // side of 4, hence corners at 96 and 104.
    DrawSymbol(100, 100, 0, 5, 10, 3);
    const PixelSet drawn = lit();
    EXPECT_EQ(drawn, polyline({{96, 96}, {104, 96}, {104, 104}, {96, 104}, {96, 96}}));
    EXPECT_EQ(bgi::getcolor(), 10);
}

TEST_F(SymbolTest, ArrowTipIsTruncatedAndBackCornersRounded)
{
    DrawSymbol(100, 100, 0, 10, 13, 2);
    const PixelSet drawn = lit();
    // The back corners lie at 120 degrees either side of the tip: 10 * sin 120 is 8.66, so y is
    // 91.34 and 108.66, rounded to 91 and 109. The notch is the centre itself.
    EXPECT_EQ(drawn, polyline({{110, 100}, {95, 91}, {100, 100}, {95, 109}, {110, 100}}));
    EXPECT_FALSE(drawn.count({94, 91})) << "B1 x is 94.9999995, rounded to 95";
    EXPECT_EQ(bgi::getcolor(), 13);
    EXPECT_EQ(bgi::getx(), 110) << "the last line ends at the tip";

    // Facing up: cos of the single-precision 90 degrees is a hair below 0,
    // so the truncated tip lands one column left of the centre.
    clear_screen();
    DrawSymbol(200, 200, 90, 10, 13, 2);
    EXPECT_TRUE(lit().count({199, 190}));
}

TEST_F(SymbolTest, CrossStarAndFan)
{
    DrawSymbol(100, 100, 0, 5, 4, 4);
    PixelSet drawn = lit();
    // Each stroke runs from P(a), truncated, through the centre: P(90) is
    // (99.9999998, 95), so the upper arm starts in column 99.
    EXPECT_EQ(drawn, segments({{105, 100, 95, 100}, {99, 95, 100, 100}, {100, 100, 100, 105}}));

    clear_screen();
    DrawSymbol(100, 100, 0, 5, 4, 5);
    drawn = lit();
    // P(45) = (103.54, 96.46), truncated (103, 96); P(225) rounded (96, 104).
    EXPECT_EQ(drawn, segments({{105, 100, 95, 100},
                               {103, 96, 100, 100},
                               {100, 100, 96, 104},
                               {99, 95, 100, 100},
                               {100, 100, 100, 105},
                               {96, 96, 100, 100},
                               {100, 100, 104, 104}}));

    clear_screen();
    // All four strokes start at (96, 100), the size 4 left of the centre, and end at corners 3
    // pixels from it.
    DrawSymbol(100, 100, 77, 4, 4, 6); // the fan ignores the angle
    drawn = lit();
    EXPECT_EQ(
        drawn,
        segments({{96, 100, 97, 97}, {96, 100, 97, 103}, {96, 100, 103, 103}, {96, 100, 103, 97}}));
    EXPECT_EQ(bgi::getcolor(), 4);
}

TEST_F(SymbolTest, CircleForOneAndUnknownCodesRestoresTheColour)
{
    // 1 is the circle's own code; the others match no symbol and fall back to it.
    for (int symb : {1, int{NO_VALUE}, 0, 7, -3}) {
        SCOPED_TRACE(symb);
        clear_screen();
        // Differs from the symbol's colour 12, so a missing restore would show. The other symbols
        // leave their own colour set.
        bgi::setcolor(3);
        DrawSymbol(100, 100, 45, 6, 12, symb);
        EXPECT_EQ(bgi::getcolor(), 3);
        // The rightmost point of the circle, 100 + 6. The set comparison below ignores colour, so
        // it is checked here.
        EXPECT_EQ(pixel(106, 100), 12);
        const PixelSet drawn = lit();
        clear_screen();
        bgi::circle(100, 100, 6);
        EXPECT_EQ(drawn, lit());
    }
}

} // namespace
} // namespace kesto_test
