// The thing catalogue, the census count and the sort.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "catalogue/catalogue.h"
#include "support/fixture_wad.h"
#include "wad/map.h"

namespace {

// The catalogue the program uses, and one to build in each test.
class CatalogueTest : public testing::Test {
protected:
    const cat::ThingCatalogue& known = cat::known_things();
    // GoogleTest makes a new fixture object for each test, so nothing added here carries over. The
    // tests count on it starting empty: the first add_item() lands in entry 0.
    cat::ThingCatalogue built;
};

// These go through the free functions, which take no catalogue. An unlisted number still gives a
// printable name, so only the style tells it apart. Type 64 belongs to that group here but is
// named in the Doom II catalogue. Types 50 and 59 share one name, so a name does not identify a
// type.
TEST_F(CatalogueTest, LooksUpNamesAndStyles)
{
    const struct {
        int16_t item;
        const char* name;
        int16_t style;
    } cases[] = {
        {3001, "Imp", cat::STYLE_ENEMY},
        {7, "Spider Demon", cat::STYLE_ENEMY},
        {2001, "Shotgun", cat::STYLE_WEAPON},
        {5, "Blue Key", cat::STYLE_SPECIAL},
        {2049, "Box of Shells", cat::STYLE_SPECIAL},
        {1, "Player 1 Start", cat::STYLE_MISC},
        {14, "Teleport Destination", cat::STYLE_MISC},
        {23, "Dead Lost Soul", cat::STYLE_MISC},
        {50, "Hanging Bareback Prisoner", cat::STYLE_MISC},
        {59, "Hanging Bareback Prisoner", cat::STYLE_MISC},
        {2035, "Barrel", cat::STYLE_MISC},
        {0, "Not in list******", cat::STYLE_NONE},
        {64, "Not in list******", cat::STYLE_NONE},
        {2009, "Not in list******", cat::STYLE_NONE},
        {-1, "Not in list******", cat::STYLE_NONE},
    };
    for (const auto& c : cases) {
        EXPECT_STREQ(cat::itemstr(c.item), c.name) << c.item;
        EXPECT_EQ(cat::itemstyle(c.item), c.style) << c.item;
    }
    // The cases above compare against the constant and would pass whatever its value, so the
    // number itself is pinned here.
    EXPECT_EQ(cat::STYLE_NONE, -14232);
}

// A category is a half-open run of entries: weapons with start 10 and end 16 are entries 10 to 15,
// and entry 16 is the first special. The row numbers do not follow the order of the entries, as
// row 13 comes before row 12.
TEST_F(CatalogueTest, CategoriesOccupyTheirRanges)
{
    EXPECT_EQ(known.itemcnt(), 97);
    const struct {
        int row;
        int16_t style, start, end;
    } rows[] = {
        {11, cat::STYLE_ENEMY, 0, 10},
        {13, cat::STYLE_WEAPON, 10, 16},
        {12, cat::STYLE_SPECIAL, 16, 44},
        {14, cat::STYLE_MISC, 44, 97},
    };
    int total = 0;
    for (const auto& r : rows) {
        const cat::START_END se = known.category(r.row);
        EXPECT_EQ(se.start, r.start) << r.row;
        EXPECT_EQ(se.end, r.end) << r.row;
        EXPECT_EQ(se.cnt, r.end - r.start) << r.row;
        total += se.cnt;
        for (int i = se.start; i < se.end; ++i) EXPECT_EQ(known.entry(i).style, r.style) << i;
    }
    // 10 + 6 + 28 + 53 = 97, so with the starts and ends above the four runs cover the whole list
    // with no gap or overlap.
    EXPECT_EQ(total, 97);
    // Every type occurs once.
    for (int i = 0; i < known.itemcnt(); ++i)
        for (int j = i + 1; j < known.itemcnt(); ++j)
            EXPECT_NE(known.entry(i).item, known.entry(j).item) << i << " " << j;
    // Building again does not list anything twice.
    built.items_set();
    // The second call has to start the list over. If it appended, the count would go past 97 and
    // the runs checked below could move.
    built.items_set();
    EXPECT_EQ(built.itemcnt(), 97);
    EXPECT_STREQ(built.entry(96).name, "Barrel");
    EXPECT_EQ(built.category(12).start, 16);
    // Rows without a category have an empty run.
    EXPECT_EQ(known.category(2).cnt, 0);
    // Rows 2 and 15 lie on either side of the four used rows, 11 to 14, and can still be asked
    // for.
    EXPECT_EQ(known.category(15).cnt, 0);
}

TEST_F(CatalogueTest, AddItemKeepsTwentyNineCharacters)
{
    built.add_item(99, "An extremely long name of a thing type", 0);
    // The expected text is exactly 29 characters long, spaces included, and is cut in the middle
    // of a word.
    EXPECT_EQ(std::string(built.entry(0).name), "An extremely long name of a t");
    // One entry is already in, so i starts at 1 and the loop makes capacity + 4 calls. The first
    // capacity - 1 fill the list and the last 5 must be dropped. Repeating type 1 also shows that
    // add_item() does not refuse duplicates.
    for (int i = built.itemcnt(); i < cat::kCatalogueCapacity + 5; ++i) built.add_item(1, "x", 0);
    EXPECT_EQ(built.itemcnt(), cat::kCatalogueCapacity);
}

TEST(ElementNames, NameEveryLumpType)
{
    const char* want[] = {"Mains?",  "Things", "Lines", "Sides",   "Vertexes", "Segs",
                          "S_Sects", "Nodes",  "Sects", "Rejects", "Blkmaps"};
    // The code is the index into want, so the bound of 10 has to change together with that array
    // of 11 names.
    for (int code = 0; code <= 10; ++code) EXPECT_STREQ(cat::elemstr(code), want[code]);
}

} // namespace

