// The BGI surface on the emulated framebuffer: modes, exact lines and their
// clipping (also for far-away end points), bars, rectangles, circles, text,
// image blocks.
#include <climits>
#include <cmath>
#include <cstring>
#include <vector>

#include "pc/font.h"
#include "support/graphics_fixture.h"

namespace kesto_test {
namespace {

using SurfaceTest = GraphicsTest;

// A line drawn without clipping: both ends, one pixel per step of the major
// axis, each within half a pixel of the ideal line.
void expect_exact_line(const PixelSet& s, int ax, int ay, int bx, int by)
{
    SCOPED_TRACE(::testing::Message()
                 << "line (" << ax << "," << ay << ")-(" << bx << "," << by << ")");
    const int dx = std::abs(bx - ax), dy = std::abs(by - ay);
    const bool xmajor = dx >= dy;
    // One pixel per major step and one for the start: (5,7)-(93,31) has dx 88 and dy 24, so 89
    // pixels.
    EXPECT_EQ(s.size(), static_cast<size_t>(std::max(dx, dy) + 1));
    EXPECT_TRUE(s.count({ax, ay}));
    EXPECT_TRUE(s.count({bx, by}));
    std::set<int> majors;
    for (auto [x, y] : s) {
        majors.insert(xmajor ? x : y);
        // A single point has no slope, and the formula below would divide zero by zero. For other
        // lines the major difference, which is the divisor, is nonzero.
        if (dx == 0 && dy == 0) continue;
        const double ideal = xmajor ? ay + double(by - ay) * (x - ax) / (bx - ax)
                                    : ax + double(bx - ax) * (y - ay) / (by - ay);
        EXPECT_LE(std::fabs((xmajor ? y : x) - ideal), 0.5) << x << "," << y;
    }
    // Equal sizes mean that no two pixels share a major step. Together with the pixel count above,
    // this leaves no gaps when the pixels stay between the ends.
    EXPECT_EQ(majors.size(), s.size());
}

TEST_F(SurfaceTest, DetectChoosesVgaHiAndModesSwitch)
{
    // The odd mode value must be replaced: with DETECT, initgraph chooses the mode and writes both
    // variables back.
    int driver = bgi::DETECT, mode = -7;
    bgi::initgraph(&driver, &mode, "");
    EXPECT_EQ(driver, bgi::VGA);
    EXPECT_EQ(mode, bgi::VGAHI);
    EXPECT_EQ(bgi::graphresult(), bgi::grOk);
    EXPECT_EQ(machine.display.mode, pc::VideoMode::Graphics);
    EXPECT_EQ(fb().height, 480);

    dot(3, 3, 5);
    bgi::restorecrtmode();
    EXPECT_EQ(machine.display.mode, pc::VideoMode::Text);
    bgi::setgraphmode(bgi::getgraphmode());
    EXPECT_EQ(machine.display.mode, pc::VideoMode::Graphics);
    EXPECT_EQ(pixel(3, 3), 0) << "setgraphmode clears the screen";

    bgi::set_adapter(bgi::EGA);
    // The first initgraph stored VGA in driver, so DETECT has to be set again for the new adapter
    // to be looked up.
    driver = bgi::DETECT;
    bgi::initgraph(&driver, &mode, "");
    EXPECT_EQ(driver, bgi::EGA);
    EXPECT_EQ(mode, bgi::EGAHI);
    EXPECT_EQ(fb().height, 350);
}

TEST_F(SurfaceTest, BadDriverReportsAnErrorWithAMessage)
{
    int driver = 77, mode = 0;
    bgi::initgraph(&driver, &mode, "");
    // Kept in a variable because reading the result resets it, and the message checks below still
    // need the code.
    const int result = bgi::graphresult();
    EXPECT_LT(result, 0);
    EXPECT_EQ(bgi::graphresult(), bgi::grOk) << "graphresult clears the result";
    EXPECT_STRNE(bgi::grapherrormsg(result), bgi::grapherrormsg(bgi::grOk));
    EXPECT_GT(std::strlen(bgi::grapherrormsg(result)), 0u);
    EXPECT_GE(bgi::registerbgidriver(bgi::EGAVGA_driver), 0);
}

TEST_F(SurfaceTest, ColoursUseTheirLowFourBits)
{
    bgi::setcolor(63);
    EXPECT_EQ(bgi::getcolor(), 15);
    EXPECT_EQ(bgi::getbkcolor(), 0);
    // 20 is 16 + 4, so colour 4 is drawn; likewise 63 becomes 15 and 0x1C becomes 12.
    bgi::setcolor(20);
    bgi::line(10, 10, 10, 10);
    EXPECT_EQ(pixel(10, 10), 4);
    dot(11, 10, 0x1C);
    EXPECT_EQ(pixel(11, 10), 12);
}

TEST_F(SurfaceTest, LinesArePixelExactWithBothEnds)
{
    // Covers a single point, both axes, both diagonals, shallow and steep slopes, a line with only
    // one minor step, and lines across the whole screen.
    const int lines[][4] = {
        {10, 10, 10, 10}, {10, 10, 60, 10},     {10, 10, 10, 60}, {10, 10, 60, 60},
        {60, 10, 10, 60}, {5, 7, 93, 31},       {5, 31, 93, 7},   {7, 5, 31, 93},
        {31, 5, 7, 93},   {100, 100, 0, 99},    {0, 0, 4, 2},     {200, 300, 3, 1},
        {639, 0, 0, 479}, {320, 240, 321, 479},
    };
    for (const auto& l : lines) {
        clear_screen();
        bgi::setcolor(14);
        bgi::line(l[0], l[1], l[2], l[3]);
        const PixelSet forward = lit();
        expect_exact_line(forward, l[0], l[1], l[2], l[3]);
        clear_screen();
        bgi::line(l[2], l[3], l[0], l[1]);
        EXPECT_EQ(lit(), forward) << "a line drawn backwards covers the same pixels";
    }
    clear_screen();
    bgi::line(0, 0, 4, 2);
    // This settles the ties that the half-pixel tolerance leaves open. At x = 1 the ideal y is 0.5
    // and at x = 3 it is 1.5, and both round up, to 1 and 2.
    EXPECT_EQ(lit(), (PixelSet{{0, 0}, {1, 1}, {2, 1}, {3, 2}, {4, 2}}));
}

TEST_F(SurfaceTest, LinetoMovesThePositionAndLineDoesNot)
{
    bgi::moveto(5, 6);
    bgi::line(0, 0, 30, 30);
    EXPECT_EQ(bgi::getx(), 5);
    EXPECT_EQ(bgi::gety(), 6);
    // Starts at (5, 6), the position that line left alone, which is why that pixel is lit below.
    bgi::lineto(40, 50);
    EXPECT_EQ(bgi::getx(), 40);
    EXPECT_EQ(bgi::gety(), 50);
    EXPECT_EQ(pixel(5, 6), 15);
    EXPECT_EQ(pixel(40, 50), 15);
    bgi::setviewport(100, 100, 200, 200, 1);
    EXPECT_EQ(bgi::getx(), 0) << "a new viewport puts the position at its origin";
}

// Clipping shows exactly the part of the unclipped line inside the viewport,
// right column and bottom row included.
TEST_F(SurfaceTest, ClippedLinesShowExactlyTheirVisiblePart)
{
    const int L = 100, T = 50, R = 299, B = 249;
    uint32_t seed = 12345;
    // A fixed seed gives the same lines on every run. Unsigned arithmetic wraps in a defined way,
    // the shift drops the weak low bits, and the + 1 makes hi reachable.
    auto next = [&](int lo, int hi) {
        seed = seed * 1664525u + 1013904223u;
        return lo + static_cast<int>((seed >> 8) % static_cast<uint32_t>(hi - lo + 1));
    };
    for (int i = 0; i < 80; ++i) {
        // Separate declarators are evaluated in order, which keeps the sequence of random values
        // the same everywhere. As arguments of one call they could be drawn in any order.
        const int ax = next(-200, 600), ay = next(-200, 500), bx = next(-200, 600),
                  by = next(-200, 500);
        clear_screen();
        // The full-screen drawing serves as the reference. Filtering it by the inclusive bounds
        // gives the pixels that the clipped drawing must match.
        bgi::setviewport(0, 0, 639, 479, 1);
        bgi::line(ax, ay, bx, by);
        PixelSet expected;
        for (auto p : lit())
            if (p.first >= L && p.first <= R && p.second >= T && p.second <= B) expected.insert(p);
        clear_screen();
        bgi::setviewport(L, T, R, B, 1);
        // Coordinates count from the viewport's corner, so L and T are taken off to put the line
        // on the same screen pixels. A clipper that started afresh from a rounded entry point
        // could shift some of them.
        bgi::line(ax - L, ay - T, bx - L, by - T);
        ASSERT_EQ(lit(), expected)
            << "line (" << ax << "," << ay << ")-(" << bx << "," << by << ")";
    }
}

TEST_F(SurfaceTest, ClipIncludesTheRightColumnAndBottomRow)
{
    bgi::setviewport(10, 20, 19, 29, 1);
    bgi::line(-5, 9, 50, 9); // the bottom row
    bgi::line(9, -5, 9, 50); // the right column
    PixelSet expected;
    // The viewport is 10 by 10 pixels, so local row 9 is screen row 29 and local column 9 is
    // screen column 19. The shared corner is inserted twice but kept once.
    for (int i = 0; i < 10; ++i) {
        expected.insert({10 + i, 29});
        expected.insert({19, 20 + i});
    }
    EXPECT_EQ(lit(), expected);
    clear_screen();
    bgi::setviewport(10, 20, 19, 29, 0); // no clip: the screen only
    bgi::line(0, 0, 30, 0);
    // Without clipping the origin still applies: local x 30 is screen column 40, well past the
    // viewport's right column 19.
    EXPECT_EQ(pixel(40, 20), 15);
}

TEST_F(SurfaceTest, FarAwayEndPointsClipExactlyAndQuickly)
{
    bgi::setviewport(0, 15, 479, 479, 1);
    // The ends are 4,000,000,000 apart, more than a 32-bit int holds, and stepping along the whole
    // line would take far too long. Local row 5 is screen row 15 + 5 = 20.
    bgi::line(-2000000000, 5, 2000000000, 5);
    PixelSet row;
    for (int x = 0; x < 480; ++x) row.insert({x, 20});
    EXPECT_EQ(lit(), row);

    // Slope exactly 1/2 through the origin: one pixel per column, each within
    // half a pixel of x / 2.
    clear_screen();
    bgi::setviewport(0, 0, 639, 479, 1);
    bgi::line(-2000000000, -1000000000, 2000000000, 1000000000);
    PixelSet s = lit();
    EXPECT_EQ(s.size(), 640u);
    for (auto [x, y] : s) EXPECT_LE(std::fabs(y - x / 2.0), 0.5) << x << "," << y;

    // A steep line from far above to far below.
    clear_screen();
    // The long double values keep the ideal x accurate at this size. It goes from -5 to 7 over
    // four billion rows, so on the screen it stays very close to 1 and all 480 rows are lit.
    const long double ax = -5, ay = -2000000000.0L, bx = 7, by = 2000000000.0L;
    bgi::line(-5, -2000000000, 7, 2000000000);
    s = lit();
    EXPECT_EQ(s.size(), 480u);
    for (auto [x, y] : s)
        EXPECT_LE(std::fabs(double(x - (ax + (bx - ax) * (y - ay) / (by - ay)))), 0.5);

    // The extremes of int, with a viewport offset on top, overflow nothing.
    clear_screen();
    bgi::setviewport(100, 100, 200, 200, 1);
    // Adding the offset of 100 to INT_MAX no longer fits an int, so wider arithmetic is needed.
    // The next line lies wholly above the viewport and must add nothing.
    bgi::line(INT_MIN, INT_MIN, INT_MAX, INT_MAX);
    bgi::line(INT_MAX, INT_MIN, INT_MIN, INT_MIN);
    PixelSet diagonal;
    for (int i = 100; i <= 200; ++i) diagonal.insert({i, i});
    EXPECT_EQ(lit(), diagonal);
}

// The reference rasterisation: the pixel of major step t lies dv t / du
// minor steps on, rounded half up, counted from the line's lower end.
PixelSet reference_line(int64_t ax, int64_t ay, int64_t bx, int64_t by)
{
    const bool xmajor = std::llabs(bx - ax) >= std::llabs(by - ay);
    // Walks from the lower end of the major axis, so the direction of drawing cannot change the
    // rounding. The comma puts both swaps under the if.
    if (xmajor ? ax > bx : ay > by) std::swap(ax, bx), std::swap(ay, by);
    // From here u is the major coordinate and v the minor one, so a single loop serves both
    // shallow and steep lines.
    const int64_t au = xmajor ? ax : ay, av = xmajor ? ay : ax, bu = xmajor ? bx : by,
                  bv = xmajor ? by : bx;
    const int64_t du = bu - au, dv = std::llabs(bv - av), s = bv >= av ? 1 : -1;
    PixelSet out;
    // Only major positions on the screen are visited, at most 640, however long the line is. Steps
    // are still counted from the true end, which keeps the result exact.
    for (int64_t u = std::max<int64_t>(au, 0); u <= std::min<int64_t>(bu, xmajor ? 639 : 479);
         ++u) {
        // With ends anywhere in the range of int, 2 * dv * t can pass 64 bits, so t is made 128
        // bits wide.
        const __int128 t = u - au;
        // Integer division gives the floor of dv t / du + 1/2. For (0,0)-(4,2), t = 1 gives (4 +
        // 4) / 8 = 1, t = 2 gives 12 / 8 = 1 and t = 3 gives 16 / 8 = 2. A single point has du 0
        // and needs the separate case.
        const int64_t f =
            du == 0 ? 0 : static_cast<int64_t>((2 * dv * t + du) / (2 * __int128{du}));
        const int64_t v = av + s * f;
        const int64_t x = xmajor ? u : v, y = xmajor ? v : u;
        if (x >= 0 && x < 640 && y >= 0 && y < 480)
            out.insert({static_cast<int>(x), static_cast<int>(y)});
    }
    return out;
}

// Long lines (up to two million steps) crossing the screen: the visible
// part is exactly the reference's, however far off the screen they start.
TEST_F(SurfaceTest, LongLinesMatchTheReferenceExactly)
{
    uint32_t seed = 99;
    auto next = [&](int lo, int hi) {
        seed = seed * 1664525u + 1013904223u;
        return lo + static_cast<int>((seed >> 4) % static_cast<uint32_t>(hi - lo + 1));
    };
    for (int i = 0; i < 60; ++i) {
        // Twenty lines for each reach: short ones, then ones long enough that an inexact clipping
        // step would show.
        const int reach = i < 20 ? 2000 : i < 40 ? 600000 : 1100000;
        // Through a point on the screen, out to both sides.
        const int cx = next(0, 639), cy = next(0, 479);
        // The start is never right of cx and the end never left of it. The end's row mirrors the
        // start's about cy, give or take 3, so the slopes vary.
        const int ax = cx - next(0, reach), ay = cy - next(-reach, reach);
        const int bx = cx + next(0, reach), by = cy + (cy - ay) + next(-3, 3);
        clear_screen();
        bgi::line(ax, ay, bx, by);
        ASSERT_EQ(lit(), reference_line(ax, ay, bx, by))
            << "line (" << ax << "," << ay << ")-(" << bx << "," << by << ")";
    }
}

TEST_F(SurfaceTest, BarFillsEdgesIncludedAndClips)
{
    bgi::setcolor(2);
    bgi::setfillstyle(bgi::SOLID_FILL, 0x1C);
    bgi::bar(30, 20, 10, 15); // corners in any order
    // Both edges count, so this is 21 columns by 6 rows, 126 pixels.
    PixelSet expected;
    for (int y = 15; y <= 20; ++y)
        for (int x = 10; x <= 30; ++x) expected.insert({x, y});
    EXPECT_EQ(lit(), expected);
    EXPECT_EQ(pixel(10, 15), 12);
    EXPECT_EQ(pixel(30, 20), 12) << "no outline in the drawing colour";

    clear_screen();
    bgi::setviewport(100, 100, 109, 104, 1);
    bgi::bar(-1000, -1000, 1000, 1000);
    // The viewport is 10 columns by 5 rows, and the oversized bar fills exactly that.
    EXPECT_EQ(lit().size(), 50u);
    EXPECT_EQ(pixel(109, 104), 12);
}

TEST_F(SurfaceTest, RectangleIsTheOutline)
{
    bgi::setcolor(9);
    bgi::rectangle(10, 10, 14, 13);
    PixelSet expected;
    // The corners belong to two sides each; the set keeps them once, so 14 pixels are expected.
    for (int x = 10; x <= 14; ++x) expected.insert({x, 10}), expected.insert({x, 13});
    for (int y = 10; y <= 13; ++y) expected.insert({10, y}), expected.insert({14, y});
    EXPECT_EQ(lit(), expected);
}

TEST_F(SurfaceTest, CircleIsSymmetricAndRound)
{
    // Radius 0 has to give just the centre, since no other pixel lies within half a pixel of it.
    for (int r : {0, 1, 2, 5, 10, 37}) {
        SCOPED_TRACE(r);
        clear_screen();
        bgi::circle(200, 200, r);
        const PixelSet s = lit();
        for (auto [x, y] : s) {
            const int dx = x - 200, dy = y - 200;
            // Two mirrorings and two swaps of the axes; applied to all pixels, they imply the full
            // eightfold symmetry.
            for (auto [mx, my] : {std::pair{-dx, dy}, {dx, -dy}, {dy, dx}, {-dy, -dx}})
                EXPECT_TRUE(s.count({200 + mx, 200 + my})) << dx << "," << dy;
            EXPECT_LE(std::fabs(std::hypot(dx, dy) - r), 0.5) << dx << "," << dy;
        }
        EXPECT_TRUE(s.count({200 + r, 200}));
        EXPECT_TRUE(s.count({200, 200 - r}));
    }
    clear_screen();
    bgi::setviewport(300, 300, 399, 399, 1);
    bgi::circle(0, 0, 10); // only the quarter inside the viewport
    for (auto [x, y] : lit()) EXPECT_TRUE(x >= 300 && y >= 300);
    EXPECT_EQ(pixel(310, 300), 15);
    EXPECT_EQ(pixel(300, 310), 15);
}

TEST_F(SurfaceTest, TextPutsTheGlyphsTopLeftAtThePoint)
{
    bgi::setfillstyle(bgi::SOLID_FILL, 3);
    // A coloured ground under the text shows that the clear bits of a glyph leave the pixels
    // beneath them alone.
    bgi::bar(0, 0, 100, 40);
    bgi::setviewport(5, 5, 200, 200, 1);
    bgi::moveto(1, 2);
    bgi::setcolor(14);
    bgi::outtextxy(10, 20, "AB");
    EXPECT_EQ(bgi::getx(), 1);
    EXPECT_EQ(bgi::gety(), 2);
    for (int c = 0; c < 2; ++c) {
        // A glyph is eight bytes, one per row, with 0x80 as the leftmost pixel. The viewport's 5
        // and the text's (10, 20) put its corner at (15, 25), and B follows 8 columns on.
        const uint8_t* glyph = pc::glyph8x8(static_cast<uint8_t>('A' + c));
        for (int row = 0; row < 8; ++row)
            for (int col = 0; col < 8; ++col)
                EXPECT_EQ(pixel(15 + 8 * c + col, 25 + row), (glyph[row] & (0x80 >> col)) ? 14 : 3)
                    << "char " << c << " row " << row << " col " << col;
    }
    // Clipped at the viewport's right edge.
    clear_screen();
    bgi::setviewport(0, 0, 11, 100, 1);
    // The first M covers columns 4 to 11 and just fits; the others start at 12 or later and must
    // vanish.
    bgi::outtextxy(4, 0, "MMMM");
    for (auto [x, y] : lit()) EXPECT_LE(x, 11);
    EXPECT_FALSE(lit().empty());
}

TEST_F(SurfaceTest, ImageBlocksRoundTripAndReportTheirSize)
{
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 40; ++x) dot(x, y, (x * 7 + y * 3) % 16);
    EXPECT_EQ(bgi::imagesize(0, 0, 39, 29), 4u + 40 * 30);
    EXPECT_EQ(bgi::imagesize(39, 29, 0, 0), 4u + 40 * 30);
    // Four header bytes and one byte per pixel make 65284, which still fits in 16 bits. The 256 by
    // 256 block below needs 65540 and is reported as 65535.
    EXPECT_EQ(bgi::imagesize(0, 0, 639, 101), 4u + 640 * 102);
    EXPECT_EQ(bgi::imagesize(0, 0, 255, 255), 65535u) << "65540 bytes are 64 KB or more";
    EXPECT_EQ(bgi::imagesize(0, 0, 639, 479), 65535u);

