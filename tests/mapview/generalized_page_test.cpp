// The generalized special page's fields: each steps through its values and
// back, keeps the other fields and the class, and every number it makes is
// one of Boom's generalized types.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "catalogue/generalized.h"
#include "mapview/generalized_page.h"

namespace {

std::string class_words(int number)
{
    const std::string name = cat::generalized_name(number);
    return name.substr(0, name.find(':'));
}

TEST(GeneralizedPage, EveryFieldStepsThroughItsValuesAndBack)
{
    // One number of each class, with bits set here and there.
    for (const int start :
         {0x6000, 0x7A55, 0x4000, 0x5F31, 0x3C00, 0x3800, 0x3400, 0x3000, 0x2F80}) {
        SCOPED_TRACE(start);
        const size_t fields = mv::generalized_field_rows(start).size();
        ASSERT_GE(fields, 4u); // the trigger, the speed and at least two more
        for (size_t i = 0; i < fields; ++i) {
            std::set<int> seen{start};
            int n = mv::generalized_stepped(start, static_cast<int>(i));
            while (n != start && seen.size() <= 8) {
                EXPECT_TRUE(cat::is_generalized(n)) << n;
                EXPECT_EQ(class_words(n), class_words(start)) << n;
                // The other fields' rows stay as they were.
                const auto before = mv::generalized_field_rows(start),
                           now = mv::generalized_field_rows(n);
                // (The model row changes its words with the change field.)
                for (size_t k = 0; k < fields; ++k) {
                    const bool model =
                        before[k].starts_with("Monsters") || before[k].starts_with("Model");
                    if (k != i && !model) {
                        EXPECT_EQ(now[k], before[k]) << "field " << i << " moved field " << k;
                    }
                }
                seen.insert(n);
                n = mv::generalized_stepped(n, static_cast<int>(i));
            }
            EXPECT_EQ(n, start) << "field " << i << " comes back";
            EXPECT_TRUE(seen.size() == 2 || seen.size() == 4 || seen.size() == 8) << seen.size();
        }
    }
}

TEST(GeneralizedPage, TheClassRowStepsThroughTheClassesKeepingTriggerAndSpeed)
{
    const char* const order[] = {"Gen floor", "Gen ceiling", "Gen door",   "Gen locked door",
                                 "Gen lift",  "Gen stairs",  "Gen crusher"};
    int n = 0x6000 | 0x1D; // DR, fast
    for (const char* expected : order) {
        EXPECT_EQ(class_words(n), expected);
        EXPECT_EQ(n & 0x1F, 0x1D);
        n = mv::generalized_stepped(n, -1);
    }
    EXPECT_EQ(n, 0x601D);
    // A number that is not generalized starts from the first floor.
    EXPECT_EQ(mv::generalized_stepped(1, 0), 0x6001);
}

} // namespace
