// Copy and paste in the view: Ctrl+C puts the chosen records with what
// they need on the clipboard (the run's and, as text, the desktop's),
// Ctrl+V puts them in at the pointer as new records, chosen, one step that
// undo takes back byte for byte, Ctrl+X copies and deletes as one step, a
// piece pastes into another map of the run, and a foreign or broken text
// on the clipboard pastes nothing.
#include <gtest/gtest.h>

#include "driver/program.h"
#include "mapdoc/document.h"
#include "mapedit/group.h"
#include "mapedit/piece.h"
#include "mapedit/piece_text.h"
#include "mapmode_session.h"
#include "mapview/scale.h"
#include "pc/keymap.h"
#include "pc/machine.h"
#include "support/screen.h"

namespace {

using doc::Kind;
using mmtest::ViewRun;
using Records = std::vector<uint16_t>;
namespace k = pc::scan;

// Fetched anew on each call, since a run can leave one map and open another.
doc::Document& document()
{
    return drv::program().view.doc;
}

// The bytes of the five lumps that hold the map's records, as copies that later edits do not
// touch. Comparing two of these finds a changed field as well as a changed order or number of
// records.
std::vector<std::vector<std::byte>> shape_now()
{
    const wad::Map& m = document().map;
    return {m.lump_bytes(wad::MAPLUMP_THINGS), m.lump_bytes(wad::MAPLUMP_VERTS),
            m.lump_bytes(wad::MAPLUMP_LINES), m.lump_bytes(wad::MAPLUMP_SIDES),
            m.lump_bytes(wad::MAPLUMP_SECTS)};
}

// A clipboard without text reads as an empty string, so a copy that did not arrive shows as a
// failed comparison.
std::string clipboard(host::HeadlessHost& h)
{
    return h.clipboard()->text().value_or("");
}

// Takes map units; the pixel is worked out when the step runs, not when the script is put
// together.
mmtest::Step point_at(int x, int y)
{
    return [=](host::HeadlessHost& h) {
        const mmtest::Point p = mmtest::screen_at(x, y);
        h.mouse_move(p.x, p.y);
    };
}

TEST(CopyPaste, ARoomPastesAtThePointerAsItselfMovedAndUndoesByteForByte)
{
    ViewRun v(mmtest::wad_with_map(mmtest::two_rooms()));
    // One step fills these and later ones read them. The steps capture them by reference, so they
    // have to live until run() has returned.
    std::vector<std::vector<std::byte>> loaded;
    shape::Piece copied;
    v.key(k::C)
        .step(point_at(200, 64))
        .step([&](host::HeadlessHost& h) {
            // Taken before the first edit, as the state the undo has to bring back.
            loaded = shape_now();
            const mmtest::Point in_right = mmtest::screen_at(200, 64);
            h.click(in_right.x, in_right.y); // sector 1, picked alone
            h.key(k::C, pc::kCtrl);
        })
        .step([&](host::HeadlessHost& h) {
            EXPECT_FALSE(h.text_mode()) << "Ctrl+C is no break in the view";
            EXPECT_FALSE(h.machine().ctrl_c_breaks);
            // 4 vertexes, 4 linedefs, 4 sidedefs and 1 sector make the 13 records; the room holds
            // no things.
            EXPECT_EQ(mmtest::info_row(h, 12), "Copied: 13 records");
            const std::string text = clipboard(h);
            // Only the heading, up to the first line break, is compared here; the records follow
            // below it.
            EXPECT_EQ(text.substr(0, text.find('\n')),
                      "KESTO clipboard: 4 vertexes, 4 linedefs, 4 sidedefs, 1 sector, 0 things");
            copied = drv::program().view.copied;
            // The click made sector 1 the current one without putting it in the selection, and
            // with nothing chosen Ctrl+C takes the current record.
            EXPECT_TRUE(document().selection.empty()) << "copying chooses nothing";
        })
        .step(point_at(200, 190)) // the room's middle (192, 64) lands here, grid off
        .key(k::V, pc::kCtrl)
        .step([&](host::HeadlessHost& h) {
            // Pasted across the top wall of the rooms: a sector of its
            // own, and the checks say where its linedefs cross theirs.
            EXPECT_EQ(mmtest::info_row(h, 12), "Lines cross:");
            const wad::Map& m = document().map;
            ASSERT_EQ(m.sects.count(), 3);
            // Pasted records go in after the existing ones: with sectors 0 and 1 in the map the
            // new one is number 2.
            EXPECT_EQ(document().selection.of(Kind::Sectors), (Records{2}));
            EXPECT_TRUE(document().selection.of(Kind::Linedefs).empty()) << "the mode's kind";
            const mmtest::Point p = mmtest::screen_at(200, 190);
            // The pointer stands on a whole pixel, which need not map back to exactly (200, 190).
            // The expected place is therefore read back from the pixel.
            const mmtest::Point at = mmtest::map_of(p.x, p.y);
            shape::Piece want = copied;
            for (wad::Vertex& vx : want.vertexes) {
                // The room's middle moves from (192, 64) to the pointer, and each vertex by the
                // same amount: a pointer at exactly (200, 190) gives +8 and +126.
                vx.x = static_cast<int16_t>(vx.x + at.x - 192);
                vx.y = static_cast<int16_t>(vx.y + at.y - 64);
            }
            // The pasted sector is taken out of the map again as a piece and compared whole. Its
            // records have other numbers in the map than those of the room copied, so the two are
            // equal only because a piece does not depend on the map's numbering.
            EXPECT_TRUE(shape::piece_of_sectors(m, document().topology, {2}) == want);
            h.key(k::Z, pc::kCtrl);
        })
        .step([&](host::HeadlessHost& h) {
            EXPECT_EQ(shape_now(), loaded) << "one step, undone byte for byte";
            h.key(k::Esc);
        })
        .expect_menu("undone to the file: leaving asks nothing")
        .step([](host::HeadlessHost& h) {
            EXPECT_TRUE(h.machine().ctrl_c_breaks) << "a break again at the menu";
            h.key(k::Q);
        });
    const support::RunResult r = v.run();
    ASSERT_TRUE(r.ok()) << r.failure;
    EXPECT_TRUE(v.unchanged());
}

TEST(CopyPaste, CutIsTheGroupDeleteAndPastesBackIntoAnotherMapOfTheRun)
{
    fixture::TempDir dir;
    // Both maps are the same two rooms, so a paste into E1M2 can be checked with the coordinates
    // of E1M1.
    const fixture::WadImage two_maps =
        fixture::pwad_of({fixture::lumps_of("E1M1", mmtest::two_rooms()),
                          fixture::lumps_of("E1M2", mmtest::two_rooms())});
    // The same cut made by hand: the group delete of both sectors.
    wad::Map by_hand;
    std::vector<std::vector<std::byte>> loaded;
    ViewRun v(two_maps.bytes());
    v.key(k::C)
        .key(k::A, pc::kCtrl)
        .step([&](host::HeadlessHost& h) {
            loaded = shape_now();
            // Only the four kinds of record that the delete works on are copied from the document.
            // The cut itself must not have happened yet, so this comes before Ctrl+X.
            by_hand = wad::Map{};
            by_hand.verts = document().map.verts;
            by_hand.lines = document().map.lines;
            by_hand.sides = document().map.sides;
            by_hand.sects = document().map.sects;
            // Built from the copy once its records are in place, since the delete takes the map
            // and its topology together.
            geo::Topology t(by_hand);
            ASSERT_TRUE(shape::delete_sectors(by_hand, t, {0, 1}));
            h.key(k::X, pc::kCtrl);
        })
        .step([&](host::HeadlessHost& h) {
            const wad::Map& m = document().map;
            // The cut has to leave the same bytes as the group delete, so it may not remove or
            // renumber anything in a way of its own.
            EXPECT_EQ(m.sects.bytes(), by_hand.sects.bytes());
            EXPECT_EQ(m.lines.bytes(), by_hand.lines.bytes());
            EXPECT_EQ(m.verts.bytes(), by_hand.verts.bytes());
            EXPECT_EQ(m.sects.count(), 0);
            EXPECT_TRUE(document().selection.empty());
            h.key(k::Z, pc::kCtrl);
        })
        .step([&](host::HeadlessHost& h) {
            // A single Ctrl+Z has brought back both rooms with their things, lines and sides.
            EXPECT_EQ(shape_now(), loaded) << "copy and delete: one step";
            h.key(k::Esc);
        })
        .expect_menu("undone: leaving asks nothing")
        .step([](host::HeadlessHost& h) {
            // The clipboard has to survive leaving the view and opening the next map: nothing is
            // copied again before the paste below.
            h.key(k::M); // on to E1M2, in the same run
            h.key(k::V);
        })
        .key(k::C)
        .step(point_at(128, 64))
        .key(k::V, pc::kCtrl)
        .step([&](host::HeadlessHost&) {
            // Makes sure that the view has moved on; in E1M1 the counts below would come out the
            // same.
            EXPECT_EQ(document().map.id.name(), "E1M2");
            const wad::Map& m = document().map;
            // The two rooms together span 0 to 256 by 0 to 128, so their middle is the pointer's
            // (128, 64) and the copy lies on the originals. It is not merged with them: 2 + 2
            // sectors.
            ASSERT_EQ(m.sects.count(), 4) << "both rooms, pasted over themselves";
            EXPECT_EQ(document().selection.of(Kind::Sectors), (Records{2, 3}));
            EXPECT_EQ(shape::map_consistency(m), "");
        })
        .key(k::Z, pc::kCtrl)
        .key(k::Esc)
        .expect_menu();
    const support::RunResult r = v.run();
    ASSERT_TRUE(r.ok()) << r.failure;
}

TEST(CopyPaste, ForeignOrBrokenTextOnTheClipboardPastesNothing)
{
    // Two loose vertexes, 64 units apart, with no linedefs or sector: the smallest piece that
    // still has a number other than 0 to spoil.
    const shape::Piece room = [] {
        wad::Map m;
        m.verts.insert(0, wad::Vertex{0, 0});
        m.verts.insert(1, wad::Vertex{64, 0});
        return shape::piece_of_vertexes(m, {0, 1});
    }();
    std::string broken = shape::piece_text(room);
    // The x of 64 is written as hexadecimal 0040. The replacement has the same length, so the
    // layout stays whole and only this number fails to read. Were 0040 not in the text, replace
    // would throw.
    broken.replace(broken.find("0040"), 4, "00zz");
    const struct {
        std::string text;
        const char* said;
    } kCases[] = {
        {"https://example.org/a-link", "the clipboard holds no KESTO records"},
        {broken,
         "the clipboard's records do not read: line 3: \"00zz\" is not a hexadecimal number"},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.text);
        // A new run for each case, so that no message or history is left over from the one before.
        ViewRun v(mmtest::wad_with_map(mmtest::two_rooms()));
        v.key(k::V)
            .step(point_at(64, 64))
            .step([&](host::HeadlessHost& h) {
                // Set directly, as another program on the desktop would do it; nothing has been
                // copied in this run.
                h.clipboard()->set_text(c.text);
                h.key(k::V, pc::kCtrl);
            })
            .step([&](host::HeadlessHost& h) {
                // A refusal stands from row 6 on, the outcome of a paste that worked in row 12.
                EXPECT_EQ(mmtest::info_row(h, 6), "Not pasted:");
                std::string said;
                for (int row = 7; row <= 9; ++row) said += mmtest::info_row(h, row) + " ";
                // The first 20 characters are enough to tell the reasons apart: "the clipboard
                // holds " against "the clipboard's reco".
                EXPECT_EQ(said.substr(0, 20), std::string(c.said).substr(0, 20));
                EXPECT_EQ(document().map.verts.count(), 6);
                // A refused paste must not leave an empty step in the history either.
                EXPECT_FALSE(document().history.can_undo());
                h.clipboard()->set_text(shape::piece_text(room));
                h.key(k::V, pc::kCtrl); // a good text pastes
            })
            .step([&](host::HeadlessHost& h) {
                // The 6 vertexes of the rooms and the 2 of the piece. The new ones take the next
                // numbers, 6 and 7, and are the ones chosen.
                EXPECT_EQ(document().map.verts.count(), 8);
                EXPECT_EQ(mmtest::info_row(h, 6), "") << "the refusal is old news";
                EXPECT_EQ(mmtest::info_row(h, 12), "Pasted: 2 records");
                EXPECT_EQ(document().selection.of(Kind::Vertexes), (Records{6, 7}));
                h.key(k::Z, pc::kCtrl);
                h.key(k::Esc);
            })
            .expect_menu();
        const support::RunResult r = v.run();
        ASSERT_TRUE(r.ok()) << r.failure;
    }
}

