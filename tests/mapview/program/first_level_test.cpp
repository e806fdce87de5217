// A first level from nothing, as a mapper makes one: two rooms and a
// corridor drawn in the empty MAP01 of a new PWAD beside freedoom2.wad,
// both rooms chosen and given their heights, light and flats at once, a
// wall texture on every one of their sides, the player start, a room
// copied, pasted beside and taken away again with a rubber band, and a
// save.  The saved file holds exactly that and its checks find no error.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "driver/kesto.h"
#include "driver/program.h"
#include "mapedit/mapedit.h"
#include "mapmode_session.h"
#include "pc/keymap.h"
#include "pc/machine.h"
#include "wad/map_pwad.h"
#include "wad/new_map.h"

namespace {

using mmtest::ViewRun;
namespace k = pc::scan;

fixture::Bytes empty_map01()
{
    const wad::Result<std::vector<std::byte>> image =
        wad::pwad_image(wad::empty_map_lumps(*wad::map_named("MAP01")));
    EXPECT_TRUE(image) << image.error();
    fixture::Bytes out(image->size());
    std::memcpy(out.data(), image->data(), image->size());
    return out;
}

void point(host::HeadlessHost& h, int x, int y)
{
    const mmtest::Point p = mmtest::screen_at(x, y);
    h.mouse_move(p.x, p.y);
}

mmtest::Step click(int x, int y, uint8_t shift = 0)
{
    return [=](host::HeadlessHost& h) {
        const mmtest::Point p = mmtest::screen_at(x, y);
        h.set_shift(shift);
        h.click(p.x, p.y);
        h.set_shift(0);
    };
}

// D and the clicks of a rectangle, one step each, closed on its first point.
void draw_box(ViewRun& v, int left, int bottom, int right, int top)
{
    v.key(k::D);
    const int corners[5][2] = {
        {left, bottom}, {left, top}, {right, top}, {right, bottom}, {left, bottom}};
    for (const auto& c : corners) v.step(click(c[0], c[1]));
}

void type_into(host::HeadlessHost& h, int row, const std::string& text)
{
    mmtest::click_row(h, row);
    h.key(k::Home);
    h.type(text + "\r");
}

std::string name(const char (&n)[8])
{
    return std::string(n, strnlen(n, 8));
}

template <typename Record>
std::vector<Record> saved(const fixture::Bytes& wad, const std::string& lump)
{
    const fixture::Bytes bytes = fixture::map_lump(wad, "MAP01", lump);
    std::vector<Record> out(bytes.size() / sizeof(Record));
    if (!out.empty()) std::memcpy(out.data(), bytes.data(), out.size() * sizeof(Record));
    return out;
}

// kesto -w <pwad> -i <iwad> --check, run in-process; its standard output.
std::string check_output(const std::string& pwad, const std::string& iwad)
{
    support::Session s;
    std::vector<std::string> text = {"kesto", "-w", pwad, "-i", iwad, "--check"};
    std::vector<char*> argv;
    for (std::string& a : text) argv.push_back(a.data());
    argv.push_back(nullptr);
    const support::RunResult r = s.run(
        [&] { return drv::kesto_main(static_cast<int>(text.size()), argv.data(), s.factory()); });
    return r.out;
}

TEST(FirstLevel, DrawnChosenTexturedCopiedPastedDeletedAndSaved)
{
    if (!fixture::have_freedoom2()) GTEST_SKIP() << "freedoom2.wad is not installed";
    fixture::TempDir dir;
    const std::string iwad = fixture::copy_freedoom2(dir);
    ViewRun v(empty_map01());
    v.options({"-i", iwad});
    draw_box(v, -512, -128, -128, 128); // sector 0
    draw_box(v, 128, -128, 512, 128);   // sector 1
    draw_box(v, -128, -64, 128, 64);    // the corridor between them
    int lines = 0;
    v.step([&](host::HeadlessHost& h) {
         const wad::Map& m = drv::program().view.doc.map;
         EXPECT_EQ(m.sects.count(), 3);
         EXPECT_EQ(shape::map_consistency(m), "");
         lines = m.lines.count();
         h.key(k::C);
     })
        .step(click(-320, 0, pc::kShiftLeft))
        .step(click(320, 0, pc::kShiftLeft))
        .step([](host::HeadlessHost& h) {
            EXPECT_EQ(drv::program().view.doc.selection.of(doc::Kind::Sectors).size(), 2u);
            h.key(k::Space);
        })
        .step([](host::HeadlessHost& h) { type_into(h, 3, "10"); })   // Enter Floor Ht
        .step([](host::HeadlessHost& h) { type_into(h, 2, "90"); })   // Enter Ceil  Ht
        .step([](host::HeadlessHost& h) { type_into(h, 10, "d0"); })  // Enter Light
        .step([](host::HeadlessHost& h) { mmtest::click_row(h, 6); }) // New Floor Style
        .step([](host::HeadlessHost& h) { h.type("FLOOR4_8\r"); })
        .step([](host::HeadlessHost& h) { mmtest::click_row(h, 5); }) // New Ceil  Style
        .step([](host::HeadlessHost& h) { h.type("CEIL3_5\r"); })
        .step([](host::HeadlessHost& h) {
            h.key(k::Space); // the menu closed
            h.key(k::I);     // the two rooms' sidedefs chosen
            h.key(k::Space);
        })
        .step([](host::HeadlessHost& h) { mmtest::click_row(h, 3); }) // Change Full Side
        .step([](host::HeadlessHost& h) { h.type("BROWN1\r"); })
        .step([](host::HeadlessHost& h) {
            h.key(k::Space);
            h.key(k::Esc); // lets the sidedefs go
            h.key(k::I);   // sidedef mode off
            point(h, -320, 0);
            h.key(k::Insert); // the player 1 start
            h.key(k::C);
        })
        .step(click(320, 0, pc::kShiftLeft))
        .step([](host::HeadlessHost& h) {
            h.key(k::C, pc::kCtrl);
            point(h, 320, 384);
            h.key(k::V, pc::kCtrl);
        })
        .step([](host::HeadlessHost& h) {
            EXPECT_EQ(drv::program().view.doc.map.sects.count(), 4) << "pasted beside";
            h.key(k::Esc); // the pasted room let go
        })
        .step(mmtest::drag_on_map(64, 192, 576, 560))
        .step([](host::HeadlessHost& h) {
            EXPECT_EQ(drv::program().view.doc.selection.of(doc::Kind::Sectors),
                      std::vector<uint16_t>{3});
            h.key(k::Delete);
        })
        .step([&](host::HeadlessHost& h) {
            const wad::Map& m = drv::program().view.doc.map;
            EXPECT_EQ(m.sects.count(), 3) << "the copy deleted";
            EXPECT_EQ(m.lines.count(), lines);
            EXPECT_EQ(shape::map_consistency(m), "");
            h.key(k::S, pc::kAlt);
        })
        .key(k::Esc)
        .expect_menu("saved: no question");
    const support::RunResult r = v.run();
    ASSERT_TRUE(r.ok()) << r.failure;

    const fixture::Bytes file = v.file();
    const std::vector<wad::Sector> sects = saved<wad::Sector>(file, "SECTORS");
    ASSERT_EQ(sects.size(), 3u);
    for (int s : {0, 1}) {
        EXPECT_EQ(sects[s].floor_ht, 16) << s;
        EXPECT_EQ(sects[s].ceil_ht, 144) << s;
        EXPECT_EQ(sects[s].light, 208) << s;
        EXPECT_EQ(name(sects[s].floor_desc), "FLOOR4_8") << s;
        EXPECT_EQ(name(sects[s].ceil_desc), "CEIL3_5") << s;
    }
    int rooms_sides = 0;
    for (const wad::Sidedef& side : saved<wad::Sidedef>(file, "SIDEDEFS")) {
        if (side.sect_idx > 1) continue;
        ++rooms_sides;
        EXPECT_EQ(name(side.middle), "BROWN1");
    }
    EXPECT_GE(rooms_sides, 8);
    const std::vector<wad::Thing> things = saved<wad::Thing>(file, "THINGS");
    ASSERT_EQ(things.size(), 1u);
    EXPECT_EQ(things[0].item, 1) << "the player 1 start";
    const std::string report = check_output(v.path(), iwad);
    EXPECT_NE(report.find(" 0 errors"), std::string::npos) << report;
}

} // namespace
