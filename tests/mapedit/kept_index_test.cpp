// The topology index the edits keep: after every edit (split, join,
// delete, draw, flip, renumbering removals) it is the index built afresh
// from the records, and so are the cross references written from it.
#include <gtest/gtest.h>

#include <string>

#include "mapedit/draw.h"
#include "mapedit/mapedit.h"
#include "rooms.h"

namespace {

// The index and the cross references as they would be built from the map.
void expect_fresh(const wad::Map& m, const geo::Topology& t, const std::string& after)
{
    EXPECT_TRUE(t == geo::Topology(m)) << "index after " << after;
    wad::Map rebuilt;
    rebuilt.lines = m.lines;
    rebuilt.sides = m.sides;
    rebuilt.sects = m.sects;
    shape::rebuild_cross_references(rebuilt);
    EXPECT_EQ(m.sideline, rebuilt.sideline) << after;
    EXPECT_EQ(m.sectline, rebuilt.sectline) << after;
    EXPECT_EQ(m.linelist, rebuilt.linelist) << after;
}

struct Step {
    const char* what;
    bool (*make)(wad::Map& m, geo::Topology& t);
};

// One edit of each kind, one after the other on the two rooms, each
// leaving records for the next to work on.
TEST(KeptIndex, EachEditLeavesTheIndexBuiltAfresh)
{
    const Step steps[] = {
        {"a split of the shared line",
         [](wad::Map& m, geo::Topology& t) { return shape::split_linedef(m, t, 2, 128, 64).ok; }},
        {"a vertex moved",
         [](wad::Map& m, geo::Topology& t) { return shape::move_vertex(m, t, 6, 140, 70).ok; }},
        {"a sector dragged",
         [](wad::Map& m, geo::Topology& t) {
             return shape::move_vertexes(m, t, shape::vertexes_of_sector(m, t, 1), 300, 0).ok;
         }},
        {"a flip", [](wad::Map& m, geo::Topology& t) { return shape::flip_linedef(m, t, 2).ok; }},
        {"a drawing in the first room",
         [](wad::Map& m, geo::Topology& t) {
             const shape::Drawing d{{{32, 32}, {32, 96}, {96, 96}, {96, 32}}, true};
             return shape::draw(m, t, d, shape::drawing_defaults(m)).outcome.ok;
         }},
        {"a drawing across a wall",
         [](wad::Map& m, geo::Topology& t) {
             const shape::Drawing d{{{64, -64}, {64, 200}}, false};
             return shape::draw(m, t, d, shape::drawing_defaults(m)).outcome.ok;
         }},
        {"a vertex deleted",
         [](wad::Map& m, geo::Topology& t) {
             for (int v = 0; v < m.verts.count(); ++v)
                 if (shape::lines_at_vertex(t, v) == 2 && shape::delete_vertex(m, t, v))
                     return true;
             return false;
         }},
        {"a join along a linedef",
         [](wad::Map& m, geo::Topology& t) {
             return shape::join_vertex(m, t, m.lines[0].from, m.lines[0].to).ok;
         }},
        {"a two-sided linedef deleted, merging its sectors",
         [](wad::Map& m, geo::Topology& t) {
             for (int l = 0; l < m.lines.count(); ++l) {
                 const int front = m.sector_on(m.lines[l], 0), back = m.sector_on(m.lines[l], 1);
                 if (back >= 0 && front != back) return shape::delete_linedef(m, t, l).ok;
             }
             return false;
         }},
        {"a one-sided linedef deleted",
         [](wad::Map& m, geo::Topology& t) { return shape::delete_linedef(m, t, 0).ok; }},
        {"the records nothing uses removed",
         [](wad::Map& m, geo::Topology& t) {
             const std::vector<int> verts = shape::unused_vertexes(m);
             for (auto v = verts.rbegin(); v != verts.rend(); ++v)
                 if (!shape::remove_vertex(m, t, *v)) return false;
             const std::vector<int> sides = shape::unused_sidedefs(m);
             for (auto s = sides.rbegin(); s != sides.rend(); ++s)
                 if (!shape::remove_sidedef(m, t, *s)) return false;
             const std::vector<int> sectors = shape::unused_sectors(m);
             for (auto k = sectors.rbegin(); k != sectors.rend(); ++k)
                 if (!shape::remove_sector(m, t, *k)) return false;
             shape::write_cross_references(m, t);
             return !verts.empty();
         }},
    };
    wad::Map m = rooms::two_rooms();
    // A vertex no linedef uses, as a node builder leaves them.
    rooms::add_verts(m, {{500, 500}});
    geo::Topology t(m);
    for (const Step& s : steps) {
        ASSERT_TRUE(s.make(m, t)) << s.what << " was refused";
        ASSERT_EQ(shape::map_consistency(m), "") << s.what;
        expect_fresh(m, t, s.what);
    }
}

// What the index answers after the edits, looked at directly.
TEST(KeptIndex, ListsFollowTheRenumbering)
{
    wad::Map m = rooms::two_rooms();
    geo::Topology t(m);
    ASSERT_TRUE(shape::split_linedef(m, t, 2, 128, 64));
    // Linedef 2 now ends at the new vertex 6, and linedef 7 runs on from it.
    EXPECT_EQ(t.lines_at(6), (std::vector<int>{2, 7}));
    EXPECT_EQ(t.lines_at(3), (std::vector<int>{3, 6, 7}));
    EXPECT_EQ(t.lines_of_side(8), std::vector<int>{7});
    EXPECT_EQ(t.sides_of(1), (std::vector<int>{3, 5, 6, 7, 9}));
    ASSERT_TRUE(shape::delete_vertex(m, t, 6));
    // Back as it was: linedef 7 and its sidedefs 8 and 9 gone.
    EXPECT_TRUE(t == geo::Topology(rooms::two_rooms()));
    EXPECT_EQ(t.line_of_side(3), 2);
    EXPECT_EQ(t.line_of_side(8), -1);
}

} // namespace
