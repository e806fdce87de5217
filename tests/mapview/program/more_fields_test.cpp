// The fields the menus gained: a sector's light and tag, a linedef's tag
// (T for the next unused tag), a thing's type and angle, a vertex's X and
// Y.  Each typed value lands in its record as one step, which undo takes
// back byte for byte.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "driver/program.h"
#include "mapmode_session.h"
#include "mapview/field_rows.h"
#include "mapview/mapmode.h"
#include "pc/keymap.h"
#include "support/screen.h"
#include "wad/map.h"

namespace {

using fixture::Bytes;
using mmtest::click_row;
using mmtest::menu_row;
using mmtest::ViewRun;
namespace k = pc::scan;

mv::View& view()
{
    return drv::program().view;
}

std::vector<Bytes> records_in_view()
{
    std::vector<Bytes> out;
    for (int c = wad::MAPLUMP_THINGS; c <= wad::MAPLUMP_SECTS; ++c)
        out.push_back(view().doc.map.lump_bytes(c));
    return out;
}

// The two rooms with tags taken: sector 0 has 1, linedef 2 has 2, so the
// next unused tag is 3.
fixture::MapData tagged_rooms()
{
    fixture::MapData d = mmtest::two_rooms();
    d.sects[0].tag = 1;
    d.lines[2].tag = 2;
    return d;
}

struct FieldCase {
    const char* name;
    std::vector<uint8_t> keys; // to the record and its menu; none: the thing menu of thing 0
    int row;
    std::string typed; // after Home, then Enter
    std::function<int(const wad::Map&)> field;
    int expected;
    // A row of the thing menu, counted from "Enter Type", which stands
    // below the flag rows of the target (--target); the name under it.
    bool thing_row = false;
    std::string name_row = "";
    std::string target = "";
};

const FieldCase kCases[] = {
    {"sector_light_in_hex",
     {k::C, k::KpPlus, k::Space},
     mv::kSectorLightRow,
     "a0",
     [](const wad::Map& m) { return m.sects[1].light; },
     0xa0},
    {"sector_light_in_decimal",
     {k::N, k::C, k::Space},
     mv::kSectorLightRow,
     "-8",
     [](const wad::Map& m) { return m.sects[0].light; },
     -8},
    {"sector_tag_next_unused",
     {k::C, k::KpPlus, k::Space},
     mv::kSectorTagRow,
     "t",
     [](const wad::Map& m) { return m.sects[1].tag; },
     3},
    {"sector_tag_typed",
     {k::C, k::Space},
     mv::kSectorTagRow,
     "1f",
     [](const wad::Map& m) { return m.sects[0].tag; },
     0x1f},
    {"line_tag_next_unused_in_decimal",
     {k::N, k::L, k::Space},
     mv::kLineTagRow,
     "T",
     [](const wad::Map& m) { return m.lines[0].tag; },
     3},
    {"line_tag_typed",
     {k::L, k::KpPlus, k::KpPlus, k::Space},
     mv::kLineTagRow,
     "10",
     [](const wad::Map& m) { return m.lines[2].tag; },
     0x10},
    // A thing's type and angle are decimal whatever the view shows.
    {"thing_type",
     {},
     0,
     "3004",
     [](const wad::Map& m) { return m.things[0].item; },
     3004,
     true,
     "Former Human"},
    {"thing_angle",
     {},
     mv::kThingAngleBelow,
     "270",
     [](const wad::Map& m) { return m.things[0].ang; },
     270,
     true,
     "Player 1 Start"},
    // Below MBF's three flag rows.
    {"thing_type_for_mbf",
     {},
     0,
     "3001",
     [](const wad::Map& m) { return m.things[0].item; },
     3001,
     true,
     "Imp",
     "mbf"},
    {"vertex_x_in_hex",
     {k::V, k::Space},
     mv::kVertexXRow,
     "-40",
     [](const wad::Map& m) { return m.verts[0].x; },
     -0x40},
    {"vertex_y_in_decimal",
     {k::N, k::V, k::KpPlus, k::Space},
     mv::kVertexYRow,
     "-50",
     [](const wad::Map& m) { return m.verts[1].y; },
     -50},
};

void PrintTo(const FieldCase& c, std::ostream* os)
{
    *os << c.name;
}

class FieldRows : public ::testing::TestWithParam<FieldCase> {};

TEST_P(FieldRows, TypedValueLandsAsOneStepThatUndoTakesBack)
{
    const FieldCase& c = GetParam();
    ViewRun v(mmtest::wad_with_map(tagged_rooms()));
    if (!c.target.empty()) v.options({"--target", c.target});
    std::vector<Bytes> before;
    const auto row = [&c] { return c.row + (c.thing_row ? mv::thing_type_row(view()) : 0); };
    v.step([&](host::HeadlessHost& h) {
         before = records_in_view();
         const mmtest::Point thing = mmtest::screen_of(64, 64);
         h.mouse_move(thing.x, thing.y);
         if (c.keys.empty()) h.key(k::Space);
         for (uint8_t key : c.keys) h.key(key);
     })
        .step([&](host::HeadlessHost& h) {
            if (c.thing_row) {
                // Below the classic toggles (7 to 11), MBF's three flags
                // and a blank row.
                EXPECT_EQ(mv::thing_type_row(view()), c.target.empty() ? 13 : 16);
                EXPECT_EQ(menu_row(h, row()), c.row == 0 ? "Enter Type" : "Enter Angle");
            }
            click_row(h, row());
            h.key(k::Home);
            h.type(c.typed + "\r");
        })
        .step([&](host::HeadlessHost& h) {
            EXPECT_EQ(c.field(view().doc.map), c.expected);
            EXPECT_EQ(view().loop.changed, 1);
            if (!c.name_row.empty()) {
                EXPECT_EQ(menu_row(h, mv::thing_type_row(view()) + mv::kThingNameBelow),
                          c.name_row);
            }
            h.key(k::Z, pc::kCtrl);
        })
        .step([&](host::HeadlessHost& h) {
            EXPECT_EQ(records_in_view(), before) << "one undo gives every record back";
            EXPECT_EQ(view().loop.changed, 0);
            h.key(k::Esc); // the menu
            h.key(k::Esc); // the view, with nothing to save
        })
        .expect_menu();
    const support::RunResult r = v.run();
    ASSERT_TRUE(r.ok()) << r.failure;
    EXPECT_TRUE(v.unchanged());
}

INSTANTIATE_TEST_SUITE_P(Cases, FieldRows, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

// With records chosen a field row goes to all of them, as every menu
// row does: one step, and the panel says how many it changed.
TEST(FieldRowsOnChosen, EnterLightSetsEveryChosenSector)
{
    ViewRun v(mmtest::wad_with_map(tagged_rooms()));
    std::vector<Bytes> before;
    v.key(k::C)
        .key(k::A, pc::kCtrl) // both sectors chosen
        .key(k::Space)
        .step([&](host::HeadlessHost& h) {
            before = records_in_view();
            click_row(h, mv::kSectorLightRow);
            h.key(k::Home);
            h.type("90\r");
        })
        .step([&](host::HeadlessHost& h) {
            EXPECT_EQ(view().doc.map.sects[0].light, 0x90);
            EXPECT_EQ(view().doc.map.sects[1].light, 0x90);
            EXPECT_EQ(mmtest::info_row(h, 12), "Changed: 2");
            h.key(k::Z, pc::kCtrl);
        })
        .step([&](host::HeadlessHost& h) {
            EXPECT_EQ(records_in_view(), before) << "one step for both";
            h.key(k::Esc); // the menu
            h.key(k::Esc); // the chosen sectors
            h.key(k::Esc); // the view
        })
        .expect_menu();
    const support::RunResult r = v.run();
    ASSERT_TRUE(r.ok()) << r.failure;
}

bool has_problem(const char* code)
{
    for (const auto& p : view().doc.checks.problems)
        if (p.code == code) return true;
    return false;
}

// Enter X moves a vertex as a drag does: the linedefs follow, the checks
// run again over the new shape, and put exactly on another vertex it is
// joined to it, as one dropped there is.
TEST(VertexMenu, EnterXMovesTheVertexAndTheChecksSeeTheNewShape)
{
    ViewRun v(mmtest::wad_with_map(mmtest::two_rooms()));
    std::vector<Bytes> before;
    v.key(k::V)
        .key(k::KpPlus)
        .key(k::KpPlus)
        .key(k::KpPlus)
        .key(k::KpPlus) // vertex 4, (128, 128), on the wall between the rooms
        .key(k::Space)
        .step([&](host::HeadlessHost& h) {
            before = records_in_view();
            EXPECT_EQ(menu_row(h, 0), "Change vertex:");
            EXPECT_EQ(menu_row(h, mv::kVertexXRow), "Enter X");
            EXPECT_EQ(menu_row(h, mv::kVertexYRow), "Enter Y");
            EXPECT_FALSE(has_problem("crossing-lines"));
            click_row(h, mv::kVertexXRow);
            h.key(k::Home);
            h.type("12c\r"); // 300: past the right room's far wall
        })
        .step([](host::HeadlessHost& h) {
            const wad::Map& m = view().doc.map;
            EXPECT_EQ(m.verts[4].x, 300);
            EXPECT_EQ(m.verts[4].y, 128);
            EXPECT_EQ(m.lines[2].from, 4) << "the wall follows its vertex";
            EXPECT_EQ(mmtest::info_row(h, 3), "X:012c Y:0080");
            EXPECT_TRUE(has_problem("crossing-lines")) << "the wall now crosses the far one";
            EXPECT_EQ(menu_row(h, mv::kVertexXRow), "Enter X") << "the page is shown again";
            h.key(k::Z, pc::kCtrl);
        })
        .step([&](host::HeadlessHost& h) {
            EXPECT_EQ(records_in_view(), before);
            EXPECT_FALSE(has_problem("crossing-lines"));
            click_row(h, mv::kVertexYRow);
            h.key(k::Home);
            h.type("0\r"); // onto vertex 1, (128, 0), the wall's other end
        })
        .step([&](host::HeadlessHost& h) {
            const wad::Map& m = view().doc.map;
            EXPECT_EQ(m.verts.count(), 5) << "joined";
            EXPECT_EQ(m.lines.count(), 6) << "the wall between them had no length left";
            EXPECT_EQ(view().sel.vnum, 1);
            h.key(k::Z, pc::kCtrl);
        })
        .step([&](host::HeadlessHost& h) {
            EXPECT_EQ(records_in_view(), before);
            h.key(k::Esc);
            h.key(k::Esc);
        })
        .expect_menu();
    const support::RunResult r = v.run();
    ASSERT_TRUE(r.ok()) << r.failure;
    EXPECT_TRUE(v.unchanged());
}

// Many vertexes put on one line are refused whole when two ends of a
// linedef would meet: the ones moved before go back.
TEST(VertexMenu, APlacementThatCollapsesALinedefIsRefusedWhole)
{
    ViewRun v(mmtest::wad_with_map(mmtest::two_rooms()));
    std::vector<Bytes> before;
    v.key(k::V).step([&](host::HeadlessHost& h) {
        before = records_in_view();
        const int ends[] = {5, 4}; // linedef 1's, (0, 128) and (128, 128)
        mv::place_vertexes(view(), ends, false, 10);
        EXPECT_EQ(records_in_view(), before);
        EXPECT_EQ(view().loop.changed, 0);
        EXPECT_EQ(mmtest::info_row(h, 6), "Not moved:");
        const int one[] = {5};
        mv::place_vertexes(view(), one, false, 10);
        EXPECT_EQ(view().doc.map.verts[5].x, 10);
        h.key(k::Z, pc::kCtrl);
    });
    v.step([&](host::HeadlessHost& h) {
         EXPECT_EQ(records_in_view(), before);
         h.key(k::Esc);
     }).expect_menu();
    const support::RunResult r = v.run();
    ASSERT_TRUE(r.ok()) << r.failure;
}

// A picture of line mode zoomed in on Freedoom's E1M1, written to
// <build>/snapshots/front-ticks.png: every linedef with its front tick,
// the selected one with the sectors of its sides in the panel.
TEST(FrontTicksPicture, LineModeZoomedInOnE1M1)
{
    if (!fixture::have_freedoom()) GTEST_SKIP() << "freedoom1.wad is not installed";
    fixture::TempDir dir;
    ViewRun v(fixture::read_file(fixture::copy_freedoom(dir)));
    v.step([](host::HeadlessHost& h) {
         h.mouse_move(276, 198);
         h.key(k::PgDn);
         h.key(k::PgDn);
         h.key(k::PgDn);
         h.key(k::PgDn);
         h.key(k::L);
         h.key(k::KpPlus);
     })
        .step([](host::HeadlessHost& h) {
            EXPECT_EQ(mmtest::info_row(h, 3).rfind("S1:", 0), 0u);
            EXPECT_NE(support::save_snapshot(h.machine(), "front-ticks"), "");
            h.key(k::Esc);
        })
        .expect_menu();
    const support::RunResult r = v.run();
    ASSERT_TRUE(r.ok()) << r.failure;
}

} // namespace
