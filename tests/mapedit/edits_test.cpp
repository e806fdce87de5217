// The shape edits on the small rooms, checking the records they leave.
#include <gtest/gtest.h>

#include <cstring>

#include "mapedit/mapedit.h"
#include "rooms.h"

namespace {

// Applies the shape edits to maps the rooms builders make fresh for each test, then reads single
// records back by number. The numbers and offsets in the checks therefore hang on the order in
// which the builders lay down their records. Edits that succeed are mostly followed by
// map_consistency, which returns an empty string when it finds no fault. Where an edit must change
// nothing, or a second edit must undo the first, the records are compared byte for byte with a
// second map.
template <typename T>
std::vector<std::byte> bytes_of(const wad::Records<T>& records)
{
    return records.bytes();
}

// Compares the four kinds of record that make up the shape; things and the cross reference lists
// are left out. EXPECT rather than ASSERT lets one call report each kind that differs.
void expect_same_records(const wad::Map& a, const wad::Map& b)
{
    EXPECT_EQ(bytes_of(a.verts), bytes_of(b.verts));
    EXPECT_EQ(bytes_of(a.lines), bytes_of(b.lines));
    EXPECT_EQ(bytes_of(a.sides), bytes_of(b.sides));
    EXPECT_EQ(bytes_of(a.sects), bytes_of(b.sects));
}

TEST(MoveVertex, MovesAndRefusesToCollapseALinedef)
{
    wad::Map m = rooms::square_room();
    EXPECT_TRUE(shape::move_vertex(m, 2, 140, 150));
    EXPECT_EQ(m.verts[2].x, 140);
    EXPECT_EQ(m.verts[2].y, 150);
    // Vertex 1 is the other end of linedef 1: no moving onto it.
    const shape::Outcome onto = shape::move_vertex(m, 2, 0, 128);
    EXPECT_FALSE(onto);
    EXPECT_EQ(onto.message, "Vertex 2 would lie on vertex 1");
    // The refused move must leave the vertex where the first one put it.
    EXPECT_EQ(m.verts[2].x, 140);
    // Onto a vertex it shares no linedef with is allowed (the view joins).
    EXPECT_TRUE(shape::move_vertex(m, 2, 0, 0));
    // The room has vertexes 0 to 3, so a number past the end is refused, not read.
    EXPECT_FALSE(shape::move_vertex(m, 9, 0, 0));
}

TEST(MoveVertex, ManyTogetherStayInRange)
{
    wad::Map m = rooms::two_rooms();
    const std::vector<int> room = shape::vertexes_of_sector(m, 1);
    EXPECT_TRUE(shape::move_vertexes(m, room, 10, -5));
    // Vertex 4 starts at (256, 128), so the offset (10, -5) takes it to (266, 123).
    EXPECT_EQ(m.verts[4].x, 266);
    EXPECT_EQ(m.verts[4].y, 123);
    EXPECT_EQ(m.verts[0].x, 0); // not in the room
    const wad::Map before = rooms::two_rooms();
    wad::Map edge = rooms::two_rooms();
    // 256 + 32767 is 33023, past the largest 16-bit coordinate, 32767.
    EXPECT_FALSE(shape::move_vertexes(edge, {4}, 32767, 0));
    expect_same_records(edge, before);
    // Moving vertex 2 onto vertex 3 collapses linedef 2.
    EXPECT_FALSE(shape::move_vertexes(edge, {2}, 0, -128));
    expect_same_records(edge, before);
}

TEST(JoinVertex, TheLinedefBetweenGoes)
{
    wad::Map m = rooms::square_room();
    const shape::Outcome joined = shape::join_vertex(m, 1, 2);
    ASSERT_TRUE(joined);
    EXPECT_EQ(joined.index, 1); // vertex 2 is now 1
    EXPECT_EQ(m.verts.count(), 3);
    // Joining the two ends of linedef 1 would leave it with no length, so it is removed along with
    // its vertex: four linedefs become three.
    ASSERT_EQ(m.lines.count(), 3);
    ASSERT_EQ(m.sides.count(), 3);
    // Linedef 1 (1-2) and its sidedef went; linedef 0 now ends at the joined vertex.
    EXPECT_EQ(m.lines[0].from, 0);
    EXPECT_EQ(m.lines[0].to, 1);
    // Old linedef 2 has moved down to number 1. Its start, vertex 2, is now the joined vertex 1,
    // and its end, vertex 3, has become 2.
    EXPECT_EQ(m.lines[1].from, 1); // was 2 -> 3
    EXPECT_EQ(m.lines[1].to, 2);
    EXPECT_EQ(m.lines[1].side_idx, 1);
    EXPECT_EQ(m.sides[1].xoff, 16); // the old sidedef 2
    EXPECT_EQ(shape::map_consistency(m), "");
    EXPECT_FALSE(shape::join_vertex(m, 1, 1));
}

TEST(JoinVertex, ASharedSidedefStays)
{
    wad::Map m = rooms::square_room();
    m.lines[3].side_idx = 1; // linedefs 1 and 3 share sidedef 1
    ASSERT_TRUE(shape::join_vertex(m, 1, 2));
    // Linedef 1 goes, but linedef 3 still names sidedef 1. Removing the sidedef would leave that
    // reference pointing at another record.
    EXPECT_EQ(m.sides.count(), 4);
    // Old linedef 3, one number lower now that linedef 1 is gone.
    EXPECT_EQ(m.lines[2].side_idx, 1);
    EXPECT_EQ(shape::map_consistency(m), "");
}

TEST(SplitLinedef, NewVertexLinedefAndSides)
{
    wad::Map m = rooms::square_room();
    // Set before the split so that the checks below can tell copied fields from default ones.
    m.lines[1].special = 11;
    m.lines[1].tag = 7;
    const shape::Outcome split = shape::split_linedef(m, 1, 48, 128);
    ASSERT_TRUE(split);
    // The room has four vertexes and four linedefs, so the new vertex and the new linedef are both
    // number 4.
    EXPECT_EQ(split.index, 4);
    ASSERT_EQ(m.verts.count(), 5);
    EXPECT_EQ(m.verts[4].x, 48);
    ASSERT_EQ(m.lines.count(), 5);
    EXPECT_EQ(m.lines[1].from, 1);
    EXPECT_EQ(m.lines[1].to, 4);
    const wad::Linedef& added = m.lines[4];
    EXPECT_EQ(added.from, 4);
    EXPECT_EQ(added.to, 2);
    EXPECT_EQ(added.flag, 1);
    EXPECT_EQ(added.special, 11);
    EXPECT_EQ(added.tag, 7);
    EXPECT_EQ(added.side2_idx, wad::kNoIndex);
    ASSERT_EQ(added.side_idx, 4);
    // The new half starts 48 units along the wall, from (0,128) to (48,128). Adding that to the
    // old offset of 8 gives 56, which keeps the texture running on unbroken.
    EXPECT_EQ(m.sides[4].xoff, 8 + 48);
    EXPECT_EQ(std::memcmp(m.sides[4].middle, "STARTAN3", 8), 0);
    EXPECT_EQ(m.sides[4].sect_idx, 0);
    EXPECT_EQ(m.sides[1].xoff, 8);
    EXPECT_EQ(shape::map_consistency(m), "");
}

TEST(SplitLinedef, TheBackRunsTheOtherWay)
{
    wad::Map m = rooms::two_rooms();
    // Linedef 2 runs down from (128,128) to (128,0): 96 then 32.
    ASSERT_TRUE(shape::split_linedef(m, 2, 128, 32));
    const wad::Linedef& added = m.lines[7];
    ASSERT_EQ(added.side_idx, 8);
    ASSERT_EQ(added.side2_idx, 9);
    // The front runs with the linedef, so the new half begins 96 units down from (128,128): 8 + 96
    // = 104.
    EXPECT_EQ(m.sides[8].xoff, 8 + 96);
    EXPECT_EQ(m.sides[8].sect_idx, 0);
    EXPECT_EQ(m.sides[9].xoff, 12); // starts at (128,0) as the whole did
    EXPECT_EQ(m.sides[9].sect_idx, 1);
    // The back runs up from (128,0), so the old linedef's back now begins 32 units along, at the
    // new vertex: 12 + 32 = 44.
    EXPECT_EQ(m.sides[3].xoff, 12 + 32);
    EXPECT_EQ(shape::map_consistency(m), "");
}

// Record numbers run to 65534: a split may number its sidedef past 32767,
// and is refused once the two sidedefs it may add would reach 65535, which
// names none.
TEST(SplitLinedef, NumbersRecordsUpTo65534)
{
    wad::Map m = rooms::square_room();
    while (m.sides.count() < wad::kMaxRecords - 3) m.sides.append_whole(m.sides[0]);
    ASSERT_TRUE(shape::split_linedef(m, 1, 48, 128));
    // The new sidedef takes the number that was the count before the split.
    EXPECT_EQ(m.lines[4].side_idx, wad::kMaxRecords - 3);
    EXPECT_EQ(shape::map_consistency(m), "");
    // The split brought the count to kMaxRecords - 2 and this makes it kMaxRecords - 1. Linedef 0
    // is one-sided and would add a single sidedef, but the limit is checked for two.
    m.sides.append_whole(m.sides[0]);
    const shape::Outcome refused = shape::split_linedef(m, 0, 0, 64);
    EXPECT_FALSE(refused);
    EXPECT_EQ(refused.message, "The map has no room for more records");
}

TEST(SplitLinedef, RefusedAtAnEnd)
{
    wad::Map m = rooms::square_room();
    // (0,128) is where vertex 1 stands, the start of linedef 1, so one half would have no length.
    EXPECT_FALSE(shape::split_linedef(m, 1, 0, 128));
    EXPECT_FALSE(shape::split_linedef(m, 4, 10, 10));
    expect_same_records(m, rooms::square_room());
}

TEST(DeleteVertex, UndoesASplit)
{
    wad::Map m = rooms::square_room();
    ASSERT_TRUE(shape::split_linedef(m, 1, 48, 128));
    const shape::Outcome deleted = shape::delete_vertex(m, 4);
    ASSERT_TRUE(deleted) << deleted.message;
    // The index is the linedef that remains: 1 takes back the end at vertex 2, and the added
    // linedef 4 goes.
    EXPECT_EQ(deleted.index, 1);
    // This covers the texture offsets too: linedef 1 kept its own sidedef with offset 8, and the
    // one with offset 56 went with linedef 4.
    expect_same_records(m, rooms::square_room());
}

TEST(DeleteVertex, TheFirstLinedefKeepsItsSides)
{
    wad::Map m = rooms::square_room();
    // Vertex 0: linedefs 0 (0->1) and 3 (3->0) meet.
    ASSERT_TRUE(shape::delete_vertex(m, 0));
    ASSERT_EQ(m.lines.count(), 3);
    EXPECT_EQ(m.verts.count(), 3);
    // Linedef 0 now runs from the old vertex 3 (now 2) to the old 1 (now 0).
    EXPECT_EQ(m.lines[0].from, 2);
    EXPECT_EQ(m.lines[0].to, 0);
    EXPECT_EQ(m.lines[0].side_idx, 0);
    // The sidedef that went is the one of the linedef removed, old linedef 3.
    EXPECT_EQ(m.sides.count(), 3);
    EXPECT_EQ(shape::map_consistency(m), "");
}

TEST(DeleteVertex, RefusedUnlessTwoMeet)
{
    wad::Map m = rooms::two_rooms();
    const shape::Outcome three = shape::delete_vertex(m, 2);
    EXPECT_FALSE(three);
    // The shared wall, linedef 2, meets a wall of each room at vertex 2, so no single linedef
    // could take the place of all three.
    EXPECT_EQ(three.message, "Vertex 2: 3 linedefs meet, not 2");
    // Added without a linedef, as vertex 6, to try the count of zero.
    m.verts.insert(m.verts.count(), {500, 500});
    EXPECT_EQ(shape::delete_vertex(m, 6).message, "Vertex 6: 0 linedefs meet, not 2");
    // Down to two linedefs between the same two vertexes, neither can go:
    // joined, the one left would have length zero.
    wad::Map sliver = rooms::square_room();
    ASSERT_TRUE(shape::delete_vertex(sliver, 0));
    ASSERT_TRUE(shape::delete_vertex(sliver, 0));
    ASSERT_EQ(sliver.lines.count(), 2);
    EXPECT_EQ(shape::delete_vertex(sliver, 0).message, "Linedef 0 would have length zero");
    EXPECT_EQ(shape::map_consistency(sliver), "");
}

TEST(DeleteLinedef, TwoRoomsBecomeOne)
{
    wad::Map m = rooms::two_rooms();
    const shape::Outcome deleted = shape::delete_linedef(m, 2);
    ASSERT_TRUE(deleted);
    // The index names the sector that stays, here sector 0 in front of the linedef.
    EXPECT_EQ(deleted.index, 0);
    EXPECT_EQ(m.lines.count(), 6);
    // Both sidedefs of the shared wall go with it: 8 - 2 = 6.
    EXPECT_EQ(m.sides.count(), 6);
    ASSERT_EQ(m.sects.count(), 1);
    EXPECT_EQ(m.sects[0].floor_ht, 0);
    for (const wad::Sidedef& s : m.sides) EXPECT_EQ(s.sect_idx, 0);
    EXPECT_EQ(m.lines[2].side_idx, 2); // old linedef 3, old sidedef 4
    EXPECT_EQ(m.sides[2].xoff, 16);
    EXPECT_EQ(shape::map_consistency(m), "");
    // (200,64) lay in sector 1 before the wall went.
    EXPECT_EQ(rooms::sector_at(m, 200, 64), 0);
}

TEST(DeleteLinedef, TheFrontSectorStaysWhenItIsTheHigher)
{
    wad::Map m = rooms::two_rooms();
    ASSERT_TRUE(shape::flip_linedef(m, 2)); // sector 1 in front now
    const shape::Outcome deleted = shape::delete_linedef(m, 2);
    ASSERT_TRUE(deleted);
    // Sector 1 is the one that stays, but with sector 0 removed it moves down to number 0. The
    // floor height below tells which of the two it is.
    EXPECT_EQ(deleted.index, 0);
    ASSERT_EQ(m.sects.count(), 1);
    EXPECT_EQ(m.sects[0].floor_ht, 24); // the old sector 1
    EXPECT_EQ(shape::map_consistency(m), "");
}

TEST(DeleteLinedef, AWallOpensTheRoom)
{
    wad::Map m = rooms::square_room();
    ASSERT_TRUE(shape::delete_linedef(m, 1));
    EXPECT_EQ(m.lines.count(), 3);
    EXPECT_EQ(m.sides.count(), 3);
    // A one-sided linedef has no second sector to merge with, so the sector stays.
    EXPECT_EQ(m.sects.count(), 1);
    EXPECT_EQ(m.verts.count(), 4); // vertexes stay
    EXPECT_EQ(m.lines[1].side_idx, 1);
    EXPECT_EQ(m.sides[1].xoff, 16);
    // Three linedefs are left, 0 to 2, so 3 no longer exists.
    EXPECT_FALSE(shape::delete_linedef(m, 3));
}

TEST(FlipLinedef, SwapsVertexesAndSides)
{
    wad::Map m = rooms::two_rooms();
    ASSERT_TRUE(shape::flip_linedef(m, 2));
    EXPECT_EQ(m.lines[2].from, 3);
    EXPECT_EQ(m.lines[2].to, 2);
    // The sidedefs change places together with the vertexes; swapping just one pair would put each
    // sector on the wrong side of the wall.
    EXPECT_EQ(m.lines[2].side_idx, 3);
    EXPECT_EQ(m.lines[2].side2_idx, 2);
    EXPECT_EQ(rooms::sector_at(m, 64, 64), 0); // each sector stays where it was
    EXPECT_EQ(rooms::sector_at(m, 200, 64), 1);
    ASSERT_TRUE(shape::flip_linedef(m, 2));
    expect_same_records(m, rooms::two_rooms());
}

TEST(FlipLinedef, AOneSidedLineKeepsItsFront)
{
    wad::Map m = rooms::square_room();
    ASSERT_TRUE(shape::flip_linedef(m, 0));
    EXPECT_EQ(m.lines[0].from, 1);
    EXPECT_EQ(m.lines[0].to, 0);
    // With no back sidedef to swap in, the front one stays in front, so the wall now faces the
    // other way.
    EXPECT_EQ(m.lines[0].side_idx, 0);
    EXPECT_EQ(m.lines[0].side2_idx, wad::kNoIndex);
}

} // namespace
