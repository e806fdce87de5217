/*
 * Exercises the node checker on the small hand-made two-room map: first as it stands, where no
 * problem may be found, then with one edit at a time that must bring out a matching message. The
 * first test is the ground for the others, since a problem reported there would not come from an
 * edit.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "nodes/check.h"
#include "nodes_fixture.h"

namespace {

using nodes_fixture::map_of;

TEST(NodesCheck, TheHandMadeNodesHold)
{
    const wad::Map m = map_of(nodes_fixture::two_rooms());
    EXPECT_EQ(nodes::check(m), std::vector<std::string>{});
    // The partition runs down x = 128, so its right side is the west: x 64 goes to subsector 0 and
    // x 192 to subsector 1.
    EXPECT_EQ(nodes::bsp_sector_at(m, 64, 64), 0);
    EXPECT_EQ(nodes::bsp_sector_at(m, 192, 64), 1);
}

struct Broken {
    const char* what;
    std::function<void(wad::Map&)> breaks;
    const char* said; // a part of the first problem
};

TEST(NodesCheck, CatchesEveryKindOfBrokenNodeLump)
{
    // The numbers in the messages follow from the fixture: subsector 1 starts at seg 4, so a count
    // of 9 ends at 4 + 9 - 1 = 12. With dy at 128 the partition points up, its right side becomes
    // the east, and the thing at (64,64) lands in subsector 1.
    const Broken cases[] = {
        {"a seg's vertex out of range", [](wad::Map& m) { m.segs[0].start = 99; },
         "SEGS 0 names vertex 99, the map has 6"},
        {"a seg's linedef out of range", [](wad::Map& m) { m.segs[1].linedef = 50; },
         "SEGS 1 names linedef 50"},
        {"a seg's side neither 0 nor 1", [](wad::Map& m) { m.segs[1].side = 2; },
         "SEGS 1 names linedef 1 side 2"},
        {"a seg on a side with no sidedef", [](wad::Map& m) { m.segs[0].side = 1; },
         "SEGS 0 is on a side of LINEDEFS 0 that has no sidedef"},
        {"a seg off its linedef", [](wad::Map& m) { m.segs[0].end = 3; },
         "SEGS 0 does not lie on LINEDEFS 0"},
        {"a subsector past the segs", [](wad::Map& m) { m.ssects[1].count = 9; },
         "SSECTORS 1 holds segs 4 to 12, the map has 8"},
        {"an empty subsector", [](wad::Map& m) { m.ssects[0].count = 0; }, "SSECTORS 0 holds segs"},
        {"no subsectors", [](wad::Map& m) { m.ssects.erase(1), m.ssects.erase(0); },
         "SSECTORS is empty"},
        {"a node's subsector out of range",
         [](wad::Map& m) { m.nodes[0].child[1] = wad::kSubsectorBit | 5; },
         "NODES 0 left child is subsector 5, the map has 2"},
        {"a node whose child is not before it", [](wad::Map& m) { m.nodes[0].child[0] = 0; },
         "NODES 0 right child is node 0, not one before it"},
        {"a box too small", [](wad::Map& m) { m.nodes[0].box[0].right = 100; },
         "NODES 0 right box does not contain SSECTORS 0"},
        {"a child node's box outside",
         [](wad::Map& m) {
             wad::Node root = m.nodes[0];
             root.child[0] = 0; // the right child is the old node, its box too small
             root.child[1] = wad::kSubsectorBit | 1;
             root.box[0].left = 64;
             // Appended as node 1, so its child 0 still comes before it and only the box is at
             // fault: it spans x 64 to 128, while node 0 covers 0 to 256.
             m.nodes.append_whole(root);
         },
         "NODES 1 right box does not contain NODES 0"},
        {"no partition line", [](wad::Map& m) { m.nodes[0].dy = 0; },
         "NODES 0 has no partition line"},
        {"the partition turned round", [](wad::Map& m) { m.nodes[0].dy = 128; },
         "THINGS 0 lies in SECTORS 0 but the nodes put it in SECTORS 1"},
        {"the children swapped",
         [](wad::Map& m) { std::swap(m.nodes[0].child[0], m.nodes[0].child[1]); },
         "THINGS 0 lies in SECTORS 0 but the nodes put it in SECTORS 1"},
    };
    for (const Broken& c : cases) {
        // A fresh map for each case keeps one edit from showing up in the next.
        wad::Map m = map_of(nodes_fixture::two_rooms());
        c.breaks(m);
        const std::vector<std::string> problems = nodes::check(m);
        // Stops the test here, as front() below needs a problem to print.
        ASSERT_FALSE(problems.empty()) << c.what << " was not caught";
        bool said = false;
        // The text may stand in any of the problems, not just the first.
        for (const std::string& p : problems) said = said || p.find(c.said) != std::string::npos;
        EXPECT_TRUE(said) << c.what << ": " << problems.front();
    }
}

TEST(NodesCheck, ListsAtMostTheLimit)
{
    wad::Map m = map_of(nodes_fixture::two_rooms());
    // Eight segs with a bad vertex give more problems than the limit of 3.
    for (int i = 0; i < m.segs.count(); ++i) m.segs[i].start = 99;
    EXPECT_EQ(nodes::check(m, 3).size(), 3u);
}

} // namespace
