// The viewport table: fixed layout at both screen heights, the window slot,
// hit tests, text cells, clearing, switching and mouse confinement.
#include <cstring>

#include "pc/font.h"
#include "support/graphics_fixture.h"
#include "toolkit/markers.h"

namespace kesto_test {
namespace {

using ViewportTest = GraphicsTest;
using tk::vport;

// The expected corners of a slot in screen pixels, both ends included, and its background colour.
struct Layout {
    int sx1, sy1, sx2, sy2, bg;
};

// Takes only the screen corners and derives the rest: the slot's own coordinates start at (0, 0)
// and end at the differences, so slot 2 from 480 to 639 has x2 = 159. It holds for slots given
// left to right and top to bottom.
void expect_slot(int vp, const Layout& l)
{
    SCOPED_TRACE(vp);
    const tk::Viewport& v = vport[vp];
    EXPECT_EQ(v.sx1, l.sx1);
    EXPECT_EQ(v.sy1, l.sy1);
    EXPECT_EQ(v.sx2, l.sx2);
    EXPECT_EQ(v.sy2, l.sy2);
    EXPECT_EQ(v.bg, l.bg);
    EXPECT_EQ(v.xoffset, l.sx1);
    EXPECT_EQ(v.yoffset, l.sy1);
    EXPECT_EQ(v.x1, 0);
    EXPECT_EQ(v.y1, 0);
    EXPECT_EQ(v.x2, l.sx2 - l.sx1);
    EXPECT_EQ(v.y2, l.sy2 - l.sy1);
    // 0 marks an open slot; vp_close sets -1.
    EXPECT_EQ(v.vph, 0);
}

// Slots 0 to 3 have a built-in layout and need no corners, unlike the window slot 4.
void create_fixed_slots()
{
    for (int vp = 0; vp < 4; ++vp) tk::vp_create(vport, vp);
}

TEST_F(ViewportTest, FixedLayoutAtBothScreenHeights)
{
    create_fixed_slots();
    expect_slot(0, {0, 0, 639, 14, 6});
    expect_slot(1, {0, 15, 479, 479, 0});
    expect_slot(2, {480, 15, 639, 255, 1});
    expect_slot(3, {480, 256, 639, 479, 3});

    // The height is read when a slot is created, so the slots must be made again. Only slots 1 and
    // 3 reach the bottom and follow it, to 350 - 1 = 349.
    tk::ScrnYmax = 350;
    create_fixed_slots();
    expect_slot(0, {0, 0, 639, 14, 6});
    expect_slot(1, {0, 15, 479, 349, 0});
    expect_slot(2, {480, 15, 639, 255, 1});
    expect_slot(3, {480, 256, 639, 349, 3});
}

TEST_F(ViewportTest, WindowSlotAlignsToColumnGroups)
{
    const int before = bgi::setviewport_calls();
    // x is cut to groups of 8 columns: 170 goes down to 168, and 470 goes down to 464, less one,
    // 463. y is taken as given.
    tk::vp_create(vport, 4, 170, 190, 470, 290, 4);
    expect_slot(4, {168, 190, 463, 290, 4});
    EXPECT_EQ(vport[4].x2, 295);
    EXPECT_EQ(vport[4].y2, 100);
    EXPECT_EQ(bgi::setviewport_calls(), before) << "vp_create leaves the surface alone";
    EXPECT_EQ(tk::active_vp, -1);

    // Given right to left (sx1 464, sx2 167), the slot still has its origin
    // on the left and the surface a viewport to draw in.
    tk::vp_create(vport, 4, 470, 290, 170, 190, 4);
    // The origin is the smaller edge, so the first corner becomes 464 - 167 = 297 and the second
    // 0.
    EXPECT_EQ(vport[4].xoffset, 167);
    EXPECT_EQ(vport[4].x1, 297);
    EXPECT_EQ(vport[4].x2, 0);
    tk::vp_switch(4);
    dot(0, 0, 9);
    dot(297, 100, 9);
    EXPECT_EQ(pixel(167, 190), 9);
    EXPECT_EQ(pixel(464, 290), 9);

    // A byte copy of the whole table, to show that calls with slot numbers outside 0 to 4 change
    // nothing.
    tk::Viewport saved[5];
    std::memcpy(saved, vport, sizeof saved);
    tk::vp_create(vport, 5, 1, 2, 3, 4, 5);
    tk::vp_create(vport, -1, 1, 2, 3, 4, 5);
    tk::vp_create(vport, -1);
    EXPECT_EQ(std::memcmp(saved, vport, sizeof saved), 0);
}

TEST_F(ViewportTest, HitTestsAreHalfOpen)
{
    EXPECT_EQ(tk::which_vp(0, 0), -1) << "all-zero slots hold no point";
    create_fixed_slots();
    // 479 is slot 1's last painted column, but the right and bottom edges do not count as hits.
    EXPECT_EQ(tk::which_vp(479, 100), -1);
    EXPECT_EQ(tk::which_vp(478, 100), 1);
    EXPECT_EQ(tk::which_vp(480, 100), 2);
    EXPECT_EQ(tk::which_vp(100, 14), -1);
    EXPECT_EQ(tk::which_vp(100, 13), 0);
    EXPECT_EQ(tk::which_vp(100, 15), 1);
    EXPECT_EQ(tk::which_vp(600, 300), 3);
    EXPECT_EQ(tk::which_vp(639, 300), -1);

    // Rows of the menu panel (sy1 15): the top three pixel rows give row 0.
    for (int py : {15, 16, 17, 18, 29}) EXPECT_EQ(tk::which_row(500, py), 0) << py;
    // Rows are 12 pixels high below a margin of 3: (30 - 15 - 3) / 12 is 1, while 29 still gives
    // 0.
    EXPECT_EQ(tk::which_row(500, 15 + 15), 1);
    EXPECT_EQ(tk::which_row(500, 15 + 3 + 12 * 7), 7);

    tk::vp_create(vport, 4, 100, 100, 200, 200, 4);
    EXPECT_EQ(tk::which_vp(150, 150), 1) << "lower slots come first";
    // Closing the lower slot uncovers the window to the hit test, although both cover the point.
    tk::vp_close(1);
    EXPECT_EQ(tk::which_vp(150, 150), 4);
    tk::vp_close(4);
    EXPECT_EQ(tk::which_vp(150, 150), -1);
    // Without a slot under the point there is no row either.
    EXPECT_EQ(tk::which_row(150, 150), -1);
}

TEST_F(ViewportTest, SwitchSkipsTheSurfaceForTheCurrentSlot)
{
    create_fixed_slots();
    // The tests use the growth of this counter to see whether a switch reached the surface.
    const int before = bgi::setviewport_calls();
    tk::vp_switch(1);
    EXPECT_EQ(bgi::setviewport_calls(), before + 1);
    EXPECT_EQ(tk::active_vp, 1);
    tk::vp_switch(1);
    // The slot number stays the same, and that is what decides whether the surface is set again.
    tk::vp_create(vport, 1);
    tk::vp_close(1);
    tk::vp_switch(1);
    EXPECT_EQ(bgi::setviewport_calls(), before + 1) << "even after a redefinition or close";
    EXPECT_EQ(tk::active_vp, 1) << "vp_close leaves active_vp";
    tk::vp_switch(2);
    EXPECT_EQ(bgi::setviewport_calls(), before + 2);
    dot(0, 0, 7);
    EXPECT_EQ(pixel(480, 15), 7) << "drawing is in the slot's own coordinates";
}

// A mode set puts the surface back to the whole screen: the current slot is
// applied again, and drawing still lands in it.
TEST_F(ViewportTest, SwitchAppliesTheCurrentSlotAgainAfterAModeSet)
{
    create_fixed_slots();
    tk::vp_switch(2);
    const auto enter_graphics = [] {
        int driver = bgi::DETECT, mode = 0;
        bgi::initgraph(&driver, &mode, "");
    };
    const auto reenter_graphics = [] {
        bgi::restorecrtmode();
        bgi::setgraphmode(bgi::getgraphmode());
    };
    // The unary + turns each captureless lambda into a plain function pointer; their distinct
    // types could not share one list otherwise.
    for (void (*mode_set)() : {+[] { bgi::reset(); }, +enter_graphics, +reenter_graphics}) {
        mode_set();
        // Read after the mode set, so that whatever it does to the counter is not taken for the
        // switch's work.
        const int before = bgi::setviewport_calls();
        tk::vp_switch(2);
        EXPECT_EQ(bgi::setviewport_calls(), before + 1);
        tk::vp_switch(2);
        EXPECT_EQ(bgi::setviewport_calls(), before + 1) << "once per mode set";
        EXPECT_EQ(tk::active_vp, 2);
    }
    // Checks the effect as well as the count: the dot must land at the slot's corner, not at the
    // screen's.
    reenter_graphics();
    tk::vp_switch(2);
    dot(0, 0, 7);
    EXPECT_EQ(pixel(480, 15), 7);
    EXPECT_EQ(pixel(0, 0), 0);
}

TEST_F(ViewportTest, ClearPaintsBackgroundAndBorderOnTheEdges)
{
    create_fixed_slots();
    tk::vp_clear(3, NO_VALUE, 1);
    // Starts two columns left of the slot and one row above it, to catch a border drawn outside
    // the edges.
    for (int y = 255; y <= 479; ++y)
        for (int x = 478; x <= 639; ++x) {
            const bool inside = x >= 480 && y >= 256;
            const bool edge = inside && (x == 480 || x == 639 || y == 256 || y == 479);
            ASSERT_EQ(pixel(x, y), edge ? 15 : inside ? 3 : 0) << x << "," << y;
        }
    // Only the low four bits of the colour reach the screen: 0x15 paints 5.
    tk::vp_clear(1, 0x15, 0);
    EXPECT_EQ(pixel(0, 15), 5);
    EXPECT_EQ(pixel(479, 479), 5);
    // The border of the neighbouring slot 3 survives the clear of slot 1.
    EXPECT_EQ(pixel(480, 479), 15);
}

// The two-character text at row 3, column 0 of the menu panel (bg 1): its
// box (3, 39)-(19, 47) is screen (483, 54)-(499, 62) as slot 2 starts at
// (480, 15).  Around the box the panel's own background shows.
void expect_boxed_text(const pc::Framebuffer& fb, int box, int ink)
{
    for (int y = 52; y <= 64; ++y)
        for (int x = 481; x <= 501; ++x) {
            // Screen position to the slot's own coordinates.
            const int vx = x - 480, vy = y - 15;
            int expected = 1;
            if (vx >= 3 && vx <= 19 && vy >= 39 && vy <= 47) {
                // The box is 17 x 9 but the glyphs cover 16 x 8. Its last column gives ch = (19 -
                // 3) / 8 = 2 and its last row gives 8, so the tests for ch and row must come
                // before the font lookup, which has no data there.
                const int ch = (vx - 3) / 8, col = (vx - 3) % 8, row = vy - 39;
                const bool lit = ch < 2 && row < 8 && (pc::glyph8x8("Ab"[ch])[row] & (0x80 >> col));
                expected = lit ? ink : box;
            }
            ASSERT_EQ(fb.get(x, y), expected) << vx << "," << vy;
        }
}

TEST_F(ViewportTest, TextCellsInNormalAndHighlightedVideo)
{
    create_fixed_slots();
    tk::vp_clear(2, NO_VALUE, 0);
    // The fourth argument 0 is highlighted video: a box in 15 with ink in the background colour. 1
    // swaps the two.
    tk::vp_printf(2, 3, 0, 0, "%s", "Ab");
    expect_boxed_text(fb(), 15, 1);
    // Normal video over it: the equally long text wipes the highlight.
    tk::vp_printf(2, 3, 0, 1, "%c%c", 'A', 'b');
    expect_boxed_text(fb(), 1, 15);
}

TEST_F(ViewportTest, RowClearKeepsTheMargins)
{
    create_fixed_slots();
    bgi::setviewport(0, 0, 639, 479, 1);
    // The surface was set to the whole screen directly, so the toolkit must forget its current
    // slot or the next call would draw with the wrong origin.
    tk::active_vp = -1;
    // A colour other than the panel's background, so that cleared and untouched pixels can be told
    // apart.
    bgi::setfillstyle(bgi::SOLID_FILL, 9);
    bgi::bar(480, 15, 639, 255);
    tk::vp_rowclr(2, 1, 2); // (3, 15)-(156, 38) in the slot
    for (int vy = 13; vy <= 40; ++vy)
        for (int vx = 0; vx <= 159; ++vx) {
            const bool cleared = vx >= 3 && vx <= 156 && vy >= 15 && vy <= 38;
            ASSERT_EQ(pixel(480 + vx, 15 + vy), cleared ? 1 : 9) << vx << "," << vy;
        }
}

// Confinement (both ends included) and position of the mouse.
void expect_mouse(const pc::Mouse& m, int x1, int y1, int x2, int y2, int x, int y)
{
    EXPECT_EQ(m.min_x, x1);
    EXPECT_EQ(m.min_y, y1);
    EXPECT_EQ(m.max_x, x2);
    EXPECT_EQ(m.max_y, y2);
    EXPECT_EQ(m.x, x);
    EXPECT_EQ(m.y, y);
}

TEST_F(ViewportTest, LimitConfinesAndCentresTheMouse)
{
    create_fixed_slots();
    // The mouse is hidden and shown during these calls; the balance is compared at the end.
    const int visibility = machine.mouse.visibility;
    tk::vp_limit(1);
    // The centre is the truncated mean of the edges: (0 + 479) / 2 = 239 and (15 + 479) / 2 = 247.
    expect_mouse(machine.mouse, 0, 15, 479, 479, 239, 247);
    EXPECT_EQ(tk::active_vp, 1);
    // -1 lifts the confinement and puts the mouse in the middle of the screen.
    tk::vp_limit(-1);
    expect_mouse(machine.mouse, 0, 0, 640, 480, 320, 240);

    tk::vp_limit(2);
    tk::vp_close(2);
    EXPECT_EQ(vport[2].vph, -1);
    EXPECT_EQ(machine.mouse.max_x, 640) << "closing frees the mouse";
    EXPECT_EQ(machine.mouse.visibility, visibility) << "hide and show stay paired";
}

} // namespace
} // namespace kesto_test
