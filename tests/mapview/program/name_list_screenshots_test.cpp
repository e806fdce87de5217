// Pictures of the name lists on Freedoom's MAP01, with the preview of the
// highlighted texture and flat: written to <build>/snapshots
// (texture-list.png, flat-list.png) for the documentation.
#include <gtest/gtest.h>

#include "driver/program.h"
#include "mapmode_session.h"
#include "pc/keymap.h"
#include "support/screen.h"
#include "toolkit/viewport.h"

namespace {

using mmtest::click_row;
using mmtest::ViewRun;
namespace k = pc::scan;

// Pixels of the preview's box that are not its black ground: the picture
// was drawn.
int preview_pixels(const host::HeadlessHost& h)
{
    const tk::Viewport& panel = tk::vport[tk::kMenuVP];
    int n = 0;
    for (int y = panel.sy1 + 16; y < panel.sy1 + 80; ++y)
        for (int x = panel.sx1 + 88; x < panel.sx1 + 152; ++x)
            n += h.machine().display.graphics.get(x, y) != 0;
    return n;
}

TEST(NameListScreenshots, TextureAndFlatListsWithTheirPreviews)
{
    if (!fixture::have_freedoom2()) GTEST_SKIP() << "freedoom2.wad is not installed";
    fixture::TempDir dir;
    ViewRun v(fixture::read_file(fixture::copy_freedoom2(dir)));
    v.key(k::I).key(k::Space);
    v.step([](host::HeadlessHost& h) { click_row(h, 3); });
    v.step([](host::HeadlessHost& h) {
        EXPECT_EQ(mmtest::menu_row(h, 0), "List of Wall Types");
        h.type("MARBFACE");
    });
    v.step([](host::HeadlessHost& h) {
        EXPECT_EQ(mmtest::menu_row(h, 19), "Name: MARBFACE_");
        EXPECT_GT(preview_pixels(h), 500);
        EXPECT_NE(support::save_snapshot(h.machine(), "texture-list"), "");
        h.key(k::Esc);
        h.key(k::Space);
        h.key(k::C);
        h.key(k::Space);
    });
    v.step([](host::HeadlessHost& h) { click_row(h, 6); });
    v.step([](host::HeadlessHost& h) {
        EXPECT_EQ(mmtest::menu_row(h, 0), "List of Floor Types");
        EXPECT_GT(preview_pixels(h), 500);
        EXPECT_NE(support::save_snapshot(h.machine(), "flat-list"), "");
        h.key(k::Esc);
        h.key(k::Esc);
        h.key(k::Esc);
    });
    v.expect_menu("nothing was changed");
    const support::RunResult r = v.run();
    ASSERT_TRUE(r.ok()) << r.failure;
    EXPECT_TRUE(v.unchanged());
}

} // namespace
