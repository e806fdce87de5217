// Draws a sample graphics screen with every primitive of the toolkit and
// writes it as graphics-screen.png into the build directory; docs/ holds a
// copy of it.
#include <cmath>
#include <string>

#include "host/headless/png.h"
#include "support/graphics_fixture.h"
#include "toolkit/grafix.h"
#include "toolkit/markers.h"

namespace kesto_test {
namespace {

using ScreenshotTest = GraphicsTest;

void draw_sample_screen()
{
    for (int vp = 0; vp < 4; ++vp) {
        tk::vp_create(tk::vport, vp);
        tk::vp_clear(vp, NO_VALUE, 0);
    }
    tk::vp_switch(0);
    tk::gprintf({8, 3}, 15, 6, "%s", "KESTO graphics toolkit");
    tk::gprintf({tk::vport[0].x2 - 5 * tk::chWidth, 3}, 14, 6, "E%dM%d", 1, 1);

    // Map area: a fan of lines, boxes, circles and every thing symbol.
    tk::vp_switch(1);
    for (int a = 0; a < 360; a += 15) {
        const double rad = a * 3.14159265358979 / 180.0;
        tk::DrawLineBox({120, 120},
                        {120 + static_cast<int>(100 * std::cos(rad)),
                         120 - static_cast<int>(100 * std::sin(rad))},
                        1 + a / 15 % 15, 0);
    }
    tk::DrawLineBox({250, 30}, {450, 210}, 2, 2);
    tk::DrawLineBox({270, 50}, {REL_POS, 60, 40}, 4, 1);
    tk::DrawLineBox({350, 50}, {REL_POS, 80, 40}, 13, 1);
    tk::DrawLineBox({270, 110}, {430, 190}, 14, 2);
    for (int r = 10; r <= 70; r += 12) {
        bgi::setcolor(9 + r / 12);
        bgi::circle(350, 150, r / 2);
    }
    bgi::line(-2000000000, 250, 2000000000, 260); // far-away ends, clipped
    for (int symb = 1; symb <= 6; ++symb)
        for (int size = 0; size < 3; ++size) {
            const int x = 40 + (symb - 1) * 75, y = 310 + size * 45;
            tk::DrawSymbol(x, y, 30 * symb, 4 + size * 7, 14, symb);
        }
    bgi::setcolor(15);
    bgi::outtextxy(16, 430, "circle arrow square cross  star   fan");

    // Menu and info panels: text cells in normal and highlighted video.
    tk::vp_printf(2, 0, 0, 1, "%s", "Thing Menu");
    for (int row = 2; row < 8; ++row) tk::vp_printf(2, row, 1, row != 4, "Item %d", row - 1);
    tk::vp_printf(3, 1, 0, 1, "X:%5d Y:%5d", 1056, -3616);
    tk::vp_printf(3, 2, 0, 0, "%s", "highlighted");
    tk::open_window(200, 196, 470, 250, 4);
    tk::vp_printf(4, 1, 3, 1, "%s", "A pop-up window");
    tk::vp_printf(4, 2, 3, 1, "%s", "over the map area");
}

TEST_F(ScreenshotTest, SampleScreenIsWrittenAsPng)
{
    draw_sample_screen();
    EXPECT_EQ(pixel(480, 15), 1);   // the menu panel's background
    EXPECT_EQ(pixel(200, 220), 15); // the window's border
    EXPECT_EQ(pixel(201, 220), 4);
    const std::string path = std::string(KESTO_BINARY_DIR) + "/graphics-screen.png";
    EXPECT_TRUE(host::write_png(machine, path));
}

} // namespace
} // namespace kesto_test