namespace {

// Doom II's things join Doom's, each group's after its own Doom entries, for
// maps numbered MAPxx; an ExMy map keeps the 97 Doom entries.
TEST(DoomTwoCatalogue, AddsTheDoomTwoThingsAfterEachGroup)
{
    const cat::ThingCatalogue& doom = cat::known_things();
    const cat::ThingCatalogue& doom2 = cat::known_things(cat::Things::Doom2);
    // Addresses are compared, not contents: things_of() must hand back the same shared catalogue
    // as known_things(), chosen by the numbering of the map.
    EXPECT_EQ(&cat::things_of(wad::MapId{0, 0}), &doom);
    EXPECT_EQ(&cat::things_of(wad::MapId{0, 0, wad::Numbering::ByMap}), &doom2);
    EXPECT_EQ(doom.itemcnt(), 97);
    // Type 64 must stay unknown here even though the Doom II catalogue has been built in the same
    // process.
    EXPECT_EQ(doom.itemstyle(64), cat::STYLE_NONE);
    // 27 more than Doom: 10 enemies, 1 weapon, 1 special and 15 misc, as the group bounds below
    // add up.
    EXPECT_EQ(doom2.itemcnt(), 124);
    const struct {
        int16_t item;
        const char* name;
        int16_t style;
    } cases[] = {
        {64, "Arch-Vile", cat::STYLE_ENEMY},
        {65, "Former Commando", cat::STYLE_ENEMY},
        {66, "Revenant", cat::STYLE_ENEMY},
        {67, "Mancubus", cat::STYLE_ENEMY},
        {68, "Arachnotron", cat::STYLE_ENEMY},
        {69, "Hell Knight", cat::STYLE_ENEMY},
        {71, "Pain Elemental", cat::STYLE_ENEMY},
        {72, "Commander Keen", cat::STYLE_ENEMY},
        {84, "Wolfenstein SS", cat::STYLE_ENEMY},
        {88, "Boss Brain", cat::STYLE_ENEMY},
        {82, "Super Shotgun", cat::STYLE_WEAPON},
        {83, "Megasphere", cat::STYLE_SPECIAL},
        {70, "Burning Barrel", cat::STYLE_MISC},
        {73, "Hanging Victim, Guts Removed", cat::STYLE_MISC},
        {74, "Hanging Victim, No Guts/Brain", cat::STYLE_MISC},
        {78, "Hanging Torso, No Brain", cat::STYLE_MISC},
        {79, "Pool of Blood and Bones", cat::STYLE_MISC},
        {81, "Pool of Brains", cat::STYLE_MISC},
        {85, "Tall Techno Lamp", cat::STYLE_MISC},
        {86, "Short Techno Lamp", cat::STYLE_MISC},
        {87, "Spawn Spot", cat::STYLE_MISC},
        {89, "Boss Shooter", cat::STYLE_MISC},
        {32000, "Map Editor Camera", cat::STYLE_MISC},
        {3001, "Imp", cat::STYLE_ENEMY},
        {2035, "Barrel", cat::STYLE_MISC},
        {0, "Not in list******", cat::STYLE_NONE},
        {90, "Not in list******", cat::STYLE_NONE},
    };
    for (const auto& c : cases) {
        EXPECT_STREQ(doom2.itemstr(c.item), c.name) << c.item;
        EXPECT_EQ(doom2.itemstyle(c.item), c.style) << c.item;
    }
    // Each group: its Doom entries in their order, then Doom II's.
    const struct {
        int row;
        int16_t start, end, doom_cnt;
    } rows[] = {
        {cat::kCategoryEnemy, 0, 20, 10},
        {cat::kCategoryWeapon, 20, 27, 6},
        {cat::kCategorySpecial, 27, 56, 28},
        {cat::kCategoryMisc, 56, 124, 53},
    };
    for (const auto& r : rows) {
        const cat::START_END se = doom2.category(r.row), old = doom.category(r.row);
        EXPECT_EQ(se.start, r.start) << r.row;
        EXPECT_EQ(se.end, r.end) << r.row;
        EXPECT_EQ(se.cnt, r.end - r.start) << r.row;
        // Entries are matched by their offset within the group, because the runs have moved: the
        // first weapon is entry 20 here and entry 10 in Doom.
        for (int i = 0; i < r.doom_cnt; ++i)
            EXPECT_EQ(doom2.entry(se.start + i).item, doom.entry(old.start + i).item) << r.row;
    }
    for (int i = 0; i < doom2.itemcnt(); ++i)
        for (int j = i + 1; j < doom2.itemcnt(); ++j)
            EXPECT_NE(doom2.entry(i).item, doom2.entry(j).item) << i << " " << j;
}

// Every thing type freedoom2.wad uses has a name.
TEST(DoomTwoCatalogue, NamesEveryTypeFreedoomTwoUses)
{
    if (!fixture::have_freedoom2()) GTEST_SKIP() << "freedoom2.wad is not installed";
    const fixture::Bytes bytes = fixture::read_file(KESTO_FREEDOOM2_WAD);
    const cat::ThingCatalogue& doom2 = cat::known_things(cat::Things::Doom2);
    int maps = 0;
    for (const fixture::Entry& e : fixture::directory(bytes)) {
        // Only five-character names such as MAP01 count as map markers; other directory entries
        // are passed over.
        if (e.name.size() != 5 || e.name.compare(0, 3, "MAP") != 0) continue;
        ++maps;
        const fixture::Bytes things = fixture::map_lump(bytes, e.name, "THINGS");
        // A thing record is 10 bytes, with its type at offset 6 after x, y and angle. An
        // incomplete record at the end is left out. The type is copied out with memcpy because the
        // lump is plain bytes with no promised alignment.
        for (size_t at = 0; at + 10 <= things.size(); at += 10) {
            int16_t item;
            std::memcpy(&item, things.data() + at + 6, 2);
            EXPECT_NE(doom2.itemstyle(item), cat::STYLE_NONE) << e.name << " type " << item;
        }
    }
    // Without this count the test would pass on a file where no marker matched and no thing was
    // looked at.
    EXPECT_EQ(maps, 32);
}

} // namespace
