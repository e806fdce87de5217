// Changing the map's shape in the view: picking by pointing, vertex mode,
// the grid, dragging, joining, splitting, deleting and flipping; each edit
// checked in the records saved after it, then undone and saved again.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <functional>
#include <string>

#include "driver/program.h"
#include "mapmode_session.h"
#include "nodes/nodes.h"
#include "pc/keymap.h"
#include "settings/settings.h"

namespace {

using mmtest::Point;
using mmtest::screen_of;
using mmtest::ViewRun;

using mmtest::two_rooms;

// The four shape lumps of one saved WAD, decoded into records so that a check can index them by
// number: `r.lines[4].side_idx` is the fifth linedef's first sidedef.
struct Records {
    std::vector<wad::Vertex> verts;
    std::vector<wad::Linedef> lines;
    std::vector<wad::Sidedef> sides;
    std::vector<wad::Sector> sects;
};

// Decodes the lumps in the order the fields of Records are declared, since the braces fill them by
// position.
Records records_of(const fixture::Bytes& wad)
{
    return {mmtest::records<wad::Vertex>(wad, "VERTEXES"),
            mmtest::records<wad::Linedef>(wad, "LINEDEFS"),
            mmtest::records<wad::Sidedef>(wad, "SIDEDEFS"),
            mmtest::records<wad::Sector>(wad, "SECTORS")};
}

fixture::Bytes lump(const fixture::Bytes& wad, const char* name)
{
    return fixture::map_lump(wad, "E1M1", name);
}

// The records as loaded.  A save of a changed shape rebuilt the nodes, so
// the vertexes past those the linedefs use (the node builder's) may differ.
void expect_shape_as_loaded(const fixture::Bytes& now, const fixture::Bytes& was)
{
    for (const char* name : {"LINEDEFS", "SIDEDEFS", "SECTORS", "THINGS"})
        EXPECT_EQ(lump(now, name), lump(was, name)) << name << " back byte for byte";
    int own = 0;
    // `own` ends as the highest vertex number a linedef uses, plus one: with linedefs reaching
    // vertex 5 it is 6, so vertexes 0 to 5 are compared. It is counted in `was`, whose LINEDEFS
    // were just expected to equal those of `now`.
    for (const wad::Linedef& l : mmtest::records<wad::Linedef>(was, "LINEDEFS"))
        own = std::max({own, l.from + 1, l.to + 1});
    const std::vector<wad::Vertex> a = mmtest::records<wad::Vertex>(now, "VERTEXES"),
                                   b = mmtest::records<wad::Vertex>(was, "VERTEXES");
    // Both lists must hold `own` vertexes before memcmp reads that many. A failing ASSERT returns
    // from this helper alone; the test that called it goes on.
    ASSERT_GE(a.size(), static_cast<size_t>(own));
    ASSERT_GE(b.size(), static_cast<size_t>(own));
    EXPECT_EQ(std::memcmp(a.data(), b.data(), static_cast<size_t>(own) * sizeof(wad::Vertex)), 0)
        << "the vertexes the linedefs use back byte for byte";
}

// Sends two moves while the button is held, one to the half-way point and one to the end, so this
// is a drag and not a press followed by a jump. Both points are screen points: map points go
// through screen_of first.
void drag(host::HeadlessHost& h, Point from, Point to)
{
    h.mouse_move(from.x, from.y);
    h.mouse_down();
    h.mouse_move((from.x + to.x) / 2, (from.y + to.y) / 2);
    h.mouse_move(to.x, to.y);
    h.mouse_up();
}

// Presses and releases at the same point, with no move in between, so that it picks without
// dragging.
void click(host::HeadlessHost& h, Point at)
{
    h.mouse_move(at.x, at.y);
    h.mouse_down();
    h.mouse_up();
}

// One edit: `setup` and `edit` as steps, then Alt+S and `check` on the
// records saved, then Ctrl+Z and Alt+S, which must give the shape back byte
// for byte, then Esc.
struct EditCase {
    const char* name;
    // The steps are queued before Alt+S and must together make exactly one undoable edit, because
    // run_case sends a single Ctrl+Z to take them back.
    std::vector<mmtest::Step> edit;
    // Runs after the save with the view still open, so it can look at the info panel through the
    // host as well as at the records.
    std::function<void(const Records&, host::HeadlessHost&)> check;
};

// The shape lumps as the view holds them.
std::vector<fixture::Bytes> shape_in_view()
{
    std::vector<fixture::Bytes> out;
    // VERTEXES come first: run_case compares element 0 with the VERTEXES lump in the file.
    for (int code :
         {wad::MAPLUMP_VERTS, wad::MAPLUMP_LINES, wad::MAPLUMP_SIDES, wad::MAPLUMP_SECTS})
        out.push_back(drv::program().view.doc.map.lump_bytes(code));
    return out;
}

void run_case(const EditCase& c)
{
    SCOPED_TRACE(c.name);
    // The grid a case shows is kept in the settings file: each case starts
    // from the default grid, hidden.
    std::error_code ignored;
    // Done before the ViewRun is made, so that the program finds no stored grid when it starts.
    // With an error_code, remove does not throw, and a file that is not there is no error.
    std::filesystem::remove(drv::read_environment().settings_path(), ignored);
    ViewRun v(mmtest::wad_with_map(two_rooms()));
    std::vector<fixture::Bytes> edited;
    // Steps are queued here and carried out in v.run(), which is why the lambdas below may capture
    // `v`, `c` and `edited` by reference: all of them outlive the run.
    for (const mmtest::Step& s : c.edit) v.step(s);
    v.key(pc::scan::S, pc::kAlt)
        .step([&](host::HeadlessHost& h) {
            const fixture::Bytes now = v.file();
            // An ASSERT that fails inside `check` leaves only that lambda, so the undo and redo
            // below are still tried.
            c.check(records_of(now), h);
            // With a node builder the nodes were rebuilt; without, the save says so.
            if (!nodes::builder_available()) {
                EXPECT_EQ(mmtest::info_row(h, 12), "Saved; the nodes are");
            }
            // Taken after the save and before the undo, so it includes any vertexes the node
            // builder added. The redo further down is compared with this, not with the shape as it
            // was before saving.
            edited = shape_in_view();
            EXPECT_EQ(edited[0], lump(now, "VERTEXES")) << "saved as the view holds it";
            h.key(pc::scan::Z, pc::kCtrl);
        })
        .key(pc::scan::S, pc::kAlt)
        .step([&](host::HeadlessHost& h) {
            // The undo has been saved by now, so the file itself is compared with the one the run
            // started from.
            expect_shape_as_loaded(v.file(), v.original());
            EXPECT_EQ(mmtest::info_row(h, 0).substr(16), "(0)");
            h.key(pc::scan::Y, pc::kCtrl); // redo: the edit again, whole
        })
        .step([&](host::HeadlessHost& h) {
            // The redo must give the saved shape back in all four lumps. The undo after it returns
            // to the state last saved, so that Esc leaves without asking about lost changes.
            EXPECT_EQ(shape_in_view(), edited);
            h.key(pc::scan::Z, pc::kCtrl);
            h.key(pc::scan::Esc);
        })
        .expect_menu("back at the saved state: nothing left unsaved");
    // The queued steps run here. A failure ends this case alone, and the loop in the test goes on
    // to the next one.
    const support::RunResult r = v.run();
    ASSERT_TRUE(r.ok()) << r.failure;
}

TEST(ShapeEdit, EveryEditSavesAndUndoesByteForByte)
{
    // What the checks rely on in two_rooms(): 6 vertexes, 7 linedefs, 8 sidedefs, 2 sectors.
    // Vertexes 1 to 4 are (128,0), (256,0), (256,128) and (128,128), the corners of the right
    // room, sector 1. Linedef 2 (4-1) is the wall between the rooms, with sidedefs 2 and 3;
    // linedefs 4, 5 and 6 carry sidedefs 5, 6 and 7. Sidedefs 6 and 7 have their own number as x
    // offset, which shows where they end up after renumbering.
    const std::vector<EditCase> cases = {
        {"drag a vertex in vertex mode",
         {[](host::HeadlessHost& h) { h.key(pc::scan::V); },
          [](host::HeadlessHost& h) { drag(h, screen_of(256, 128), screen_of(300, 180)); }},
         [](const Records& r, host::HeadlessHost&) {
             ASSERT_EQ(r.verts.size(), 6u);
             // The target is turned into a screen point and back, because the vertex lands where
             // the pointer is, which need not be exactly (300,180).
             const Point m = mmtest::map_of(screen_of(300, 180).x, screen_of(300, 180).y);
             EXPECT_NEAR(r.verts[3].x, m.x, 1);
             EXPECT_NEAR(r.verts[3].y, m.y, 1);
             EXPECT_EQ(r.verts[2].x, 256);
         }},
        {"drag a vertex onto the grid",
         {[](host::HeadlessHost& h) { h.key(pc::scan::V); },
          [](host::HeadlessHost& h) { h.key(pc::scan::G); },
          [](host::HeadlessHost& h) {
              // The grid shows 64 the first time because run_case removed the settings file.
              EXPECT_EQ(mmtest::info_row(h, 1), "Grid: 64");
              drag(h, screen_of(256, 128), screen_of(310, 180));
          }},
         [](const Records& r, host::HeadlessHost&) {
             // The pointer is let go near (310,180), and the nearest multiples of 64 are 5 * 64 =
             // 320 and 3 * 64 = 192.
             EXPECT_EQ(r.verts[3].x, 320);
             EXPECT_EQ(r.verts[3].y, 192);
         }},
        {"drop a vertex on another: joined",
         {[](host::HeadlessHost& h) { h.key(pc::scan::V); },
          [](host::HeadlessHost& h) { drag(h, screen_of(256, 128), screen_of(130, 126)); }},
         [](const Records& r, host::HeadlessHost&) {
             // Vertex 3 went; linedef 4 (4-3) became zero length and went
             // with its sidedef 5; linedef 5 now runs from vertex 4 (now 3).
             ASSERT_EQ(r.verts.size(), 5u);
             ASSERT_EQ(r.lines.size(), 6u);
             ASSERT_EQ(r.sides.size(), 7u);
             EXPECT_EQ(r.lines[4].from, 3);
             EXPECT_EQ(r.lines[4].to, 2);
             // Old linedef 5 had sidedef 6; with sidedef 5 gone it is number 5.
             EXPECT_EQ(r.lines[4].side_idx, 5);
             EXPECT_EQ(r.sides[5].xoff, 6) << "the sidedef of old linedef 5";
         }},
        {"drag a linedef in line mode",
         {[](host::HeadlessHost& h) { h.key(pc::scan::L); },
          [](host::HeadlessHost& h) { drag(h, screen_of(256, 64), screen_of(300, 64)); }},
         [](const Records& r, host::HeadlessHost& h) {
             EXPECT_EQ(mmtest::info_row(h, 2), "Line - 0x005");
             // The pointer moved along x alone, so both ends keep their y, and they must move by
             // the same amount for the linedef to stay upright.
             EXPECT_EQ(r.verts[2].y, 0);
             EXPECT_EQ(r.verts[3].y, 128);
             // The grid is hidden, so x ends near 300 instead of on a multiple of 64; 290 leaves
             // room for the pointer's rounding.
             EXPECT_GT(r.verts[2].x, 290);
             EXPECT_EQ(r.verts[2].x, r.verts[3].x);
         }},
        {"drag a sector in sector mode",
         {[](host::HeadlessHost& h) { h.key(pc::scan::C); },
          [](host::HeadlessHost& h) { drag(h, screen_of(192, 64), screen_of(192, 100)); }},
         [](const Records& r, host::HeadlessHost& h) {
             EXPECT_EQ(mmtest::info_row(h, 2), "Sect -  0x001");
             EXPECT_EQ(r.verts[0].y, 0) << "the left room's own corner stays";
             // The drag goes up by about 36, so corners at y 0 go to about 36 and those at 128 to
             // about 164; 164 % 128 is 36 again, and one bound serves all four. Vertexes 1 and 4
             // are shared with the left room, whose wall moves along.
             for (int vx : {1, 2, 3, 4}) EXPECT_GT(r.verts[vx].y % 128, 20) << vx;
         }},
        {"split a linedef with Insert in vertex mode",
         {[](host::HeadlessHost& h) { h.key(pc::scan::V); },
          [](host::HeadlessHost& h) { h.key(pc::scan::G); },
          [](host::HeadlessHost& h) {
              // Near the linedef but not on it: with the grid at 64, (200,3) snaps to (192,0),
              // which lies on linedef 6.
              const Point p = screen_of(200, 3);
              h.mouse_move(p.x, p.y);
          },
          [](host::HeadlessHost& h) { h.key(pc::scan::Insert); }},
         [](const Records& r, host::HeadlessHost& h) {
             // The new vertex is selected after the split. It, the new linedef and the new sidedef
             // are added at the end of their lists, so the older numbers stay valid.
             EXPECT_EQ(mmtest::info_row(h, 2), "Vertex - 0x006");
             ASSERT_EQ(r.verts.size(), 7u);
             EXPECT_EQ(r.verts[6].x, 192);
             EXPECT_EQ(r.verts[6].y, 0);
             ASSERT_EQ(r.lines.size(), 8u);
             // Linedef 6 ran 2 -> 1 ((256,0) to (128,0)): now 2 -> 6, and
             // the new one 6 -> 1 with a copy of sidedef 7, offset on by 64.
             EXPECT_EQ(r.lines[6].to, 6);
             EXPECT_EQ(r.lines[7].from, 6);
             EXPECT_EQ(r.lines[7].to, 1);
             EXPECT_EQ(r.lines[7].flag, 1);
             ASSERT_EQ(r.sides.size(), 9u);
             EXPECT_EQ(r.lines[7].side_idx, 8);
             // The new linedef starts 256 - 192 = 64 units along the old one, so the copy's offset
             // is 7 + 64 = 71 and the texture runs on without a jump.
             EXPECT_EQ(r.sides[8].xoff, 7 + 64);
             EXPECT_EQ(r.sides[8].sect_idx, 1);
         }},
        {"delete a vertex where two linedefs meet",
         {[](host::HeadlessHost& h) { h.key(pc::scan::V); },
          [](host::HeadlessHost& h) { click(h, screen_of(256, 0)); },
          [](host::HeadlessHost& h) { h.key(pc::scan::Delete); }},
         [](const Records& r, host::HeadlessHost&) {
             // Vertex 2 between linedefs 5 (3-2) and 6 (2-1): 5 runs 3 -> 1.
             ASSERT_EQ(r.verts.size(), 5u);
             ASSERT_EQ(r.lines.size(), 6u);
             // Old vertex 3, which moved down to number 2 when vertex 2 went.
             EXPECT_EQ(r.lines[5].from, 2);
             EXPECT_EQ(r.lines[5].to, 1);
             EXPECT_EQ(r.lines[5].side_idx, 6);
             // Sidedef 7 went with linedef 6; linedef 5 keeps its own sidedef 6.
             EXPECT_EQ(r.sides.size(), 7u);
         }},
        {"delete the wall between two rooms",
         {[](host::HeadlessHost& h) { h.key(pc::scan::L); },
          [](host::HeadlessHost& h) { click(h, screen_of(128, 64)); },
          [](host::HeadlessHost& h) {
              // Makes sure the click picked the shared wall before Delete acts on the selection.
              EXPECT_EQ(mmtest::info_row(h, 2), "Line - 0x002");
              h.key(pc::scan::Delete);
          }},
         [](const Records& r, host::HeadlessHost&) {
             ASSERT_EQ(r.lines.size(), 6u);
             ASSERT_EQ(r.sides.size(), 6u);
             ASSERT_EQ(r.sects.size(), 1u);
             // The rooms become one sector, so the sidedefs that named sector 1 must now name 0;
             // one left at 1 would point past the end of the list.
             for (const wad::Sidedef& s : r.sides) EXPECT_EQ(s.sect_idx, 0);
             // Sidedefs 2 and 3 went with the wall, so old sidedef 5 is now 5 - 2 = 3.
             EXPECT_EQ(r.lines[3].side_idx, 3) << "linedef 4 now, its sidedef renumbered";
         }},
        {"flip a linedef",
         {[](host::HeadlessHost& h) { h.key(pc::scan::L); },
          [](host::HeadlessHost& h) { click(h, screen_of(128, 64)); },
          [](host::HeadlessHost& h) { h.key(pc::scan::F); }},
         [](const Records& r, host::HeadlessHost&) {
             // The ends and the sidedefs are swapped together: 4-1 with sidedefs 2 and 3 becomes
             // 1-4 with 3 and 2, so each sidedef still faces the room it faced before.
             EXPECT_EQ(r.lines[2].from, 1);
             EXPECT_EQ(r.lines[2].to, 4);
             EXPECT_EQ(r.lines[2].side_idx, 3);
             EXPECT_EQ(r.lines[2].side2_idx, 2);
         }},
    };
    for (const EditCase& c : cases) run_case(c);
}

TEST(ShapeEdit, PointingPicksAsSteppingWould)
{
    ViewRun v(mmtest::wad_with_map(two_rooms()));
    // What a key or click did is checked in the step after it, once the view has taken the input
    // in. A check in the same step would still see the old panel.
    v.key(pc::scan::L)
        .step([](host::HeadlessHost& h) { click(h, screen_of(250, 100)); })
        .step([](host::HeadlessHost& h) {
            EXPECT_EQ(mmtest::info_row(h, 2), "Line - 0x005");
            // Linedef 5, 6 units to the right of the click, has sidedef 6 in sector 1.
            EXPECT_EQ(mmtest::info_row(h, 3), "S1:0006 (0001)");
            // Far from every linedef: the selection stays.
            click(h, screen_of(64, 64));
        })
        .step([](host::HeadlessHost& h) {
            EXPECT_EQ(mmtest::info_row(h, 2), "Line - 0x005");
            h.key(pc::scan::I);
        })
        .step([](host::HeadlessHost& h) { click(h, screen_of(132, 64)); })
        .step([](host::HeadlessHost& h) {
            EXPECT_EQ(mmtest::info_row(h, 2), "Side - 0x003")
                << "the back of linedef 2 faces right";
            // The two clicks are 4 units to either side of the wall at x = 128, so the side
            // clicked decides which of its sidedefs is picked.
            click(h, screen_of(124, 64));
        })
        .step([](host::HeadlessHost& h) {
            EXPECT_EQ(mmtest::info_row(h, 2), "Side - 0x002");
            h.key(pc::scan::C);
        })
        .step([](host::HeadlessHost& h) { click(h, screen_of(200, 30)); })
        .step([](host::HeadlessHost& h) {
            EXPECT_EQ(mmtest::info_row(h, 2), "Sect -  0x001");
            click(h, screen_of(300, 30)); // outside both rooms: stays
        })
        .step([](host::HeadlessHost& h) {
            EXPECT_EQ(mmtest::info_row(h, 2), "Sect -  0x001");
            h.key(pc::scan::V);
        })
        .step([](host::HeadlessHost& h) {
            EXPECT_EQ(mmtest::info_row(h, 2), "Vertex - 0x000");
            EXPECT_EQ(mmtest::info_row(h, 3), "X:0000 Y:0000");
            EXPECT_EQ(mmtest::info_row(h, 4), "Lines: 2");
            // Stepping back from vertex 0 wraps round to the last one, 5.
            h.key(pc::scan::KpMinus);
        })
        .step([](host::HeadlessHost& h) {
            EXPECT_EQ(mmtest::info_row(h, 2), "Vertex - 0x005");
            click(h, screen_of(130, 125));
        })
        .step([](host::HeadlessHost& h) {
            EXPECT_EQ(mmtest::info_row(h, 2), "Vertex - 0x004");
            // The panel counts in hexadecimal: 0x80 is 128.
            EXPECT_EQ(mmtest::info_row(h, 3), "X:0080 Y:0080");
            EXPECT_EQ(mmtest::info_row(h, 4), "Lines: 3");
            h.key(pc::scan::Delete); // three linedefs meet: refused
        })
        .step([](host::HeadlessHost& h) {
            EXPECT_EQ(mmtest::info_row(h, 6), "Not deleted:");
            // The panel breaks the message over three rows, so they are joined with spaces before
            // comparing.
            EXPECT_EQ(mmtest::info_row(h, 7) + " " + mmtest::info_row(h, 8) + " " +
                          mmtest::info_row(h, 9),
                      "Vertex 4: 3 linedefs meet, not 2");
            EXPECT_EQ(mmtest::info_row(h, 0).substr(16), "(0)") << "no edit";
            h.key(pc::scan::Esc);
        })
        .expect_menu("nothing was changed");
    const support::RunResult r = v.run();
    ASSERT_TRUE(r.ok()) << r.failure;
    // The file must be as it was too, since picking and a refused delete are not edits.
    EXPECT_TRUE(v.unchanged());
}

TEST(ShapeEdit, GridSizeHalvesAndDoublesWithinItsBounds)
{
    ViewRun v(mmtest::wad_with_map(two_rooms()));
    v.key(pc::scan::G).step([](host::HeadlessHost& h) {
        EXPECT_EQ(mmtest::info_row(h, 1), "Grid: 64");
        // Three presses go 32, 16, 8; the other two must stop at the lower bound.
        for (int i = 0; i < 5; ++i) h.key(pc::scan::LeftBracket);
    });
    v.step([](host::HeadlessHost& h) {
         EXPECT_EQ(mmtest::info_row(h, 1), "Grid: 8");
         // From 8, seven presses reach 1024; the last two must stop at the upper bound.
         for (int i = 0; i < 9; ++i) h.key(pc::scan::RightBracket);
     })
        .step([](host::HeadlessHost& h) {
            EXPECT_EQ(mmtest::info_row(h, 1), "Grid: 1024");
            h.key(pc::scan::G);
        })
        .step([](host::HeadlessHost& h) {
            // Hiding the grid empties its row in the panel.
            EXPECT_EQ(mmtest::info_row(h, 1), "");
            h.key(pc::scan::Esc);
        })
        .expect_menu();
    const support::RunResult r = v.run();
    ASSERT_TRUE(r.ok()) << r.failure;
}

} // namespace
