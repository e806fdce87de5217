// The loop reaches the modes only through the view's table: a mode or a
// tool of the test's own, put into the table of the running view, hears
// what the loop hands a mode, in order, and the view's own keys stay the
// loop's.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "driver/program.h"
#include "mapmode_session.h"
#include "mapview/mode.h"
#include "pc/keymap.h"

namespace {

using mmtest::Point;
using mmtest::ViewRun;
namespace k = pc::scan;

// What the probe heard, as "key 37", "down 300,100", "move 310,104",
// "up 320,108 released", "show", "hide"; drawing and the panel are only
// noted as having happened.
std::vector<std::string> heard;
bool drawn = false, panel_shown = false;
bool under_way = false;  // the probe as a tool: started and not yet ended
bool takes_press = true; // what the probe's down answers

std::string at(int x, int y)
{
    return std::to_string(x) + "," + std::to_string(y);
}

bool probe_key(mv::View&, int scan, int)
{
    heard.push_back("key " + std::to_string(scan));
    if (scan == k::Esc) under_way = false; // a tool ends itself
    return scan == k::Esc || scan == k::F;
}
bool probe_down(mv::View& v)
{
    heard.push_back("down " + at(v.loop.px, v.loop.py));
    return takes_press;
}
void probe_move(mv::View&, int x, int y)
{
    heard.push_back("move " + at(x, y));
}
void probe_up(mv::View&, int x, int y, bool released)
{
    heard.push_back("up " + at(x, y) + (released ? " released" : " closed"));
}

void probe_show(mv::View&)
{
    heard.push_back("show");
}
void probe_hide(mv::View&)
{
    heard.push_back("hide");
}

constexpr mv::MapMode kProbeTool{
    .key = probe_key,
    .down = probe_down,
    .move = probe_move,
    .up = probe_up,
    .draw = [](mv::View&) { drawn = true; },
    .panel = [](mv::View&) { panel_shown = true; },
};
constexpr mv::MapMode kProbeMode{
    .key = probe_key,
    .down = probe_down,
    .move = probe_move,
    .up = probe_up,
    .show = probe_show,
    .hide = probe_hide,
};

// The view's own table with the probe as a tool that K starts.
constexpr mv::ToolRow kProbeTools[] = {
    {k::K, [](mv::View&) { under_way = true; }, [](const mv::View&) { return under_way; },
     &kProbeTool},
};

// The view's own modes with the probe in line mode's place.
std::vector<mv::ModeRow> with_probe_for_lines(const mv::ModeTable& own)
{
    std::vector<mv::ModeRow> rows(own.modes.begin(), own.modes.end());
    for (mv::ModeRow& row : rows)
        if (row.mode == mv::Mode::Line) row.ops = &kProbeMode;
    return rows;
}

void start_probe()
{
    heard.clear();
    drawn = panel_shown = under_way = false;
    takes_press = true;
}

// A press at `from`, two moves, the release at the last point.
void drag(host::HeadlessHost& h, Point from)
{
    h.mouse_move(from.x, from.y);
    h.mouse_down();
    h.mouse_move(from.x + 10, from.y + 4);
    h.mouse_move(from.x + 20, from.y + 8);
    h.mouse_up();
}

TEST(ModeTable, AToolHearsKeysFirstAndFollowsItsPressToTheRelease)
{
    start_probe();
    ViewRun v(mmtest::wad_with_things(mmtest::kTwoThings));
    mv::ModeTable table;
    v.step([&table](host::HeadlessHost& h) {
         mv::View& view = drv::program().view;
         table = {view.modes->modes, kProbeTools};
         view.modes = &table;
         h.key(k::K);
     })
        .step([](host::HeadlessHost& h) {
            EXPECT_TRUE(under_way);
            heard.clear();
            drag(h, {300, 100});
        })
        .step([](host::HeadlessHost& h) {
            EXPECT_EQ(heard, (std::vector<std::string>{"down 300,100", "move 310,104",
                                                       "move 320,108", "up 320,108 released"}));
            heard.clear();
            // Home is the view's (the tool leaves it); Esc the tool takes,
            // so the view stays open.
            h.key(k::Home);
            h.key(k::Esc);
        })
        .step([](host::HeadlessHost& h) {
            EXPECT_EQ(heard, (std::vector<std::string>{"key " + std::to_string(k::Home),
                                                       "key " + std::to_string(k::Esc)}));
            EXPECT_FALSE(under_way);
            EXPECT_TRUE(drawn) << "the tool draws over the picture";
            EXPECT_TRUE(panel_shown) << "the tool has the info panel";
            EXPECT_FALSE(h.text_mode());
            heard.clear();
            // The tool is over: a press is the things mode's again, and
            // thing 0 moves.
            mmtest::drag_thing0(h);
        })
        .step([](host::HeadlessHost&) {
            EXPECT_TRUE(heard.empty());
            EXPECT_NE(drv::program().view.doc.map.things[0].x, mmtest::kTwoThings[0].x);
        })
        .key(k::Esc)
        .key(k::Y) // the exit question: leave without saving
        .expect_menu();
    const support::RunResult r = v.run();
    ASSERT_TRUE(r.ok()) << r.failure;
}

TEST(ModeTable, ASelectionModeInTheTableIsSwitchedByItsKeyAndHearsTheKeysTheViewLeaves)
{
    start_probe();
    ViewRun v(mmtest::wad_with_things(mmtest::kTwoThings));
    mv::ModeTable table;
    std::vector<mv::ModeRow> rows;
    v.step([&](host::HeadlessHost& h) {
         mv::View& view = drv::program().view;
         rows = with_probe_for_lines(*view.modes);
         table = {rows, view.modes->tools};
         view.modes = &table;
         h.key(k::L);
     })
        .step([](host::HeadlessHost& h) {
            EXPECT_EQ(heard, std::vector<std::string>{"show"});
            heard.clear();
            // F the mode takes; PgDn is the view's zoom and never reaches it.
            h.key(k::F);
            h.key(k::PgDn);
            takes_press = false;
            h.click(300, 100);
        })
        .step([](host::HeadlessHost& h) {
            // The zoom draws the picture anew with the selection; a press
            // the mode does not take is not followed.
            ASSERT_GE(heard.size(), 3u);
            EXPECT_EQ(heard[0], "key " + std::to_string(k::F));
            EXPECT_EQ(heard[1], "show");
            for (size_t i = 2; i < heard.size(); ++i) EXPECT_EQ(heard[i], "down 300,100");
            heard.clear();
            h.key(k::L);
        })
        .step([](host::HeadlessHost&) {
            EXPECT_EQ(heard, std::vector<std::string>{"hide"});
            EXPECT_EQ(drv::program().view.sel.mode, mv::Mode::Things);
        })
        .key(k::Esc)
        .expect_menu();
    const support::RunResult r = v.run();
    ASSERT_TRUE(r.ok()) << r.failure;
}

} // namespace
