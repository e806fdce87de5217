// Deleting many records at once gives the records the single deletes give,
// made one at a time from the highest number down, and one undo of the
// document takes the whole group back byte for byte.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "mapdoc/document.h"
#include "mapedit/group.h"
#include "nodes_fixture.h"

namespace {

using Bytes = std::vector<std::byte>;

// Each call builds the same map afresh, so two documents start with equal records and can be
// changed in different ways.
doc::Document rooms()
{
    wad::Map m = nodes_fixture::map_of(nodes_fixture::two_rooms());
    shape::rebuild_cross_references(m);
    return doc::Document(std::move(m));
}

std::vector<Bytes> records(const wad::Map& m)
{
    std::vector<Bytes> out;
    // The segs, subsectors and nodes lie between the vertexes and the sectors in the lump order
    // and are left out of the comparison.
    for (int code = wad::MAPLUMP_THINGS; code <= wad::MAPLUMP_SECTS; ++code)
        if (code < wad::MAPLUMP_SEGS || code == wad::MAPLUMP_SECTS)
            out.push_back(m.lump_bytes(code));
    return out;
}

// The same five lumps that records() compares, so the undo can be checked over all that the edit
// covers.
constexpr std::initializer_list<int> kLumps = {wad::MAPLUMP_THINGS, wad::MAPLUMP_LINES,
                                               wad::MAPLUMP_SIDES, wad::MAPLUMP_VERTS,
                                               wad::MAPLUMP_SECTS};

TEST(GroupDelete, EqualsTheSingleDeletesAndUndoesAsOneStep)
{
    // `group` deletes the chosen records in one call, `one` deletes a single record. The chosen
    // numbers are those of the map before any delete, and some lists are out of order, so the
    // group calls cannot count on sorted input.
    const struct {
        const char* name;
        std::vector<int> chosen;
        shape::Outcome (*group)(doc::Document&, std::vector<int>);
        void (*one)(doc::Document&, int);
    } kCases[] = {
        {"things",
         {0, 2},
         [](doc::Document& d, std::vector<int> r) { return shape::delete_things(d.map, r); },
         [](doc::Document& d, int i) { d.map.things.erase(i); }},
        {"linedefs, the wall between the rooms among them",
         {6, 2, 0},
         [](doc::Document& d, std::vector<int> r) {
             return shape::delete_linedefs(d.map, d.topology, r);
         },
         [](doc::Document& d, int l) {
             ASSERT_TRUE(shape::delete_linedef(d.map, d.topology, l).ok);
         }},
        {"vertexes with their linedefs",
         {2, 5},
         [](doc::Document& d, std::vector<int> r) {
             return shape::delete_vertexes(d.map, d.topology, r);
         },
         [](doc::Document& d, int v) {
             // A copy, because each delete changes the index the list comes from. It is walked
             // from the back so that, in an ascending list, the numbers still to come stay valid.
             std::vector<int> lines = d.topology.lines_at(v);
             for (auto l = lines.rbegin(); l != lines.rend(); ++l)
                 ASSERT_TRUE(shape::delete_linedef(d.map, d.topology, *l).ok);
             // The vertex goes after its linedefs, so that none is left naming it. The cross
             // references are then written again from the index.
             ASSERT_TRUE(shape::remove_vertex(d.map, d.topology, v).ok);
             shape::write_cross_references(d.map, d.topology);
         }},
        {"sidedefs: the wall's front, a wall's only side",
         {2, 0, 6},
         [](doc::Document& d, std::vector<int> r) {
             return shape::delete_sidedefs(d.map, d.topology, r);
         },
         [](doc::Document& d, int s) {
             // The same call with a list of one, so this case compares one call for three sidedefs
             // with three calls for one each.
             ASSERT_TRUE(shape::delete_sidedefs(d.map, d.topology, {s}).ok);
         }},
        {"sectors, both rooms",
         {0, 1},
         [](doc::Document& d, std::vector<int> r) {
             return shape::delete_sectors(d.map, d.topology, r);
         },
         [](doc::Document& d, int k) {
             ASSERT_TRUE(shape::delete_sectors(d.map, d.topology, {k}).ok);
         }},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        // Only `group` is changed through an edit and gets an undo step; `single` is changed
        // directly.
        doc::Document group = rooms(), single = rooms();
        const std::vector<Bytes> loaded = records(group.map);
        int count = 0;
        ASSERT_TRUE(group.edit(kLumps, [&] {
            // The outcome's index is the number of records chosen, without those that go along
            // with them, such as a linedef's sidedefs.
            const shape::Outcome done = c.group(group, c.chosen);
            count = done.index;
            return done.ok;
        }));
        EXPECT_EQ(count, static_cast<int>(c.chosen.size()));
        std::vector<int> order = c.chosen;
        // A delete moves the higher numbers down by one. With 6, 2, 0 each number still means its
        // first record; with 0 first, the old 2 would have become 1.
        std::sort(order.begin(), order.end(), std::greater<>());
        for (int r : order) c.one(single, r);
        // Then every sector no sidedef uses goes.
        const std::vector<int> unused = shape::unused_sectors(single.map);
        // Highest first here as well. The group call has to drop emptied sectors by itself, or the
        // records below would differ.
        for (auto k = unused.rbegin(); k != unused.rend(); ++k) {
            ASSERT_TRUE(shape::remove_sector(single.map, single.topology, *k).ok);
        }
        shape::write_cross_references(single.map, single.topology);
        EXPECT_EQ(records(group.map), records(single.map));
        // The index was updated along with the deletes; it must equal one built from the finished
        // map.
        EXPECT_EQ(group.topology, geo::Topology(group.map)) << "the index kept";

        ASSERT_FALSE(group.undo().empty());
        EXPECT_EQ(records(group.map), loaded) << "one undo takes the group back";
        EXPECT_TRUE(group.undo().empty()) << "and it was one step";
    }
}

TEST(GroupDelete, ARoomTakenAwayWholeLeavesNoSector)
{
    doc::Document d = rooms();
    // With all seven linedefs go their sidedefs, and then both sectors, which no sidedef names any
    // more.
    ASSERT_TRUE(shape::delete_linedefs(d.map, d.topology, {0, 1, 2, 3, 4, 5, 6}).ok);
    EXPECT_EQ(d.map.lines.count(), 0);
    EXPECT_EQ(d.map.sides.count(), 0);
    EXPECT_EQ(d.map.sects.count(), 0);
    EXPECT_EQ(d.topology, geo::Topology(d.map));
}

// A sector taken away leaves the wall it shared as the other room's: one-
// sided, its front the side that stays, impassable and not two-sided, the
// texture it showed below now its wall.  Taking that wall's front sidedef
// alone does the same the other way round: the back becomes the front and
// the linedef turns round, so that it still faces its room.
TEST(GroupDelete, ASectorOrASideTakenAwayLeavesAWall)
{
    const struct {
        const char* name;
        // Says what `chosen` numbers: a sector when true, a sidedef when false.
        bool sector;
        int chosen;
        // The ends expected of linedef 2 afterwards: 4 to 1 while its front stays, 1 to 4 once it
        // has turned round.
        uint16_t from, to;
        uint16_t kept_sector;
        // Of 7 linedefs and 8 sidedefs the right room takes 3 linedefs and 4 sidedefs with it,
        // leaving 4 and 4. Taking the front alone leaves 7 linedefs and 7 sidedefs.
        int lines, sides, sectors;
    } kCases[] = {
        {"the right room", true, 1, 4, 1, 0, 4, 4, 1},
        {"the wall's front", false, 2, 1, 4, 1, 7, 7, 2},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        doc::Document d = rooms();
        wad::Sidedef& back = d.map.sides[3];
        // Both sides of the shared wall get the lower texture, since each case keeps a different
        // one. A name fills eight bytes, padded with zeros.
        std::memcpy(back.lower, "STEP1\0\0\0", 8);
        std::memcpy(d.map.sides[2].lower, "STEP1\0\0\0", 8);
        // A dash means no texture, so a STEP1 found in the middle later must have come from the
        // lower part.
        std::memcpy(back.middle, "-\0\0\0\0\0\0\0", 8);
        std::memcpy(d.map.sides[2].middle, "-\0\0\0\0\0\0\0", 8);
        const std::vector<Bytes> loaded = records(d.map);
        ASSERT_TRUE(d.edit(kLumps, [&] {
            return (c.sector ? shape::delete_sectors(d.map, d.topology, {c.chosen})
                             : shape::delete_sidedefs(d.map, d.topology, {c.chosen}))
                .ok;
        }));
        EXPECT_EQ(d.map.lines.count(), c.lines);
        EXPECT_EQ(d.map.sides.count(), c.sides);
        EXPECT_EQ(d.map.sects.count(), c.sectors);
        // Linedef 2 is the shared wall and keeps its number in both cases. The reference is taken
        // after the edit, which may move the records.
        const wad::Linedef& wall = d.map.lines[2];
        EXPECT_EQ(wall.from, c.from);
        EXPECT_EQ(wall.to, c.to);
        EXPECT_EQ(wall.side2_idx, wad::kNoIndex);
        EXPECT_EQ(wall.flag, 1) << "impassable, no longer two-sided";
        // Stops here if the wall names no sidedef, before the lines below use that number.
        ASSERT_TRUE(d.map.sides.has(wall.side_idx));
        EXPECT_EQ(d.map.sides[wall.side_idx].sect_idx, c.kept_sector);
        EXPECT_EQ(std::string(d.map.sides[wall.side_idx].middle, 5), "STEP1");
        EXPECT_EQ(shape::map_consistency(d.map), "");
        EXPECT_EQ(d.topology, geo::Topology(d.map));
        ASSERT_FALSE(d.undo().empty());
        EXPECT_EQ(records(d.map), loaded) << "one undo gives the records back";
    }
}

} // namespace
