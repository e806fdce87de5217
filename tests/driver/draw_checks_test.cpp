// The drawings of the shape tests, judged by the map checks: no sector a
// drawing closes is left open, and lines never cross; an open chain in the
// void is named as what it leaves open.
#include <gtest/gtest.h>

#include "checks/checks.h"
#include "draw_cases.h"
#include "mapedit/draw.h"

namespace {

int problems_with_code(const checks::Report& report, const std::string& code)
{
    int n = 0;
    for (const checks::Problem& p : report.problems) n += p.code == code;
    return n;
}

TEST(DrawnMaps, PassTheChecksForClosedSectors)
{
    for (const draw_cases::Case& c : draw_cases::all()) {
        wad::Map m = c.room();
        for (const shape::Drawing& d : c.drawings) ASSERT_TRUE(shape::draw(m, d, shape::drawing_defaults(m)).outcome);
        const checks::Report report = checks::check_map(m, checks::Resources{}, "");
        EXPECT_EQ(problems_with_code(report, "crossing-lines"), 0) << c.name;
        if (c.closed_after)
            EXPECT_EQ(problems_with_code(report, "unclosed-sector"), 0) << c.name;
        else
            EXPECT_GT(problems_with_code(report, "unclosed-sector"), 0) << c.name;
    }
}

} // namespace