// The start room of freedoom2.wad's MAP01 copied and pasted in the empty
// space beside the map, the copy chosen: written to
// <build>/snapshots/paste-room.png.
TEST(CopyPaste, FreedoomStartRoomPastedBesideTheMap)
{
    if (!fixture::have_freedoom2()) GTEST_SKIP() << "freedoom2.wad is not installed";
    fixture::TempDir dir;
    ViewRun v(fixture::read_file(fixture::copy_freedoom2(dir)));
    std::vector<std::vector<std::byte>> loaded;
    shape::Piece copied;
    int sectors = 0;
    wad::Thing start{};
    v.key(k::C)
        .step([&](host::HeadlessHost& h) {
            loaded = shape_now();
            const wad::Map& m = document().map;
            sectors = m.sects.count();
            // Type 1 is the start of player 1. The loop does not stop at a match, so with several
            // the last one counts.
            for (const wad::Thing& t : m.things)
                if (t.item == 1) start = t;
            const mmtest::Point p = mmtest::screen_at(start.x, start.y);
            // The click at the start picks the sector around it, which is the room that Ctrl+C
            // takes.
            h.click(p.x, p.y);
            h.key(k::C, pc::kCtrl);
        })
        .step([&](host::HeadlessHost& h) {
            copied = drv::program().view.copied;
            ASSERT_EQ(copied.sectors.size(), 1u);
            h.mouse_move(60, 60); // the empty top left of the full view
            h.key(k::V, pc::kCtrl);
        })
        .step([&](host::HeadlessHost& h) {
            const wad::Map& m = document().map;
            ASSERT_EQ(m.sects.count(), sectors + 1);
            // The sectors were numbered 0 to sectors - 1, so the new one has the old count as its
            // number.
            EXPECT_EQ(document().selection.of(Kind::Sectors),
                      (Records{static_cast<uint16_t>(sectors)}));
            const shape::Piece pasted = shape::piece_of_sectors(m, document().topology, {sectors});
            // Has to hold before the vertexes are compared in pairs: the loop below uses one index
            // for both lists.
            ASSERT_EQ(pasted.vertexes.size(), copied.vertexes.size());
            // The shift is taken from the first vertex; the loop then checks that every other
            // vertex has moved by the same amount, so the room has kept its shape.
            const int dx = pasted.vertexes[0].x - copied.vertexes[0].x;
            const int dy = pasted.vertexes[0].y - copied.vertexes[0].y;
            const shape::PiecePoint centre = shape::piece_centre(copied);
            mv::View& view = drv::program().view;
            // Puts the map position of the pointer into the view's mapx and mapy, so it must come
            // before they are read below.
            mv::pixel_to_map(view, h.mouse().x, h.mouse().y);
            // One unit either way is allowed for rounding to whole map units.
            EXPECT_NEAR(dx, view.mapx - centre.x, 1) << "the room's middle at the pointer";
            EXPECT_NEAR(dy, view.mapy - centre.y, 1);
            for (size_t i = 0; i < copied.vertexes.size(); ++i) {
                EXPECT_EQ(pasted.vertexes[i].x, copied.vertexes[i].x + dx);
                EXPECT_EQ(pasted.vertexes[i].y, copied.vertexes[i].y + dy);
            }
            EXPECT_EQ(pasted.linedefs.size(), copied.linedefs.size());
            EXPECT_EQ(shape::map_consistency(m), "");
            // Taken before the undo, while the copy is still in the map and chosen.
            EXPECT_NE(support::save_snapshot(h.machine(), "paste-room"), "");
            h.key(k::Z, pc::kCtrl);
        })
        .step([&](host::HeadlessHost& h) {
            EXPECT_EQ(shape_now(), loaded);
            h.key(k::Esc);
        })
        .expect_menu();
    const support::RunResult r = v.run();
    ASSERT_TRUE(r.ok()) << r.failure;
}

