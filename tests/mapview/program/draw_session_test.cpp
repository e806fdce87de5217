// Drawing in the map view: D, the clicks that add points, Backspace, Esc,
// Enter and the click that closes a shape; each drawing checked in the
// records saved after it, then undone (the records back byte for byte).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <string>

#include "driver/program.h"
#include "mapmode_session.h"
#include "pc/keymap.h"
#include "support/sector_lookup.h"

namespace {

using mmtest::Point;
using mmtest::screen_of;
using mmtest::ViewRun;

using mmtest::two_rooms;

// The map as saved, with its cross references, for the lookups.
wad::Map saved_map(const fixture::Bytes& wad)
{
    wad::Map m;
    // Pairs the number the map uses for a lump with the lump's name in the file. The four lumps
    // that make up the shape are enough for the sector lookups, so THINGS is not loaded.
    for (const auto& [code, name] :
         {std::pair{wad::MAPLUMP_VERTS, "VERTEXES"}, std::pair{wad::MAPLUMP_LINES, "LINEDEFS"},
          std::pair{wad::MAPLUMP_SIDES, "SIDEDEFS"}, std::pair{wad::MAPLUMP_SECTS, "SECTORS"}}) {
        const fixture::Bytes b = fixture::map_lump(wad, "E1M1", name);
        // The bytes are copied into a vector of std::byte, which is then moved into the map.
        std::vector<std::byte> bytes(b.size());
        std::memcpy(bytes.data(), b.data(), b.size());
        m.set_lump(code, std::move(bytes));
    }
    return m;
}

void click(host::HeadlessHost& h, Point at)
{
    // The move comes first so that the button goes down and up at the given point.
    h.mouse_move(at.x, at.y);
    h.mouse_down();
    h.mouse_up();
}

// A step that clicks at map point (x, y).
mmtest::Step click_at(int x, int y)
{
    return [x, y](host::HeadlessHost& h) { click(h, screen_of(x, y)); };
}

mmtest::Step press(uint8_t scan)
{
    // The scan code is captured by value because the step runs after press() has returned.
    return [scan](host::HeadlessHost& h) { h.key(scan); };
}

// Copies of the vertex, linedef, sidedef and sector lumps in a fixed order, so that two results
// taken at different moments can be compared with ==.
std::vector<fixture::Bytes> shape_in_view()
{
    std::vector<fixture::Bytes> out;
    for (int code :
         {wad::MAPLUMP_VERTS, wad::MAPLUMP_LINES, wad::MAPLUMP_SIDES, wad::MAPLUMP_SECTS})
        out.push_back(drv::program().view.doc.map.lump_bytes(code));
    return out;
}

// A sector of -1 means that the point is in the void, outside the rooms.
struct Sample {
    int x, y, sector;
};

// The steps in drawing must finish the shape themselves, by closing it or with Enter, since
// run_case checks right after them that no drawing is in progress.
struct DrawCase {
    const char* name;
    std::vector<mmtest::Step> drawing; // after G and a grid of 16, then D
    int sectors;                       // in the map saved afterwards
    std::vector<Sample> samples;
};

// The drawing; Ctrl+Z, which gives the view's records back byte for byte,
// and Ctrl+Y; then Alt+S and the checks on the saved records (the save
// rebuilt the nodes, which may add vertexes); Ctrl+Z, Alt+S and Esc.
void run_case(const DrawCase& c)
{
    SCOPED_TRACE(c.name);
    ViewRun v(mmtest::wad_with_map(two_rooms()));
    std::vector<fixture::Bytes> loaded;
    v.step([&](host::HeadlessHost& h) {
         // Taken before the first key, as the state that undoing must bring back.
         loaded = shape_in_view();
         h.key(pc::scan::G);
     })
        .key(pc::scan::LeftBracket) // grid 32
        .key(pc::scan::LeftBracket) // grid 16
        .key(pc::scan::D);
    // The drawing goes in between the common start and the common checks. The whole sequence runs
    // in v.run() below, while the locals the steps refer to are still alive.
    for (const mmtest::Step& s : c.drawing) v.step(s);
    std::vector<fixture::Bytes> drawn;
    v.step([&](host::HeadlessHost& h) {
         EXPECT_EQ(mmtest::info_row(h, 2), "") << "the drawing is over";
         drawn = shape_in_view();
         h.key(pc::scan::Z, pc::kCtrl);
     })
        .step([&](host::HeadlessHost& h) {
            EXPECT_EQ(shape_in_view(), loaded) << "one step undoes the whole drawing";
            h.key(pc::scan::Y, pc::kCtrl);
        })
        .step([&](host::HeadlessHost& h) {
            EXPECT_EQ(shape_in_view(), drawn) << "and redoes it";
            h.key(pc::scan::S, pc::kAlt);
        })
        .step([&](host::HeadlessHost& h) {
            // Read from the file that Alt+S has just written, not from the view, so the checks
            // cover what the save put on disk.
            const wad::Map m = saved_map(v.file());
            EXPECT_EQ(m.sects.count(), c.sectors);
            EXPECT_EQ(fixture::open_sector(m), "");
            EXPECT_EQ(fixture::crossing_lines(m), "");
            for (const Sample& s : c.samples)
                EXPECT_EQ(fixture::sector_by_nearest_wall(m, s.x, s.y), s.sector)
                    << s.x << "," << s.y;
            // Undoing after the save makes the map differ from the file again, and the second save
            // settles that. The count in the panel must then be 0, and Esc must ask nothing.
            h.key(pc::scan::Z, pc::kCtrl);
            h.key(pc::scan::S, pc::kAlt);
        })
        .step([&](host::HeadlessHost& h) {
            EXPECT_EQ(mmtest::info_row(h, 0).substr(16), "(0)");
            h.key(pc::scan::Esc);
        })
        .expect_menu("undone and saved: nothing left unsaved");
    const support::RunResult r = v.run();
    ASSERT_TRUE(r.ok()) << r.failure;
}

// The rooms meet at x 128, the left one being sector 0 and the right one sector 1, so a sector the
// drawing adds starts at number 2. Points are multiples of 16, so that clicks on that grid land
// exactly on them.
TEST(DrawInView, EveryDrawingSavesAndUndoesWhole)
{
    // In the last case the chain crosses the shared wall at (128, 64) and cuts a piece out of both
    // rooms: 2 sectors become 4, piece 2 on the left and piece 3 on the right. A chain within one
    // room adds a single sector.
    const std::vector<DrawCase> cases = {
        {"a room in the void, closed on its first point",
         {click_at(272, 16), click_at(272, 112), click_at(320, 112), click_at(320, 16),
          click_at(272, 16)},
         3,
         {{296, 64, 2}, {64, 32, 0}, {200, 32, 1}, {264, 64, -1}}},
        {"a pillar in a room",
         {click_at(32, 32), click_at(32, 96), click_at(96, 96), click_at(96, 32), click_at(32, 32)},
         3,
         {{64, 64, 2}, {16, 64, 0}, {200, 64, 1}}},
        {"a room split by a chain from wall to wall, ended with Enter",
         {click_at(192, 0), click_at(192, 128), press(pc::scan::Enter)},
         3,
         {{160, 64, 1}, {224, 64, 2}, {64, 64, 0}}},
        {"a chain crossing the wall between the rooms",
         {click_at(64, 0), click_at(64, 64), click_at(192, 64), click_at(192, 0),
          press(pc::scan::Enter)},
         4,
         {{96, 32, 2}, {160, 32, 3}, {32, 32, 0}, {96, 100, 0}, {224, 100, 1}}},
    };
    // The cases do not affect one another, since run_case builds a new run with the two rooms as
    // they were.
    for (const DrawCase& c : cases) run_case(c);
}

TEST(DrawInView, PanelBackspaceAndEsc)
{
    ViewRun v(mmtest::wad_with_map(two_rooms()));
    v.key(pc::scan::G)
        .key(pc::scan::LeftBracket)
        .key(pc::scan::LeftBracket)
        .key(pc::scan::D)
        .step([](host::HeadlessHost& h) {
            EXPECT_EQ(mmtest::info_row(h, 2), "Drawing");
            // D starts the drawing without adding a point. The first one comes with the first
            // click.
            EXPECT_EQ(mmtest::info_row(h, 3), "Points: 0");
            click(h, screen_of(32, 32));
        })
        .step(click_at(32, 96))
        .step([](host::HeadlessHost& h) {
            EXPECT_EQ(mmtest::info_row(h, 3), "Points: 2");
            const Point p = screen_of(96, 96);
            // Moves without clicking, so the panel still has two points and measures from (32, 96)
            // to (96, 96), which is 64.
            h.mouse_move(p.x, p.y);
        })
        .step([](host::HeadlessHost& h) {
            EXPECT_EQ(mmtest::info_row(h, 4), "Length: 64") << "from the last point to the pointer";
            click(h, screen_of(96, 96));
        })
        .step([](host::HeadlessHost& h) {
            EXPECT_EQ(drv::program().view.loop.draw_points.size(), 3u);
            h.key(pc::scan::Backspace);
        })
        .step([](host::HeadlessHost& h) {
            EXPECT_EQ(mmtest::info_row(h, 3), "Points: 2");
            const auto& points = drv::program().view.loop.draw_points;
            ASSERT_EQ(points.size(), 2u);
            // Backspace took the last point, (96, 96), so the one added before it is last again.
            EXPECT_EQ(points[1].x, 32);
            EXPECT_EQ(points[1].y, 96);
            // While a drawing is in progress Esc drops it and stays in the view, although two
            // points were set. Leaving takes a second Esc.
            h.key(pc::scan::Esc);
        })
        .step([](host::HeadlessHost& h) {
            EXPECT_EQ(mmtest::info_row(h, 2), "") << "Esc dropped the drawing";
            EXPECT_FALSE(drv::program().view.loop.drawing);
            EXPECT_EQ(mmtest::info_row(h, 0).substr(16), "(0)") << "and changed nothing";
            h.key(pc::scan::Esc); // the next Esc leaves the view
        })
        .expect_menu("nothing to save");
    const support::RunResult r = v.run();
    ASSERT_TRUE(r.ok()) << r.failure;
    EXPECT_TRUE(v.unchanged());
}

// The grid is not switched on here, so the exact coordinates expected below come from the vertex
// and the linedef near the clicks, not from rounding to a grid.
TEST(DrawInView, PointsLandOnVertexesAndLinedefsWithinReach)
{
    ViewRun v(mmtest::wad_with_map(two_rooms()));
    v.key(pc::scan::D)
        .step([](host::HeadlessHost& h) {
            // Beside vertex (128, 128), off the grid (none is shown).
            const Point p = screen_of(128, 128);
            // The click is 4 pixels across and 3 down from the vertex, 5 pixels away in all, and
            // the point must still be exactly (128, 128).
            click(h, {p.x + 4, p.y + 3});
        })
        .step([](host::HeadlessHost& h) {
            // Beside the bottom wall of the left room.
            const Point p = screen_of(50, 0);
            // Screen y grows downwards, so 5 less puts the click above the wall, inside the room.
            // The wall settles the point's y alone, which is why its x is not checked below.
            click(h, {p.x + 1, p.y - 5});
        })
        .step([](host::HeadlessHost& h) {
            const auto& points = drv::program().view.loop.draw_points;
            ASSERT_EQ(points.size(), 2u);
            EXPECT_EQ(points[0].x, 128);
            EXPECT_EQ(points[0].y, 128);
            EXPECT_EQ(points[1].y, 0) << "on the linedef";
            h.key(pc::scan::Enter);
        })
        .step([](host::HeadlessHost& h) {
            const wad::Map& m = drv::program().view.doc.map;
            EXPECT_EQ(m.sects.count(), 3) << "the chain cut the left room";
            // The chain starts on the existing corner (128, 128) and reuses it. Its other end
            // needs a new vertex in the bottom wall, which makes 6 into 7.
            EXPECT_EQ(m.verts.count(), 7) << "one vertex added, splitting the wall";
            EXPECT_EQ(mmtest::info_row(h, 0).substr(16), "(1)");
            h.key(pc::scan::Z, pc::kCtrl);
            h.key(pc::scan::Esc);
        })
        .expect_menu("undone: nothing left unsaved");
    const support::RunResult r = v.run();
    ASSERT_TRUE(r.ok()) << r.failure;
}

} // namespace
