// The classic mode (--classic): the view's menus and panels as the classic
// program drew them, every addition off; the default mode keeps them.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "driver/program.h"
#include "mapmode_session.h"
#include "pc/keymap.h"
#include "toolkit/viewport.h"

namespace {

using mmtest::click_row;
using mmtest::info_row;
using mmtest::menu_row;
using mmtest::ViewRun;
namespace k = pc::scan;

// Sidedef 0's two names told apart, so that a label shows which it holds.
fixture::Bytes wad_with_named_side()
{
    fixture::MapData data = fixture::sample_map(0, 0);
    std::memcpy(data.sides[0].upper, "FIRSTNAM", 8);
    std::memcpy(data.sides[0].lower, "SECONDNA", 8);
    return mmtest::wad_with_map(data);
}

// Yellow pixels at the left end of the title strip, where the count of
// the map's errors is drawn (the sample map's nodes are stale: an error).
int strip_count_pixels(const host::HeadlessHost& h)
{
    constexpr int kYellow = 14, kCountCells = 13;
    const tk::Viewport& strip = tk::vport[tk::kTitleVP];
    int n = 0;
    for (int y = strip.sy1; y < strip.sy2; ++y)
        for (int x = 0; x < kCountCells * tk::chWidth; ++x) n += h.pixel(x, y) == kYellow;
    return n;
}

struct Seen {
    int count_pixels = 0;
    std::string line_menu_row4, line_menu_row5, line_info_row4, line_info_row6;
    std::string sect_menu_row8, sect_menu_row10, sect_info_row9, thing_menu_row13;
    std::string side_upper, side_lower, wall_list_row1;
};

Seen look(const std::vector<std::string>& options)
{
    Seen seen;
    ViewRun v(wad_with_named_side());
    v.options(options);
    v.step([](host::HeadlessHost& h) {
        const mmtest::Point thing = mmtest::screen_of(64, 64); // thing 2
        h.mouse_move(thing.x, thing.y);
        h.key(k::Space);
    });
    v.step([&seen](host::HeadlessHost& h) {
        seen.thing_menu_row13 = menu_row(h, 13);
        h.key(k::Space);
    });
    v.key(k::L).key(k::Space).step([&seen](host::HeadlessHost& h) {
        seen.count_pixels = strip_count_pixels(h);
        seen.line_menu_row4 = menu_row(h, 4);
        seen.line_menu_row5 = menu_row(h, 5);
        seen.line_info_row4 = info_row(h, 4);
        seen.line_info_row6 = info_row(h, 6);
        h.key(k::Space);
        h.key(k::C);
        h.key(k::Space);
    });
    v.step([&seen](host::HeadlessHost& h) {
        seen.sect_menu_row8 = menu_row(h, 8);
        seen.sect_menu_row10 = menu_row(h, 10);
        seen.sect_info_row9 = info_row(h, 9);
        h.key(k::Space);
        h.key(k::I);
        h.key(k::Space);
    });
    v.step([&seen](host::HeadlessHost& h) {
        seen.side_upper = info_row(h, 6);
        seen.side_lower = info_row(h, 8);
        click_row(h, 2); // Change High Side
    });
    v.step([&seen](host::HeadlessHost& h) {
        seen.wall_list_row1 = menu_row(h, 1);
        h.key(k::Esc);
    });
    v.key(k::Esc).key(k::Esc);
    const support::RunResult r = v.run();
    EXPECT_TRUE(r.ok()) << r.failure;
    EXPECT_TRUE(v.unchanged());
    return seen;
}

TEST(ClassicMode, MenusAndPanelsShowOnlyTheClassicRows)
{
    const Seen classic = look({"--classic"});
    EXPECT_EQ(classic.count_pixels, 0) << "no count of errors in the title strip";
    EXPECT_EQ(classic.line_menu_row4, "");
    EXPECT_EQ(classic.line_menu_row5, "");
    EXPECT_EQ(classic.line_info_row4, "F1:0001 F2:0000") << "both sides on row 3";
    EXPECT_EQ(classic.line_info_row6, "");
    EXPECT_EQ(classic.sect_menu_row8, "");
    EXPECT_EQ(classic.sect_menu_row10, "");
    EXPECT_EQ(classic.thing_menu_row13, "");
    EXPECT_EQ(classic.sect_info_row9, "");
    // The classic labels: the record's second name under "Upper:".
    EXPECT_EQ(classic.side_upper, "Upper: <SECONDNA>");
    EXPECT_EQ(classic.side_lower, "Lower: <FIRSTNAM>");
    EXPECT_EQ(classic.wall_list_row1, "") << "the list page is its title alone";

    const Seen added = look({});
    EXPECT_GT(added.count_pixels, 0);
    EXPECT_EQ(added.line_menu_row4, "Enter Tag");
    EXPECT_EQ(added.line_menu_row5, "Toggle:");
    EXPECT_EQ(added.line_info_row4, "S2:ffff");
    EXPECT_NE(added.line_info_row6, "");
    EXPECT_EQ(added.sect_menu_row8, "Sector type");
    EXPECT_EQ(added.sect_menu_row10, "Enter Light");
    EXPECT_EQ(added.thing_menu_row13, "Enter Type");
    EXPECT_EQ(added.sect_info_row9.substr(0, 6), "Light:");
    EXPECT_EQ(added.side_upper, "Upper: <FIRSTNAM>");
    EXPECT_EQ(added.side_lower, "Lower: <SECONDNA>");
    EXPECT_NE(added.wall_list_row1, "");
}

// The keys the classic view left unused do nothing in the classic mode:
// no grid, no decimal, no proportions, no vertex mode or drawing, no thing
// added or deleted, nothing undone.  The default mode takes each of them.
TEST(ClassicMode, TheNewerKeysDoNothing)
{
    struct After {
        bool grid = false, decimal = false, proportions = false, vertex_mode = false;
        bool drawing = false;
        int things = 0;
    };
    const auto press_newer_keys = [](const std::vector<std::string>& options) {
        After after;
        ViewRun v(mmtest::wad_with_things({{64, 64, 0, 3001, 7}}));
        v.options(options);
        v.step([](host::HeadlessHost& h) {
            const mmtest::Point at = mmtest::screen_of(64, 64);
            h.mouse_move(at.x, at.y);
            for (uint8_t key : {k::Delete, k::Insert, k::Insert, k::G, k::N, k::P}) h.key(key);
            h.key(k::Z, pc::kCtrl); // the add taken back again in the default mode
        });
        v.step([&after](host::HeadlessHost& h) {
            mv::View& view = drv::program().view;
            after = {view.grid_shown, view.decimal, view.true_proportions,
                     false,           false,        view.doc.map.things.count()};
            h.key(k::V);
        });
        v.step([&after](host::HeadlessHost& h) {
            after.vertex_mode = drv::program().view.sel.vertmode();
            if (after.vertex_mode) h.key(k::V);
            h.key(k::D);
        });
        v.step([&after](host::HeadlessHost& h) {
            after.drawing = drv::program().view.loop.drawing;
            if (after.drawing) h.key(k::Esc);
            h.key(k::Esc);
            if (drv::program().view.loop.changed) h.key(k::Y); // leave without saving
        });
        const support::RunResult r = v.run();
        EXPECT_TRUE(r.ok()) << r.failure;
        return after;
    };

    const After classic = press_newer_keys({"--classic"});
    EXPECT_FALSE(classic.grid);
    EXPECT_FALSE(classic.decimal);
    EXPECT_FALSE(classic.proportions);
    EXPECT_FALSE(classic.vertex_mode);
    EXPECT_FALSE(classic.drawing);
    EXPECT_EQ(classic.things, 1);

    const After added = press_newer_keys({});
    EXPECT_TRUE(added.grid);
    EXPECT_TRUE(added.decimal);
    EXPECT_TRUE(added.proportions);
    EXPECT_TRUE(added.vertex_mode);
    EXPECT_TRUE(added.drawing);
    EXPECT_EQ(added.things, 1) << "one deleted, two added, one taken back";
}

} // namespace
