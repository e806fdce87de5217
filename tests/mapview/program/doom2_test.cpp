// Doom II maps in the view: every map of a copy of freedoom2.wad opens and
// draws with its own name in the title strip, and a MAPxx map's things are
// named, drawn and retyped from the catalogue that holds the Doom II things.
#include <gtest/gtest.h>

#include <string>

#include "dos/surface.h"
#include "host/headless/headless.h"
#include "mapmode_session.h"
#include "mapview/draw.h"
#include "mapview/mapview.h"
#include "mapview/menu.h"
#include "pc/keymap.h"
#include "support/screen.h"
#include "support/session.h"
#include "toolkit/identity.h"
#include "toolkit/markers.h"
#include "view_fixture.h"
#include "wad/wad.h"

namespace {

using mmtest::click_row;
using mmtest::Point;
using mmtest::symbol_at;
using mmtest::ViewRun;
namespace k = pc::scan;

class FreedoomTwoViewTest : public mvtest::ViewTest {
protected:
    void SetUp() override
    {
        mvtest::ViewTest::SetUp();
        if (!fixture::have_freedoom2()) GTEST_SKIP() << "freedoom2.wad is not installed";
        screen = &session.machine();
        dir.emplace();
        ASSERT_TRUE(w.open(fixture::copy_freedoom2(*dir)).ok());
    }

    // Opens the view of MAP<number>; `on_view` runs while it is shown.
    void view(int number, const std::function<void()>& on_view)
    {
        session.host().on_wait([on_view, done = false](host::HeadlessHost& h) mutable {
            if (done || h.text_mode()) return;
            done = true;
            on_view();
            h.key(k::Esc);
        });
        sel = w.map_id(0, number - 1);
        const support::RunResult r = session.run(view_program(), /*capture=*/false);
        EXPECT_TRUE(r.ok()) << r.failure;
        EXPECT_TRUE(session.host().text_mode());
        EXPECT_TRUE(v.doc.map.lines.empty());
    }

