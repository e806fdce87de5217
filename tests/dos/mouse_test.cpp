/*
 * Tests the dos:: mouse calls against the emulated driver state in pc::Mouse. The fixture installs
 * the host and resets the driver, which leaves the cursor hidden and the wheel off. Movement and
 * buttons are queued on the host and reach the machine when it is pumped or the program polls; the
 * wheel tests write the driver's fields directly instead. Results are read from the status calls,
 * the machine's state and the position to which the host pointer was last moved.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "dos/mouse.h"
#include "host/headless/headless.h"
#include "support/session.h"

namespace {

class Mouse : public ::testing::Test {
protected:
    void SetUp() override
    {
        host::install(s.machine(), &s.host());
        // A nonzero result means a driver is present. If this fails, the fatal assertion in SetUp
        // keeps the test body from running.
        ASSERT_NE(dos::resetmouse(), 0);
    }
    void TearDown() override { host::uninstall(); }
    bool visible() { return s.machine().mouse.visible(); }
    support::Session s;
};

TEST_F(Mouse, VisibilityCounterNests)
{
    dos::setupmouse();
    EXPECT_FALSE(visible()) << "reset leaves the cursor hidden";
    dos::showmouse();
    EXPECT_TRUE(visible());
    dos::hidemouse();
    // Counting from -1 after the reset, with 0 as visible: show gives 0, two hides give -2, one
    // show gives -1 and is still hidden, and the next reaches 0.
    dos::hidemouse();
    dos::showmouse();
    EXPECT_FALSE(visible()) << "an inner pair keeps the cursor hidden";
    dos::showmouse();
    EXPECT_TRUE(visible());
    dos::hidemouse();
    dos::showmouse();
    EXPECT_TRUE(visible()) << "a pair leaves a shown cursor shown";
    dos::resetmouse();
    EXPECT_FALSE(visible());
}

TEST_F(Mouse, ShowingAndHidingAsksForARedraw)
{
    const uint64_t before = s.machine().display.serial;
    dos::showmouse();
    EXPECT_GT(s.machine().display.serial, before);
    const uint64_t shown = s.machine().display.serial;
    dos::hidemouse();
    EXPECT_GT(s.machine().display.serial, shown);
}

TEST_F(Mouse, SetupInstallsTheCrosshairAndConfinesToTheScreenPlusOne)
{
    dos::setupmouse();
    const pc::Mouse& m = s.machine().mouse;
    EXPECT_EQ(m.hot_x, 8);
    EXPECT_EQ(m.hot_y, 8);
    // A screen mask of all ones keeps the pixels under the cursor, so only the bits of the cursor
    // mask change what is seen.
    EXPECT_TRUE(std::all_of(m.screen_mask.begin(), m.screen_mask.end(),
                            [](uint16_t w) { return w == 0xFFFF; }));
    // Bit 0x0080 is column 8 counted from the left and the full row is row 8, so the arms cross
    // exactly at the hot spot (8, 8).
    const std::array<uint16_t, 16> cross = {0x0000, 0x0080, 0x0080, 0x0080, 0x0080, 0x0080,
                                            0x0080, 0x0080, 0xFFFF, 0x0080, 0x0080, 0x0080,
                                            0x0080, 0x0080, 0x0080, 0x0080};
    EXPECT_EQ(m.cursor_mask, cross);
    // The array holds the screen mask in its first 16 words and the cursor mask in the next 16.
    EXPECT_TRUE(std::equal(dos::mousecursormask + 16, dos::mousecursormask + 32, cross.begin()));

    s.machine().display.graphics.resize(350); // also on a 350-line screen
    // The limits are 0 to 640 and 0 to 480 whatever the screen height, so (700, 900) ends at (640,
    // 480), one past the last pixel of a 640 by 480 screen.
    dos::movemouse(700, 900);
    int x = 0, y = 0;
    dos::mouse_status(&x, &y);
    EXPECT_EQ(x, 640);
    EXPECT_EQ(y, 480);
    EXPECT_EQ(s.host().last_warp_x(), 640) << "the host pointer follows";
    EXPECT_EQ(s.host().last_warp_y(), 480);
    dos::movemouse(-1, -1);
    dos::mouse_status(&x, &y);
    EXPECT_EQ(x, 0);
    EXPECT_EQ(y, 0);
}

TEST_F(Mouse, LimitsIncludeBothEnds)
{
    dos::limitmouse(10, 20, 100, 200);
    const struct {
        int to_x, to_y, x, y;
    } moves[] = {{10, 20, 10, 20},
                 {100, 200, 100, 200},
                 {9, 19, 10, 20},
                 {101, 201, 100, 200},
                 {50, 60, 50, 60}};
    for (auto mv : moves) {
        s.host().mouse_move(mv.to_x, mv.to_y);
        s.host().pump(s.machine());
        int x = -1, y = -1;
        dos::mouse_status(&x, &y);
        EXPECT_EQ(x, mv.x) << mv.to_x;
        EXPECT_EQ(y, mv.y) << mv.to_y;
    }
    // The cursor was left at (50, 60). The new limits pull it to (30, 30) and warp the host
    // pointer without waiting for a movement.
    dos::limitmouse(0, 0, 30, 30); // the cursor is brought inside at once
    EXPECT_EQ(s.host().last_warp_x(), 30);
    EXPECT_EQ(s.host().last_warp_y(), 30);
}

TEST_F(Mouse, ButtonBits)
{
    s.host().mouse_move(5, 6);
    s.host().mouse_down(pc::kButtonLeft);
    s.host().mouse_down(pc::kButtonRight);
    // Three events are queued, the move and two presses, so there are three pumps. Left is 1 and
    // right is 2, which makes 3 while both are held.
    for (int i = 0; i < 3; ++i) s.host().pump(s.machine());
    int x = 0, y = 0;
    EXPECT_EQ(dos::mouse_status(&x, &y), 3);
    EXPECT_EQ(x, 5);
    EXPECT_EQ(y, 6);
    s.host().mouse_up(pc::kButtonLeft);
    s.host().pump(s.machine());
    EXPECT_EQ(dos::mouse_status(&x, &y), 2);
}

TEST_F(Mouse, DragLoopSeesEveryStepAndSleepsBetween)
{
    s.host().drag(10, 10, 80, 90);
    std::vector<int> buttons;
    int x = 0, y = 0;
    support::RunResult r = s.run([&] {
        // The first loop waits for the press and the second runs until the release. Despite its
        // name, buttons collects x positions. The call that sees the release still stores the
        // position, so x and y end at the drag's last point.
        while (!(dos::mouse_status(&x, &y) & 1)) {}
        while (dos::mouse_status(&x, &y) & 1) buttons.push_back(x);
        return 0;
    });
    EXPECT_TRUE(r.ok()) << r.failure;
    EXPECT_EQ(x, 80);
    EXPECT_EQ(y, 90);
    EXPECT_LE(buttons.size(), 6u) << "no spinning while nothing happens";
    EXPECT_EQ(buttons.back(), 80);
}

TEST_F(Mouse, WithoutADriverNothingHappens)
{
    s.machine().mouse.present = false;
    EXPECT_EQ(dos::resetmouse(), 0);
    s.host().mouse_down(pc::kButtonLeft);
    s.host().pump(s.machine());
    // Odd starting values show that without a driver the status call leaves both outputs as they
    // were.
    int x = 123, y = 456;
    EXPECT_EQ(dos::mouse_status(&x, &y), 0);
    EXPECT_EQ(x, 123);
    EXPECT_EQ(y, 456);
    dos::setupmouse();
    dos::showmouse();
    dos::movemouse(1, 1);
    EXPECT_FALSE(s.machine().mouse.visible());
    EXPECT_EQ(s.host().warp_count(), 0);
}

TEST_F(Mouse, CursorNeverEntersTheFramebuffer)
{
    s.machine().display.mode = pc::VideoMode::Graphics;
    // A copy taken before the cursor is shown. The cursor then moves over the picture, and
    // equality at the end proves that it was never drawn into these pixels.
    const std::vector<uint8_t> before = s.machine().display.graphics.pixels;
    dos::setupmouse();
    dos::showmouse();
    dos::movemouse(100, 100);
    s.host().mouse_move(200, 200);
    int x, y;
    dos::mouse_status(&x, &y);
    dos::mouse_status(&x, &y);
    dos::hidemouse();
    EXPECT_EQ(s.machine().display.graphics.pixels, before);
}

} // namespace

namespace {

// The wheel as the wheel extension of DOS mouse drivers reports it: only
// after function 11h, in BH of function 3 as a signed count that the call
// clears, positive toward the user; a reset turns it off again.
TEST_F(Mouse, WheelIsReportedInBhOnceAskedFor)
{
    int x = 0, y = 0;
    pc::Mouse& mouse = s.machine().mouse;
    // A count is already waiting here, so a status call that passed it on too early would return
    // more than the button bit.
    mouse.wheel = 2;
    mouse.buttons = pc::kButtonLeft;
    EXPECT_EQ(dos::mouse_status_now(&x, &y), pc::kButtonLeft)
        << "before function 11h nothing of the wheel";
    mouse.wheel = 0;

    int caps = 0;
    EXPECT_EQ(dos::checkwheel(&caps), dos::kWheelApi);
    EXPECT_EQ(caps & 1, 1);
    // The buttons stay in the low byte and the count takes the next one: -3 is 256 - 3 = 0xFD
    // there, and wheel_count has to restore the sign.
    mouse.wheel = -3;
    int bx = dos::mouse_status_now(&x, &y);
    EXPECT_EQ(bx & 0xFF, pc::kButtonLeft);
    EXPECT_EQ(dos::wheel_count(bx), -3);
    EXPECT_EQ((bx >> 8) & 0xFF, 0xFD) << "a signed byte";
    mouse.buttons = 0;
    EXPECT_EQ(dos::mouse_status_now(&x, &y), 0) << "read once, the count is cleared";

    mouse.wheel = 300; // more than a byte holds
    // The count is held at the largest signed byte. Plain truncation would give 300 - 256 = 44.
    EXPECT_EQ(dos::wheel_count(dos::mouse_status_now(&x, &y)), 127);
    dos::resetmouse();
    mouse.wheel = 1;
    EXPECT_EQ(dos::mouse_status_now(&x, &y), 0) << "a reset turns the wheel off";
}

TEST(MouseWithoutDriver, HasNoWheel)
{
    support::Session s;
    host::install(s.machine(), &s.host());
    s.machine().mouse.present = false;
    // Starting from 5 shows that checkwheel writes 0 to caps even when it reports no wheel.
    int caps = 5;
    EXPECT_EQ(dos::checkwheel(&caps), 0);
    EXPECT_EQ(caps, 0);
    host::uninstall();
}

} // namespace
