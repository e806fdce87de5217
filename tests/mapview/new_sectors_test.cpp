// What a sector drawn in the void starts as: the new-sector settings where
// they are set (and are values), else nothing chosen, with the fallbacks
// FLOOR4_8, CEIL3_5 and STARTAN2 where the WADs have them, else their first
// names (never the texture list's placeholder).
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "mapview/new_sectors.h"
#include "mapview/view.h"
#include "settings/settings.h"
#include "support/fixture_wad.h"
#include "support/temp_files.h"
#include "wad/wad.h"

namespace {

// A name field is eight bytes with no terminator when full, so the length is capped at 8: STARTAN2
// fills its field and comes back whole, while FLAT1 ends at its first NUL.
std::string name(const char (&field)[8])
{
    return std::string(field, strnlen(field, 8));
}

TEST(NewSectorDefaults, FallbacksFromTheWadsNames)
{
    struct Case {
        std::vector<std::string> textures, flats;
        const char *floor, *ceiling, *wall;
    };
    // The first case lists each fallback among other names, and it wins wherever it stands. The
    // second has none of them: FLAT1 is expected although FLAT5 is given before it, so the first
    // name is the first in name order, and AASHITTY, which sorts ahead of BROWN1, is passed over
    // as the placeholder.
    const Case cases[] = {
        {{"AASHITTY", "STARTAN2", "BROWN1"},
         {"FLOOR4_8", "CEIL3_5", "FLAT1"},
         "FLOOR4_8",
         "CEIL3_5",
         "STARTAN2"},
        {{"AASHITTY", "BROWN1"}, {"FLAT5", "FLAT1"}, "FLAT1", "FLAT1", "BROWN1"},
    };
    for (const Case& c : cases) {
        fixture::TempDir dir;
        const std::string path = dir.file("names.wad");
        fixture::write_file(path, fixture::wad_with_names(c.textures, c.flats).bytes());
        wad::Wad w;
        ASSERT_TRUE(w.open(path).ok());
        mv::View v;
        v.wad = &w;
        const shape::DrawDefaults d = mv::new_sector_defaults(v);
        EXPECT_EQ(name(d.sector.floor_desc), c.floor);
        EXPECT_EQ(name(d.sector.ceil_desc), c.ceiling);
        EXPECT_EQ(name(d.wall), c.wall);
    }
    // No WAD, no names known: the names themselves.
    const shape::DrawDefaults d = mv::new_sector_defaults(mv::View{});
    // Heights and light come from fixed numbers, with neither a WAD nor settings to read.
    EXPECT_EQ(d.sector.floor_ht, 0);
    EXPECT_EQ(d.sector.ceil_ht, 128);
    EXPECT_EQ(d.sector.light, 160);
    EXPECT_EQ(name(d.sector.floor_desc), "FLOOR4_8");
    EXPECT_EQ(name(d.wall), "STARTAN2");
    EXPECT_FALSE(d.chosen.floor || d.chosen.ceiling || d.chosen.light || d.chosen.floor_flat ||
                 d.chosen.ceiling_flat || d.chosen.wall)
        << "nothing chosen: a room drawn against a room takes its values";
}

TEST(NewSectorDefaults, TheSettingsThatAreValuesAreChosen)
{
    settings::Settings s;
    int bad = 0;
    // Parsing accepts high and 300 as they are written; new_sector_defaults turns them down later,
    // each setting on its own, so one refused value leaves the others chosen.
    ASSERT_TRUE(s.parse("new-floor = -24\nnew-ceiling = high\nnew-light = 300\n"
                        "new-floor-flat = flat14\nnew-ceiling-flat = TOOLONGNAME\n"
                        "new-wall = BROWN1\n",
                        bad));
    // This view has no WAD, so the names set here are taken without being found in a list.
    mv::View v;
    v.settings = &s;
    const shape::DrawDefaults d = mv::new_sector_defaults(v);
    EXPECT_TRUE(d.chosen.floor);
    EXPECT_EQ(d.sector.floor_ht, -24);
    EXPECT_FALSE(d.chosen.ceiling) << "not a number";
    EXPECT_EQ(d.sector.ceil_ht, 128);
    // 300 is dropped for the default 160, not clamped to a limit.
    EXPECT_FALSE(d.chosen.light) << "out of range";
    EXPECT_EQ(d.sector.light, 160);
    EXPECT_TRUE(d.chosen.floor_flat);
    // The setting is typed in lower case and reaches the record in capitals.
    EXPECT_EQ(name(d.sector.floor_desc), "FLAT14");
    // Eleven characters are refused outright, not cut to eight.
    EXPECT_FALSE(d.chosen.ceiling_flat) << "longer than a name";
    EXPECT_EQ(name(d.sector.ceil_desc), "CEIL3_5");
    EXPECT_TRUE(d.chosen.wall);
    EXPECT_EQ(name(d.wall), "BROWN1");
    EXPECT_EQ(d.sector.special, 0);
    EXPECT_EQ(d.sector.tag, 0);
}

} // namespace