    support::Session session;
};

TEST_F(FreedoomTwoViewTest, EveryMapOpensAndDrawsUnderItsName)
{
    ASSERT_EQ(w.map_count(), 32);
    for (int number = 1; number <= w.map_count(); ++number) {
        const std::string name = w.map_id(0, number - 1).name();
        SCOPED_TRACE(name);
        bool shown = false;
        view(number, [&] {
            shown = true;
            ASSERT_GT(v.doc.map.lines.count(), 0);
            // The map's name, ending where an episodic map's "E1M1" ends.
            EXPECT_EQ(text_at(591, 3, 5, 14), name);
            EXPECT_GT(area_count(14), 0);
            const Lit lit = lit_area();
            EXPECT_GT(lit.pixels, 1000);
            // Fitted to the area one way or the other.
            EXPECT_TRUE((lit.x0 < 48 && lit.x1 > 430) || (lit.y0 < 47 && lit.y1 > 418));
            // Every thing of the map has a name: none is "Not in list".
            for (int i = 0; i < v.doc.map.things.count(); ++i)
                EXPECT_NE(mv::known_things(v).itemstyle(v.doc.map.things[i].item), NO_VALUE)
                    << "thing " << i << " type " << v.doc.map.things[i].item;
        });
        EXPECT_TRUE(shown);
    }
}

TEST_F(FreedoomTwoViewTest, SnapshotOfMapOne)
{
    con::set_version(); // the title as the interactive program shows it
    view(1, [this] {
        pc::Machine shown = session.machine();
        shown.mouse.visibility = -1;
        EXPECT_NE(support::save_snapshot(shown, "map-freedoom2-map01"), "");
    });
}

// A PWAD whose one map, MAP01, is the fixture's known map with these
// things: an Arch-Vile, an Imp beside it, a Megasphere.
fixture::Bytes doom2_pwad(const std::vector<wad::Thing>& things)
{
    return fixture::pwad_of({fixture::map_lumps(mmtest::wad_with_things(things), "E1M1", "MAP01")})
        .bytes();
}

const std::vector<wad::Thing> kDoom2Things = {
    {64, 64, 0, 64, 7}, {192, 64, 0, 3001, 7}, {128, 32, 0, 83, 7}};

TEST(DoomTwoThings, AreNamedDrawnListedAndPicked)
{
    ViewRun v(doom2_pwad(kDoom2Things));
    const Point vile = mmtest::screen_of(64, 64);
    v.step([&](host::HeadlessHost& h) {
        // Drawn as a monster, like the Imp beside it.
        EXPECT_EQ(symbol_at(h, vile), symbol_at(h, mmtest::screen_of(192, 64)));
        h.mouse_move(vile.x, vile.y);
        h.key(k::Space);
    });
    v.step([](host::HeadlessHost& h) {
        EXPECT_EQ(mmtest::info_row(h, 4), "Arch-Vile");
        click_row(h, 1); // ENEMY: Doom's ten, then Doom II's
    });
    v.step([](host::HeadlessHost& h) {
        EXPECT_EQ(mmtest::menu_row(h, 0), "Spider Demon");
        EXPECT_EQ(mmtest::menu_row(h, 9), "Flaming Skull");
        EXPECT_EQ(mmtest::menu_row(h, 10), "Arch-Vile");
        EXPECT_EQ(mmtest::menu_row(h, 19), "Boss Brain");
        h.key(k::PgDn);
    });
    v.step([](host::HeadlessHost& h) {
        EXPECT_EQ(mmtest::menu_row(h, 0), "Spider Demon") << "20 entries fill the panel";
        click_row(h, 13); // entry 13: the Mancubus
    });
    v.step([](host::HeadlessHost& h) {
        EXPECT_EQ(mmtest::info_row(h, 4), "Mancubus");
        h.key(k::S, pc::kAlt);
        h.key(k::Esc);
    });
    const support::RunResult r = v.run();
    ASSERT_TRUE(r.ok()) << r.failure;
    const fixture::Bytes things = fixture::map_lump(v.file(), "MAP01", "THINGS");
    ASSERT_EQ(things.size(), 30u);
    wad::Thing first;
    std::memcpy(&first, things.data(), sizeof first);
    EXPECT_EQ(first.item, 67);
}

TEST(DoomTwoThings, ListsReachTheirLastEntries)
{
    ViewRun v(doom2_pwad(kDoom2Things));
    v.step([](host::HeadlessHost& h) {
        const Point p = mmtest::screen_of(128, 32);
        h.mouse_move(p.x, p.y);
        h.key(k::Space);
    });
    v.step([](host::HeadlessHost& h) {
        EXPECT_EQ(mmtest::info_row(h, 4), "Megasphere");
        click_row(h, 4); // MISC: 53 + 15 entries
    });
    const char* firsts[] = {"Player 1 Start",      "Dead Former Sargent", "Skulls on Fire",
                            "Flaming Skull Shelf", "Hanging Headless Co", "Dying Legless Priso",
                            "Dying Legless Priso"};
    for (const char* first : firsts)
        v.step([first](host::HeadlessHost& h) {
            EXPECT_EQ(mmtest::menu_row(h, 0), first);
            h.key(k::PgDn);
        });
    v.step([](host::HeadlessHost& h) {
        EXPECT_EQ(mmtest::menu_row(h, 16), "Boss Shooter");
        EXPECT_EQ(mmtest::menu_row(h, 17), "Map Editor Camera");
        EXPECT_EQ(mmtest::menu_row(h, 18), "");
        h.key(k::Esc);
        click_row(h, 2); // WEAPON
    });
    v.step([](host::HeadlessHost& h) {
        EXPECT_EQ(mmtest::menu_row(h, 6), "Super Shotgun");
        h.key(k::Esc);
        click_row(h, 3); // SPECIAL
        h.key(k::PgDn);
    });
    v.step([](host::HeadlessHost& h) { EXPECT_EQ(mmtest::menu_row(h, 18), "Megasphere"); });
    v.key(k::Esc).key(k::Esc).key(k::Esc);
    const support::RunResult r = v.run();
    ASSERT_TRUE(r.ok()) << r.failure;
    EXPECT_TRUE(v.unchanged());
}

} // namespace
