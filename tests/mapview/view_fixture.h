// Shared set-up of the map view tests: a clean machine without a host,
// graphics at 640 x 480 with the view's viewport slots, and a map loaded
// from a fixture WAD written to a temporary directory.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>
#include <optional>
#include <string>
#include <vector>

#include "mapview/view.h"
#include "pc/machine.h"
#include "support/fixture_wad.h"

namespace mvtest {

class ViewTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Graphics mode with slots 0-3 defined, as the view's entry makes them.
    void graphics();
    // Writes a WAD whose E1M1 holds `data` and opens it (nothing loaded).
    void open_wad(const fixture::MapData& data);
    // open_wad, then the view's own loader (lumps and cross references).
    void load(const fixture::MapData& data);
    // graphics() and load(), then the map drawn at the full view.
    void show(const fixture::MapData& data);

    uint8_t pixel(int x, int y) const { return screen->display.graphics.get(x, y); }
    // A pixel of the map area, in the area's own coordinates.
    uint8_t area_pixel(int x, int y) const { return pixel(x, y + 15); }
    // Pixels of `colour` in the screen rectangle, ends included.
    int count(int x1, int y1, int x2, int y2, uint8_t colour) const;
    int area_count(uint8_t colour) const { return count(0, 15, 478, 479, colour); }
    // Every pixel of the map area, row by row.
    std::vector<uint8_t> area() const;
    // The lit (not black) pixels of the map area, and the box around them
    // in the area's own coordinates.
    struct Lit {
        int pixels, x0, x1, y0, y1;
    };
    Lit lit_area() const;
    // Text drawn in `fg` with the 8 x 8 font from screen pixel (x, y),
    // `len` cells read back by matching the glyphs ('?' for no match).
    std::string text_at(int x, int y, int len, uint8_t fg) const;
    // The same at a text cell of the info panel, in normal text.
    std::string info_text(int row, int len) const;
    // Expects each text at column 0 of its info-panel row.
    struct InfoRow {
        int row;
        std::string text;
    };
    void expect_info(std::initializer_list<InfoRow> rows) const;

    // A program for a session: the graphics check, then the view of map
    // `sel` in `v`, as the main menu runs it.
    std::function<int()> view_program();

    pc::Machine machine;
    wad::Wad w;
    wad::MapId sel;
    mv::View v;
    // The PC whose screen the readers look at (a session's, in session tests).
    const pc::Machine* screen = &machine;
    std::optional<fixture::TempDir> dir;
};

// What the interactive start-up does before any view: graphics detected and
// text mode restored, so that the view can set the graphics mode again.
void graphics_check();
// A map of the given vertexes only (no linedefs, things or sectors).
fixture::MapData vertex_map(std::initializer_list<wad::Vertex> verts);

} // namespace mvtest
