// Deleting many records at once gives the records the single deletes give,
// made one at a time from the highest number down, and one undo of the
// document takes the whole group back byte for byte.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <vector>

#include "mapdoc/document.h"
#include "mapedit/group.h"
#include "nodes_fixture.h"

namespace {

using Bytes = std::vector<std::byte>;

doc::Document rooms()
{
    wad::Map m = nodes_fixture::map_of(nodes_fixture::two_rooms());
    shape::rebuild_cross_references(m);
    return doc::Document(std::move(m));
}

std::vector<Bytes> records(const wad::Map& m)
{
    std::vector<Bytes> out;
    for (int code = wad::MAPLUMP_THINGS; code <= wad::MAPLUMP_SECTS; ++code)
        if (code < wad::MAPLUMP_SEGS || code == wad::MAPLUMP_SECTS)
            out.push_back(m.lump_bytes(code));
    return out;
}

constexpr std::initializer_list<int> kLumps = {wad::MAPLUMP_THINGS, wad::MAPLUMP_LINES,
                                               wad::MAPLUMP_SIDES, wad::MAPLUMP_VERTS,
                                               wad::MAPLUMP_SECTS};

TEST(GroupDelete, EqualsTheSingleDeletesAndUndoesAsOneStep)
{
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
             std::vector<int> lines = d.topology.lines_at(v);
             for (auto l = lines.rbegin(); l != lines.rend(); ++l)
                 ASSERT_TRUE(shape::delete_linedef(d.map, d.topology, *l).ok);
             ASSERT_TRUE(shape::remove_vertex(d.map, d.topology, v).ok);
             shape::write_cross_references(d.map, d.topology);
         }},
        {"sectors, both rooms",
         {1, 0},
         [](doc::Document& d, std::vector<int> r) {
             return shape::delete_sectors(d.map, d.topology, r);
         },
         [](doc::Document& d, int k) {
             ASSERT_TRUE(shape::delete_sectors(d.map, d.topology, {k}).ok);
         }},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        doc::Document group = rooms(), single = rooms();
        const std::vector<Bytes> loaded = records(group.map);
        int count = 0;
        ASSERT_TRUE(group.edit(kLumps, [&] {
            const shape::Outcome done = c.group(group, c.chosen);
            count = done.index;
            return done.ok;
        }));
        EXPECT_EQ(count, static_cast<int>(c.chosen.size()));
        std::vector<int> order = c.chosen;
        std::sort(order.begin(), order.end(), std::greater<>());
        for (int r : order) c.one(single, r);
        // Then every sector no sidedef uses goes.
        const std::vector<int> unused = shape::unused_sectors(single.map);
        for (auto k = unused.rbegin(); k != unused.rend(); ++k) {
            ASSERT_TRUE(shape::remove_sector(single.map, single.topology, *k).ok);
        }
        shape::write_cross_references(single.map, single.topology);
        EXPECT_EQ(records(group.map), records(single.map));
        EXPECT_EQ(group.topology, geo::Topology(group.map)) << "the index kept";

        ASSERT_FALSE(group.undo().empty());
        EXPECT_EQ(records(group.map), loaded) << "one undo takes the group back";
        EXPECT_TRUE(group.undo().empty()) << "and it was one step";
    }
}

TEST(GroupDelete, ARoomTakenAwayWholeLeavesNoSector)
{
    doc::Document d = rooms();
    ASSERT_TRUE(shape::delete_linedefs(d.map, d.topology, {0, 1, 2, 3, 4, 5, 6}).ok);
    EXPECT_EQ(d.map.lines.count(), 0);
    EXPECT_EQ(d.map.sides.count(), 0);
    EXPECT_EQ(d.map.sects.count(), 0);
    EXPECT_EQ(d.topology, geo::Topology(d.map));
}

} // namespace
