// The tables of the engines after Doom: the words of Boom's generalized
// linedef types and sector type bits, and what each target knows.
#include <gtest/gtest.h>

#include <string>

#include "catalogue/catalogue.h"
#include "catalogue/generalized.h"
#include "catalogue/specials.h"
#include "catalogue/target.h"

namespace {

using cat::Target;

// A generalized type is a base number for its kind plus packed choices, and the low three bits
// pick the trigger in the order W1, WR, S1, SR, G1, GR, D1, DR. In the stairs row, 0x3000 is the
// base, 2 gives S1, 1 << 6 the step of 8, 1 << 8 the upward direction and 1 << 9 the ignored
// texture.
TEST(BoomTables, GeneralizedTypesAreDecodedIntoWords)
{
    // Bit 5 of a floor or ceiling type depends on the change field in bits 10 and 11. With no
    // change it lets monsters trigger the line, as in the ceiling row; with a change it picks the
    // neighbour as the model, so 0x7FFF has every bit set yet its words do not mention monsters.
    const struct {
        int number;
        const char* words;
    } cases[] = {
        // The first floor: W1, slow, down to the highest neighbour floor.
        {0x6000, "Gen floor: W1 down to highest neighbour floor, slow, no change"},
        {0x6080, "Gen floor: W1 down to lowest neighbour floor, slow, no change"},
        // SR, fast, up by 24, change texture from the neighbour, crush.
        {0x6000 | 3 | 2 << 3 | 1 << 5 | 1 << 6 | 6 << 7 | 2 << 10 | 1 << 12,
         "Gen floor: SR up by 24, fast, change texture from the neighbour, crush"},
        {0x4000 | 1 | 1 << 6 | 1 << 5,
         "Gen ceiling: WR up to highest neighbour ceiling, slow, no change, monsters"},
        {0x3C00 | 7 | 1 << 3 | 1 << 8, "Gen door: DR open, wait, close, wait 4 s, normal"},
        {0x3800 | 6 | 1 << 5 | 2 << 6, "Gen locked door: D1 open, stay, slow, blue key"},
        {0x3800 | 6 | 2 << 6 | 1 << 9, "Gen locked door: D1 open, wait, close, slow, blue card"},
        {0x3800 | 7 | 7 << 6, "Gen locked door: DR open, wait, close, slow, all 3 keys"},
        {0x3400 | 1 | 3 << 8, "Gen lift: WR perpetual, wait 1 s, slow"},
        {0x3000 | 2 | 1 << 6 | 1 << 8 | 1 << 9, "Gen stairs: S1 up by 8, slow, ignore texture"},
        // The first and the last generalized numbers.
        {0x2F80, "Gen crusher: W1 slow"},
        {0x2FFF, "Gen crusher: DR turbo, monsters, silent"},
        {0x7FFF,
         "Gen floor: DR up by 32, turbo, change texture and type from the neighbour, crush"},
    };
    for (const auto& c : cases) EXPECT_EQ(cat::generalized_name(c.number), c.words) << c.number;
    // One below the lowest crusher number, 0x2F80, no kind matches and the result is an empty
    // string.
    EXPECT_EQ(cat::generalized_name(0x2F7F), "");
}

// The rows sit on the edges of the number ranges: 141 and 142 on either side of the end of the
// vanilla list, 78 in a gap within it, and 0x2F7F and 0x2F80 around the start of the generalized
// types.
TEST(BoomTables, EachTargetKnowsItsOwnSpecials)
{
    const struct {
        int number;
        bool vanilla, boom, mbf, mbf21;
    } cases[] = {
        {0, true, true, true, true},       {141, true, true, true, true},
        {142, false, true, true, true},    {78, false, true, true, true},
        {270, false, false, false, false}, {271, false, false, true, true},
        {1024, false, false, false, true}, {0x2F7F, false, false, false, false},
        {0x2F80, false, true, true, true}, {0x7FFF, false, true, true, true},
    };
    // A failed EXPECT does not end the loop, so one run reports the wrong rows together, each with
    // its number in decimal.
    for (const auto& c : cases) {
        EXPECT_EQ(cat::special_known(c.number, Target::Vanilla), c.vanilla) << c.number;
        EXPECT_EQ(cat::special_known(c.number, Target::Boom), c.boom) << c.number;
        EXPECT_EQ(cat::special_known(c.number, Target::Mbf), c.mbf) << c.number;
        EXPECT_EQ(cat::special_known(c.number, Target::Mbf21), c.mbf21) << c.number;
    }
    // The label starts with the decimal number: 0x6080 is 24576 + 128 = 24704.
    EXPECT_EQ(cat::special_label(0x6080, Target::Boom),
              "24704 Gen floor: W1 down to lowest neighbour floor, slow, no change");
    // The same number has no generalized meaning for vanilla, so the label falls back to the
    // unknown text instead of decoding the bits.
    EXPECT_EQ(cat::special_label(0x6080, Target::Vanilla), "24704 unknown special");
    EXPECT_EQ(cat::special_label(243, Target::Boom), "243 W1 Line Teleport Silent");
}

// Boom keeps a light type in the low five bits and flags above them. 0x0128 splits into 8 (glowing
// light), 0x20 (damage 5) and 0x100 (friction). Vanilla takes the number whole, which is why
// 0x00C0 is shown there as plain 192.
TEST(BoomTables, SectorTypeBitsAreNamed)
{
    const struct {
        int type;
        Target target;
        const char* label;
    } cases[] = {
        {9, Target::Boom, "9 Secret"},
        {0x00C0, Target::Boom, "0x00C0 damage 10, secret"},
        {0x0128, Target::Boom, "0x0128 Light Glows, damage 5, friction"},
        {0x0200, Target::Mbf, "0x0200 wind"},
        {0x0C00, Target::Mbf21, "0x0C00 alternate damage, kills grounded monsters"},
        {0x0400, Target::Boom, "0x0400 unknown type"},
        {0x0095, Target::Boom, "0x0095 unknown type"}, // 21 is no Doom type
        {0x00C0, Target::Vanilla, "192 unknown type"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(cat::sector_type_label(c.type, c.target), c.label) << c.type;
    // The mask leaves 0x03E0, bits 5 to 9 all set with light type 0, so the flags are accepted in
    // combination.
    EXPECT_TRUE(cat::sector_type_known(0x03FF & ~0x1F, Target::Boom));
    EXPECT_FALSE(cat::sector_type_known(0x0800, Target::Mbf));
    EXPECT_TRUE(cat::sector_type_known(0x0800, Target::Mbf21));
}

TEST(BoomTables, FlagsAndThingsOfEachTarget)
{
    // Nine bits means numbers 0 to 8, so bit 9 is the first one vanilla has no name for.
    EXPECT_EQ(cat::line_flag_bits(Target::Vanilla), 9);
    EXPECT_STREQ(cat::line_flag_name(9, Target::Boom), "passes use");
    // A bit the target does not know gives a null pointer, not an empty string, so callers must
    // test for it before using the name.
    EXPECT_EQ(cat::line_flag_name(9, Target::Vanilla), nullptr);
    EXPECT_EQ(cat::line_flag_name(12, Target::Mbf), nullptr);
    EXPECT_STREQ(cat::line_flag_name(13, Target::Mbf21), "blocks players");
    EXPECT_STREQ(cat::thing_flag_name(5, Target::Boom), "not in deathmatch");
    EXPECT_EQ(cat::thing_flag_name(7, Target::Boom), nullptr);
    EXPECT_STREQ(cat::thing_flag_name(7, Target::Mbf), "friendly");

    // The cast is needed because thing types are signed 16-bit numbers in the map format; 5001 and
    // 888 both fit.
    const auto style = [](int type, Target t) {
        return cat::known_things(cat::Things::Doom2, t).itemstyle(static_cast<int16_t>(type));
    };
    EXPECT_EQ(style(5001, Target::Vanilla), cat::STYLE_NONE);
    EXPECT_EQ(style(5001, Target::Boom), cat::STYLE_MISC);
    EXPECT_EQ(style(888, Target::Boom), cat::STYLE_NONE);
    EXPECT_EQ(style(888, Target::Mbf21), cat::STYLE_ENEMY);
    // The vanilla catalogue is the one every map had before.
    EXPECT_EQ(&cat::known_things(cat::Things::Doom2, Target::Vanilla),
              &cat::known_things(cat::Things::Doom2));
}

TEST(BoomTables, TargetWordsAsTheComplvlLumpHasThem)
{
    // The word is matched without regard to case or surrounding white space, but it must match
    // whole: "prboom" is refused although it ends in "boom".
    EXPECT_EQ(cat::target_named("MBF21\n"), Target::Mbf21);
    EXPECT_EQ(cat::target_named(" boom "), Target::Boom);
    EXPECT_EQ(cat::target_named("prboom"), std::nullopt);
    // Stepping on from the last target wraps round to the first.
    EXPECT_EQ(cat::next_target(Target::Mbf21), Target::Vanilla);
    EXPECT_STREQ(cat::target_name(Target::Mbf), "mbf");
}

} // namespace
