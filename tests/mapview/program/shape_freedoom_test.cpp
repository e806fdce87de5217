// The shape edits on a copy of freedoom2.wad's MAP01, as a mapper would
// make them one after another: a line picked by clicking, a vertex dragged
// onto the grid, a line split, a vertex deleted, the wall between two rooms
// deleted, a line flipped; then everything undone and saved, which leaves
// the map's records as they were.  Also the picture of vertex mode with the
// grid and the key page for the documentation (<build>/snapshots/
// vertex-mode-grid.png, help-page.png).
#include <gtest/gtest.h>

#include "driver/program.h"
#include "mapedit/mapedit.h"
#include "mapmode_session.h"
#include "mapview/scale.h"
#include "nodes/geometry.h"
#include "pc/keymap.h"
#include "support/screen.h"
#include "toolkit/viewport.h"

namespace {

using mmtest::Point;
using mmtest::ViewRun;
namespace k = pc::scan;

// The running program's own view, by reference: steps read the map through it and also set the
// selection directly. Meant for use inside steps, while the program has the map open.
mv::View& view()
{
    return drv::program().view;
}

using mmtest::screen_at;

// Dividing by 2.0 keeps half units: ends at x 1 and 4 give 2.5, not 2. The answer holds for the
// map as it is at the time of the call, so the steps ask for it just before pointing.
Point middle_of(int l)
{
    const wad::Map& m = view().doc.map;
    const wad::Vertex a = m.verts[m.lines[l].from], b = m.verts[m.lines[l].to];
    return screen_at((a.x + b.x) / 2.0, (a.y + b.y) / 2.0);
}

// The first vertex where exactly two linedefs meet, and the first wall
// between two different sectors.
int two_line_vertex()
{
    for (int i = 0; i < view().doc.map.verts.count(); ++i)
        if (shape::lines_at_vertex(view().doc.map, i) == 2) return i;
    // The test puts this result straight into the selection, so it counts on MAP01 having such a
    // vertex.
    return -1;
}

int wall_between_rooms()
{
    const wad::Map& m = view().doc.map;
    for (int i = 0; i < m.lines.count(); ++i) {
        const wad::Linedef& l = m.lines[i];
        // The test for a second sidedef has to come first, because kNoIndex must not be used to
        // index the sidedefs.
        if (l.side2_idx != wad::kNoIndex &&
            m.sides[l.side_idx].sect_idx != m.sides[l.side2_idx].sect_idx)
            return i;
    }
    return -1;
}

fixture::Bytes lump(const fixture::Bytes& wad, const char* name)
{
    return fixture::map_lump(wad, "MAP01", name);
}

TEST(ShapeFreedoom, EveryEditOnMap01ThenUndoneAndSaved)
{
    if (!fixture::have_freedoom2()) GTEST_SKIP() << "freedoom2.wad is not installed";
    fixture::TempDir dir;
    ViewRun v(fixture::read_file(fixture::copy_freedoom2(dir)));
    // Shown as 0x028 in the panel. The drag takes this linedef's first vertex, and the split is
    // made on the linedef 20 further on.
    const int line = 40;
    int verts = 0, lines = 0, sects = 0;
    v.key(k::L)
        .step([&](host::HeadlessHost& h) {
            const Point p = middle_of(line);
            h.click(p.x, p.y);
        })
        .step([&](host::HeadlessHost& h) {
            EXPECT_EQ(view().sel.lnum, line);
            EXPECT_EQ(mmtest::info_row(h, 2), "Line - 0x028");
            h.key(k::V);
            h.key(k::G);
        })
        .step([&](host::HeadlessHost& h) {
            verts = view().doc.map.verts.count();
            // Read from the map in the step itself, so the press lands on the vertex wherever
            // MAP01 has it.
            const wad::Vertex a = view().doc.map.verts[view().doc.map.lines[line].from];
            const Point from = screen_at(a.x, a.y);
            h.mouse_move(from.x, from.y);
            h.mouse_down();
            h.mouse_move(from.x + 9, from.y + 9);
            h.mouse_move(from.x + 18, from.y + 17);
            h.mouse_up();
        })
        .step([&](host::HeadlessHost& h) {
            // The drag ends 18 and 17 pixels away, wherever that is on the map, so the check asks
            // for multiples of 64 and not for a fixed place. A negative coordinate on the grid
            // gives remainder 0 as well.
            const wad::Vertex moved = view().doc.map.verts[view().sel.vnum];
            EXPECT_EQ(moved.x % 64, 0);
            EXPECT_EQ(moved.y % 64, 0);
            // Compares the geometry itself with the one last saved, so an edit that left the shape
            // alone would fail here.
            EXPECT_FALSE(nodes::Geometry(view().doc.map) == view().doc.saved_shape)
                << "the shape changed";
            const Point p = middle_of(line + 20);
            h.mouse_move(p.x, p.y);
            h.key(k::Insert);
        })
        .step([&](host::HeadlessHost& h) {
            EXPECT_FALSE(nodes::Geometry(view().doc.map) == view().doc.saved_shape)
                << "the shape changed";
            // Selected directly instead of by pointing. The search runs now because the drag and
            // the split may have changed which vertexes join exactly two linedefs.
            view().sel.vnum = two_line_vertex();
            // Counted right before Delete, as the split has just changed the number of vertexes.
            verts = view().doc.map.verts.count();
            h.key(k::Delete);
        })
        .step([&](host::HeadlessHost& h) {
            EXPECT_EQ(view().doc.map.verts.count(), verts - 1);
            // New starting counts for the wall's deletion, since deleting the vertex took a
            // linedef away.
            lines = view().doc.map.lines.count();
            sects = view().doc.map.sects.count();
            h.key(k::L);
        })
        .step([&](host::HeadlessHost& h) {
            view().sel.lnum = wall_between_rooms();
            h.key(k::Delete);
        })
        .step([&](host::HeadlessHost& h) {
            EXPECT_EQ(view().doc.map.lines.count(), lines - 1);
            EXPECT_EQ(view().doc.map.sects.count(), sects - 1) << "two rooms became one";
            EXPECT_EQ(shape::map_consistency(view().doc.map), "");
            h.key(k::F);
        })
        .step([&](host::HeadlessHost& h) {
            EXPECT_FALSE(nodes::Geometry(view().doc.map) == view().doc.saved_shape)
                << "the shape changed";
            // One undo for each edit made: the drag, the split, the deleted vertex, the deleted
            // wall and the flip. An edit added above needs one more here.
            for (int i = 0; i < 5; ++i) h.key(k::Z, pc::kCtrl);
        })
        .step([&](host::HeadlessHost& h) {
            EXPECT_TRUE(nodes::Geometry(view().doc.map) == view().doc.saved_shape)
                << "the shape as loaded";
            EXPECT_EQ(mmtest::info_row(h, 0).substr(16), "(0)");
            h.key(k::S, pc::kAlt);
        })
        .step([&](host::HeadlessHost& h) {
            // The shape equals the saved one again, so the save has nothing to say about nodes.
            EXPECT_EQ(mmtest::info_row(h, 12), "") << "nodes as they were";
            h.key(k::Esc);
        })
        .expect_menu();
    const support::RunResult r = v.run();
    ASSERT_TRUE(r.ok()) << r.failure;
    // SEGS and NODES can be compared here because the one save comes after everything is undone,
    // so the nodes are not rebuilt. In shape_edit_test.cpp a save in the middle rebuilds them.
    for (const char* name :
         {"VERTEXES", "LINEDEFS", "SIDEDEFS", "SECTORS", "THINGS", "SEGS", "NODES"})
        EXPECT_EQ(lump(v.file(), name), lump(v.original(), name)) << name;
}

TEST(ShapeFreedoom, VertexModeWithTheGridForTheManual)
{
    if (!fixture::have_freedoom2()) GTEST_SKIP() << "freedoom2.wad is not installed";
    fixture::TempDir dir;
    ViewRun v(fixture::read_file(fixture::copy_freedoom2(dir)));
    v.step([](host::HeadlessHost& h) {
         // Zoomed in twice around the start room.
         h.mouse_move(170, 300);
         // The zoom goes in around the pointer, so the mouse has to be placed first.
         h.key(k::PgDn);
         h.key(k::PgDn);
         h.key(k::V);
         h.key(k::G);
     })
        .step([](host::HeadlessHost& h) {
            // Three steps on from vertex 0 select vertex 3, which the panel shows in the next
            // step.
            h.key(k::KpPlus);
            h.key(k::KpPlus);
            h.key(k::KpPlus);
        })
        .step([](host::HeadlessHost& h) {
            EXPECT_EQ(mmtest::info_row(h, 1), "Grid: 64");
            EXPECT_EQ(mmtest::info_row(h, 2), "Vertex - 0x003");
            // Taken before F1, which covers the map with the key page. An empty result from
            // save_snapshot fails the test.
            EXPECT_NE(support::save_snapshot(h.machine(), "vertex-mode-grid"), "");
            h.key(k::F1);
        })
        .step([](host::HeadlessHost& h) {
            EXPECT_NE(support::save_snapshot(h.machine(), "help-page"), "");
            // Enter closes the key page, and Esc then leaves the view; nothing was edited, so no
            // question comes up.
            h.key(k::Enter);
            h.key(k::Esc);
        })
        .expect_menu();
    const support::RunResult r = v.run();
    ASSERT_TRUE(r.ok()) << r.failure;
}

} // namespace
