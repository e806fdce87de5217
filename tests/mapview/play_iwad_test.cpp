// The IWAD a map is played on: the one named for a PWAD, else the WAD
// itself when it is an IWAD; a PWAD without one is refused by name.
#include <gtest/gtest.h>

#include "mapview/play_map.h"
#include "support/fixture_wad.h"

namespace {

TEST(PlayIwad, IsTheNamedOneTheIwadItselfOrNone)
{
    fixture::TempDir dir;
    const std::string iwad = dir.file("doom.wad"), pwad = dir.file("mine.wad");
    fixture::write_file(iwad, fixture::classic_wad().bytes());
    fixture::WadImage image;
    image.ident = "PWAD";
    for (fixture::Lump& l : fixture::lumps_of("E1M1", fixture::sample_map(0, 0)))
        image.lumps.push_back(l);
    fixture::write_file(pwad, image.bytes());

    wad::Wad w;
    ASSERT_TRUE(w.open(iwad));
    EXPECT_EQ(*mv::play_iwad(w, ""), iwad);
    EXPECT_EQ(*mv::play_iwad(w, "/games/other.wad"), "/games/other.wad");
    ASSERT_TRUE(w.open(pwad));
    EXPECT_EQ(*mv::play_iwad(w, "/games/doom.wad"), "/games/doom.wad");
    const wad::Result<std::string> none = mv::play_iwad(w, "");
    ASSERT_FALSE(none);
    EXPECT_EQ(none.error(), "mine.wad is a PWAD and no IWAD is known to play it on");
}

} // namespace
