// The next unused tag: the lowest above 0 that no sector and no linedef
// uses, whichever of them holds a tag.
#include "mapedit/tags.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>

#include "rooms.h"

namespace {

// Gives two_rooms one sector for each sector tag and puts the line tags on its linedefs in order.
// The sidedefs still name sectors 0 and 1 whatever sectors are left, so the result serves for
// reading tags, not for shape edits.
wad::Map with_tags(std::initializer_list<int> sector_tags, std::initializer_list<int> line_tags)
{
    wad::Map m = rooms::two_rooms();
    m.sects.clear();
    for (int tag : sector_tags) {
        wad::Sector s = rooms::sector(0, 128);
        s.tag = static_cast<int16_t>(tag);
        m.sects.append_whole(s);
    }
    int i = 0;
    for (int tag : line_tags) {
        // Past the seven linedefs of two_rooms, a copy of linedef 0 makes room for the next tag.
        if (i >= m.lines.count()) m.lines.append_whole(m.lines[0]);
        m.lines[i++].tag = static_cast<int16_t>(tag);
    }
    for (; i < m.lines.count(); ++i) m.lines[i].tag = 0;
    return m;
}

TEST(NextUnusedTag, LowestAboveZeroThatNothingUses)
{
    struct Case {
        const char* name;
        std::initializer_list<int> sectors, lines;
        int next;
    };
    // Tag 32767 alone gives 1: the answer is the lowest gap, not one above the highest tag, which
    // would not fit in int16_t.
    const Case cases[] = {
        {"none used", {0, 0}, {}, 1},
        {"a sector's tag", {1, 0}, {}, 2},
        {"a linedef's tag", {0}, {1}, 2},
        {"both kinds together", {1, 3}, {2, 4}, 5},
        {"the first gap", {1, 2, 4}, {5}, 3},
        {"a gap a linedef fills", {1, 3}, {2}, 4},
        {"a line tagged past the sectors", {0}, {7}, 1},
        {"negative tags take none", {-1, 1}, {-2}, 2},
        {"the highest tag", {32767}, {}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(shape::next_unused_tag(with_tags(c.sectors, c.lines)), c.next);
    }
}

TEST(NextUnusedTag, AnEmptyMapAndOneWithEveryTagTaken)
{
    EXPECT_EQ(shape::next_unused_tag(wad::Map{}), 1);
    wad::Map full = with_tags({}, {});
    for (int tag = 1; tag <= 32767; ++tag) {
        wad::Sector s = rooms::sector(0, 128);
        s.tag = static_cast<int16_t>(tag);
        full.sects.append_whole(s);
    }
    // 32767 is the largest int16_t, so no tag above 0 is left, and 0 says so.
    EXPECT_EQ(shape::next_unused_tag(full), 0);
}

} // namespace
