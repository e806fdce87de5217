// The tables of linedef specials, sector types and linedef flag names.
#include <gtest/gtest.h>

#include <string>

#include "catalogue/specials.h"

namespace {

TEST(SpecialsTest, NamesSpecialsWithTheirTriggerAndKind)
{
    const struct {
        int number;
        const char* trigger;
        const char* name;
        cat::SpecialKind kind;
    } cases[] = {
        {1, "DR", "Door Open Wait Close", cat::SpecialKind::Doors},
        {11, "S1", "Exit Level", cat::SpecialKind::Exits},
        {39, "W1", "Teleport", cat::SpecialKind::Teleporters},
        {48, "", "Scroll Texture Left", cat::SpecialKind::Scrollers},
        {62, "SR", "Lift Lower Wait Raise", cat::SpecialKind::Lifts},
        {141, "W1", "Crusher Start Slow Silent", cat::SpecialKind::Crushers},
    };
    for (const auto& c : cases) {
        const cat::LineSpecial* s = cat::line_special(c.number);
        // This has to be an ASSERT, since the lines below read through the pointer and an unknown
        // number gives null.
        ASSERT_NE(s, nullptr) << c.number;
        EXPECT_STREQ(s->trigger, c.trigger) << c.number;
        EXPECT_STREQ(s->name, c.name) << c.number;
        EXPECT_EQ(s->kind, c.kind) << c.number;
    }
}

TEST(SpecialsTest, KnowsEveryNumberOfTheEngineAndNoOther)
{
    // The engine acts on 1 to 141 but for 78 and 85; 0 is no special.
    int known = 0;
    // The range runs past both ends of the valid numbers, so the lookup is also tried with a
    // negative number and with ones far above the last.
    for (int n = -1; n <= 400; ++n) {
        const bool expected = n >= 1 && n <= 141 && n != 78 && n != 85;
        EXPECT_EQ(cat::line_special(n) != nullptr, expected) << n;
        known += expected;
    }
    // known is 139 by now, 141 less the two gaps. Equal sizes show that the table has no entry
    // outside the numbers tried: one numbered 500 would make it 140.
    EXPECT_EQ(static_cast<int>(cat::line_specials().size()), known);
    int last = 0;
    for (const cat::LineSpecial& s : cat::line_specials()) {
        EXPECT_GT(s.number, last); // in number order, each once
        last = s.number;
        EXPECT_STRNE(cat::kind_name(s.kind), "");
    }
}

TEST(SpecialsTest, NamesSectorTypes)
{
    EXPECT_STREQ(cat::sector_type(0)->name, "Normal");
    EXPECT_STREQ(cat::sector_type(9)->name, "Secret");
    EXPECT_STREQ(cat::sector_type(11)->name, "Damage 20% and End Level");
    // 15 is a gap inside the range and 18 is just past its end, which fits the 17 entries: 0 to 17
    // without 15.
    for (int n : {-1, 15, 18, 1024}) EXPECT_EQ(cat::sector_type(n), nullptr) << n;
    EXPECT_EQ(cat::sector_types().size(), 17u);
}

// The argument is a bit's position, not its mask: 2 stands for 0x0004. Positions outside 0 to 8
// give null.
TEST(SpecialsTest, NamesTheFlagBits)
{
    EXPECT_STREQ(cat::line_flag_name(0), "impassable");
    EXPECT_STREQ(cat::line_flag_name(2), "two-sided");
    EXPECT_STREQ(cat::line_flag_name(8), "always on map");
    EXPECT_EQ(cat::line_flag_name(9), nullptr);
    EXPECT_EQ(cat::line_flag_name(-1), nullptr);
    EXPECT_STREQ(cat::kind_name(cat::SpecialKind::Doors), "Doors");
}

} // namespace

namespace {

TEST(SpecialsTest, LabelsNumbersForTheScreens)
{
    EXPECT_EQ(cat::special_label(1), "1 DR Door Open Wait Close");
    EXPECT_EQ(cat::special_label(48), "48 Scroll Texture Left");
    // line_special() gives null for both 0 and 200, yet the labels differ: 0 means the line has no
    // special, while 200 is a number the table lacks.
    EXPECT_EQ(cat::special_label(0), "0 no special");
    EXPECT_EQ(cat::special_label(200), "200 unknown special");
    EXPECT_EQ(cat::sector_type_label(9), "9 Secret");
    EXPECT_EQ(cat::sector_type_label(15), "15 unknown type");
}

} // namespace
