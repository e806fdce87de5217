// The constructions on a row of rooms: the records each leaves, and the
// refusals that leave the map as it was.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <utility>

#include "mapedit/constructions.h"
#include "mapedit/tags.h"
#include "row_of_rooms.h"

namespace {

// Runs the sector and wall constructions on small maps built by the rooms helpers and checks the
// records they leave. A test builds a map, takes a topology of it where the construction needs
// one, runs the construction and reads the outcome: success, a message on refusal, and an index
// whose meaning depends on the construction. Some tests then compare the cross references or the
// topology with freshly built ones, since a construction must leave them in step with the map.
// Refusals are checked against an untouched copy, byte for byte.
std::string name(const char (&field)[8])
{
    return std::string(field, strnlen(field, 8));
}

// The field is zeroed first so that nothing of a longer old name stays behind a shorter new one.
// The text may have at most 8 characters; with exactly 8, as in "BIGDOOR2", no terminating zero is
// stored, which is why reading a name back has to be bounded.
void put(char (&field)[8], const char* text)
{
    std::memset(field, 0, 8);
    std::memcpy(field, text, std::strlen(text));
}

// Compares the raw bytes of vertexes, linedefs, sidedefs and sectors, so a change in any field of
// these shows. Things are not compared.
bool same_records(const wad::Map& a, const wad::Map& b)
{
    return a.verts.bytes() == b.verts.bytes() && a.lines.bytes() == b.lines.bytes() &&
           a.sides.bytes() == b.sides.bytes() && a.sects.bytes() == b.sects.bytes();
}

// Row of three: room 0, the door (1), room 2.  Linedef 8 (between 0 and 1)
// faces out of the door already, linedef 9 (between 1 and 2) faces in.
TEST(MakeDoor, ClosesTheSectorAndFacesEveryDoorLineOut)
{
    wad::Map m = rooms::row_of_rooms(3);
    geo::Topology t(m);
    const shape::Outcome done =
        shape::make_door(m, t, {1}, 1, shape::DoorTextures{"BIGDOOR2", "DOORTRAK"});
    ASSERT_TRUE(done) << done.message;
    // The index counts the door's lines, here linedefs 8 and 9.
    EXPECT_EQ(done.index, 2);
    EXPECT_EQ(m.sects[1].ceil_ht, m.sects[1].floor_ht);
    for (int l : {8, 9}) {
        SCOPED_TRACE(l);
        const wad::Linedef& ld = m.lines[l];
        EXPECT_EQ(ld.special, 1);
        EXPECT_NE(m.sector_on(ld, 0), 1) << "the front faces a room";
        EXPECT_EQ(m.sector_on(ld, 1), 1) << "the door behind";
        EXPECT_EQ(name(m.sides[ld.side_idx].upper), "BIGDOOR2");
    }
    // Turning a line round swaps its ends as well as its sides; otherwise the front would lie on
    // the wrong side of the line.
    EXPECT_EQ(m.lines[9].from, 6) << "turned round: it ran from vertex 2 to 6";
    EXPECT_EQ(m.lines[8].from, 1) << "left as it was";
    for (int l : {1, 4}) { // the door's north and south walls
        EXPECT_EQ(name(m.sides[m.lines[l].side_idx].middle), "DOORTRAK");
        EXPECT_TRUE(m.lines[l].flag & 0x10) << "lower unpegged";
    }
    EXPECT_EQ(m.lines[0].special, 0);
    EXPECT_EQ(name(m.sides[0].middle), "STARTAN3") << "rooms' walls stay";
    // Copied before the rebuild, which overwrites both: these are the references as the
    // construction left them.
    const std::vector<int> sideline = m.sideline, sectline = m.sectline;
    shape::rebuild_cross_references(m);
    EXPECT_EQ(m.sideline, sideline) << "cross references as a load builds them";
    EXPECT_EQ(m.sectline, sectline);
    EXPECT_EQ(shape::map_consistency(m), "");
    EXPECT_TRUE(t == geo::Topology(m));
}

TEST(MakeDoor, RefusesASectorAloneAndLeavesTheMap)
{
    wad::Map m = rooms::square_room();
    geo::Topology t(m);
    const wad::Map before = rooms::square_room();
    const shape::Outcome done = shape::make_door(m, t, {0}, 1, {});
    EXPECT_FALSE(done);
    EXPECT_EQ(done.message, "Sector 0 touches no other sector");
    EXPECT_TRUE(same_records(m, before));
    // Chosen together, the rooms of a row have no sector beside them.
    wad::Map row = rooms::row_of_rooms(2);
    geo::Topology rt(row);
    EXPECT_FALSE(shape::make_door(row, rt, {0, 1}, 1, {}));
    // A sector named twice is refused, and so is a number past the last sector, as 5 is in a row
    // of two.
    EXPECT_FALSE(shape::make_door(row, rt, {1, 1}, 1, {}));
    EXPECT_FALSE(shape::make_door(row, rt, {5}, 1, {}));
    // Room 0 does have a neighbour, so this refusal comes from the thing alone.
    EXPECT_EQ(shape::make_door(row, rt, {0}, 1, {}).message,
              "Thing 0 stands in sector 0: the door would shut it in");
}

TEST(MakeDoor, TexturesFromTheWadsNames)
{
    // The cases go down the order of preference: BIGDOOR2 even when BIGDOOR1 comes before it, then
    // another BIGDOOR name, then a DOOR name. What finds no match stays an empty string, as the
    // track does without DOORTRAK.
    const struct {
        std::vector<std::string> names;
        shape::DoorTextures want;
    } kCases[] = {
        {{"BIGDOOR1", "BIGDOOR2", "DOOR1", "DOORTRAK"}, {"BIGDOOR2", "DOORTRAK"}},
        {{"BIGDOOR5", "BIGDOOR7", "DOOR1"}, {"BIGDOOR5", ""}},
        {{"BIGDOORX"}, {"BIGDOORX", ""}},
        {{"A", "DOOR3", "DOORBLU", "Z"}, {"DOOR3", ""}},
        {{"STARTAN3"}, {"", ""}},
    };
    for (const auto& c : kCases) {
        const shape::DoorTextures got = shape::door_textures(c.names);
        EXPECT_EQ(got.door, c.want.door);
        EXPECT_EQ(got.track, c.want.track);
    }
}

TEST(MakeLift, TagsTheSectorAndItsLinesWithAFreeTag)
{
    wad::Map m = rooms::row_of_rooms(3);
    // One tag on a sector and another on a linedef: the free tag has to look at both, so 1 and 2
    // are taken and 3 is next.
    m.sects[0].tag = 1;
    m.lines[0].tag = 2;
    const int tag = shape::next_unused_tag(m);
    EXPECT_EQ(tag, 3);
    geo::Topology t(m);
    const shape::Outcome done = shape::make_lift(m, t, {1}, shape::kLiftWalked, tag);
    ASSERT_TRUE(done) << done.message;
    EXPECT_EQ(done.index, 2);
    EXPECT_EQ(m.sects[1].tag, 3);
    EXPECT_EQ(m.sects[1].floor_ht, 0) << "the floor stays";
    for (int l : {8, 9}) {
        EXPECT_EQ(m.lines[l].special, 88);
        EXPECT_EQ(m.lines[l].tag, 3);
        EXPECT_NE(m.sector_on(m.lines[l], 0), 1);
    }
    EXPECT_EQ(m.lines[1].special, 0) << "walls to the void are left alone";
    // The lift now uses 3, so the next free tag is 4; a map with no tags in use starts at 1.
    EXPECT_EQ(shape::next_unused_tag(m), 4);
    EXPECT_EQ(shape::next_unused_tag(rooms::square_room()), 1);
}

TEST(MakeStairs, StepsInTheOrderChosen)
{
    wad::Map m = rooms::row_of_rooms(6);
    // The first riser, on the wall between rooms 4 and 5 (the first two chosen).
    put(m.sides[m.lines[18].side2_idx].lower, "STEP1");
    // Room 2 is the fourth step, with its floor at 3 * 24 = 72. A ceiling of 100 leaves only 28
    // above that, so it has to be raised to 72 + 56 = 128.
    m.sects[2].ceil_ht = 100;
    geo::Topology t(m);
    // Chosen from the far end back, so that steps taken in sector number order would give the
    // wrong heights.
    const std::vector<int> order = {5, 4, 3, 2, 1};
    const shape::Outcome done = shape::make_stairs(m, t, order, 24);
    ASSERT_TRUE(done) << done.message;
    // The index is the height of the last step: five steps from 0, 4 * 24 = 96.
    EXPECT_EQ(done.index, 96);
    for (int i = 0; i < 5; ++i) EXPECT_EQ(m.sects[order[i]].floor_ht, 24 * i);
    EXPECT_EQ(m.sects[0].floor_ht, 0) << "not chosen";
    EXPECT_EQ(m.sects[2].ceil_ht, 128) << "raised to a player's height above 72";
    EXPECT_EQ(m.sects[1].ceil_ht, 96 + 56);
    EXPECT_EQ(m.sects[5].ceil_ht, 128);
    // Linedef 13 + j runs between rooms j - 1 (front) and j: room j is the
    // lower one, but for j = 1, where room 0 is not a step.
    for (int j = 1; j <= 5; ++j) {
        const wad::Linedef& l = m.lines[13 + j];
        EXPECT_EQ(name(m.sides[m.sidedef_on(l, j == 1 ? 0 : 1)].lower), "STEP1") << j;
        EXPECT_EQ(name(m.sides[m.sidedef_on(l, j == 1 ? 1 : 0)].lower), "") << j;
    }
    // Room 1's ceiling went up to 152, so the wall above the opening is seen from inside room 1,
    // the back of linedef 14, and only that side needs an upper texture.
    EXPECT_EQ(name(m.sides[m.lines[14].side2_idx].upper), "STEP1") << "room 1's ceiling above 0's";
    EXPECT_EQ(name(m.sides[m.lines[14].side_idx].upper), "");
}

TEST(MakeStairs, Refusals)
{
    wad::Map m = rooms::row_of_rooms(3);
    geo::Topology t(m);
    const wad::Map before = rooms::row_of_rooms(3);
    EXPECT_EQ(shape::make_stairs(m, t, {1}, 16).message, "Stairs need two sectors or more");
    // The third step would stand at 2 * 20000 = 40000, past the 32767 a signed 16-bit height can
    // hold. All the steps have to be checked before one is written, as the comparison below shows.
    EXPECT_EQ(shape::make_stairs(m, t, {0, 1, 2}, 20000).message, "Step 3 would be too high");
    EXPECT_FALSE(shape::make_stairs(m, t, {0, 0}, 16));
    EXPECT_TRUE(same_records(m, before));
}

TEST(JoinSectors, TheLinesBetweenGoAndTheFirstStays)
{
    wad::Map m = rooms::row_of_rooms(4);
    // A light of its own marks sector 2, to show below that the first chosen sector's properties
    // survive the join.
    m.sects[2].light = 99;
    geo::Topology t(m);
    const shape::Outcome done = shape::join_sectors(m, t, {2, 1, 0});
    ASSERT_TRUE(done) << done.message;
    // Sectors 0 and 1 are removed from under sector 2, so the survivor's number drops by two, and
    // room 3 becomes sector 1.
    EXPECT_EQ(done.index, 0) << "sector 2 now 0";
    ASSERT_EQ(m.sects.count(), 2);
    EXPECT_EQ(m.sects[0].light, 99);
    EXPECT_EQ(m.lines.count(), 13 - 2) << "the two lines between them gone";
    // Each of the two lines removed had a sidedef on both sides, hence four fewer.
    EXPECT_EQ(m.sides.count(), 16 - 4);
    for (const wad::Sidedef& s : m.sides) EXPECT_LT(s.sect_idx, 2);
    EXPECT_EQ(shape::map_consistency(m), "");
    EXPECT_TRUE(t == geo::Topology(m));
    EXPECT_FALSE(shape::join_sectors(m, t, {1}));
}

TEST(LightGradient, FirstToLastInEvenSteps)
{
    wad::Map m = rooms::row_of_rooms(5);
    // Four steps from 255 down to 96 are 39.75 each: 255, 215.25, 175.5, 135.75, 96, rounded to
    // the nearest whole light and given out in the order chosen, so sector 4 is brightest and
    // sector 3 darkest.
    ASSERT_TRUE(shape::light_gradient(m, {4, 0, 2, 1, 3}, 255, 96));
    const int want[] = {215, 136, 176, 96, 255}; // by sector number
    for (int k = 0; k < 5; ++k) EXPECT_EQ(m.sects[k].light, want[k]) << k;
    ASSERT_TRUE(shape::light_gradient(m, {2}, 80, 200));
    EXPECT_EQ(m.sects[2].light, 80) << "one sector: the first light";
}

// Row of five: the north walls are sidedefs 0-4, the south walls 5-9
// (drawn right to left), the west wall 10 and the east wall 11, all 128
// long; the outer walls run round the row as one chain.
TEST(AutoAlign, TheTextureRunsOnUntilAnotherOrAFork)
{
    // Offsets run on by 128 a wall and wrap at the width of 96. From 10 on sidedef 2, going
    // forward gives 138 - 96 = 42 on 3 and 170 - 96 = 74 on 4; going back gives 10 - 128 + 192 =
    // 74 on 1. Round the whole row is 12 * 128 = 1536, 16 widths exactly, so the texture also
    // meets itself. The count includes the starting wall.
    const struct {
        const char* name;
        std::function<void(wad::Map&)> change;
        std::vector<std::pair<int, int>> x; // sidedef, x offset after
        int count;
    } kCases[] = {
        {"the east wall and south wall 7 another texture",
         [](wad::Map& m) {
             put(m.sides[11].middle, "STARTAN2");
             put(m.sides[7].middle, "STARTAN2");
         },
         {{2, 10}, {3, 42}, {4, 74}, {11, 0}, {1, 74}, {0, 42}, {10, 10}, {5, 74}, {6, 42}, {7, 0}},
         8},
        {"a fork at the end of wall 2",
         [](wad::Map& m) {
             // Linedef 14 meets the outer wall where wall 2 ends. With the same texture on it
             // there are two ways on, so the run stops there and sidedef 3 keeps its 0.
             put(m.sides[m.lines[14].side_idx].middle, "STARTAN3");
             // Stops the run going back as well; the outer walls form a loop, and it would
             // otherwise come round to wall 3 from the other side.
             put(m.sides[7].middle, "STARTAN2");
         },
         {{2, 10}, {3, 0}, {1, 74}, {6, 42}},
         6},
        {"wall 3 shares its sidedef with another linedef",
         [](wad::Map& m) {
             // An offset set on sidedef 3 would shift the texture on linedef 13 too, so the run
             // has to stop short of it.
             m.lines[13].side_idx = 3;
             put(m.sides[7].middle, "STARTAN2");
         },
         {{3, 0}, {1, 74}},
         6},
        {"round the whole row", [](wad::Map&) {}, {{11, 10}, {9, 42}, {5, 74}, {1, 74}}, 12},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        wad::Map m = rooms::row_of_rooms(5);
        c.change(m);
        m.sides[2].xoff = 10;
        m.sides[2].yoff = 4;
        // Differs from the start's 4, so a y offset carried along the run would show here.
        m.sides[4].yoff = 9;
        geo::Topology t(m);
        const shape::Outcome done = shape::align_walls(m, t, 2, 96, false);
        ASSERT_TRUE(done) << done.message;
        EXPECT_EQ(done.index, c.count);
        for (auto [side, x] : c.x) EXPECT_EQ(m.sides[side].xoff, x) << "sidedef " << side;
        EXPECT_EQ(m.sides[4].yoff, 9) << "y offsets stay";
    }
}

TEST(AutoAlign, YOffsetsTooAndThePartsFollowed)
{
    wad::Map m = rooms::row_of_rooms(3);
    m.sides[0].yoff = 7;
    geo::Topology t(m);
    // With y offsets asked for, the 7 of the starting wall is carried to the walls aligned with
    // it. A width of 0 stands for an unknown one.
    ASSERT_TRUE(shape::align_walls(m, t, 0, 0, true));
    EXPECT_EQ(m.sides[1].xoff, 128) << "width unknown: no wrap";
    for (const wad::Sidedef& s : m.sides) {
        if (shape::aligned_texture(s) == "STARTAN3") {
            EXPECT_EQ(s.yoff, 7);
        }
    }

    // The name "-" means no texture, so nothing is left to align by.
    wad::Sidedef s = rooms::side(0, 0, "-");
    EXPECT_EQ(shape::aligned_texture(s), "");
    put(s.lower, "STEP1");
    EXPECT_EQ(shape::aligned_part(s), shape::Part::Lower);
    // With both an upper and a lower texture set, the upper one is followed.
    put(s.upper, "BIGDOOR2");
    EXPECT_EQ(shape::aligned_texture(s), "BIGDOOR2");
    EXPECT_FALSE(shape::align_walls(m, t, 13, 64, false)) << "a two-sided line's bare side";
    EXPECT_FALSE(shape::align_walls(m, t, 99, 64, false));

    ASSERT_TRUE(shape::reset_x_offsets(m, {1, 2}));
    EXPECT_EQ(m.sides[1].xoff, 0);
    // One unknown sidedef refuses the call, even with a valid one in the list.
    EXPECT_FALSE(shape::reset_x_offsets(m, {1, 99}));
}

} // namespace