    std::vector<uint8_t> block(bgi::imagesize(0, 0, 39, 29));
    bgi::getimage(0, 0, 39, 29, block.data());
    // The header stores the width and height less one, as two 16-bit values with the low byte
    // first: 40 by 30 is kept as 39 and 29.
    EXPECT_EQ(block[0] | block[1] << 8, 39);
    EXPECT_EQ(block[2] | block[3] << 8, 29);
    bgi::setviewport(100, 100, 639, 479, 1);
    bgi::putimage(10, 20, block.data(), bgi::COPY_PUT);
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 40; ++x) ASSERT_EQ(pixel(110 + x, 120 + y), (x * 7 + y * 3) % 16);

    // Clipped: a block put across the viewport's edge stays inside it.
    clear_screen();
    bgi::setviewport(100, 100, 119, 109, 1);
    bgi::putimage(-5, -5, block.data(), bgi::COPY_PUT);
    for (auto [x, y] : lit()) EXPECT_TRUE(x >= 100 && x <= 119 && y >= 100 && y <= 109);
    // Screen (119, 109) is local (19, 9). With the block starting at (-5, -5) that is its pixel
    // (24, 14), whose colour is 210 % 16 = 2.
    EXPECT_EQ(pixel(119, 109), (24 * 7 + 14 * 3) % 16);

    // A block too big to report is never written.
    std::vector<uint8_t> small(16, 0xAA);
    // The buffer is far smaller than the picture, so getimage has to refuse before writing even
    // the header; the 0xAA filling would show any change.
    bgi::getimage(0, 0, 639, 479, small.data());
    EXPECT_EQ(small, std::vector<uint8_t>(16, 0xAA));
}

TEST_F(SurfaceTest, DrawingTellsTheHostOnlyWhenPixelsChange)
{
    const uint64_t before = machine.display.serial;
    // This line is entirely off the screen, so the serial must stay put. The visible line after it
    // raises the serial by one for the whole call, not once per pixel.
    bgi::line(-100, -100, -50, -50);
    EXPECT_EQ(machine.display.serial, before);
    bgi::line(0, 0, 600, 400);
    EXPECT_EQ(machine.display.serial, before + 1);
}

} // namespace
} // namespace kesto_test
