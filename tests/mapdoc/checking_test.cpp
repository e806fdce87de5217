// The checks' last result in a document: of the revision it was made at,
// made again once an edit or an undo moved the document on.
#include <gtest/gtest.h>

#include "mapdoc/checking.h"
#include "nodes_fixture.h"

namespace {

TEST(Checking, TheResultFollowsTheEditsAndTheirUndo)
{
    doc::Document d(nodes_fixture::map_of(nodes_fixture::two_rooms()));
    EXPECT_FALSE(doc::checks_current(d));
    doc::run_checks(d, nullptr, nullptr);
    ASSERT_TRUE(doc::checks_current(d));
    const int errors = d.checks.errors;

    // A linedef whose front names a sidedef the map lacks.
    d.edit(wad::MAPLUMP_LINES, [&] { d.map.lines[0].side_idx = 99; });
    EXPECT_FALSE(doc::checks_current(d));
    doc::run_checks(d, nullptr, nullptr);
    EXPECT_GT(d.checks.errors, errors);
    ASSERT_FALSE(d.checks.problems.empty());
    EXPECT_EQ(d.checks.problems.front().severity, checks::Severity::Error) << "errors first";

    d.undo();
    EXPECT_FALSE(doc::checks_current(d));
    doc::run_checks(d, nullptr, nullptr);
    EXPECT_EQ(d.checks.errors, errors);
}

} // namespace
