// Pictures of the side menu and the exit question on Freedoom's E1M1, as a
// user sees them: written to <build>/snapshots (thing-menu.png,
// thing-list.png, exit-question.png) for the documentation.
#include <gtest/gtest.h>

#include "mapmode_session.h"
#include "pc/keymap.h"
#include "support/screen.h"

namespace {

using mmtest::ViewRun;
namespace k = pc::scan;

TEST(MenuScreenshots, ThingMenuThingListAndExitQuestion)
{
    if (!fixture::have_freedoom()) GTEST_SKIP() << "freedoom1.wad is not installed";
    fixture::TempDir dir;
    ViewRun v(fixture::read_file(fixture::copy_freedoom(dir)));
    // Thing 0 of E1M1, an armor bonus at (1712, 1088), lies under (276, 198).
    v.step([](host::HeadlessHost& h) {
         h.mouse_move(276, 198);
         h.key(k::Space);
     })
        .step([](host::HeadlessHost& h) {
            EXPECT_EQ(mmtest::menu_row(h, 0), "Change item to:");
            EXPECT_EQ(mmtest::info_row(h, 4), "Armor Bonus");
            EXPECT_NE(support::save_snapshot(h.machine(), "thing-menu"), "");
            const mmtest::Point misc = mmtest::menu_point(4);
            h.click(misc.x, misc.y);
            h.key(k::PgDn);
        })
        .step([](host::HeadlessHost& h) {
            EXPECT_EQ(mmtest::menu_row(h, 0), "Dead Former Sargent");
            EXPECT_NE(support::save_snapshot(h.machine(), "thing-list"), "");
            const mmtest::Point pick = mmtest::menu_point(6); // MISC entry 16
            h.click(pick.x, pick.y);
            h.key(k::Esc);
        })
        .step([](host::HeadlessHost& h) {
            EXPECT_EQ(mmtest::cell_text(h, 4, 2, 5, 22), "Exit and lose changes?");
            EXPECT_EQ(mmtest::info_row(h, 4), "Dead on a Pole");
            EXPECT_NE(support::save_snapshot(h.machine(), "exit-question"), "");
            h.key(k::Y);
        });
    const support::RunResult r = v.run();
    ASSERT_TRUE(r.ok()) << r.failure;
}

} // namespace
