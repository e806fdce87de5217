// The records chosen in a document: a set per kind, kept in increasing
// number, each kind apart from the others.
#include <gtest/gtest.h>

#include <vector>

#include "mapdoc/selection.h"

namespace {

using doc::Kind;
using Records = std::vector<uint16_t>;

TEST(Selection, AddRemoveAndToggleKeepASortedSetPerKind)
{
    doc::Selection s;
    EXPECT_TRUE(s.empty());
    EXPECT_TRUE(s.add(Kind::Linedefs, 7));
    EXPECT_TRUE(s.add(Kind::Linedefs, 2));
    EXPECT_FALSE(s.add(Kind::Linedefs, 7)) << "already in";
    EXPECT_TRUE(s.add(Kind::Linedefs, 0xFFFE)); // the highest record a map can have
    EXPECT_EQ(s.of(Kind::Linedefs), (Records{2, 7, 0xFFFE}));
    EXPECT_TRUE(s.contains(Kind::Linedefs, 7));
    EXPECT_FALSE(s.contains(Kind::Vertexes, 7)) << "the kinds are apart";

    EXPECT_FALSE(s.toggle(Kind::Linedefs, 2));
    EXPECT_TRUE(s.toggle(Kind::Sectors, 3));
    EXPECT_FALSE(s.remove(Kind::Sectors, 4)) << "not in";
    EXPECT_EQ(s.of(Kind::Linedefs), (Records{7, 0xFFFE}));
    EXPECT_EQ(s.of(Kind::Sectors), (Records{3}));

    s.clear(Kind::Linedefs);
    EXPECT_EQ(s.of(Kind::Linedefs), Records{});
    EXPECT_FALSE(s.empty());
    s.clear();
    EXPECT_TRUE(s.empty());
}

} // namespace

namespace {

TEST(Selection, FollowsRecordsInsertedAndRemoved)
{
    doc::Selection s;
    s.set(Kind::Vertexes, {9, 2, 5, 5});
    EXPECT_EQ(s.of(Kind::Vertexes), (Records{2, 5, 9}));
    s.removed(Kind::Vertexes, 5);
    EXPECT_EQ(s.of(Kind::Vertexes), (Records{2, 8})) << "out, and the ones after one lower";
    s.removed(Kind::Vertexes, 0);
    EXPECT_EQ(s.of(Kind::Vertexes), (Records{1, 7}));
    s.inserted(Kind::Vertexes, 1);
    EXPECT_EQ(s.of(Kind::Vertexes), (Records{2, 8}))
        << "the one there moves up, the new one is not in";
    s.keep_below(Kind::Vertexes, 8);
    EXPECT_EQ(s.of(Kind::Vertexes), (Records{2}));
}

} // namespace