// With the grid shown the piece's first vertex lands on it, so that a
// room drawn on the grid stays on it.
TEST(CopyPaste, WithTheGridShownThePieceStaysOnIt)
{
    ViewRun v(mmtest::wad_with_map(mmtest::two_rooms()));
    v.key(k::G)
        .key(k::C)
        .step([](host::HeadlessHost& h) {
            const mmtest::Point in_left = mmtest::screen_at(64, 64);
            h.click(in_left.x, in_left.y);
            h.key(k::C, pc::kCtrl);
        })
        .step(point_at(171, 133))
        .key(k::V, pc::kCtrl)
        .step([](host::HeadlessHost& h) {
            // The pointer was left at (171, 133), two odd numbers, so a paste right at the pointer
            // would not pass for one on the grid.
            const wad::Map& m = document().map;
            ASSERT_EQ(m.sects.count(), 3);
            const mv::View& view = drv::program().view;
            const shape::Piece pasted = shape::piece_of_sectors(m, document().topology, {2});
            for (const wad::Vertex& vx : pasted.vertexes) {
                // The remainder is 0 for negative multiples of the grid as well, so the check does
                // not depend on which side of the origin the piece lies.
                EXPECT_EQ(vx.x % view.grid, 0);
                EXPECT_EQ(vx.y % view.grid, 0);
            }
            h.key(k::Z, pc::kCtrl);
            h.key(k::G);
            h.key(k::Esc);
        })
        .expect_menu();
    const support::RunResult r = v.run();
    ASSERT_TRUE(r.ok()) << r.failure;
}

