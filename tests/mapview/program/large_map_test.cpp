// A map of 40,000 vertexes, linedefs and sidedefs opens in the view, and
// its last vertex, numbered past 32767, moves there and back.
#include <gtest/gtest.h>

#include "driver/program.h"
#include "mapmode_session.h"
#include "pc/keymap.h"
#include "support/large_map.h"

namespace {

using mmtest::Point;

constexpr int kLast = fixture::kLargeMapRecords - 1;
// The hall's lower right corner, and a place inside the hall far from its
// other corners.
const wad::Vertex kCorner{fixture::kHallX + fixture::kHallSize, 0};
const wad::Vertex kInside{fixture::kHallX + fixture::kHallSize / 2, fixture::kHallSize / 2};

const wad::Vertex& last_vertex()
{
    return drv::program().view.doc.map.verts[kLast];
}

TEST(LargeMap, ItsLastVertexMovesInTheView)
{
    mmtest::ViewRun v(mmtest::wad_with_map(fixture::large_map()));
    Point to{};
    v.key(pc::scan::V) // vertex mode
        .step([&](host::HeadlessHost& h) {
            ASSERT_EQ(drv::program().view.doc.map.verts.count(), fixture::kLargeMapRecords);
            ASSERT_EQ(last_vertex().x, kCorner.x);
            const Point from = mmtest::screen_at(kCorner.x, kCorner.y);
            to = mmtest::screen_at(kInside.x, kInside.y);
            h.mouse_move(from.x, from.y);
            h.mouse_down();
            h.mouse_move((from.x + to.x) / 2, (from.y + to.y) / 2);
            h.mouse_move(to.x, to.y);
            h.mouse_up();
        })
        .step([&](host::HeadlessHost& h) {
            EXPECT_EQ(mmtest::info_row(h, 2), "Vertex - 0x9c3f");
            // Where the pointer was let go, to within a pixel of map units.
            const Point at = mmtest::screen_at(last_vertex().x, last_vertex().y);
            EXPECT_NEAR(at.x, to.x, 1);
            EXPECT_NEAR(at.y, to.y, 1);
            EXPECT_EQ(drv::program().view.doc.map.verts[kLast - 1].x, kCorner.x) << "alone";
            h.key(pc::scan::Z, pc::kCtrl);
        })
        .step([&](host::HeadlessHost& h) {
            EXPECT_EQ(last_vertex().x, kCorner.x);
            EXPECT_EQ(last_vertex().y, kCorner.y);
            h.key(pc::scan::Esc);
        })
        .expect_menu("undone: nothing left unsaved");
    const support::RunResult r = v.run();
    ASSERT_TRUE(r.ok()) << r.failure;
    EXPECT_TRUE(v.unchanged());
}

} // namespace
