// The thing list and census screens, run from the main menu of the whole
// program, and the sort and the count they are made from.
#include <cstring>
#include <set>
#include <vector>

#include "driver/listings.h"
#include "program_run.h"
#include "support/fixture_wad.h"

namespace {

using program::Key;
using program::row;
using program::trimmed;
namespace scan = pc::scan;

// Makes n Imps (type 3001) whose x is their own index, the other fields being zero. The index is
// narrowed to int16_t, so n should stay within 32768.
std::vector<wad::Thing> things_of(int n)
{
    std::vector<wad::Thing> t;
    for (int i = 0; i < n; ++i) t.push_back({static_cast<int16_t>(i), 0, 0, 3001, 0});
    return t;
}

// The first and last index shown on a listing page ("" when none).
std::pair<std::string, std::string> shown(const std::string& screen)
{
    std::string first, last;
    // Row 1 is the heading, which leaves rows 2 to 24 for the 23 lines of a page. The first row
    // without an index ends the listing.
    for (int r = 2; r <= 24; ++r) {
        std::string idx = row(screen, r).substr(0, 3);
        if (idx == "   ") break;
        if (first.empty()) first = idx;
        last = idx;
    }
    // A page without things leaves both strings empty, which is what PagingRules calls none.
    return {first, last};
}

TEST(ThingList, ShowsEveryThingWithItsName)
{
    program::Wad w(fixture::classic_wad().bytes());
    // L opens the list, the first Q returns to the menu and the second leaves the program. The
    // screens are therefore menu, list, menu.
    program::Run r = program::run({"-w", w.path, "-m", "3"}, {{scan::L}, {scan::Q}, {scan::Q}});
    ASSERT_TRUE(r.result.ok()) << r.result.failure;
    const std::string& page = r.screens[1];
    EXPECT_EQ(trimmed(page, 1), "List of all 4 items in Map Level 3");
    // Coordinates, type and flags are in hexadecimal and the angle in decimal. A negative
    // coordinate shows its 16 bits, so fe00 is -512; item 0bb9 is 3001.
    EXPECT_EQ(trimmed(page, 2),
              "000 -- x:0400, y:fe00, ang:090, item:0001, flags:07,  Player 1 Start");
    EXPECT_EQ(trimmed(page, 3), "001 -- x:0440, y:fe20, ang:000, item:0bb9, flags:0c,  Imp");
    EXPECT_EQ(trimmed(page, 4), "002 -- x:0042, y:0040, ang:270, item:0bb9, flags:04,  Imp");
    EXPECT_EQ(trimmed(page, 5), "003 -- x:00c0, y:0040, ang:180, item:07d1, flags:01,  Shotgun");
    EXPECT_EQ(trimmed(page, 6), "");
    // The title on row 3 shows that Q led back to the main menu.
    EXPECT_EQ(trimmed(r.screens[2], 3), std::string(36, ' ') + "KESTO");
}

TEST(ThingList, LongLinesStayOnTheirRow)
{
    program::Wad w(program::with_e1m1_things({{0, 0, -180, 50, 0x1234}, {1, 0, 0, 9999, 0}}));
    program::Run r = program::run({"-w", w.path}, {{scan::L}, {scan::Q}, {scan::Q}});
    ASSERT_TRUE(r.result.ok()) << r.result.failure;
    // The fields take 57 columns and the name 25, 82 in all, so the last two letters must be cut.
    // Were they to run on, they would spoil the next row, which is checked below.
    EXPECT_EQ(row(r.screens[1], 2),
              std::string("000 -- x:0000, y:0000, ang:-180, item:0032, flags:1234,  "
                          "Hanging Bareback Prisoner")
                  .substr(0, 80));
    EXPECT_EQ(trimmed(r.screens[1], 3),
              "001 -- x:0001, y:0000, ang:000, item:270f, flags:00,  Not in list******");
}

// Pages of 23 lines move by 10; B goes back 10 (not below the start); on the
// last page any key but B leaves; elsewhere Q and Esc leave.
TEST(ThingList, PagingRules)
{
    using Page = std::pair<std::string, std::string>;
    // A real index has three characters, so "menu" cannot be mistaken for a page that shown()
    // returns.
    const Page none{"", ""}, menu{"menu", ""};
    // With 23 things the first page already shows them all, yet a key still moves on to 010-022
    // before the next one leaves. With 40 the pages start at 0, 10 and 20, and the last holds 20
    // lines.
    const struct {
        int things;
        std::vector<Key> keys; // after L
        // What is on screen after L and then after each key, so a row has one page more than it
        // has keys.
        std::vector<Page> pages;
    } cases[] = {
        {0, {{scan::B}, {scan::X}}, {none, none, menu}},
        {23, {{scan::X}, {scan::X}}, {{"000", "022"}, {"010", "022"}, menu}},
        {23, {{scan::Q}}, {{"000", "022"}, menu}},
        {23, {{scan::Esc}}, {{"000", "022"}, menu}},
        {24, {{scan::X}, {scan::X}}, {{"000", "022"}, {"010", "023"}, menu}},
        {24,
         {{scan::X}, {scan::B}, {scan::B}, {scan::Q}},
         {{"000", "022"}, {"010", "023"}, {"000", "022"}, {"000", "022"}, menu}},
        {40,
         {{scan::Space}, {scan::Space}, {scan::Esc}},
         {{"000", "022"}, {"010", "032"}, {"020", "039"}, menu}},
    };
    for (const auto& c : cases) {
        program::Wad w(program::with_e1m1_things(things_of(c.things)));
        std::vector<Key> keys = {{scan::L}};
        keys.insert(keys.end(), c.keys.begin(), c.keys.end());
        // The row's own keys end at the main menu, where this Q leaves the program.
        keys.push_back({scan::Q});
        program::Run r = program::run({"-w", w.path}, keys);
        ASSERT_TRUE(r.result.ok()) << r.result.failure;
        // The extra screen is the main menu drawn before L. The sizes must agree before the loop
        // below indexes the screens.
        ASSERT_EQ(r.screens.size(), c.pages.size() + 1) << c.things;
        for (size_t i = 0; i < c.pages.size(); ++i) {
            const std::string& screen = r.screens[i + 1];
            if (c.pages[i] == menu) {
                EXPECT_EQ(trimmed(screen, 3), std::string(36, ' ') + "KESTO")
                    << c.things << " page " << i;
                continue;
            }
            EXPECT_EQ(trimmed(screen, 1),
                      "List of all " + std::to_string(c.things) + " items in Map Level 1");
            EXPECT_EQ(shown(screen), c.pages[i]) << c.things << " page " << i;
        }
    }
}

// The rows come sorted by type as a signed number: 0xffff is -1 and stands before 64. In the first
// case six things of three types give counts of 1, 2 and 3, whatever order they were added in.
TEST(ThingCensus, CountsTypesInOrder)
{
    const struct {
        std::vector<wad::Thing> things;
        std::vector<std::string> lines;
    } cases[] = {
        {{{0, 0, 0, 3001, 0},
          {0, 0, 0, 0x0800, 0},
          {0, 0, 0, 3001, 0},
          {0, 0, 0, 2001, 0},
          {0, 0, 0, 0x0800, 0},
          {0, 0, 0, 3001, 0}},
         {"For Map Level 1,  3 unique items found out of 6 total",
          "Item 0x07d1(2001) was found only 1 time->Shotgun",
          "Item 0x0800(2048) was found  2 times   ->Box of Ammo",
          "Item 0x0bb9(3001) was found  3 times   ->Imp"}},
        {{{0, 0, 0, 64, 0}, {0, 0, 0, -1, 0}},
         {"For Map Level 1,  2 unique items found out of 2 total",
          "Item 0xffff(-001) was found only 1 time->Not in list******",
          "Item 0x0040(0064) was found only 1 time->Not in list******"}},
        {{}, {"For Map Level 1,  0 unique items found out of 0 total", ""}},
    };
    for (const auto& c : cases) {
        program::Wad w(program::with_e1m1_things(c.things));
        program::Run r = program::run({"-w", w.path}, {{scan::O}, {scan::Q}, {scan::Q}});
        ASSERT_TRUE(r.result.ok()) << r.result.failure;
        for (size_t i = 0; i < c.lines.size(); ++i)
            EXPECT_EQ(trimmed(r.screens[1], static_cast<int>(i) + 1), c.lines[i]);
        // The row after the last expected one must be blank, or a type too many would go
        // unnoticed.
        EXPECT_EQ(trimmed(r.screens[1], static_cast<int>(c.lines.size()) + 1), "");
    }
}

// Every map of every episode of Freedoom: the lump summary, the list and the
// census, stepping with M and E.
TEST(FreedoomListings, WorkOnEveryMap)
{
    if (!fixture::have_freedoom()) GTEST_SKIP() << "freedoom1.wad is not installed";
    fixture::TempDir dir;
    const std::string copy = fixture::copy_freedoom(dir);
    const fixture::Bytes bytes = fixture::read_file(copy);
    std::vector<Key> keys;
    // Four episodes of nine maps, all in one run: slot / 9 gives the episode and slot % 9 the map,
    // both from zero.
    for (int slot = 0; slot < 36; ++slot) {
        // Every key here draws one screen: summary, menu, list, menu, census, menu, and then the
        // next map's menu.
        for (uint8_t k : {scan::H, scan::Space, scan::L, scan::Esc, scan::O, scan::Esc, scan::M})
            keys.push_back({k});
        // After the ninth map M alone stays in the episode, so E is needed too; together they must
        // arrive at map 1 of the next one.
        if (slot % 9 == 8) keys.push_back({scan::E});
    }
    keys.push_back({scan::Q});
    program::Run r = program::run({"-w", copy}, keys);
    ASSERT_TRUE(r.result.ok()) << r.result.failure;
    EXPECT_EQ(r.result.status, 0);
    // Index of the current map's menu screen; its summary is at + 1, its list at + 3 and its
    // census at + 5.
    size_t at = 0;
    for (int slot = 0; slot < 36; ++slot) {
        const std::string marker =
            "E" + std::to_string(slot / 9 + 1) + "M" + std::to_string(slot % 9 + 1);
        const fixture::Bytes things = fixture::map_lump(bytes, marker, "THINGS");
        // A thing takes 10 bytes in the lump, with its type in the two bytes at offset 6. The
        // expected numbers are read from the raw file, not through the code under test.
        const size_t count = things.size() / 10;
        std::set<int16_t> types;
        for (size_t i = 0; i < count; ++i) {
            int16_t item;
            // Copied rather than cast, as the bytes need not be aligned for an int16_t. The value
            // comes out in the host's byte order, so this relies on a little-endian machine, like
            // the WAD.
            std::memcpy(&item, things.data() + i * 10 + 6, 2);
            types.insert(item);
        }
        const std::string level = std::to_string(slot % 9 + 1);
        const std::string& menu = r.screens[at];
        // A screen row is 80 characters and a line break, so row 25 starts at 24 * 81.
        EXPECT_EQ(menu.substr(24 * 81, 18),
                  "Episode: " + std::to_string(slot / 9 + 1) + "  Map: " + level);
        const std::string& summary = r.screens[at + 1];
        // The summary must give the lump's offset and size just as the WAD's directory and the
        // lump itself have them.
        char things_line[80];
        std::snprintf(
            things_line, sizeof things_line, "Things:    %08x, %08x bytes",
            fixture::directory(
                bytes)[static_cast<size_t>(fixture::find_map_lump(bytes, marker, "THINGS"))]
                .adr,
            static_cast<unsigned>(things.size()));
        EXPECT_EQ(row(summary, 1).substr(0, std::strlen(things_line)), things_line) << marker;
        EXPECT_EQ(trimmed(r.screens[at + 3], 1),
                  "List of all " + std::to_string(count) + " items in Map Level " + level)
            << marker;
        EXPECT_EQ(trimmed(r.screens[at + 5], 1),
                  "For Map Level " + level + ",  " + std::to_string(types.size()) +
                      " unique items found out of " + std::to_string(count) + " total")
            << marker;
        // Seven keys make seven screens for a map; the ninth of an episode has the extra one from
        // E.
        at += slot % 9 == 8 ? 8 : 7;
    }
}

TEST(Msort, SortsSignedKeysAndCarriesThePartner)
{
    // The keys include both ends of int16_t and -1, which an unsigned comparison would put last.
    // The partners start as the original positions, so y afterwards tells where each key came
    // from: -32768 was at 6.
    std::vector<int16_t> x = {3001, 2048, -1, 2001, 0, 7, -32768, 32767};
    std::vector<int> y = {0, 1, 2, 3, 4, 5, 6, 7};
    drv::msort(static_cast<int>(x.size()), x.data(), y.data());
    EXPECT_EQ(x, (std::vector<int16_t>{-32768, -1, 0, 7, 2001, 2048, 3001, 32767}));
    EXPECT_EQ(y, (std::vector<int>{6, 2, 4, 5, 3, 1, 0, 7}));

    std::vector<int16_t> a = {5, 4}, b = {50, 40};
    drv::msort(1, a.data(), b.data()); // only the first entry: nothing moves
    EXPECT_EQ(a, (std::vector<int16_t>{5, 4}));
    drv::msort(0, a.data(), b.data());
    // With both entries counted, 4 moves before 5 and its partner 40 moves with it.
    drv::msort(2, a.data(), b.data());
    EXPECT_EQ(b, (std::vector<int16_t>{40, 50}));
}

// Unlike the census screen, count_types leaves the types in the order they first appear: 3001,
// 2048, 2001, found 3, 2 and 1 times.
TEST(Census, CountsInOrderOfFirstOccurrenceAndGrows)
{
    std::vector<wad::Thing> things;
    for (int16_t item : {3001, 2048, 3001, 2001, 3001, 2048}) things.push_back({0, 0, 0, item, 0});
    // Far more distinct types than a table of fixed size would hold.
    for (int i = 0; i < 1000; ++i) things.push_back({0, 0, 0, static_cast<int16_t>(10000 + i), 0});
    wad::Map m;
    m.set_lump(wad::MAPLUMP_THINGS, fixture::to_bytes(things));
    const drv::Census census = drv::count_types(m);
    // Three types and the thousand that follow. It must hold before the first three entries are
    // read.
    ASSERT_EQ(census.nfnd, 1003);
    EXPECT_EQ((std::vector<int16_t>(census.found.begin(), census.found.begin() + 3)),
              (std::vector<int16_t>{3001, 2048, 2001}));
    EXPECT_EQ((std::vector<int>(census.cnt.begin(), census.cnt.begin() + 3)),
              (std::vector<int>{3, 2, 1}));
    // Each thing is counted exactly once, so the counts add up to the 1006 things.
    int sum = 0;
    for (int c : census.cnt) sum += c;
    EXPECT_EQ(sum, m.things.count());
}

} // namespace