// The classic mode has no copy and paste: Ctrl+C stays a break, Ctrl+V
// pastes nothing even with a copy on the clipboard.
TEST(CopyPaste, NoneInTheClassicMode)
{
    ViewRun v(mmtest::wad_with_map(mmtest::two_rooms()));
    v.options({"--classic"})
        .step(point_at(64, 64))
        .step([](host::HeadlessHost& h) {
            // Ctrl+C itself is not pressed here; the flag that lets it break is checked instead.
            EXPECT_TRUE(h.machine().ctrl_c_breaks);
            wad::Map m;
            m.verts.insert(0, wad::Vertex{0, 0});
            // A piece that reads well, so that it is the mode and not the text that keeps Ctrl+V
            // from pasting.
            h.clipboard()->set_text(shape::piece_text(shape::piece_of_vertexes(m, {0})));
            h.key(k::V, pc::kCtrl);
            h.key(k::X, pc::kCtrl);
        })
        .step([](host::HeadlessHost& h) {
            EXPECT_EQ(document().map.verts.count(), 6);
            // Ctrl+X is covered too: neither key has changed a record or added a step.
            EXPECT_FALSE(document().history.can_undo());
            h.key(k::Esc);
        })
        .expect_menu();
    const support::RunResult r = v.run();
    ASSERT_TRUE(r.ok()) << r.failure;
}

