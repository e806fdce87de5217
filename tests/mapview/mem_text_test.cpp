// The free memory line in the info panel's 19 cells: the classic byte
// count while it fits, then the first of K, M or G that does.
#include <gtest/gtest.h>

#include <string>

#include "mapview/mem_text.h"

namespace {

constexpr int kCols = 19;

struct Case {
    long bytes;
    const char* text;
};

TEST(MemLeftText, FitsThePanel)
{
    const Case cases[] = {
        {0, "Mem Left: 0"},
        {655360, "Mem Left: 655360"},
        {999999999, "Mem Left: 999999999"},   // nine digits: exactly 19 cells
        {1000000000, "Mem Left: 976562K"},    // ten digits steps up to K
        {17124601856, "Mem Left: 16723244K"}, // the figure that ran past the panel
        {1099511627776000, "Mem Left: 1024000G"},
    };
    for (const Case& c : cases) {
        const std::string text = mv::mem_left_text(c.bytes, kCols);
        EXPECT_EQ(text, c.text) << c.bytes;
        EXPECT_LE(static_cast<int>(text.size()), kCols) << c.bytes;
    }
}

TEST(MemLeftText, NarrowerPanelStepsFurther)
{
    EXPECT_EQ(mv::mem_left_text(17124601856, 16), "Mem Left: 16331M");
}

} // namespace
