// The names of textures and flats a WAD defines: TEXTURE1 and TEXTURE2,
// the flats between their markers, sorted and each once; a PWAD's names
// joined with its IWAD's.
#include <cstring>

#include "wad/resource_names.h"
#include "wad_fixture.h"

namespace {

using fixture::Bytes;

// Copies the four bytes in the host's own order, so the value matches the lump's little-endian
// layout on a little-endian host. Nothing is range-checked: `at` + 4 must not pass the end of b.
void put32(Bytes& b, size_t at, int32_t v)
{
    std::memcpy(b.data() + at, &v, 4);
}

using fixture::texture_lump;

// 4096 bytes is 64 x 64 pixels of one byte each. The value 7 is of no account here, since these
// tests look at names and not at pixels.
Bytes flat()
{
    return Bytes(4096, std::byte{7});
}

class ResourceNamesTest : public WadTest {};

TEST_F(ResourceNamesTest, TexturesOfBothLumpsAndFlatsBetweenTheMarkersSortedAndEachOnce)
{
    fixture::WadImage img = fixture::classic_wad();
    // "step1" is in lower case on purpose: the list below expects it as STEP1.
    img.add("TEXTURE1", texture_lump({"STARTAN3", "BIGDOOR1", "step1"}));
    // STARTAN3 is in both lumps and must come out once.
    img.add("TEXTURE2", texture_lump({"STARTAN3", "ZZWOLF1"}));
    // Four zero bytes are a count of 0, so the names must be found without any patch name to go
    // with them.
    img.add("PNAMES", Bytes(4, std::byte{0}));
    img.add("F_START");
    img.add("F1_START"); // inner markers have no data and are no flats
    img.add("FLOOR4_8", flat());
    img.add("F_SKY1", flat());
    img.add("F1_END");
    img.add("CEIL3_5", flat());
    img.add("F_END");
    // It has the size of a real flat, so only its place after F_END can keep it out.
    img.add("NOTAFLAT", flat());
    ASSERT_EQ(open(img.bytes()).status, -1);

    const wad::ResourceNames n = wad::resource_names(w);
    EXPECT_TRUE(n.textures_known);
    EXPECT_TRUE(n.flats_known);
    EXPECT_EQ(n.textures, (std::vector<std::string>{"BIGDOOR1", "STARTAN3", "STEP1", "ZZWOLF1"}));
    // The order is by character code, not by place in the WAD: FLOOR4_8 comes before F_SKY1
    // because 'L' (0x4C) is less than '_' (0x5F).
    EXPECT_EQ(n.flats, (std::vector<std::string>{"CEIL3_5", "FLOOR4_8", "F_SKY1"}));
    EXPECT_TRUE(n.has_texture("STEP1"));
    EXPECT_FALSE(n.has_texture("step1")) << "names are looked up as they are kept, upper case";
    EXPECT_TRUE(n.has_flat("F_SKY1"));
    EXPECT_FALSE(n.has_flat("NOTAFLAT"));
}

TEST_F(ResourceNamesTest, AWadWithoutTheLumpsKnowsNoNames)
{
    ASSERT_EQ(open(fixture::classic_wad().bytes()).status, -1);
    const wad::ResourceNames n = wad::resource_names(w);
    // The two flags tell a WAD that defines no such names from one whose list merely came out
    // empty.
    EXPECT_FALSE(n.textures_known);
    EXPECT_FALSE(n.flats_known);
    EXPECT_TRUE(n.textures.empty());
    EXPECT_TRUE(n.flats.empty());
}

TEST_F(ResourceNamesTest, APwadsFlatMarkersAndADamagedTextureLumpGiveWhatTheyHold)
{
    fixture::WadImage img = fixture::classic_wad();
    img.ident = "PWAD";
    Bytes textures = texture_lump({"GOOD1", "GOOD2"}, 5); // says 5, holds 2
    // Byte 8 is the second entry of the offset table: 4 bytes of count, then 4 for the first
    // texture's offset. GOOD2's offset is thus broken while GOOD1's stays good.
    put32(textures, 8, 9999);                             // the second lies outside
    img.add("TEXTURE1", textures);
    img.add("FF_START");
    img.add("MYFLAT", flat());
    img.add("FF_END");
    ASSERT_EQ(open(img.bytes()).status, -1);
    const wad::ResourceNames n = wad::resource_names(w);
    EXPECT_EQ(n.textures, std::vector<std::string>{"GOOD1"});
    EXPECT_EQ(n.flats, std::vector<std::string>{"MYFLAT"});
}

TEST(ResourceNamesMerged, APwadsNamesJoinItsIwads)
{
    wad::ResourceNames pwad, iwad;
    pwad.flats_known = true;
    pwad.flats = {"MYFLAT", "NUKAGE1"};
    // Only the IWAD knows textures, yet the merged result must know them: one side is enough.
    // NUKAGE1 is in both flat lists and must be kept once.
    iwad.textures_known = iwad.flats_known = true;
    iwad.textures = {"STARTAN3"};
    iwad.flats = {"FLOOR4_8", "NUKAGE1"};
    const wad::ResourceNames both = wad::merged(pwad, iwad);
    EXPECT_TRUE(both.textures_known);
    EXPECT_TRUE(both.flats_known);
    EXPECT_EQ(both.textures, std::vector<std::string>{"STARTAN3"});
    EXPECT_EQ(both.flats, (std::vector<std::string>{"FLOOR4_8", "MYFLAT", "NUKAGE1"}));
    EXPECT_FALSE(wad::merged({}, {}).textures_known);
}

TEST_F(ResourceNamesTest, Freedoom2DefinesTheNamesItsMapsUse)
{
    if (!fixture::have_freedoom2()) GTEST_SKIP() << "freedoom2.wad is not installed";
    ASSERT_EQ(open(fixture::read_file(KESTO_FREEDOOM2_WAD)).status, -1);
    const wad::ResourceNames n = wad::resource_names(w);
    EXPECT_GT(n.textures.size(), 300u);
    EXPECT_GT(n.flats.size(), 100u);
    EXPECT_TRUE(std::is_sorted(n.textures.begin(), n.textures.end()));
    EXPECT_TRUE(n.has_texture("STARTAN3"));
    EXPECT_TRUE(n.has_flat("F_SKY1"));
    EXPECT_TRUE(n.has_flat("FLOOR4_8"));
    // Every name a map's sidedefs and sectors use is among them.
    sel = w.map_id(0, 0); // MAP01
    ASSERT_EQ(getmapmem(), "");
    for (int s = 0; s < m.sides.count(); ++s)
        for (const auto* name : {&m.sides[s].upper, &m.sides[s].lower, &m.sides[s].middle}) {
            // The name is brought to upper case first, because has_texture matches exactly and the
            // lists hold upper case.
            const std::string text = wad::upper_name8(*name);
            // "-" is how a sidedef says that it has no texture there, so it is no name to look up.
            if (text == "-") continue;
            EXPECT_TRUE(n.has_texture(text)) << text;
        }
    // Sectors get no such exception: each floor and ceiling must name a flat in the list.
    for (int s = 0; s < m.sects.count(); ++s) {
        EXPECT_TRUE(n.has_flat(wad::upper_name8(m.sects[s].floor_desc)));
        EXPECT_TRUE(n.has_flat(wad::upper_name8(m.sects[s].ceil_desc)));
    }
}

} // namespace
