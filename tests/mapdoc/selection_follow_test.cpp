// The records chosen in a document stay on the same records while the
// edits renumber them (the index tells the selection of every record
// inserted or removed), an undo keeps the numbers the map still holds, and
// a selection taken to another kind of record becomes the records that
// make up the ones chosen.
#include <gtest/gtest.h>

#include <vector>

#include "mapdoc/document.h"
#include "mapdoc/selection_kinds.h"
#include "mapedit/mapedit.h"
#include "nodes_fixture.h"

namespace {

using doc::Kind;
using Records = std::vector<uint16_t>;

// Two rooms: sector 0 holds linedefs 0-3 (sidedefs 0, 1, 2, 4), sector 1
// linedefs 2, 4, 5, 6 (sidedefs 3, 5, 6, 7); linedef 2 (vertexes 4 and 1)
// is the wall between them.
doc::Document rooms()
{
    wad::Map m = nodes_fixture::map_of(nodes_fixture::two_rooms());
    shape::rebuild_cross_references(m);
    return doc::Document(std::move(m));
}

TEST(SelectionInTheDocument, FollowsTheRecordsAnEditRemovesAndInserts)
{
    doc::Document d = rooms();
    d.selection.set(Kind::Linedefs, {0, 5, 6});
    d.selection.set(Kind::Sidedefs, {5, 7});
    d.selection.set(Kind::Vertexes, {2, 3});
    const wad::Linedef five = d.map.lines[5], six = d.map.lines[6];
    ASSERT_TRUE(d.edit({wad::MAPLUMP_LINES, wad::MAPLUMP_SIDES},
                       [&] { return shape::delete_linedef(d.map, d.topology, 3).ok; }));
    ASSERT_EQ(d.map.lines.count(), 6);
    EXPECT_EQ(d.selection.of(Kind::Linedefs), (Records{0, 4, 5}));
    EXPECT_EQ(d.map.lines[4].from, five.from);
    EXPECT_EQ(d.map.lines[5].to, six.to);
    EXPECT_EQ(d.selection.of(Kind::Sidedefs), (Records{4, 6})) << "sidedef 4 went with linedef 3";
    EXPECT_EQ(d.selection.of(Kind::Vertexes), (Records{2, 3}));

    // A split adds its new linedef at the end: nothing moves, and the new
    // one can be chosen.
    ASSERT_TRUE(d.edit({wad::MAPLUMP_LINES, wad::MAPLUMP_SIDES, wad::MAPLUMP_VERTS},
                       [&] { return shape::split_linedef(d.map, d.topology, 0, 0, 64).ok; }));
    ASSERT_EQ(d.map.lines.count(), 7);
    EXPECT_EQ(d.selection.of(Kind::Linedefs), (Records{0, 4, 5}));
    d.selection.add(Kind::Linedefs, 6);

    // Undone, the map holds fewer records again; the selection keeps the
    // numbers it still has.
    ASSERT_FALSE(d.undo().empty());
    EXPECT_EQ(d.selection.of(Kind::Linedefs), (Records{0, 4, 5}));
}

TEST(SelectionInTheDocument, AThingRemovedLeavesTheOthersOnTheirRecords)
{
    doc::Document d = rooms();
    d.selection.set(Kind::Things, {0, 2});
    ASSERT_TRUE(d.edit(wad::MAPLUMP_THINGS, [&] {
        d.map.things.erase(1);
        d.thing_removed(1);
    }));
    EXPECT_EQ(d.selection.of(Kind::Things), (Records{0, 1}));
}

TEST(SelectionInTheDocument, TakenToAnotherKindBecomesTheRecordsThatMakeItUp)
{
    const doc::Document d = rooms();
    const struct {
        const char* name;
        Kind from;
        Records chosen;
        Kind to;
        Records becomes;
    } kCases[] = {
        {"a sector's linedefs", Kind::Sectors, {1}, Kind::Linedefs, {2, 4, 5, 6}},
        {"a sector's sidedefs", Kind::Sectors, {0}, Kind::Sidedefs, {0, 1, 2, 4}},
        {"a sector's vertexes", Kind::Sectors, {1}, Kind::Vertexes, {1, 2, 3, 4}},
        {"the ends of linedefs", Kind::Linedefs, {0, 3}, Kind::Vertexes, {0, 1, 5}},
        {"a linedef's sidedefs", Kind::Linedefs, {2}, Kind::Sidedefs, {2, 3}},
        {"linedefs with both ends chosen", Kind::Vertexes, {1, 4, 3}, Kind::Linedefs, {2, 4}},
        {"the sectors wholly chosen", Kind::Linedefs, {2, 4, 5, 6, 0}, Kind::Sectors, {1}},
        {"the linedefs showing sidedefs", Kind::Sidedefs, {3, 0}, Kind::Linedefs, {0, 2}},
        {"the same kind", Kind::Things, {2, 0}, Kind::Things, {0, 2}},
        {"things are no linedefs", Kind::Things, {1}, Kind::Linedefs, {}},
        {"linedefs hold no things", Kind::Linedefs, {1}, Kind::Things, {}},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        doc::Selection s;
        s.set(c.from, c.chosen);
        s.set(c.from == Kind::Things ? Kind::Vertexes : Kind::Things, {0});
        const doc::Selection out = doc::converted(s, c.from, c.to, d.map, d.topology);
        EXPECT_EQ(out.of(c.to), c.becomes);
        for (Kind other :
             {Kind::Things, Kind::Linedefs, Kind::Sidedefs, Kind::Sectors, Kind::Vertexes})
            if (other != c.to) {
                EXPECT_TRUE(out.empty(other)) << "only the new kind is chosen";
            }
    }
}

} // namespace
