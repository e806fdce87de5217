// Editing the chosen records together in the view: a typed field, a name
// from a list, a flag bit, a thing type and R's turn go to every chosen
// record (a wall texture to every side of the chosen sectors) and the
// panel says how many changed; a drag moves the chosen things on the grid
// and a sector's things with it unless Alt is held; the turn, mirror and
// scale keys; and Delete of chosen sectors and sidedefs.  Each is one undo
// step that gives the records back byte for byte.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "driver/program.h"
#include "mapmode_session.h"
#include "pc/keymap.h"
#include "pc/machine.h"

namespace {

using doc::Kind;
using mmtest::click_row;
using mmtest::ViewRun;
namespace k = pc::scan;

// Fetches the live map from the running program on each call, so a step reads the records as the
// keys before it left them. The reference is to the program's own data, not a copy.
wad::Map& map()
{
    return drv::program().view.doc.map;
}

// Copies the raw bytes of the things, linedefs, sidedefs, vertexes and sectors into vectors of
// their own. The copy stays as it was while the map is edited, so comparing two of them shows
// whether undo gave back every byte, even in fields that no check names.
std::vector<std::vector<std::byte>> records()
{
    std::vector<std::vector<std::byte>> out;
    for (int code : {wad::MAPLUMP_THINGS, wad::MAPLUMP_LINES, wad::MAPLUMP_SIDES,
                     wad::MAPLUMP_VERTS, wad::MAPLUMP_SECTS})
        out.push_back(map().lump_bytes(code));
    return out;
}

// Two rooms with a thing in each.
fixture::MapData rooms()
{
    // Replaces the one thing that two_rooms() supplies. Thing 0 stands in the left room at angle
    // 90 with flags 7, thing 1 in the right room at angle 0 with flags 1. The differing values let
    // a test tell a change made to each record from one record copied over the other.
    fixture::MapData d = mmtest::two_rooms();
    d.things = {{64, 64, 90, 1, 7}, {192, 64, 0, 3001, 1}};
    return d;
}

// The positions are map units. drag_on_map() turns them into pixels when the step runs, so they
// follow the view as it is at that moment.
mmtest::Step drag(double x1, double y1, double x2, double y2, uint8_t shift = 0)
{
    return mmtest::drag_on_map(x1, y1, x2, y2, shift);
}

// Queues the whole entry in one step, ended by the carriage return. The result can be checked from
// the next step on, once the program has consumed the input.
void type_into(host::HeadlessHost& h, int row, const std::string& text)
{
    click_row(h, row);
    h.key(k::Home);
    h.type(text + "\r");
}

// A name field holds eight characters and has no terminator when all eight are used, as in
// STARTAN3, so the length is bounded at 8.
std::string name(const char (&n)[8])
{
    return std::string(n, strnlen(n, 8));
}

TEST(GroupEdits, SectorFieldsFlatsAndWallsGoToEveryChosenRecord)
{
    ViewRun v(mmtest::wad_with_map(rooms()));
    // Filled in by one step and read by later ones. The chain below is merely stored and its steps
    // run inside v.run(), so these locals must live until then.
    std::vector<std::vector<std::byte>> loaded;
    std::vector<wad::Sector> one_at_a_time;
    v.key(k::C)
        .key(k::A, pc::kCtrl)
        .key(k::Space)
        .step([&](host::HeadlessHost& h) {
            loaded = records();
            one_at_a_time.assign(map().sects.begin(), map().sects.end());
            // The typed text is read as hex: 40 gives 0x40, which is 64. The expected copies
            // differ from the loaded sectors in this field alone, so the memcmp over whole records
            // in the next step also catches a stray change to another field.
            for (wad::Sector& s : one_at_a_time) s.floor_ht = 0x40;
            type_into(h, 3, "40");
        })
        .step([&](host::HeadlessHost& h) {
            EXPECT_EQ(std::vector<wad::Sector>(map().sects.begin(), map().sects.end()).size(), 2u);
            for (int i = 0; i < 2; ++i)
                EXPECT_EQ(std::memcmp(&map().sects[i], &one_at_a_time[i], sizeof(wad::Sector)), 0)
                    << i;
            EXPECT_EQ(mmtest::info_row(h, 12), "Changed: 2");
            // The flat's name is typed in the next step, after the program has handled this click.
            click_row(h, 6);
        })
        .step([](host::HeadlessHost& h) { h.type("FLAT5\r"); })
        .step([](host::HeadlessHost& h) {
            EXPECT_EQ(name(map().sects[0].floor_desc), "FLAT5");
            EXPECT_EQ(name(map().sects[1].floor_desc), "FLAT5");
            // Two undos for two edits: the flat first, then the floor height.
            h.key(k::Z, pc::kCtrl);
            h.key(k::Z, pc::kCtrl);
        })
        .step([&](host::HeadlessHost& h) {
            EXPECT_EQ(records(), loaded) << "each was one step";
            h.key(k::Space); // the menu closed
            h.key(k::I);     // the sectors' sidedefs chosen
            h.key(k::Space);
        })
        .step([](host::HeadlessHost& h) {
            // two_rooms() has eight sidedefs, and with both sectors chosen each of them belongs to
            // a chosen one.
            EXPECT_EQ(drv::program().view.doc.selection.of(Kind::Sidedefs).size(), 8u);
            click_row(h, 2);
        })
        .step([](host::HeadlessHost& h) { h.type("BRICK1\r"); })
        .step([&](host::HeadlessHost& h) {
            for (int s = 0; s < 8; ++s) EXPECT_EQ(name(map().sides[s].upper), "BRICK1") << s;
            EXPECT_EQ(mmtest::info_row(h, 12), "Changed: 8");
            h.key(k::Z, pc::kCtrl);
        })
        .step([&](host::HeadlessHost& h) {
            EXPECT_EQ(records(), loaded);
            // Space closes the menu before the selection is dropped. With the edit undone nothing
            // is left unsaved, so the last Esc can leave the view without a question.
            h.key(k::Space);
            h.key(k::Esc); // lets the sidedefs go
            h.key(k::I);
            h.key(k::Esc);
        })
        .expect_menu();
    const support::RunResult r = v.run();
    ASSERT_TRUE(r.ok()) << r.failure;
}

TEST(GroupEdits, ThingBitsAndTypesAndLineFlagsGoToEveryChosenRecord)
{
    ViewRun v(mmtest::wad_with_map(rooms()));
    std::vector<std::vector<std::byte>> loaded;
    v.key(k::A, pc::kCtrl)
        .step([&](host::HeadlessHost& h) {
            loaded = records();
            const mmtest::Point p = mmtest::screen_at(64, 64);
            h.mouse_move(p.x, p.y);
            // The pointer is on thing 0 alone, yet the turn reaches both: 90 + 45 = 135 and 0 + 45
            // = 45.
            h.key(k::R);
        })
        .step([](host::HeadlessHost& h) {
            EXPECT_EQ(map().things[0].ang, 135);
            EXPECT_EQ(map().things[1].ang, 45) << "R turns every chosen thing";
            EXPECT_EQ(mmtest::info_row(h, 12), "Changed: 2");
            h.key(k::Space);
        })
        .step([](host::HeadlessHost& h) { click_row(h, 7); }) // skills 1 and 2
        .step([](host::HeadlessHost& h) {
            // Thing 0 had the bit, so both lose it; thing 1 had it too.
            EXPECT_EQ(map().things[0].flags, 6);
            // Flags 1 without the lowest bit are 0, just as thing 0's 7 became 6.
            EXPECT_EQ(map().things[1].flags, 0);
            EXPECT_EQ(mmtest::info_row(h, 12), "Changed: 2");
            click_row(h, 1); // the monsters
        })
        .step([](host::HeadlessHost& h) { click_row(h, 0); })
        .step([](host::HeadlessHost& h) {
            // Both take the first entry of the list. Its number is not fixed here: it has to be
            // the same in the two records and differ from thing 0's old type 1.
            EXPECT_EQ(map().things[0].item, map().things[1].item);
            EXPECT_NE(map().things[0].item, 1);
            // One undo each for the type, the flag bit and the turn.
            for (int i = 0; i < 3; ++i) h.key(k::Z, pc::kCtrl);
        })
        .step([&](host::HeadlessHost& h) {
            EXPECT_EQ(records(), loaded);
            h.key(k::Esc);
            h.key(k::L);
            h.key(k::A, pc::kCtrl);
            h.key(k::Space);
        })
        .step([](host::HeadlessHost& h) { type_into(h, 3, "1"); }) // the special
        .step([&](host::HeadlessHost& h) {
            for (int l = 0; l < 7; ++l) EXPECT_EQ(map().lines[l].special, 1) << l;
            EXPECT_EQ(mmtest::info_row(h, 12), "Changed: 7");
            h.key(k::Z, pc::kCtrl);
        })
        .step([&](host::HeadlessHost& h) {
            EXPECT_EQ(records(), loaded);
            h.key(k::Space);
            h.key(k::Esc);
            h.key(k::L);
            h.key(k::Esc);
        })
        .expect_menu();
    const support::RunResult r = v.run();
    ASSERT_TRUE(r.ok()) << r.failure;
}

TEST(GroupEdits, DragsTakeTheChosenThingsOnTheGridAndASectorsThings)
{
    ViewRun v(mmtest::wad_with_map(rooms()));
    std::vector<std::vector<std::byte>> loaded;
    // G shows the grid, so the drags that follow snap to multiples of 64 until G is pressed again.
    v.key(k::G)
        .key(k::A, pc::kCtrl)
        .step([&](host::HeadlessHost&) { loaded = records(); })
        .step(drag(64, 64, 100, 140))
        .step([&](host::HeadlessHost& h) {
            const wad::Thing& a = map().things[0];
            const wad::Thing& b = map().things[1];
            EXPECT_EQ(a.x % 64, 0);
            EXPECT_EQ(a.y % 64, 0);
            // Thing 0 starts at (64, 64), already on the grid, so the remainder checks above would
            // pass without any move. This one shows that it moved.
            EXPECT_NE(a.y, 64) << "moved";
            EXPECT_EQ(b.x - a.x, 128) << "both by the same distance";
            EXPECT_EQ(b.y, a.y);
            h.key(k::Z, pc::kCtrl);
            // Drops the selection, so that the next drag takes the thing under the pointer alone.
            h.key(k::Esc);
        })
        .step(drag(192, 64, 230, 20)) // one thing alone, on the grid too
        .step([&](host::HeadlessHost& h) {
            // Dropped at (230, 20), the thing goes to the nearest multiples of 64: 230 is closer
            // to 256 than to 192, and 20 is closer to 0 than to 64.
            EXPECT_EQ(map().things[1].x, 256);
            EXPECT_EQ(map().things[1].y, 0);
            EXPECT_EQ(map().things[0].x, 64);
            h.key(k::Z, pc::kCtrl);
            // The grid is hidden again, so the sector drags are not snapped and can move by (64,
            // -32).
            h.key(k::G);
            h.key(k::C);
        })
        .step(drag(32, 100, 96, 68)) // sector 0, by (64, -32)
        .step([&](host::HeadlessHost& h) {
            // Vertex 0 starts at (0, 0), so its new position is the distance the sector moved. The
            // pointer works in whole pixels, hence the tolerance of 3 on that distance, while the
            // thing must match it exactly.
            const int dx = map().verts[0].x, dy = map().verts[0].y;
            EXPECT_NEAR(dx, 64, 3);
            EXPECT_EQ(map().things[0].x, 64 + dx) << "the thing in it went along";
            EXPECT_EQ(map().things[0].y, 64 + dy);
            EXPECT_EQ(map().things[1].x, 192) << "the other room's stayed";
            h.key(k::Z, pc::kCtrl);
        })
        .step([&](host::HeadlessHost&) { EXPECT_EQ(records(), loaded) << "one step each"; })
        .step(drag(32, 100, 96, 68, pc::kAlt))
        .step([&](host::HeadlessHost& h) {
            // The vertex check shows that the sector did move, so a thing still at 64 was left
            // behind on purpose.
            EXPECT_NEAR(map().verts[0].x, 64, 3);
            EXPECT_EQ(map().things[0].x, 64) << "Alt leaves it";
            h.key(k::Z, pc::kCtrl);
        })
        .step([&](host::HeadlessHost& h) {
            EXPECT_EQ(records(), loaded);
            h.key(k::C);
            h.key(k::Esc);
        })
        .expect_menu();
    const support::RunResult r = v.run();
    ASSERT_TRUE(r.ok()) << r.failure;
}

TEST(GroupEdits, TurnMirrorScaleAndDeleteTheChosenSectorsAndSidedefs)
{
    ViewRun v(mmtest::wad_with_map(rooms()));
    std::vector<std::vector<std::byte>> loaded;
    v.key(k::C)
        .key(k::R, pc::kCtrl)
        .step([&](host::HeadlessHost& h) {
            EXPECT_EQ(mmtest::info_row(h, 6), "Not turned:") << "nothing chosen";
            loaded = records();
            // With both sectors chosen the same key now works, turning the rooms about the centre
            // of their 256 by 128 box.
            h.key(k::A, pc::kCtrl);
            h.key(k::R, pc::kCtrl);
        })
        .step([](host::HeadlessHost& h) {
            // About (128, 64): (0,0) goes to (192,-64), the things turn too.
            EXPECT_EQ(map().verts[0].x, 192);
            // Vertex 0 lies (-128, -64) from the centre. A quarter turn counterclockwise makes
            // that (64, -128), which gives (192, -64).
            EXPECT_EQ(map().verts[0].y, -64);
            EXPECT_EQ(map().things[0].ang, 180);
            for (int i = 0; i < 3; ++i) h.key(k::R, pc::kCtrl);
        })
        .step([&](host::HeadlessHost& h) {
            EXPECT_EQ(records(), loaded) << "four quarter turns";
            h.key(k::F, pc::kAlt);
        })
        .step([](host::HeadlessHost& h) {
            // Mirrored about y = 64, vertex 0 goes from 0 to 128, and thing 0's angle goes from 90
            // to 270.
            EXPECT_EQ(map().verts[0].y, 128) << "top to bottom";
            EXPECT_EQ(map().things[0].ang, 270);
            // The second mirror cancels the first, so the scaling starts from the loaded
            // positions.
            h.key(k::F, pc::kAlt);
            h.key(k::E, pc::kAlt);
        })
        .step([](host::HeadlessHost& h) { h.type("0.5\r"); })
        .step([](host::HeadlessHost& h) {
            // Half size about (128, 64): x is 128 - 128 / 2 = 64 and y is 64 - 64 / 2 = 32.
            EXPECT_EQ(map().verts[0].x, 64);
            EXPECT_EQ(map().verts[0].y, 32);
            h.key(k::E, pc::kAlt);
        })
        .step([](host::HeadlessHost& h) { h.type("1000\r"); })
        .step([](host::HeadlessHost& h) {
            EXPECT_EQ(mmtest::info_row(h, 6), "Not scaled:");
            // At 1000 times, vertex 0 would land at x = 128 - 64 * 1000 = -63872, below what a
            // 16-bit coordinate holds. No record is changed in that case.
            EXPECT_EQ(map().verts[0].x, 64) << "refused whole";
            // Undoes the half scaling and the two mirrors. The refused scaling left no undo step,
            // or three would not be enough.
            for (int i = 0; i < 3; ++i) h.key(k::Z, pc::kCtrl);
        })
        .step([&](host::HeadlessHost& h) {
            EXPECT_EQ(records(), loaded) << "one step each";
            for (int i = 0; i < 4; ++i) h.key(k::Z, pc::kCtrl); // the turns
            h.key(k::R, pc::kAlt);
        })
        .step([](host::HeadlessHost& h) { h.type("-90\r"); })
        .step([&](host::HeadlessHost& h) {
            // The offset (-128, -64) turned clockwise becomes (-64, 128), which gives (64, 192).
            EXPECT_EQ(map().verts[0].x, 64) << "a quarter turn clockwise";
            EXPECT_EQ(map().verts[0].y, 192);
            EXPECT_EQ(map().things[0].ang, 0);
            h.key(k::Z, pc::kCtrl);
            h.key(k::Esc);
        })
        .step(drag(-40, -40, 140, 140, pc::kShiftLeft)) // the left room alone
        .step([](host::HeadlessHost& h) {
            // The box ends at x = 140, so it encloses the left room but not the right one, which
            // reaches 256.
            ASSERT_EQ(drv::program().view.doc.selection.of(Kind::Sectors),
                      (std::vector<uint16_t>{0}));
            h.key(k::Delete);
        })
        .step([](host::HeadlessHost& h) {
            EXPECT_EQ(map().sects.count(), 1);
            // The left room's three one-sided linedefs go. The shared wall still has its side in
            // the other room, so 7 - 3 = 4 remain.
            EXPECT_EQ(map().lines.count(), 4) << "the wall between stays";
            EXPECT_EQ(mmtest::info_row(h, 12), "Deleted: 1");
            h.key(k::Z, pc::kCtrl);
        })
        .step([&](host::HeadlessHost& h) {
            EXPECT_EQ(records(), loaded);
            h.key(k::I);
        })
        .step(drag(-40, -40, 140, 140)) // the left room's sidedefs, both of the wall's
        .step([](host::HeadlessHost& h) {
            ASSERT_EQ(drv::program().view.doc.selection.of(Kind::Sidedefs).size(), 5u);
            h.key(k::Delete);
        })
        .step([](host::HeadlessHost& h) {
            // The five sidedefs belong to four linedefs, the shared wall having two of them. That
            // leaves 7 - 4 = 3 linedefs and 8 - 5 = 3 sidedefs, while the panel counts the
            // sidedefs.
            EXPECT_EQ(map().lines.count(), 3) << "every linedef left without a side";
            EXPECT_EQ(map().sides.count(), 3);
            EXPECT_EQ(mmtest::info_row(h, 12), "Deleted: 5");
            h.key(k::Z, pc::kCtrl);
        })
        .step([&](host::HeadlessHost& h) {
            EXPECT_EQ(records(), loaded);
            h.key(k::I);
            h.key(k::Esc);
        })
        .expect_menu();
    const support::RunResult r = v.run();
    ASSERT_TRUE(r.ok()) << r.failure;
}

// Ctrl+R is a quarter turn of the chosen records in the default mode. Under --classic it turns the
// thing under the pointer by 45 degrees, from 90 to 135, and Shift+R takes it back.
TEST(GroupEdits, TheClassicModeTurnsTheThingAsRDoes)
{
    ViewRun v(mmtest::wad_with_map(rooms()));
    v.options({"--classic"});
    v.step([](host::HeadlessHost& h) {
         const mmtest::Point p = mmtest::screen_at(64, 64);
         h.mouse_move(p.x, p.y);
         h.key(k::R, pc::kCtrl);
     })
        .step([](host::HeadlessHost& h) {
            EXPECT_EQ(map().things[0].ang, 135) << "45 degrees, as R";
            h.key(k::R, pc::kShiftLeft);
        })
        .step([](host::HeadlessHost& h) {
            EXPECT_EQ(map().things[0].ang, 90);
            h.key(k::Esc);
            h.key(k::Y); // leaves without saving
        })
        .expect_menu();
    const support::RunResult r = v.run();
    ASSERT_TRUE(r.ok()) << r.failure;
}

} // namespace
