// The failed-save text in the info panel's five rows of 19 cells: the
// system's reason is always shown whole; what precedes it gives way first,
// what follows it is clipped.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "mapview/save_problem.h"

namespace {

using Rows = std::vector<std::string>;

// The expected rows in this file are wrapped by hand to this width, and some fill it exactly ("Not
// saved: SIDEDEFS" is 19 characters), so a change to either constant means new expected texts.
constexpr int kCols = 19, kRows = 5;

// Puts one space back at each row break, so a reason wrapped over two rows can be found as one
// string. This holds only where rows break at spaces: a word cut in two would come back with a
// space inside it.
std::string joined(const Rows& rows)
{
    std::string text;
    for (const std::string& r : rows) text += (text.empty() ? "" : " ") + r;
    return text;
}

// `why` goes in without the "Not saved:" headline, which `rows` must include; `reason` has to be
// an exact substring of `why`.
struct Case {
    const char* name;
    const char* why;
    const char* reason; // must be shown whole
    Rows rows;
};

// Each text is sized to force one choice. With "Operation not permitted" the full text needs six
// rows, as "offset 12: Operation" is 20 characters, so the write step goes and the lump stays. The
// longest reason takes four rows by itself, which leaves one for the headline and none for the
// lump.
const Case kCases[] = {
    {"fits_whole",
     "THINGS of E1M1: cannot write 20 bytes at offset 12: File too large",
     "File too large",
     {"Not saved: THINGS", "of E1M1: cannot", "write 20 bytes at", "offset 12: File too", "large"}},
    {"long_reason_keeps_the_lump",
     "THINGS of E1M1: cannot write 20 bytes at offset 12: Operation not permitted",
     "Operation not permitted",
     {"Not saved: THINGS", "of E1M1: Operation", "not permitted"}},
    {"longer_reason_keeps_the_lump",
     "SIDEDEFS of E1M1: cannot write 3000 bytes at offset 123456: Inappropriate ioctl for "
     "device, and then some",
     "Inappropriate ioctl for device, and then some",
     {"Not saved: SIDEDEFS", "of E1M1:", "Inappropriate ioctl", "for device, and", "then some"}},
    {"longest_reason_keeps_the_headline",
     "SIDEDEFS of E1M1: cannot write 3000 bytes at offset 123456: Inappropriate ioctl for "
     "device, and then some more of it",
     "Inappropriate ioctl for device, and then some more of it",
     {"Not saved:", "Inappropriate ioctl", "for device, and", "then some more of", "it"}},
    {"what_follows_is_clipped",
     "THINGS of E1M1: cannot write 20 bytes at offset 12: Operation not permitted; undone, "
     "doom.wad is as it was",
     "Operation not permitted",
     {"Not saved: THINGS", "of E1M1: Operation", "not permitted;", "undone, doom.wad is",
      "as it was"}},
    {"what_follows_is_worth_more_than_the_steps",
     "LINEDEFS of E1M1: cannot write 20 bytes at offset 12: No space left on device; undone, "
     "doom.wad is as it was before the save",
     "No space left on device; undone, doom.wad is as it was before the save",
     {"Not saved: No space", "left on device;", "undone, doom.wad is", "as it was before",
      "the save"}},
    {"no_steps", "read-only", "read-only", {"Not saved:", "read-only"}},
    {"no_steps_short",
     "E4M1 is not in doom.wad",
     "E4M1 is not in doom.wad",
     {"Not saved: E4M1 is", "not in doom.wad"}},
};

void PrintTo(const Case& c, std::ostream* os)
{
    *os << c.name;
}

class SaveProblem : public ::testing::TestWithParam<Case> {};

TEST_P(SaveProblem, ReasonIsShownWhole)
{
    const Case& c = GetParam();
    const Rows rows = mv::save_problem_rows(c.why, kCols, kRows);
    EXPECT_EQ(rows, c.rows);
    EXPECT_LE(rows.size(), static_cast<size_t>(kRows));
    for (const std::string& r : rows) EXPECT_LE(r.size(), static_cast<size_t>(kCols)) << r;
    // Searched in the joined text because a reason may straddle rows, as in "of E1M1: Operation"
    // and "not permitted".
    EXPECT_NE(joined(rows).find(c.reason), std::string::npos) << joined(rows);
    // Must stop the test here: `rows[0]` below does not exist in an empty result.
    ASSERT_FALSE(rows.empty());
    EXPECT_EQ(rows[0].rfind("Not saved:", 0), 0u);
}

// The case names become part of the test names, so they must be unique and hold only letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Texts, SaveProblem, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

// A reason too long for every row is the one thing clipped, and only at
// the end of the rows.
TEST(SaveProblemLimits, AReasonLongerThanThePanelFillsIt)
{
    // With no space to wrap at, the reason has to be cut mid-word: the four rows under the
    // headline hold 76 of its 200 characters.
    const std::string reason(200, 'x');
    const Rows rows = mv::save_problem_rows("THINGS of E1M1: " + reason, kCols, kRows);
    ASSERT_EQ(rows.size(), static_cast<size_t>(kRows));
    EXPECT_EQ(rows[0], "Not saved:");
    for (size_t i = 1; i < rows.size(); ++i) EXPECT_EQ(rows[i], std::string(kCols, 'x'));
}

} // namespace

namespace {

// A save that went through but whose folder could not be synced is no
// failure: the rows say it was saved, the reason whole.
TEST(SaveNote, SaysSavedAndTheReason)
{
    // The long wording takes three rows and the reason a fourth, since "synced: Input/output" is
    // 20 characters. Three rows therefore get the shorter wording, and with two the reason is left
    // out.
    const struct {
        int rows;
        Rows expected;
    } cases[] = {
        {5, {"Saved, but the", "folder could not be", "synced:", "Input/output error"}},
        {2, {"Saved, folder not", "synced:"}},
        {3, {"Saved, folder not", "synced:", "Input/output error"}},
    };
    for (const auto& c : cases) {
        // Names the row count in a failure, as all cases share one expectation.
        SCOPED_TRACE(c.rows);
        EXPECT_EQ(
            mv::save_note_rows("saved, but the folder could not be synced: Input/output error",
                               kCols, c.rows),
            c.expected);
    }
}

} // namespace
