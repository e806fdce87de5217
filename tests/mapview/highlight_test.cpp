// Picking things by position, and highlighting linedefs, sidedefs and
// sectors with their details in the info panel.
#include <gtest/gtest.h>

#include <vector>

#include "mapgeom/scale.h"
#include "mapview/highlight.h"
#include "mapview/redraw.h"
#include "mapview/scale.h"
#include "mapview/selection.h"
#include "view_fixture.h"
#include "wad/wad.h"

namespace {

class HighlightTest : public mvtest::ViewTest {
protected:
    using mvtest::ViewTest::show;
    // The sample map (two rooms sharing linedef 1) drawn at the full view.
    void show() { show(fixture::sample_map(0, 0)); }

    // The colour of linedef l, at the pixel of its midpoint.
    uint8_t line_colour(int l)
    {
        const wad::Linedef& ld = v.doc.map.lines[l];
        const wad::Vertex& a = v.doc.map.verts[ld.from];
        const wad::Vertex& b = v.doc.map.verts[ld.to];
        const geo::PixelF p = mv::map_to_pixel(v, (a.x + b.x) / 2, (a.y + b.y) / 2);
        return area_pixel(geo::line_pixel(p.x), geo::line_pixel(p.y));
    }
    std::vector<uint8_t> colours()
    {
        std::vector<uint8_t> out;
        for (int l = 0; l < v.doc.map.lines.count(); ++l) out.push_back(line_colour(l));
        return out;
    }
};

constexpr uint8_t W = 15; // highlighted
constexpr uint8_t B = 1;  // flag 1
constexpr uint8_t M = 5;  // flag 4 (linedef 1 of the sample map)

TEST_F(HighlightTest, AtItemFindsTheLowestIndexWithin19Units)
{
    fixture::MapData data = fixture::sample_map(0, 0);
    data.things = {
        {100, 100, 0, 1, 0},   {110, 100, 0, 1, 0}, {300, 300, 0, 1, 0},
        {-500, -500, 0, 1, 0}, {32767, 0, 0, 1, 0},
    };
    open_wad(data);
    v = mv::View(w, std::move(*w.load(sel, wad::MAPLUMP_THINGS)));
    struct Case {
        int x, y, found;
    };
    const Case cases[] = {
        {105, 100, 0},
        {100, 100, 0},
        {119, 100, 0},
        {120, 100, 1},
        {129, 100, 1},
        {130, 100, -1},
        {100, 119, 0},
        {100, 120, -1},
        {81, 81, 0},
        {80, 100, -1},
        {300, 319, 2},
        {300, 320, -1},
        {-519, -481, 3},
        {-520, -500, -1},
        {0, 0, -1},
        // Differences are 16-bit: 32767 - (-32767) wraps to -2.
        {-32767, 0, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x << "," << c.y);
        EXPECT_EQ(mv::at_item(v, c.x, c.y), c.found);
    }
    v.sel.mode = mv::Mode::Line; // a selection mode is on
    EXPECT_EQ(mv::at_item(v, 100, 100), -1);
    EXPECT_EQ(mv::at_item(v, 300, 300), -1);
}

TEST_F(HighlightTest, LineHighlightAndDetails)
{
    show();
    ASSERT_EQ(colours(), (std::vector<uint8_t>{B, M, B, B, B, B, B}));

    mv::linebright(v, 1); // not in line mode: drawn, no details
    EXPECT_EQ(line_colour(1), W);
    EXPECT_EQ(info_text(2, 12), "            ");
    mv::linenorm(v, 1);
    EXPECT_EQ(line_colour(1), M);

    v.additions.more_fields = false; // the classic rows
    v.sel.mode = mv::Mode::Line;
    mv::linebright(v, 0);
    EXPECT_EQ(line_colour(0), W);
    expect_info({
        {2, "Line - 0x000"},
        {3, "S1:0000 S2:ffff"}, // one-sided
        {4, "F1:0001 F2:0000"},
        {5, "Sect id:0000"},
    });
    mv::linenorm(v, 0);
    mv::linebright(v, 1);
    EXPECT_EQ(colours(), (std::vector<uint8_t>{B, W, B, B, B, B, B}));
    expect_info({
        {2, "Line - 0x001"},
        {3, "S1:0001 S2:0002"},
        {4, "F1:0004 F2:0000"},
    });
}

// A linedef with no sidedef (0xffff on both sides, as real maps hold) is
// drawn in the colour of its flags like any other, and its details say it
// has no sides.
TEST_F(HighlightTest, SidelessLinedefsAreDrawnAndHaveNoSides)
{
    fixture::MapData data = fixture::sample_map(0, 0);
    data.verts.push_back({0, -64});                                      // vertex 6
    data.verts.push_back({256, -64});                                    // vertex 7
    data.lines.push_back({6, 7, 4, 0, 0, wad::kNoIndex, wad::kNoIndex}); // line 7: flag 4, no sides
    data.lines.push_back({6, 0, 1, 0, 0, wad::kNoIndex, 2}); // line 8: only a second side
    show(data);
    EXPECT_EQ(colours(), (std::vector<uint8_t>{B, M, B, B, B, B, B, M, B}));
    v.additions.more_fields = false; // the classic rows
    v.sel.mode = mv::Mode::Line;
    mv::linebright(v, 7);
    EXPECT_EQ(line_colour(7), W);
    expect_info({{2, "Line - 0x007"}, {3, "S1:none S2:none"}, {4, "F1:0004 F2:0000"}});
    mv::linenorm(v, 7);
    mv::linebright(v, 8);
    expect_info({{3, "S1:none S2:0002"}});
}

// In decimal a reference shows the index it names, unsigned, and a side
// left out shows as -1, as the signed word read.
TEST_F(HighlightTest, DecimalDetailsShowIndicesUnsigned)
{
    show();
    v.additions.more_fields = false; // the classic rows
    v.decimal = true;
    v.sel.mode = mv::Mode::Line;
    mv::linebright(v, 0);
    expect_info({{3, "S1:0 S2:-1"}});
    mv::linenorm(v, 0);
    v.doc.map.lines[1].side2_idx = 40000;
    mv::linebright(v, 1);
    expect_info({{3, "S1:1 S2:40000"}});
}

// Beyond the classic rows each side has a row of its own with the sector
// it faces in brackets; a side that names no sidedef has none, and the
// rows below move down by one.
TEST_F(HighlightTest, EachSideNamesTheSectorItFaces)
{
    fixture::MapData data = fixture::sample_map(0, 0);
    data.lines.push_back({0, 2, 1, 0, 0, wad::kNoIndex, wad::kNoIndex}); // line 7: no sides
    show(data);
    v.sel.mode = mv::Mode::Line;
    mv::linebright(v, 1);
    expect_info({{2, "Line - 0x001"},
                 {3, "S1:0001 (0000)"},
                 {4, "S2:0002 (0001)"},
                 {5, "F1:0004 F2:0000"},
                 {6, "Sect id:0000"},
                 {7, "0 no special"}});
    mv::linebright(v, 0);
    expect_info({{3, "S1:0000 (0000)"}, {4, "S2:ffff       "}}); // one-sided
    mv::linebright(v, 7);
    expect_info({{3, "S1:none       "}, {4, "S2:none       "}});

    v.decimal = true;
    mv::linebright(v, 1);
    expect_info({{3, "S1:1 (0)  "}, {4, "S2:2 (1)  "}});
    v.doc.map.lines[1].side2_idx = 40000; // past the sidedefs: no sector to name
    v.doc.map.sides[1].sect_idx = 9;      // past the sectors: named all the same
    mv::linebright(v, 1);
    expect_info({{3, "S1:1 (9)  "}, {4, "S2:40000  "}});
}

TEST_F(HighlightTest, SectorSteppingRedrawsSharedLines)
{
    show();
    v.sel.mode = mv::Mode::Sect;
    mv::sectbright(v, 0); // its list holds linedef 0
    EXPECT_EQ(colours(), (std::vector<uint8_t>{W, W, W, W, B, B, B}));
    expect_info({
        {2, "Sect -  0x000"},
        {4, "Ceil ht: 0080"},
        {5, "Floor ht:0000"},
        {7, "Ceil:   < CEIL3_5>"},
        {8, "Floor:  <FLOOR4_8>"},
    });
    // No linedef details in sector mode.
    EXPECT_EQ(info_text(3, 5), "     ");

    mv::sectnorm(v, 0);
    mv::sectbright(v, 1); // shares linedef 1 with sector 0
    EXPECT_EQ(colours(), (std::vector<uint8_t>{B, W, B, B, W, W, W}));
    expect_info({
        {2, "Sect -  0x001"},
        {5, "Floor ht:0010"},
    });
    mv::sectnorm(v, 1);
    EXPECT_EQ(colours(), (std::vector<uint8_t>{B, M, B, B, B, B, B}));
}

TEST_F(HighlightTest, SectorThatNoSidedefFacesDrawsNothingButShowsItsDetails)
{
    fixture::MapData data = fixture::sample_map(0, 0);
    data.sects.push_back(data.sects[0]);
    data.sects[2].floor_ht = -200;
    show(data);
    v.sel.mode = mv::Mode::Sect;
    const std::vector<uint8_t> before = area();
    mv::sectbright(v, 2);
    mv::sectnorm(v, 2);
    EXPECT_EQ(area(), before);
    expect_info({
        {2, "Sect -  0x002"},
        {5, "Floor ht:ff38"},
    });
}

TEST_F(HighlightTest, SharedSidedefHighlightsTheHighestLinedefOnly)
{
    fixture::MapData data = fixture::sample_map(0, 0);
    data.lines[5].side_idx = 5; // linedefs 4 and 5 both use sidedef 5
    data.sides[5].xoff = -200;
    data.sides[5].yoff = 16;
    show(data);
    ASSERT_EQ(v.doc.map.sideline[5], 5);
    v.sel.mode = mv::Mode::Side;
    mv::sidebright(v, 5);
    EXPECT_EQ(colours(), (std::vector<uint8_t>{B, M, B, B, B, W, B}));
    expect_info({
        {2, "Side - 0x005"},
        {3, "Xoff:ff38 Yoff:0010"},
        {4, "Sect id:0001"},
        {6, "Upper: <STARTAN3>"},
        {7, "Full:  <STARTAN3>"},
        {8, "Lower: <STARTAN3>"},
    });
    mv::sidenorm(v, 5);
    EXPECT_EQ(colours(), (std::vector<uint8_t>{B, M, B, B, B, B, B}));
    // Sidedef 6 is now used by no linedef: nothing to draw.
    const std::vector<uint8_t> before = area();
    mv::sidebright(v, 6);
    mv::sidenorm(v, 6);
    EXPECT_EQ(area(), before);
}

TEST_F(HighlightTest, NumbersOfAMapWithoutRecordsDrawNothing)
{
    graphics();
    load(mvtest::vertex_map({{0, 0}, {64, 64}}));
    mv::compute_extents(v);
    mv::draw_map(v);
    const std::vector<uint8_t> before = area();
    v.sel.mode = mv::Mode::Line;
    mv::linebright(v, 0);
    mv::sidebright(v, 0);
    mv::sectbright(v, 0);
    mv::sectnorm(v, -1);
    EXPECT_EQ(area(), before);
    EXPECT_EQ(info_text(2, 12), "            ");
}

TEST_F(HighlightTest, DrawMapShowsTheActiveSelectionOverTheMap)
{
    graphics();
    load(fixture::sample_map(0, 0));
    mv::compute_extents(v);
    v.sel.mode = mv::Mode::Sect;
    v.sel.cnum = 1;
    mv::draw_map(v);
    EXPECT_EQ(colours(), (std::vector<uint8_t>{B, W, B, B, W, W, W}));
    v.sel.mode = mv::Mode::Side;
    v.sel.snum = 3; // linedef 2
    mv::draw_map(v);
    EXPECT_EQ(colours(), (std::vector<uint8_t>{B, M, W, B, B, B, B}));
}

} // namespace
