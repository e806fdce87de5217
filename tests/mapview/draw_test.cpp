// The map view's picture: the title strip, linedef colours, thing symbols,
// and lines whose end points lie far outside the view window.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "dos/mouse.h"
#include "host/headless/headless.h"
#include "host/host.h"
#include "mapgeom/appearance.h"
#include "mapgeom/placement.h"
#include "mapgeom/scale.h"
#include "mapview/draw.h"
#include "mapview/redraw.h"
#include "mapview/scale.h"
#include "toolkit/grafix.h"
#include "toolkit/identity.h"
#include "toolkit/markers.h"
#include "toolkit/viewport.h"
#include "view_fixture.h"
#include "wad/wad.h"

namespace {

class DrawTest : public mvtest::ViewTest {
protected:
    void clear_area() { tk::vp_clear(tk::kMapVP, 0, 0); }
};

// A map of horizontal linedefs, one per flag word, 10 units apart.
fixture::MapData lines_with_flags(const std::vector<int16_t>& flags)
{
    fixture::MapData m;
    m.sects.push_back({});
    for (size_t i = 0; i < flags.size(); ++i) {
        const int16_t y = static_cast<int16_t>(i * 10);
        const uint16_t v = static_cast<uint16_t>(m.verts.size());
        m.verts.push_back({0, y});
        m.verts.push_back({400, y});
        m.sides.push_back({});
        m.lines.push_back({v, static_cast<uint16_t>(v + 1), flags[i], 0, 0,
                           static_cast<uint16_t>(i), wad::kNoIndex});
    }
    return m;
}

fixture::MapData things_map(std::vector<wad::Thing> things)
{
    fixture::MapData m = mvtest::vertex_map({{0, 0}, {1000, 1000}});
    m.things = std::move(things);
    return m;
}

TEST_F(DrawTest, TitleStripShowsTheTitleCentredAndTheMapName)
{
    graphics();
    tk::vp_clear(tk::kTitleVP, NO_VALUE, 1);
    v.doc.map.id = wad::MapId{1, 2};
    mv::draw_header(v);
    const int len = static_cast<int>(con::Title.size());
    const int x = (639 - len * 8) / 2;
    EXPECT_EQ(text_at(x, 3, len, 15), con::Title);
    EXPECT_EQ(pixel(x - 1, 3), 6);
    EXPECT_EQ(text_at(599, 3, 4, 14), "E2M3");
    EXPECT_EQ(pixel(599 + 4 * 8, 3 + 8), 6);   // the box's extra pixel column and row
    EXPECT_EQ(text_at(599, 3, 4, 15), "    "); // not in the title's colour
}

// Both kinds of map name end one cell inside the strip's right border: the
// last letter's box, with its extra pixel row and column, leaves the border
// whole.
TEST_F(DrawTest, TitleStripMapNameEndsInsideTheBorder)
{
    struct Case {
        wad::MapId id;
        const char* name;
        int x;
    };
    const Case cases[] = {
        {wad::MapId{0, 0}, "E1M1", 599},
        {wad::MapId{0, 0, wad::Numbering::ByMap}, "MAP01", 591},
        {wad::MapId{0, 31, wad::Numbering::ByMap}, "MAP32", 591},
    };
    graphics();
    for (const Case& c : cases) {
        tk::vp_clear(tk::kTitleVP, NO_VALUE, 1);
        v.doc.map.id = c.id;
        mv::draw_header(v);
        const int len = static_cast<int>(std::string(c.name).size());
        EXPECT_EQ(text_at(c.x, 3, len, 14), c.name);
        EXPECT_EQ(c.x + len * 8, 631) << c.name; // where E1M1 ends
        for (int x = 632; x < 639; ++x) EXPECT_EQ(pixel(x, 3 + 8), 6) << c.name << " x " << x;
        EXPECT_EQ(pixel(639, 3 + 8), 15) << c.name; // the border itself
    }
}

TEST_F(DrawTest, LineColoursFollowTheWholeFlagWord)
{
    struct Case {
        int16_t flag;
        int value; // passed to the surface; the low four bits show
    };
    const std::vector<Case> cases = {
        {1, 1},   {4, 5},  {5, 62}, {6, 58},  {12, 4},     {14, 60},  {17, 56},
        {20, 20}, {28, 3}, {29, 2}, {36, 61}, {132, 59},   {156, 57}, {255, 63},
        {3, 56},  {8, 56}, {0, 56}, {-1, 56}, {0x105, 56},
    };
    std::vector<int16_t> flags;
    for (const Case& c : cases) flags.push_back(c.flag);
    show(lines_with_flags(flags));
    for (size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(cases[i].flag);
        EXPECT_EQ(geo::line_colour(cases[i].flag), cases[i].value);
        const geo::PixelF p = mv::map_to_pixel(v, 200, static_cast<int>(i * 10));
        EXPECT_EQ(area_pixel(geo::line_pixel(p.x), geo::line_pixel(p.y)), cases[i].value & 15);
    }
    EXPECT_EQ(geo::HIGHLIGHT_FLAG, 255);
}

TEST_F(DrawTest, HigherIndexWinsWhereLinesOverlap)
{
    for (const std::vector<int16_t>& flags :
         {std::vector<int16_t>{1, 4}, std::vector<int16_t>{4, 1}}) {
        fixture::MapData data = lines_with_flags(flags);
        data.lines[1].from = 0; // both on the same two vertexes
        data.lines[1].to = 1;
        show(data);
        const geo::PixelF p = mv::map_to_pixel(v, 200, 0);
        EXPECT_EQ(area_pixel(geo::line_pixel(p.x), geo::line_pixel(p.y)),
                  geo::line_colour(flags[1]) & 15);
        TearDown();
        SetUp();
    }
}

TEST_F(DrawTest, ThingSymbolsFollowTheCatalogueStyle)
{
    struct Case {
        int16_t item;
        int kind;
    };
    const Case cases[] = {
        {5, 1},    // SPECIAL: circle
        {3001, 2}, // ENEMY: arrow
        {2001, 3}, // WEAPON
        {1, 3},    // MISC
        {0, 3},    // not in the catalogue
        {2009, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.item);
        EXPECT_EQ(geo::symbol_kind(c.item), c.kind);
        // draw_thing puts exactly that symbol at the rounded pixel.
        show(things_map({{500, 300, 45, c.item, 0}}));
        const geo::PixelF p = mv::map_to_pixel(v, 500, 300);
        const std::vector<uint8_t> drawn = area();
        clear_area();
        tk::vp_switch(tk::kMapVP);
        tk::DrawSymbol(geo::thing_pixel(p.x), geo::thing_pixel(p.y), 45, 2, 14, c.kind);
        EXPECT_EQ(drawn, area());
        TearDown();
        SetUp();
    }
}

TEST_F(DrawTest, SymbolSizeFollowsTheZoom)
{
    show(things_map({{500, 500, 0, 3001, 0}}));
    v.mapx = 500;
    v.mapy = 500;
    EXPECT_EQ(geo::symbol_size(v.scale), 2);
    ASSERT_TRUE(mv::zoom_in(v));
    EXPECT_EQ(geo::symbol_size(v.scale), 2); // 1.3 + 1
    mv::full_view(v);
    ASSERT_TRUE(mv::zoom_out(v));
    EXPECT_EQ(geo::symbol_size(v.scale), 1);
    mv::full_view(v);
    while (mv::zoom_in(v)) mv::redraw_step(v);
    EXPECT_EQ(geo::symbol_size(v.scale), 18);
    // And draw_thing draws at that size.
    const geo::PixelF p = mv::map_to_pixel(v, 500, 500);
    const std::vector<uint8_t> drawn = area();
    clear_area();
    tk::vp_switch(tk::kMapVP);
    tk::DrawSymbol(geo::thing_pixel(p.x), geo::thing_pixel(p.y), 0, 18, 14, 2);
    EXPECT_EQ(drawn, area());
}

TEST_F(DrawTest, ThingsDrawOverLinesAndEraseInTheBackground)
{
    fixture::MapData data = lines_with_flags({1});
    data.things = {{200, 0, 0, 2001, 0}, {100, 0, 0, 1, 0}};
    show(data);
    const geo::PixelF p = mv::map_to_pixel(v, 200, 0);
    const int x = geo::thing_pixel(p.x), y = geo::thing_pixel(p.y);
    const int t = tk::square_half_side(2);
    EXPECT_EQ(area_pixel(x - t, y), 14); // the square's side crosses the line
    EXPECT_EQ(area_pixel(x + t + 3, y), 1);
    EXPECT_GT(area_count(14), 0);
    mv::draw_thing(v, 0, mv::kEraseColour);
    mv::draw_thing(v, 1, mv::kEraseColour);
    EXPECT_EQ(area_count(14), 0);
    EXPECT_EQ(area_pixel(x - t, y), 0); // the line keeps the gap
}

TEST_F(DrawTest, DrawMapLeavesThePointerCentredInTheAreaAndPresentsNothing)
{
    pc::Machine& m = machine;
    host::HeadlessHost h(m);
    host::install(m, &h);
    graphics();
    load(fixture::sample_map(0, 0));
    mv::compute_extents(v);
    dos::resetmouse();
    dos::setupmouse();
    dos::showmouse();
    const int visibility = m.mouse.visibility;
    mv::draw_map(v);
    const std::vector<uint8_t> with_cursor = area();
    EXPECT_EQ(h.presents(), 0u); // the host shows the picture when the program waits
    EXPECT_EQ(m.mouse.visibility, visibility);
    EXPECT_EQ(m.mouse.min_x, 0);
    EXPECT_EQ(m.mouse.max_x, 479);
    EXPECT_EQ(m.mouse.min_y, 15);
    EXPECT_EQ(m.mouse.max_y, 479);
    EXPECT_EQ(m.mouse.x, 239);
    EXPECT_EQ(m.mouse.y, 247);
    // The crosshair is laid over the picture when it is shown, never drawn
    // into the framebuffer: the same picture with the cursor hidden.
    dos::hidemouse();
    mv::draw_map(v);
    EXPECT_EQ(area(), with_cursor);
    host::install(m, nullptr);
}

// A window zoomed in on a point and panned far away puts the end points
// of long linedefs at pixels far beyond any integer range; the visible part
// must still lie on the true line.
TEST_F(DrawTest, FarAwayEndPointsStillDrawTheVisiblePartOfTheLine)
{
    fixture::MapData data = lines_with_flags({255});
    data.verts = {{-30000, -30000}, {30000, 30000}, {-30000, 1}, {30000, 1}};
    data.lines.push_back(data.lines[0]);
    data.lines[1].from = 2;
    data.lines[1].to = 3;
    data.sides.push_back({});
    data.lines[1].side_idx = 1;
    graphics();
    load(data);
    mv::compute_extents(v);
    v.scale.sx = v.scale.sy = -5e-5f;
    v.scale.bx = v.scale.by = 5e-5f;
    const geo::PixelF far = mv::map_to_pixel(v, 30000, 30000);
    ASSERT_GT(std::fabs(far.x), 1e10f);
    mv::draw_map(v);

    // The diagonal: y = x in map units, one white pixel per column on it.
    for (int x = 0; x < 479; x += 17) {
        const double mx = v.scale.sx + (x + 0.5) / 479.0 * (v.scale.bx - v.scale.sx);
        const double ideal = (v.scale.by - mx) / (v.scale.by - v.scale.sy) * 464.0;
        int found = -1;
        for (int y = 0; y <= 464; ++y)
            if (area_pixel(x, y) == 15) found = y;
        SCOPED_TRACE(x);
        ASSERT_GE(found, 0);
        EXPECT_LE(std::abs(found - ideal), 1.5);
    }
    // The line at y = 1 lies above the window (its top is at 5e-5): not shown,
    // so every white pixel belongs to the diagonal.
    EXPECT_LE(area_count(15), 479 + 2);
    EXPECT_GE(area_count(15), 464);
}

// A window that collapsed to nothing (after panning a huge distance the
// floats can no longer tell its edges apart) draws nothing and does not
// convert a NaN or an infinity.
TEST_F(DrawTest, CollapsedWindowDrawsNothing)
{
    fixture::MapData data = lines_with_flags({255});
    data.things = {{0, 0, 0, 1, 0}};
    graphics();
    load(data);
    mv::compute_extents(v);
    v.scale.sx = v.scale.bx = 0.0f;
    mv::draw_map(v);
    EXPECT_EQ(area_count(15), 0);
    EXPECT_EQ(area_count(14), 0);
}

} // namespace
