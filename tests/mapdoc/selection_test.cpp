// The records chosen in a document: a set per kind, kept in increasing
// number, each kind apart from the others.
#include <gtest/gtest.h>

#include <vector>

#include "mapdoc/selection.h"

namespace {

using doc::Kind;
using Records = std::vector<uint16_t>;

// Drives a selection by itself, with no map behind it: first through direct choosing, then through
// the renumbering that inserted and removed records cause. The contents are read back two ways,
// of() in increasing number and in_order() in the order of choosing. Within a test the calls build
// on one another, so the numbers expected at one step depend on the steps before it.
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

    // The result says whether the record is in afterwards: 2 was in and goes out, sector 3 below
    // was not and comes in.
    EXPECT_FALSE(s.toggle(Kind::Linedefs, 2));
    EXPECT_TRUE(s.toggle(Kind::Sectors, 3));
    EXPECT_FALSE(s.remove(Kind::Sectors, 4)) << "not in";
    EXPECT_EQ(s.of(Kind::Linedefs), (Records{7, 0xFFFE}));
    EXPECT_EQ(s.of(Kind::Sectors), (Records{3}));

    // Only the one kind is emptied, so sector 3 still keeps the selection from being empty until
    // the clear() without a kind.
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
    // Record 0 is not chosen, yet its removal still lowers the ones above it: 2 and 8 become 1 and
    // 7.
    s.removed(Kind::Vertexes, 0);
    EXPECT_EQ(s.of(Kind::Vertexes), (Records{1, 7}));
    s.inserted(Kind::Vertexes, 1);
    EXPECT_EQ(s.of(Kind::Vertexes), (Records{2, 8}))
        << "the one there moves up, the new one is not in";
    // The bound itself is out: with 8 records left the highest number is 7, so 8 goes.
    s.keep_below(Kind::Vertexes, 8);
    EXPECT_EQ(s.of(Kind::Vertexes), (Records{2}));
}

} // namespace

namespace {

// The order of choosing follows every change the sorted set makes.
TEST(Selection, KeepsTheOrderRecordsWereChosenIn)
{
    doc::Selection s;
    for (uint16_t r : {5, 2, 9, 7}) s.add(Kind::Sectors, r);
    // Choosing 2 again must not move it to the end of the order.
    s.add(Kind::Sectors, 2);
    EXPECT_EQ(s.in_order(Kind::Sectors), (Records{5, 2, 9, 7}));
    EXPECT_EQ(s.of(Kind::Sectors), (Records{2, 5, 7, 9}));
    // Toggled out, 9 leaves the order as well; 1, toggled in, goes to its end although it is the
    // lowest number.
    s.toggle(Kind::Sectors, 9);
    s.toggle(Kind::Sectors, 1);
    EXPECT_EQ(s.in_order(Kind::Sectors), (Records{5, 2, 7, 1}));
    s.removed(Kind::Sectors, 2); // out, and those above one lower
    EXPECT_EQ(s.in_order(Kind::Sectors), (Records{4, 6, 1}));
    // From {4, 6, 1}, the records at 4 and above move up to 5 and 7, while 1 stays; the order of
    // choosing is untouched.
    s.inserted(Kind::Sectors, 4);
    EXPECT_EQ(s.in_order(Kind::Sectors), (Records{5, 7, 1}));
    s.keep_below(Kind::Sectors, 6);
    EXPECT_EQ(s.in_order(Kind::Sectors), (Records{5, 1}));
    EXPECT_EQ(s.of(Kind::Sectors), (Records{1, 5}));

    doc::Selection other;
    // The repeated 1 is dropped. The order here is 1, 5 against 5, 1 in the other selection, which
    // the comparison below must ignore.
    other.set(Kind::Sectors, {1, 5, 1});
    EXPECT_EQ(other.in_order(Kind::Sectors), (Records{1, 5}));
    EXPECT_TRUE(other == s) << "the same records, whatever the order";
    s.clear(Kind::Sectors);
    other.clear();
    EXPECT_TRUE(s.in_order(Kind::Sectors).empty());
    EXPECT_TRUE(other.in_order(Kind::Sectors).empty());
}

} // namespace
