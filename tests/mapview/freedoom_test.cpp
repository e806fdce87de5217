// Real data: every map of a copy of Freedoom's freedoom1.wad opens in the
// view and draws; E1M1 is snapshotted at the full view and zoomed in.
#include <gtest/gtest.h>

#include <string>

#include "dos/surface.h"
#include "host/headless/headless.h"
#include "mapgeom/placement.h"
#include "mapview/mapview.h"
#include "mapview/redraw.h"
#include "mapview/scale.h"
#include "pc/keymap.h"
#include "support/screen.h"
#include "support/session.h"
#include "toolkit/identity.h"
#include "view_fixture.h"
#include "wad/wad.h"

namespace {

class FreedoomViewTest : public mvtest::ViewTest {
protected:
    void SetUp() override
    {
        mvtest::ViewTest::SetUp();
        if (!fixture::have_freedoom()) GTEST_SKIP() << "freedoom1.wad is not installed";
        screen = &session.machine();
        dir.emplace();
        ASSERT_TRUE(w.open(fixture::copy_freedoom(*dir)).ok());
    }

    // Opens the view of E<ep>M<map>; `on_view` runs while it is shown.
    void view(int ep, int map, const std::function<void()>& on_view)
    {
        session.host().on_wait([on_view, done = false](host::HeadlessHost& h) mutable {
            if (done || h.text_mode()) return;
            done = true;
            on_view();
            h.key(pc::scan::Esc);
        });
        sel.ep = ep;
        sel.map = map;
        const support::RunResult r = session.run(view_program(), /*capture=*/false);
        EXPECT_TRUE(r.ok()) << r.failure;
        EXPECT_TRUE(session.host().text_mode());
        EXPECT_TRUE(v.doc.map.lines.empty());
    }

    // The picture as the user sees it, without the crosshair.
    void snapshot(const std::string& name)
    {
        pc::Machine shown = session.machine();
        shown.mouse.visibility = -1;
        EXPECT_NE(support::save_snapshot(shown, name), "");
    }

    support::Session session;
};

TEST_F(FreedoomViewTest, EveryMapOpensAndDraws)
{
    int maps = 0;
    for (int ep = 0; ep < w.episodes(); ++ep) {
        for (int map = 0; map < wad::kMapsPerEpisode; ++map) {
            if (!w.present(wad::MapId{ep, map})) continue;
            SCOPED_TRACE(testing::Message() << "E" << ep + 1 << "M" << map + 1);
            ++maps;
            bool shown = false;
            view(ep, map, [&] {
                shown = true;
                ASSERT_GT(v.doc.map.lines.count(), 0);
                // Things (yellow) over the linedefs, and the drawing fitted to
                // the area: what is lit spans nearly all of it both ways.
                EXPECT_GT(area_count(14), 0);
                const Lit lit = lit_area();
                EXPECT_GT(lit.pixels, 2000);
                EXPECT_LT(lit.x0, 48);
                EXPECT_GT(lit.x1, 430);
                EXPECT_LT(lit.y0, 47);
                EXPECT_GT(lit.y1, 418);
            });
            EXPECT_TRUE(shown);
        }
    }
    EXPECT_GE(maps, 27);
}

TEST_F(FreedoomViewTest, SnapshotsOfE1M1)
{
    con::set_version(); // the title as the interactive program shows it
    view(0, 0, [this] {
        snapshot("map-e1m1");
        // Two zoom-in steps around the pointer, as PgDn does.
        mv::pixel_to_map(v, session.machine().mouse.x, session.machine().mouse.y);
        for (int i = 0; i < 2; ++i) {
            ASSERT_TRUE(mv::zoom_in(v));
            mv::redraw_step(v);
        }
        EXPECT_EQ(geo::symbol_size(v.scale), 2);
        EXPECT_GT(area_count(1), 1000);
        snapshot("map-e1m1-zoom");
    });
}

} // namespace
