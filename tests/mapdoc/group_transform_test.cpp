// Turning, mirroring, scaling and moving many records: a table of
// transforms on two rooms whose composition gives the records back, the
// things' angles, the sides still facing their sectors after a mirror, and
// the refusals that leave the map as it was.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "mapedit/group_transform.h"
#include "mapgeom/sector_at.h"
#include "nodes_fixture.h"

namespace {

using Bytes = std::vector<std::byte>;
using shape::Group;
using shape::Mirror;
using shape::Pivot;

// A bare map and no document: these tests call the transforms directly, so there is no undo to put
// anything back.
wad::Map rooms()
{
    wad::Map m = nodes_fixture::map_of(nodes_fixture::two_rooms());
    shape::rebuild_cross_references(m);
    return m;
}

// The index and the cross references are not part of this; the tests compare the index separately
// with one built afresh.
std::vector<Bytes> records(const wad::Map& m)
{
    std::vector<Bytes> out;
    for (int code : {wad::MAPLUMP_THINGS, wad::MAPLUMP_LINES, wad::MAPLUMP_SIDES,
                     wad::MAPLUMP_VERTS, wad::MAPLUMP_SECTS})
        out.push_back(m.lump_bytes(code));
    return out;
}

// The whole map: every vertex and the two things in the rooms.
const Group kRooms{{0, 1, 2, 3, 4, 5}, {0, 1}};
// The left room's wall between (0,0) and (128,0) and a thing at (64,63):
// the middle of their box, (64, 31.5), is half a unit off on one axis.
const Group kOdd{{0, 1}, {3}};

using Step = std::function<shape::Outcome(wad::Map&, geo::Topology&, const Group&, Pivot)>;

// Makes a step that turns by `n` quarters; a negative count turns back. The value is captured by
// copy, because the step outlives this call.
Step quarter(int n)
{
    return [n](wad::Map& m, geo::Topology& t, const Group& g, Pivot p) {
        return shape::turn_quarters(m, t, g, p, n);
    };
}

Step mirrored(Mirror how)
{
    return [how](wad::Map& m, geo::Topology& t, const Group& g, Pivot p) {
        return shape::mirror(m, t, g, p, how);
    };
}

// The factor applies to the distance from the pivot: with the middle at x 128, doubling takes x 0
// to -128 and halving brings it to 0 again. Growing first keeps whole numbers whole, so nothing is
// lost to rounding.
Step scaled(double f)
{
    return [f](wad::Map& m, geo::Topology& t, const Group& g, Pivot p) {
        return shape::scale(m, t, g, p, f);
    };
}

TEST(GroupTransform, CompositionsThatGiveTheRecordsBack)
{
    const struct {
        const char* name;
        Group group;
        std::vector<Step> steps;
    } kCases[] = {
        {"four quarter turns", kRooms, {quarter(1), quarter(1), quarter(1), quarter(1)}},
        {"four quarter turns of an odd box",
         kOdd,
         {quarter(1), quarter(1), quarter(1), quarter(1)}},
        {"a quarter turn back", kRooms, {quarter(1), quarter(-1)}},
        {"a half turn twice", kRooms, {quarter(2), quarter(2)}},
        {"mirrored left to right twice",
         kRooms,
         {mirrored(Mirror::Horizontal), mirrored(Mirror::Horizontal)}},
        {"mirrored top to bottom twice",
         kOdd,
         {mirrored(Mirror::Vertical), mirrored(Mirror::Vertical)}},
        {"both mirrors and a half turn",
         kRooms,
         {mirrored(Mirror::Horizontal), mirrored(Mirror::Vertical), quarter(2)}},
        {"twice as large and back", kRooms, {scaled(2), scaled(0.5)}},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        wad::Map m = rooms();
        // Becomes thing 3, which kOdd names, as the rooms bring things 0 to 2. It has to be there
        // before the index is built and the records are kept.
        m.things.append_whole({64, 63, 45, 3001, 7});
        geo::Topology t(m);
        const std::vector<Bytes> loaded = records(m);
        // The pivot of the first step kept for the others, as the view keeps
        // it for the next quarter turn of the same records.
        const Pivot p = shape::middle_of(m, c.group);
        // The middle worked out again after each step could drift. After one quarter turn the odd
        // box reaches from 32 to 95 in x and from -33 to 95 in y, so its middle is (63.5, 31) and
        // no longer (64, 31.5).
        for (const Step& s : c.steps) ASSERT_TRUE(s(m, t, c.group, p).ok);
        EXPECT_EQ(records(m), loaded);
        EXPECT_EQ(t, geo::Topology(m)) << "the index kept";
    }
}

TEST(GroupTransform, WhereTheyGo)
{
    wad::Map m = rooms();
    geo::Topology t(m);
    const Pivot p = shape::middle_of(m, kRooms);
    // Half units let a middle that ends in .5 be held as a whole number.
    EXPECT_EQ(p, (Pivot{256, 128})) << "(128, 64) in half units";
    // One positive quarter is counterclockwise: an offset (dx, dy) from the middle becomes (-dy,
    // dx). Vertex 0 is at (-128, -64) from it and goes to (64, -128).
    ASSERT_TRUE(shape::turn_quarters(m, t, kRooms, p, 1).ok);
    // (0,0) -> (192,-64), (256,128) -> (64,192): the box turned about its middle.
    EXPECT_EQ(m.verts[0].x, 192);
    EXPECT_EQ(m.verts[0].y, -64);
    EXPECT_EQ(m.verts[3].x, 64);
    EXPECT_EQ(m.verts[3].y, 192);
    EXPECT_EQ(m.things[0].ang, 180) << "90 turned a quarter";
    EXPECT_EQ(m.things[1].ang, 270);
    EXPECT_EQ(m.things[2].x, 1024) << "not in the group";

    // An eighth of a turn rounds: (256,128) is (128,64) from the middle,
    // (45.3, 135.8) after the turn.
    wad::Map e = rooms();
    geo::Topology te(e);
    // The pivot of the first map still holds, as this one is the same two rooms built afresh.
    ASSERT_TRUE(shape::turn_degrees(e, te, kRooms, p, 45).ok);
    EXPECT_EQ(e.verts[3].x, 173);
    // 64 + 135.8 is 199.8, which gives 200 only when rounded to the nearest unit; cutting off the
    // fraction would give 199.
    EXPECT_EQ(e.verts[3].y, 200);
    EXPECT_EQ(e.things[0].ang, 135);
    EXPECT_EQ(te, geo::Topology(e));
}

TEST(GroupTransform, AnOddBoxMirrorsInPlaceAndTurnsByHalfAUnit)
{
    wad::Map m = rooms();
    m.things.append_whole({64, 63, 45, 3001, 7});
    geo::Topology t(m);
    const Pivot p = shape::middle_of(m, kOdd);
    EXPECT_EQ(p, (Pivot{128, 63})) << "(64, 31.5)";
    // The mirror uses the exact middle: y becomes 63 - y, so 0 and 63 change places and both stay
    // whole.
    ASSERT_TRUE(shape::mirror(m, t, kOdd, p, Mirror::Vertical).ok);
    EXPECT_EQ(m.verts[0].y, 63) << "the box stays where it was";
    EXPECT_EQ(m.things[3].y, 0);
    // The second mirror puts the group back, so the turn below starts from the first coordinates.
    ASSERT_TRUE(shape::mirror(m, t, kOdd, p, Mirror::Vertical).ok);
    // About (64, 31): (0,0) -> (95,-33), whole units still.
    ASSERT_TRUE(shape::turn_quarters(m, t, kOdd, p, 1).ok);
    // About the true middle, (64, 31.5), this corner would land on (95.5, -32.5). Dropping the
    // half from the pivot keeps the result on whole units.
    EXPECT_EQ(m.verts[0].x, 95);
    EXPECT_EQ(m.verts[0].y, -33);
}

TEST(GroupTransform, ThingAngles)
{
    const struct {
        int angle, turn;
        // Left to right gives 180 - angle, top to bottom gives -angle and a turn adds to it, each
        // brought into 0 to 359. For 315 these are -135 or 225, -315 or 45, and with a turn of
        // -90, 225.
        int left_right, top_bottom, turned;
    } kAngles[] = {
        {0, 90, 180, 0, 90},    {90, 90, 90, 270, 180},   {45, 90, 135, 315, 135},
        {270, 90, 270, 90, 0},  {315, -90, 225, 45, 225}, {180, 45, 0, 180, 225},
        {400, 0, 140, 320, 40},
    };
    for (const auto& a : kAngles) {
        SCOPED_TRACE(a.angle);
        EXPECT_EQ(shape::mirrored_angle(a.angle, Mirror::Horizontal), a.left_right);
        EXPECT_EQ(shape::mirrored_angle(a.angle, Mirror::Vertical), a.top_bottom);
        EXPECT_EQ(shape::turned_angle(a.angle, a.turn), a.turned);
    }
}

TEST(GroupTransform, AMirroredRoomStillFacesItsSectors)
{
    wad::Map m = rooms();
    geo::Topology t(m);
    // A mirror reverses the way a linedef's right side points, so unless the linedefs are turned
    // round as well their fronts would face out of their rooms.
    ASSERT_TRUE(shape::mirror(m, t, kRooms, shape::middle_of(m, kRooms), Mirror::Horizontal).ok);
    // The left room is on the right now, and a point in it is still in sector 0.
    EXPECT_EQ(geo::sector_at(m, t, 192, 64), 0);
    EXPECT_EQ(geo::sector_at(m, t, 64, 64), 1);
    // x becomes 256 - x, so 64 goes to 192. The thing looks straight up, and a left to right
    // mirror leaves that angle alone.
    EXPECT_EQ(m.things[0].x, 192);
    EXPECT_EQ(m.things[0].ang, 90);
    EXPECT_EQ(shape::map_consistency(m), "");
}

TEST(GroupTransform, MovedTogetherAsEachAloneAndRefusalsChangeNothing)
{
    wad::Map group = rooms(), single = rooms();
    geo::Topology tg(group), ts(single);
    // Vertexes 1 and 4 are the ends of the shared wall, so the right room is not moved but changes
    // its shape.
    const Group left{{0, 1, 4, 5}, {0}};
    ASSERT_TRUE(shape::move_group(group, tg, left, 16, -8).ok);
    // The same move made one vertex at a time. The sums are of type int and are cast back to the
    // 16 bits of a coordinate.
    for (int v : left.vertexes)
        ASSERT_TRUE(shape::move_vertex(single, ts, v, static_cast<int16_t>(single.verts[v].x + 16),
                                       static_cast<int16_t>(single.verts[v].y - 8))
                        .ok);
    single.things[0].x += 16;
    single.things[0].y -= 8;
    EXPECT_EQ(records(group), records(single));
    EXPECT_EQ(tg, geo::Topology(group));

    // Too large a factor leaves the range of 16 bits: things at x 64 and 1024 are 480 from their
    // middle, and 200 times that is 96000. With 0.001 a wall of 128 units shrinks to less than
    // half a unit, and its ends fall together.
    const struct {
        const char* name;
        Step step;
        Group group;
    } kRefused[] = {
        {"off the map", scaled(1000), kRooms},
        {"a linedef of length zero", scaled(0.001), kRooms},
        {"no factor", scaled(0), kRooms},
        {"a thing off the map", scaled(200), Group{{}, {0, 2}}},
        {"a wall closed up",
         [](wad::Map& m, geo::Topology& t, const Group&, Pivot) {
             // Vertex 0 at (0, 0) lands on vertex 1 at (128, 0), which leaves the wall between
             // them without length. The group and pivot passed in are not used.
             return shape::move_group(m, t, Group{{0}, {}}, 128, 0);
         },
         kRooms},
    };
    for (const auto& c : kRefused) {
        SCOPED_TRACE(c.name);
        wad::Map m = rooms();
        geo::Topology t(m);
        const std::vector<Bytes> loaded = records(m);
        const shape::Outcome done = c.step(m, t, c.group, shape::middle_of(m, c.group));
        EXPECT_FALSE(done.ok);
        EXPECT_NE(done.message, "");
        // The records must be untouched, so a transform may not write some of them and then find
        // that another cannot go where it should.
        EXPECT_EQ(records(m), loaded);
    }
}

TEST(GroupTransform, ThingsStandingInSectors)
{
    const wad::Map m = rooms();
    const geo::Topology t(m);
    EXPECT_EQ(shape::things_in(m, t, {0}), (std::vector<int>{0}));
    // The result is in the order of the things' numbers, whatever the order of the sectors asked
    // for. Thing 2, at x 1024, is outside both rooms and is not listed.
    EXPECT_EQ(shape::things_in(m, t, {1, 0}), (std::vector<int>{0, 1}));
    EXPECT_TRUE(shape::things_in(m, t, {}).empty());
}

} // namespace
