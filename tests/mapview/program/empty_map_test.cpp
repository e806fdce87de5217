// A map made from nothing in the view: with no vertex there is no box to
// show, so the view shows -1024 to 1024 both ways with the grid on, and a
// room drawn from the first click saves with its nodes built.
#include <gtest/gtest.h>

#include <cstring>

#include "driver/program.h"
#include "mapmode_session.h"
#include "nodes/nodes.h"
#include "pc/keymap.h"
#include "support/temp_files.h"
#include "wad/map_pwad.h"
#include "wad/new_map.h"

namespace {

using mmtest::ViewRun;

// Copies the image through memcpy because pwad_image yields std::byte elements while ViewRun is
// handed fixture::Bytes.
fixture::Bytes empty_pwad()
{
    const wad::Result<std::vector<std::byte>> image =
        wad::pwad_image(wad::empty_map_lumps(*wad::map_named("MAP01")));
    EXPECT_TRUE(image) << image.error();
    fixture::Bytes out(image->size());
    std::memcpy(out.data(), image->data(), image->size());
    return out;
}

mmtest::Step click_at(int x, int y)
{
    // Captures x and y by value, since the step runs after click_at has returned; screen_at is
    // likewise worked out only when the step runs.
    return [x, y](host::HeadlessHost& h) {
        const mmtest::Point at = mmtest::screen_at(x, y);
        h.mouse_move(at.x, at.y);
        h.mouse_down();
        h.mouse_up();
    };
}

TEST(EmptyMapInView, ShowsTheGridAboutTheOriginAndDrawsFromTheFirstClick)
{
    fixture::TempDir dir;
    const std::string iwad = dir.file("game.wad");
    fixture::write_file(iwad, fixture::classic_wad().bytes());
    ViewRun v(empty_pwad());
    v.options({"-i", iwad});
    v.step([](host::HeadlessHost& h) {
         const mv::View& view = drv::program().view;
         EXPECT_TRUE(view.grid_shown);
         // The edges are bounds, so a wider view passes too, but the middle must be exactly 0.
         EXPECT_LE(view.scale.sx, -1024.0f);
         EXPECT_GE(view.scale.bx, 1024.0f);
         EXPECT_LE(view.scale.sy, -1024.0f);
         EXPECT_GE(view.scale.by, 1024.0f);
         EXPECT_EQ(view.scale.midx, 0.0f);
         EXPECT_EQ(view.scale.midy, 0.0f);
         // Pressed after the checks, so they see the view before drawing starts; the clicks that
         // follow place the corners.
         h.key(pc::scan::D);
     })
        .step(click_at(0, 0))
        .step(click_at(0, 256))
        .step(click_at(256, 256))
        .step(click_at(256, 0))
        .step(click_at(0, 0))
        .step([](host::HeadlessHost& h) {
            const wad::Map& m = drv::program().view.doc.map;
            // Five clicks leave four vertices because the last falls on the first point, (0, 0),
            // and closes the square into one sector.
            EXPECT_EQ(m.verts.count(), 4);
            EXPECT_EQ(m.lines.count(), 4);
            EXPECT_EQ(m.sects.count(), 1);
            h.key(pc::scan::S, pc::kAlt);
        })
        .key(pc::scan::Esc)
        .expect_menu();
    // The queued steps run here, so the file is read back only afterwards.
    const support::RunResult r = v.run();
    ASSERT_TRUE(r.ok()) << r.failure;
    const fixture::Bytes saved = v.file();
    // A LINEDEFS record takes 14 bytes, so four lines make 56; one SECTORS record takes 26.
    EXPECT_EQ(fixture::map_lump(saved, "MAP01", "LINEDEFS").size(), 4u * 14);
    EXPECT_EQ(fixture::map_lump(saved, "MAP01", "SECTORS").size(), 26u);
    // Without a node builder these lumps are not checked.
    if (nodes::builder_available()) {
        EXPECT_FALSE(fixture::map_lump(saved, "MAP01", "SEGS").empty()) << "built at the save";
        EXPECT_FALSE(fixture::map_lump(saved, "MAP01", "BLOCKMAP").empty());
    }
}

} // namespace
