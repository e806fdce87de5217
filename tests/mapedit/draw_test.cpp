// Drawing linedefs and sectors into the small rooms: each case checked by
// its records, by a sector lookup of sample points that knows nothing of
// the drawing code, and by the loops of every sector's sides.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>

#include "draw_cases.h"
#include "mapedit/draw.h"
#include "mapedit/mapedit.h"
#include "rooms.h"
#include "support/sector_lookup.h"

namespace {

std::string name(const char (&field)[8])
{
    return std::string(field, strnlen(field, 8));
}

wad::Map drawn(const draw_cases::Case& c, std::vector<shape::DrawResult>* results = nullptr)
{
    wad::Map m = c.room();
    for (const shape::Drawing& d : c.drawings) {
        shape::DrawResult r = shape::draw(m, d, shape::drawing_defaults(m));
        EXPECT_TRUE(r.outcome) << c.name << ": " << r.outcome.message;
        if (results) results->push_back(r);
    }
    return m;
}

class Drawings : public testing::TestWithParam<draw_cases::Case> {};

TEST_P(Drawings, LeaveTheSectorsWhereTheyBelong)
{
    const draw_cases::Case& c = GetParam();
    std::vector<shape::DrawResult> results;
    const wad::Map m = drawn(c, &results);
    EXPECT_EQ(shape::map_consistency(m), "");
    EXPECT_EQ(fixture::crossing_lines(m), "");
    EXPECT_EQ(m.sects.count(), c.sectors);
    if (c.closed_after)
        EXPECT_EQ(fixture::open_sector(m), "");
    else
        EXPECT_NE(fixture::open_sector(m), "");
    for (const draw_cases::Sample& s : c.samples)
        EXPECT_EQ(fixture::sector_by_nearest_wall(m, s.x, s.y), s.sector)
            << "at " << s.x << "," << s.y;
    // Flags follow the sides: two-sided with no middle texture, or
    // one-sided and impassable with a wall.
    for (const shape::DrawResult& r : results)
        for (int l : r.new_lines) {
            const wad::Linedef& line = m.lines[l];
            ASSERT_NE(line.side_idx, wad::kNoIndex);
            if (line.side2_idx != wad::kNoIndex) {
                EXPECT_EQ(line.flag, 4) << "linedef " << l;
                EXPECT_EQ(name(m.sides[line.side_idx].middle), "-");
                EXPECT_EQ(name(m.sides[line.side2_idx].middle), "-");
                EXPECT_NE(name(m.sides[line.side_idx].upper), "-");
            } else {
                EXPECT_EQ(line.flag, 1) << "linedef " << l;
                EXPECT_EQ(name(m.sides[line.side_idx].middle), "STARTAN3");
            }
        }
}

// The facing rule, after every drawing of every case: a new two-sided
// linedef's front faces the new sector (the shape drawn) where only one
// side is new, and a one-sided one faces a new sector; an old linedef
// keeps the sector its front faced.
TEST_P(Drawings, NewLinesFaceTheShapeDrawn)
{
    const draw_cases::Case& c = GetParam();
    wad::Map m = c.room();
    for (const shape::Drawing& d : c.drawings) {
        std::vector<int> old_fronts;
        for (const wad::Linedef& l : m.lines)
            old_fronts.push_back(l.side_idx < m.sides.count() ? m.sides[l.side_idx].sect_idx : -1);
        const shape::DrawResult r = shape::draw(m, d, shape::drawing_defaults(m));
        ASSERT_TRUE(r.outcome) << r.outcome.message;
        const auto is_new = [&r](int sector) {
            return std::find(r.new_sectors.begin(), r.new_sectors.end(), sector) !=
                   r.new_sectors.end();
        };
        for (int l : r.new_lines) {
            const wad::Linedef& line = m.lines[l];
            const int front = m.sides[line.side_idx].sect_idx;
            if (line.side2_idx == wad::kNoIndex) {
                if (c.closed_after) {
                    EXPECT_TRUE(is_new(front)) << "linedef " << l;
                }
                continue;
            }
            const int back = m.sides[line.side2_idx].sect_idx;
            if (is_new(back)) {
                EXPECT_TRUE(is_new(front)) << "linedef " << l;
            }
        }
        for (size_t l = 0; l < old_fronts.size(); ++l) {
            const wad::Linedef& line = m.lines[static_cast<int>(l)];
            const int front = m.sides[line.side_idx].sect_idx;
            if (!is_new(front)) {
                EXPECT_EQ(front, old_fronts[l]) << "old linedef " << l;
            }
        }
    }
}

// A closed shape drawn in a room against its walls is the new sector,
// however much of the room it takes; an open chain cuts off the smaller
// part.
TEST(Draw, TheShapeDrawnIsTheNewSectorWhateverItsSize)
{
    struct Shape {
        shape::Drawing drawing;
        double inside_x, inside_y; // a point of the shape drawn
    };
    const Shape shapes[] = {
        {draw_cases::closed({{0, 0}, {0, 112}, {128, 112}, {128, 0}}), 64, 56},
        {draw_cases::closed({{0, 112}, {128, 112}, {128, 0}, {0, 0}}), 64, 56},
        {draw_cases::closed({{0, 16}, {0, 128}, {128, 128}, {128, 16}}), 64, 64},
        {draw_cases::open({{0, 112}, {128, 112}}), 64, 120},
    };
    for (const Shape& s : shapes) {
        wad::Map m = rooms::square_room();
        const shape::DrawResult r = shape::draw(m, s.drawing, shape::drawing_defaults(m));
        ASSERT_TRUE(r.outcome) << r.outcome.message;
        ASSERT_EQ(r.new_sectors, std::vector<int>{1});
        EXPECT_EQ(fixture::sector_by_nearest_wall(m, s.inside_x, s.inside_y), 1);
        ASSERT_EQ(r.new_lines.size(), 1u);
        const wad::Linedef& cut = m.lines[r.new_lines[0]];
        EXPECT_EQ(m.sides[cut.side_idx].sect_idx, 1);
        EXPECT_EQ(m.sides[cut.side2_idx].sect_idx, 0);
        EXPECT_EQ(shape::side_of(m, r.new_lines[0], s.inside_x, s.inside_y), 0);
    }
}

// A band drawn across a room and out into the void on both sides: the
// room keeps one of the parts outside the band, the other part is new too,
// and the band's new linedefs inside the room face the band (the shape
// drawn), also the one between the band and the other new part.
TEST(Draw, BetweenTwoNewSectorsTheFrontFacesTheShapeDrawn)
{
    using Points = std::vector<shape::DrawPoint>;
    for (const Points& band_points : {Points{{-32, 48}, {-32, 80}, {160, 80}, {160, 48}},
                                      Points{{-32, 48}, {160, 48}, {160, 80}, {-32, 80}}}) {
        wad::Map m = rooms::square_room();
        const shape::DrawResult r =
            shape::draw(m, draw_cases::closed(band_points), shape::drawing_defaults(m));
        ASSERT_TRUE(r.outcome) << r.outcome.message;
        EXPECT_EQ(fixture::open_sector(m), "");
        const int band = fixture::sector_by_nearest_wall(m, 64, 64);
        const int top = fixture::sector_by_nearest_wall(m, 64, 110);
        const int bottom = fixture::sector_by_nearest_wall(m, 64, 20);
        EXPECT_NE(band, 0);
        EXPECT_TRUE((top == 0) != (bottom == 0)) << "the room keeps one part";
        int inside = 0;
        for (int l : r.new_lines) {
            const wad::Vertex a = m.verts[m.lines[l].from], b = m.verts[m.lines[l].to];
            if (std::min(a.x, b.x) < 0 || std::max(a.x, b.x) > 128) continue;
            ++inside;
            EXPECT_EQ(m.sides[m.lines[l].side_idx].sect_idx, band) << "linedef " << l;
            EXPECT_EQ(shape::side_of(m, l, 64, 64), 0) << "linedef " << l;
        }
        EXPECT_EQ(inside, 2);
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, Drawings, testing::ValuesIn(draw_cases::all()),
                         [](const testing::TestParamInfo<draw_cases::Case>& info) {
                             return info.param.name;
                         });

TEST(Draw, ASquareInTheVoidIsWalledInOneSidedLinesFacingIn)
{
    wad::Map m = rooms::square_room();
    m.sects[0].light = 144;
    m.sects[0].special = 9; // a special and a tag the new sector does not take
    m.sects[0].tag = 3;
    const shape::DrawResult r =
        shape::draw(m, draw_cases::closed({{256, 0}, {384, 0}, {384, 128}, {256, 128}}),
                    shape::drawing_defaults(m));
    ASSERT_TRUE(r.outcome);
    EXPECT_EQ(r.outcome.index, 1);
    EXPECT_EQ(r.new_lines.size(), 4u);
    const wad::Sector& s = m.sects[1];
    EXPECT_EQ(s.floor_ht, 0);
    EXPECT_EQ(s.ceil_ht, 128);
    EXPECT_EQ(name(s.floor_desc), "FLOOR4_8");
    EXPECT_EQ(s.light, 144);
    EXPECT_EQ(s.special, 0);
    EXPECT_EQ(s.tag, 0);
    for (int l : r.new_lines) {
        EXPECT_EQ(m.lines[l].side2_idx, wad::kNoIndex);
        EXPECT_EQ(m.sides[m.lines[l].side_idx].sect_idx, 1);
        // The front, on the right of the line, faces the middle of the square.
        EXPECT_EQ(shape::side_of(m, l, 320, 64), 0);
    }
    EXPECT_EQ(m.verts.count(), 8);
}

TEST(Draw, AMapWithoutSectorsGetsTheDefaults)
{
    wad::Map m;
    const shape::DrawResult r = shape::draw(
        m, draw_cases::closed({{0, 0}, {0, 64}, {64, 64}, {64, 0}}), shape::drawing_defaults(m));
    ASSERT_TRUE(r.outcome);
    ASSERT_EQ(m.sects.count(), 1);
    EXPECT_EQ(m.sects[0].floor_ht, 0);
    EXPECT_EQ(m.sects[0].ceil_ht, 128);
    EXPECT_EQ(name(m.sects[0].floor_desc), "FLOOR4_8");
    EXPECT_EQ(name(m.sects[0].ceil_desc), "CEIL3_5");
    EXPECT_EQ(m.sects[0].light, 160);
    EXPECT_EQ(name(m.sides[0].middle), "STARTAN3");
}

TEST(Draw, TheLastWallTextureIsUsed)
{
    wad::Map m = rooms::square_room();
    std::memcpy(m.sides[3].middle, "BROWN1\0\0", 8);
    const shape::DrawResult r =
        shape::draw(m, draw_cases::closed({{256, 0}, {384, 0}, {384, 128}, {256, 128}}),
                    shape::drawing_defaults(m));
    ASSERT_TRUE(r.outcome);
    for (int l : r.new_lines) EXPECT_EQ(name(m.sides[m.lines[l].side_idx].middle), "BROWN1");
}

TEST(Draw, ASquareInsideARoomFacesItsNewSectorAndBacksTheRoom)
{
    wad::Map m = rooms::square_room();
    m.sects[0].tag = 5;
    const shape::DrawResult r =
        shape::draw(m, draw_cases::closed({{32, 32}, {96, 32}, {96, 96}, {32, 96}}),
                    shape::drawing_defaults(m));
    ASSERT_TRUE(r.outcome);
    ASSERT_EQ(m.sects.count(), 2);
    // A copy of the room, all its values.
    EXPECT_EQ(std::memcmp(&m.sects[1], &m.sects[0], sizeof(wad::Sector)), 0);
    for (int l : r.new_lines) {
        const wad::Linedef& line = m.lines[l];
        EXPECT_EQ(m.sides[line.side_idx].sect_idx, 1);
        EXPECT_EQ(m.sides[line.side2_idx].sect_idx, 0);
        EXPECT_EQ(name(m.sides[line.side_idx].lower), "STARTAN3");
        EXPECT_EQ(name(m.sides[line.side2_idx].upper), "STARTAN3");
    }
    // A pillar: the new sector given floor = ceiling; the lookups hold.
    m.sects[1].floor_ht = m.sects[1].ceil_ht;
    EXPECT_EQ(fixture::sector_by_nearest_wall(m, 64, 64), 1);
    EXPECT_EQ(fixture::sector_by_nearest_wall(m, 10, 64), 0);
    EXPECT_EQ(rooms::sector_at(m, 64, 64), 1);
}

TEST(Draw, ASplitReassignsEverySideOfThePartCutOff)
{
    wad::Map m = rooms::square_room();
    const shape::DrawResult r =
        shape::draw(m, draw_cases::open({{0, 64}, {128, 64}}), shape::drawing_defaults(m));
    ASSERT_TRUE(r.outcome);
    ASSERT_EQ(r.new_lines.size(), 1u);
    const wad::Linedef& cut = m.lines[r.new_lines[0]];
    EXPECT_EQ(cut.flag, 4);
    EXPECT_EQ(m.sides[cut.side_idx].sect_idx, 1); // the front toward the new part
    EXPECT_EQ(m.sides[cut.side2_idx].sect_idx, 0);
    // The bottom wall and the lower halves of the side walls.
    int in_new = 0;
    for (const wad::Sidedef& s : m.sides) in_new += s.sect_idx == 1;
    EXPECT_EQ(in_new, 4);
    EXPECT_EQ(m.sides[m.lines[3].side_idx].sect_idx, 1);
}

TEST(Draw, AWallWithARoomAddedBecomesTwoSided)
{
    wad::Map m = rooms::square_room();
    const shape::DrawResult r =
        shape::draw(m, draw_cases::open({{128, 32}, {192, 32}, {192, 96}, {128, 96}}),
                    shape::drawing_defaults(m));
    ASSERT_TRUE(r.outcome);
    int joined = -1;
    for (int l = 0; l < m.lines.count(); ++l)
        if (m.lines[l].side2_idx != wad::kNoIndex) joined = l;
    ASSERT_GE(joined, 0);
    const wad::Linedef& wall = m.lines[joined];
    EXPECT_EQ(wall.flag & 5, 4); // two-sided, no longer impassable
    EXPECT_EQ(m.sides[wall.side_idx].sect_idx, 0);
    EXPECT_EQ(m.sides[wall.side2_idx].sect_idx, 1);
    EXPECT_EQ(name(m.sides[wall.side_idx].middle), "-");
    EXPECT_EQ(name(m.sides[wall.side_idx].upper), "STARTAN3");
}

TEST(Draw, ASharedSidedefIsCopiedBeforeItChanges)
{
    wad::Map m = rooms::square_room();
    // Linedefs 0 and 1 share sidedef 0.
    m.lines[1].side_idx = 0;
    const shape::DrawResult r =
        shape::draw(m, draw_cases::open({{0, 64}, {64, 128}}), shape::drawing_defaults(m));
    ASSERT_TRUE(r.outcome);
    // The left half of the top wall is cut off, the bottom of the left wall
    // stays in the room.
    EXPECT_EQ(m.sides[m.lines[1].side_idx].sect_idx, 1);
    EXPECT_EQ(m.sides[m.lines[0].side_idx].sect_idx, 0);
    EXPECT_EQ(fixture::open_sector(m), "");
    EXPECT_EQ(fixture::sector_by_nearest_wall(m, 10, 120), 1);
}

TEST(Draw, RefusalsLeaveTheMapAsItWas)
{
    struct Refusal {
        shape::Drawing drawing;
        const char* why;
    };
    const Refusal refusals[] = {
        {draw_cases::open({{10, 10}}), "A line needs two points"},
        {draw_cases::open({{10, 10}, {10, 10}}), "A line needs two points"},
        {draw_cases::closed({{10, 10}, {20, 20}, {10, 10}}), "A closed shape needs three points"},
        {draw_cases::open({{0, 0}, {0, 128}}), "Every line drawn is there already"},
    };
    for (const Refusal& refusal : refusals) {
        wad::Map m = rooms::square_room();
        const wad::Map before = rooms::square_room();
        const shape::DrawResult r = shape::draw(m, refusal.drawing, shape::drawing_defaults(m));
        EXPECT_FALSE(r.outcome);
        EXPECT_EQ(r.outcome.message, refusal.why);
        EXPECT_EQ(m.verts.bytes(), before.verts.bytes());
        EXPECT_EQ(m.lines.bytes(), before.lines.bytes());
        EXPECT_EQ(m.sides.bytes(), before.sides.bytes());
        EXPECT_EQ(m.sects.bytes(), before.sects.bytes());
    }
}

} // namespace

namespace {

// A map as a node builder left it: vertexes after the map's own that only
// its segs use.  New vertexes go before those, so that the next build,
// which leaves them out, finds the map's own in one run.
TEST(NewVertexes, GoBeforeTheNodeBuildersOwn)
{
    const auto built = [] {
        wad::Map m = rooms::square_room();
        rooms::add_verts(m, {{64, 0}, {0, 64}}); // only segs use these
        return m;
    };
    wad::Map split = built();
    const shape::Outcome made = shape::split_linedef(split, 1, 64, 128);
    ASSERT_TRUE(made);
    EXPECT_EQ(made.index, 4);
    EXPECT_EQ(shape::new_vertex_slot(split), 5);
    EXPECT_EQ(split.verts[5].x, 64);
    EXPECT_EQ(split.verts[5].y, 0);

    wad::Map drawn = built();
    const shape::DrawResult r = shape::draw(drawn, draw_cases::open({{0, 32}, {32, 32}, {32, 0}}),
                                            shape::drawing_defaults(drawn));
    ASSERT_TRUE(r.outcome);
    EXPECT_EQ(shape::new_vertex_slot(drawn), drawn.verts.count() - 2)
        << "the drawing's three vertexes, then the two";
    EXPECT_EQ(drawn.verts[drawn.verts.count() - 2].x, 64);
    EXPECT_EQ(drawn.verts[drawn.verts.count() - 1].y, 64);
    EXPECT_EQ(shape::map_consistency(drawn), "");
    EXPECT_EQ(fixture::open_sector(drawn), "");
    EXPECT_EQ(fixture::sector_by_nearest_wall(drawn, 10, 20), 1);
}

} // namespace
