// Entering and leaving the map view, run in-process on the headless host.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "dos/surface.h"
#include "host/headless/headless.h"
#include "mapview/mapview.h"
#include "mapview/scale.h"
#include "mapview/selection.h"
#include "pc/keymap.h"
#include "support/session.h"
#include "toolkit/identity.h"
#include "toolkit/viewport.h"
#include "view_fixture.h"
#include "wad/wad.h"

namespace {

class ViewEntryTest : public mvtest::ViewTest {
protected:
    void SetUp() override
    {
        mvtest::ViewTest::SetUp();
        screen = &session.machine();
    }

    // Runs the view of the current map as the main menu does, after the
    // start-up's graphics check; `on_view` runs at the first wait in
    // graphics mode and then Esc is pressed.
    support::RunResult run_view(std::function<void()> on_view = {})
    {
        session.host().on_wait([this, on_view, done = false](host::HeadlessHost& h) mutable {
            if (done || h.text_mode()) return;
            done = true;
            ++views_shown;
            if (on_view) on_view();
            h.key(pc::scan::Esc);
        });
        session.host().on_delay(
            [this](host::HeadlessHost& h) { delayed_screen += h.text_screen(); });
        return session.run(view_program(), /*capture=*/false);
    }

    support::Session session;
    int views_shown = 0;
    std::string delayed_screen; // the text screen whenever a timed message waited
};

TEST_F(ViewEntryTest, ShowsTheMapAndReturnsToTextModeOnEsc)
{
    open_wad(fixture::sample_map(0, 0));
    const support::RunResult r = run_view([this] {
        const pc::Machine& m = session.machine();
        EXPECT_EQ(m.display.graphics.height, 480);
        // Title strip, panels with their backgrounds and white borders.
        const int len = static_cast<int>(con::Title.size());
        EXPECT_EQ(text_at((639 - len * 8) / 2, 3, len, 15), con::Title);
        EXPECT_EQ(text_at(599, 3, 4, 14), "E1M1");
        EXPECT_EQ(pixel(0, 0), 15);
        EXPECT_EQ(pixel(320, 1), 6);
        EXPECT_EQ(pixel(560, 100), 1);
        EXPECT_EQ(pixel(480, 100), 15);
        EXPECT_EQ(pixel(560, 300), 3);
        EXPECT_EQ(pixel(639, 300), 15);
        // The map: blue walls, the magenta two-sided line, yellow things.
        EXPECT_GT(area_count(1), 500);
        EXPECT_GT(area_count(5), 100);
        EXPECT_GT(area_count(14), 0);
        // The view window fits the map with the margin.
        EXPECT_EQ(v.map_xmin, -80);
        EXPECT_EQ(v.map_xmax, 256 + 80);
        // The crosshair is shown, over the centre of the map area.
        EXPECT_TRUE(m.mouse.visible());
        EXPECT_EQ(m.mouse.x, 239);
        EXPECT_EQ(m.mouse.y, 247);
        EXPECT_FALSE(v.doc.map.things.empty());
    });
    EXPECT_TRUE(r.ok()) << r.failure;
    EXPECT_EQ(views_shown, 1);
    EXPECT_TRUE(session.host().text_mode());
    EXPECT_FALSE(session.machine().mouse.visible());
    EXPECT_TRUE(v.doc.map.things.empty());
    EXPECT_TRUE(v.doc.map.lines.empty());
    EXPECT_TRUE(v.doc.map.sideline.empty());
}

TEST_F(ViewEntryTest, ClosingTheWindowLeavesTheView)
{
    open_wad(fixture::sample_map(0, 0));
    session.host().on_wait([](host::HeadlessHost& h) {
        if (!h.text_mode()) h.close_window();
    });
    const support::RunResult r = session.run(view_program(), /*capture=*/false);
    EXPECT_TRUE(r.ok()) << r.failure;
    EXPECT_TRUE(session.host().text_mode());
    EXPECT_TRUE(v.doc.map.things.empty());
}

TEST_F(ViewEntryTest, RefusedMapsShowTheirMessageOnTheTextScreen)
{
    struct Case {
        const char* name;
        fixture::MapData data;
        int map;
        std::string message;
    };
    const Case cases[] = {
        {"bad vertex", fixture::with_bad_vertex(fixture::sample_map(0, 0), 2, 99), 0,
         "LINEDEFS 2 names vertex 99"},
        {"absent map", fixture::sample_map(0, 0), 4, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        open_wad(c.data);
        sel.map = c.map;
        const std::string expected = c.message.empty() ? w.absent_map_message(sel) : c.message;
        const support::RunResult r = run_view();
        EXPECT_TRUE(r.ok()) << r.failure;
        EXPECT_EQ(views_shown, 0); // graphics never shown
        EXPECT_NE(delayed_screen.find(expected), std::string::npos) << delayed_screen;
        EXPECT_TRUE(v.doc.map.things.empty());
        EXPECT_TRUE(v.doc.map.verts.empty());
        delayed_screen.clear();
    }
}

TEST_F(ViewEntryTest, EnteringResetsTheSelection)
{
    open_wad(fixture::sample_map(0, 0));
    v.sel.mode = mv::Mode::Line;
    v.sel.lnum = 3;
    v.sel.cur_menu = 2;
    const support::RunResult r = run_view([this] {
        EXPECT_EQ(v.sel.lmode(), 0);
        EXPECT_EQ(v.sel.lnum, 0);
        EXPECT_EQ(v.sel.things_on(), 1);
        EXPECT_EQ(v.sel.cur_menu, -1);
    });
    EXPECT_TRUE(r.ok()) << r.failure;
    EXPECT_EQ(views_shown, 1);
}

} // namespace