// A copy outlives the WAD: both rooms copied from the IWAD paste into the
// empty map of a new PWAD made with N at the main menu.
TEST(CopyPaste, IntoTheEmptyMapOfANewPwad)
{
    fixture::TempDir dir;
    // The new WAD is made in the temporary directory, which has to last until the run is over.
    const std::string pwad = dir.file("mine.wad");
    ViewRun v(mmtest::wad_with_map(mmtest::two_rooms()));
    v.key(k::C)
        .key(k::A, pc::kCtrl)
        .key(k::C, pc::kCtrl)
        .key(k::Esc) // the chosen rooms let go
        .key(k::Esc)
        .expect_menu()
        .step([&](host::HeadlessHost& h) {
            // N asks for the file and then for the map: the first Enter ends the path, the second
            // takes the map name offered.
            h.key(k::N);
            h.type(pwad);
            h.key(k::Enter);
            h.key(k::Enter); // E1M1, the first free name
        })
        .key(k::V)
        .step(point_at(0, 0))
        .key(k::C)
        .key(k::V, pc::kCtrl)
        .step([&](host::HeadlessHost& h) {
            // The new PWAD is now the open one, so the rooms can come only from what was copied,
            // not from the map they were copied from.
            EXPECT_EQ(drv::program().wad.name(), pwad);
            const wad::Map& m = document().map;
            // The map was empty, so the pasted records start at number 0.
            EXPECT_EQ(m.sects.count(), 2);
            // Two rooms of 4 walls share the one between them, and it is copied once: 4 + 4 - 1.
            EXPECT_EQ(m.lines.count(), 7);
            EXPECT_EQ(document().selection.of(Kind::Sectors), (Records{0, 1}));
            EXPECT_EQ(shape::map_consistency(m), "");
            // Undone back to the empty map, so that Esc leads to the menu without a question.
            h.key(k::Z, pc::kCtrl);
            h.key(k::Esc);
        })
        .expect_menu();
    const support::RunResult r = v.run();
    ASSERT_TRUE(r.ok()) << r.failure;
}

} // namespace
