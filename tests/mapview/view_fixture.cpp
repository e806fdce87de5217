/*
 * Builds a small WAD, loads its map into a view and draws it on an in-memory screen, then reads
 * the result back from the pixels. A drawing test goes through graphics, load, extents and drawing
 * in that order, which show() does in one call; tests that need less call the earlier steps
 * themselves. The steps share the fixture's WAD, view and selected map, while the screen and
 * viewports are global.
 */
#include "view_fixture.h"

#include <algorithm>

#include "catalogue/catalogue.h"
#include "dos/console.h"
#include "dos/mouse.h"
#include "dos/surface.h"
#include "host/host.h"
#include "mapview/mapview.h"
#include "mapview/redraw.h"
#include "mapview/scale.h"
#include "mapview/selection.h"
#include "pc/font.h"
#include "toolkit/identity.h"
#include "toolkit/viewport.h"
#include "toolkit/window.h"
#include "wad/wad.h"

namespace mvtest {

// These modules keep their state outside the fixture, so it is reset for each test. A test may
// also call TearDown and SetUp itself between cases.
void ViewTest::SetUp()
{
    host::install(machine, nullptr);
    bgi::reset();
    bgi::set_adapter(bgi::VGA);
    tk::reset_viewports();
    tk::reset_windows();
    dos::reset_mouse();
    con::reset_identity();
}

void ViewTest::TearDown()
{
    host::uninstall();
}

// A failed ASSERT here ends only this helper, not the test that called it.
void ViewTest::graphics()
{
    int driver = bgi::DETECT, mode = 0;
    bgi::initgraph(&driver, &mode, "");
    ASSERT_EQ(bgi::graphresult(), bgi::grOk);
    for (int vp = tk::kTitleVP; vp <= tk::kInfoVP; ++vp) tk::vp_create(tk::vport, vp);
}

void ViewTest::open_wad(const fixture::MapData& data)
{
    fixture::WadImage wad;
    for (const char* name : {"PLAYPAL", "COLORMAP", "ENDOOM", "DEMO1", "DEMO2", "DEMO3"})
        wad.add(name);
    wad.add_map(0, 0, data);
    dir.emplace();
    const std::string path = dir->file("test.wad");
    fixture::write_file(path, wad.bytes());
    ASSERT_TRUE(w.open(path).ok());
    // The default id has to name the map added above, as load() looks it up by this.
    sel = wad::MapId{};
}

void ViewTest::load(const fixture::MapData& data)
{
    open_wad(data);
    wad::Result<wad::Map> loaded = w.load_map(sel);
    ASSERT_TRUE(loaded.ok()) << loaded.error();
    v = mv::View(w, std::move(*loaded));
}

void ViewTest::show(const fixture::MapData& data)
{
    graphics();
    load(data);
    // Drawing maps points through the window that this sets from the loaded vertexes.
    mv::compute_extents(v);
    mv::draw_map(v);
}

std::vector<uint8_t> ViewTest::area() const
{
    std::vector<uint8_t> out;
    for (int y = 15; y < 480; ++y)
        for (int x = 0; x < 480; ++x) out.push_back(pixel(x, y));
    return out;
}

ViewTest::Lit ViewTest::lit_area() const
{
    // The box starts inside out, so the first lit pixel sets all four sides. With nothing lit it
    // stays that way and the pixel count is 0.
    Lit lit{0, 479, 0, 465, 0};
    for (int y = 0; y < 465; ++y)
        for (int x = 0; x < 479; ++x)
            if (area_pixel(x, y) != 0) {
                ++lit.pixels;
                lit.x0 = std::min(lit.x0, x), lit.x1 = std::max(lit.x1, x);
                lit.y0 = std::min(lit.y0, y), lit.y1 = std::max(lit.y1, y);
            }
    return lit;
}

// Both corners are included, so equal corners count one pixel.
int ViewTest::count(int x1, int y1, int x2, int y2, uint8_t colour) const
{
    int n = 0;
    for (int y = y1; y <= y2; ++y)
        for (int x = x1; x <= x2; ++x) n += pixel(x, y) == colour;
    return n;
}

std::string ViewTest::text_at(int x, int y, int len, uint8_t fg) const
{
    std::string out;
    for (int i = 0; i < len; ++i) {
        uint8_t rows[8];
        for (int r = 0; r < 8; ++r) {
            rows[r] = 0;
            // The leftmost pixel is the high bit, as in the font's rows: a row with only that
            // pixel lit gives 0x80.
            for (int c = 0; c < 8; ++c)
                if (pixel(x + i * 8 + c, y + r) == fg) rows[r] |= static_cast<uint8_t>(0x80 >> c);
        }
        // Stays '?' when no printable glyph matches all eight rows, so an unreadable cell and a
        // real question mark look alike.
        char found = '?';
        for (int ch = 32; ch < 127 && found == '?'; ++ch) {
            const uint8_t* g = pc::glyph8x8(static_cast<uint8_t>(ch));
            bool same = true;
            for (int r = 0; r < 8 && same; ++r) same = g[r] == rows[r];
            if (same) found = static_cast<char>(ch);
        }
        out += found;
    }
    return out;
}

std::string ViewTest::info_text(int row, int len) const
{
    const tk::Viewport& v = tk::vport[tk::kInfoVP];
    return text_at(v.sx1 + tk::cell_x(0), v.sy1 + tk::cell_y(row), len, 15);
}

// Only as many cells as the expected text has are read; anything further along the row goes
// unnoticed unless the text is padded with spaces.
void ViewTest::expect_info(std::initializer_list<InfoRow> rows) const
{
    for (const InfoRow& r : rows)
        EXPECT_EQ(info_text(r.row, static_cast<int>(r.text.size())), r.text)
            << "info panel row " << r.row;
}

void graphics_check()
{
    int driver = bgi::DETECT, mode = 0;
    bgi::initgraph(&driver, &mode, "");
    bgi::restorecrtmode();
}

// The returned function uses this fixture's view, WAD and selection, so the fixture must outlive
// it.
std::function<int()> ViewTest::view_program()
{
    return [this] {
        graphics_check();
        EXPECT_TRUE(mv::view_map(v, w, sel).ok());
        return 0;
    };
}

fixture::MapData vertex_map(std::initializer_list<wad::Vertex> verts)
{
    fixture::MapData m;
    m.verts = verts;
    return m;
}

} // namespace mvtest
