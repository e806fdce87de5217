// Whole sessions of the map view's editing additions: undo and redo of every
// kind of edit, adding and deleting things and saving them, saving a copy
// under another name, the wheel, the key help page and the window title.
#include <gtest/gtest.h>

#include <cctype>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "driver/program.h"
#include "mapmode_session.h"
#include "mapview/draw.h"
#include "mapview/mapmode.h"
#include "mapview/scale.h"
#include "mapview/time_of_day.h"
#include "pc/keymap.h"
#include "settings/settings.h"
#include "support/temp_files.h"
#include "toolkit/viewport.h"
#include "wad/wad.h"

namespace {

using fixture::Bytes;
using mmtest::kDrop;
using mmtest::kTwoThings;
using mmtest::Point;
using mmtest::ViewRun;
namespace k = pc::scan;

// A point in screen pixels. The tests turn it into map units with map_of where they need them.
constexpr Point kEmpty{100, 120}; // no thing within reach

mv::View& view()
{
    return drv::program().view;
}

void click(host::HeadlessHost& h, Point p)
{
    h.click(p.x, p.y);
}

void move(host::HeadlessHost& h, Point p)
{
    h.mouse_move(p.x, p.y);
}

// The eight record lumps as the view holds them.
std::vector<Bytes> records_in_view()
{
    // Relies on the lump codes from THINGS to SECTS being consecutive.
    std::vector<Bytes> out;
    for (int c = wad::MAPLUMP_THINGS; c <= wad::MAPLUMP_SECTS; ++c)
        out.push_back(view().doc.map.lump_bytes(c));
    return out;
}

// Reads the same lumps in the same order as records_in_view, so the two results can be compared
// with ==.
std::vector<Bytes> records_in_file(const Bytes& wad)
{
    std::vector<Bytes> out;
    for (int c = wad::MAPLUMP_THINGS; c <= wad::MAPLUMP_SECTS; ++c)
        out.push_back(fixture::map_lump(wad, "E1M1", wad::kLumpName[c]));
    return out;
}

// The history keeps one flag for each lump. This is true when none of them is set, as after
// undoing back to the file.
bool no_lump_edited()
{
    for (int flag : view().doc.history.edited())
        if (flag) return false;
    return true;
}

std::vector<uint8_t> screen_pixels(const host::HeadlessHost& h)
{
    return h.machine().display.graphics.pixels;
}

// Takes columns 0 to 478 and rows 15 to 479 and leaves out the rest of the screen, such as the
// info panel, whose text may differ while the map's picture is the same.
std::vector<uint8_t> map_area(const host::HeadlessHost& h)
{
    std::vector<uint8_t> out;
    for (int y = 15; y < 480; ++y)
        for (int x = 0; x < 479; ++x) out.push_back(h.pixel(x, y));
    return out;
}

// The edits of the first test, one of each kind: a drag, R, a retype from
// the thing list, an option bit, a linedef flag typed in, an insert and a
// delete.
ViewRun& every_kind_of_edit(ViewRun& v)
{
    // These points are captured by value below, since the steps run in v.run(), after this
    // function has returned.
    const Point thing0 = mmtest::screen_of(64, 64), thing1 = mmtest::screen_of(192, 64);
    return v
        .step([=](host::HeadlessHost& h) {
            h.drag(thing0.x, thing0.y, kDrop.x, kDrop.y); // 1 drag
            h.key(k::R);                                  // 2 rotate
            h.key(k::Space);
        })
        .step([](host::HeadlessHost& h) {
            ASSERT_EQ(mmtest::menu_row(h, 1), "ENEMY");
            click(h, mmtest::menu_point(1));
        })
        .step([](host::HeadlessHost& h) { click(h, mmtest::menu_point(0)); }) // 3 retype
        .key(k::Space)
        .step([](host::HeadlessHost& h) {
            // Clears the lowest bit of the thing's options, which leaves the 6 that the test
            // expects.
            click(h, mmtest::menu_point(7)); // 4 skill 1 & 2 off
            h.key(k::Space);
            // L switches to linedefs, so the next menu is a linedef's.
            h.key(k::L);
            h.key(k::Space);
        })
        .step([](host::HeadlessHost& h) {
            click(h, mmtest::menu_point(2)); // 5 linedef 0's flag
            h.key(k::Home);
            // The flags are typed in hexadecimal, so 1c stores 0x1c.
            h.type("1c\r");
        })
        .step([=](host::HeadlessHost& h) {
            h.key(k::Space);
            // The second L returns to things, which Insert and Delete below need.
            h.key(k::L);
            move(h, kEmpty);
            // The new thing takes its type, options and angle from what went before, so this must
            // follow the edits of thing 0 for the test's comparisons to hold.
            h.key(k::Insert); // 6 a thing like thing 0 now is
            move(h, thing1);
            // Deleting thing 1 moves the inserted thing from number 2 down to number 1, which is
            // where the test looks for it.
            h.key(k::Delete); // 7 thing 1 goes
        });
}

// Goes from the file to the edited state, back, forward and back again, comparing the records at
// both ends. The counts of undo and redo keys depend on every_kind_of_edit making exactly seven
// steps.
TEST(EditHistory, UndoingEveryEditRestoresTheFilesRecordsAndRedoingReturns)
{
    ViewRun v(mmtest::wad_with_things(kTwoThings));
    std::vector<Bytes> edited;
    every_kind_of_edit(v)
        .step([&](host::HeadlessHost& h) {
            EXPECT_EQ(view().doc.history.steps(), 7u);
            // Two things, one added and one deleted, leave two again.
            ASSERT_EQ(view().doc.map.things.count(), 2);
            const wad::Thing& moved = view().doc.map.things[0];
            const wad::Thing& added = view().doc.map.things[1];
            const Point m = mmtest::map_of(kDrop.x, kDrop.y),
                        e = mmtest::map_of(kEmpty.x, kEmpty.y);
            EXPECT_EQ(moved.x, m.x);
            // R turns a thing by 45 degrees, from 90 to 135 here.
            EXPECT_EQ(moved.ang, 135);
            EXPECT_EQ(moved.flags, 6);
            EXPECT_EQ(view().doc.map.lines[0].flag, 0x1c);
            EXPECT_EQ(added.x, e.x);
            EXPECT_EQ(added.y, e.y);
            EXPECT_EQ(added.ang, 0);
            EXPECT_EQ(added.item, moved.item) << "the type of the thing last edited";
            EXPECT_EQ(added.flags, moved.flags);
            // The number in brackets stays at 1 after seven edits: it does not count single edits.
            EXPECT_EQ(mmtest::info_row(h, 0).substr(16), "(1)");
            edited = records_in_view();
            // Eight presses for seven steps. The extra one must do nothing.
            for (int i = 0; i < 8; ++i) h.key(k::Z, pc::kCtrl); // one more than there are
        })
        .step([&](host::HeadlessHost& h) {
            // Compared with the bytes of the original file rather than with a copy taken from the
            // view, so a mistake made in loading would show too.
            EXPECT_TRUE(records_in_view() == records_in_file(v.original()))
                << "undone to the bytes of the file";
            EXPECT_EQ(view().loop.changed, 0);
            EXPECT_TRUE(no_lump_edited());
            EXPECT_EQ(mmtest::info_row(h, 0).substr(16), "(0)");
            EXPECT_GT(mmtest::yellow_near(h, mmtest::screen_of(64, 64)), 4) << "drawn back";
            EXPECT_GT(mmtest::yellow_near(h, mmtest::screen_of(192, 64)), 4);
            // The symbol must be gone from where it had been dropped, not just drawn again at its
            // old place.
            EXPECT_EQ(mmtest::yellow_near(h, kDrop), 0);
            // Six Ctrl+Y and one Ctrl+Shift+Z redo the seven steps, which shows that both
            // shortcuts work. The last Ctrl+Y must do nothing.
            for (int i = 0; i < 6; ++i) h.key(k::Y, pc::kCtrl);
            h.key(k::Z, pc::kCtrl | pc::kShiftLeft);
            h.key(k::Y, pc::kCtrl); // nothing left to redo
        })
        .step([&](host::HeadlessHost& h) {
            EXPECT_TRUE(records_in_view() == edited) << "redone to the edited state";
            EXPECT_EQ(view().loop.changed, 1);
            EXPECT_EQ(view().doc.history.edited()[wad::MAPLUMP_THINGS], 1);
            EXPECT_EQ(view().doc.history.edited()[wad::MAPLUMP_LINES], 1);
            EXPECT_GT(mmtest::yellow_near(h, kDrop), 4);
            // Thing 1 is deleted again by the last redo, so its symbol must be gone.
            EXPECT_EQ(mmtest::yellow_near(h, mmtest::screen_of(192, 64)), 0);
            for (int i = 0; i < 7; ++i) h.key(k::Z, pc::kCtrl);
            h.key(k::Esc);
        })
        .expect_menu("undone to the file: leaving asks nothing");
    const support::RunResult r = v.run();
    ASSERT_TRUE(r.ok()) << r.failure;
    EXPECT_TRUE(v.unchanged());
}

// Undoing an Insert draws only what it changes: the thing's symbol erased
// and the symbols it overlapped drawn again, the picture a redraw of every
// thing would leave (erasing every symbol, then drawing every one left);
// redoing it brings the picture back.
TEST(EditHistory, UndoingAnInsertDrawsWhatARedrawOfEveryThingWould)
{
    ViewRun v(mmtest::wad_with_things(kTwoThings));
    const Point thing0 = mmtest::screen_of(64, 64);
    std::vector<uint8_t> inserted, undone;
    v.step([=](host::HeadlessHost& h) {
         move(h, thing0); // over thing 0
         h.key(k::Insert);
         // Two pixels across and one down from the first insert, so the symbols of three things
         // overlap and erasing one damages the others.
         move(h, {thing0.x + 2, thing0.y + 1}); // over both
         h.key(k::Insert);
     })
        .step([&](host::HeadlessHost& h) {
            ASSERT_EQ(view().doc.map.things.count(), 4);
            inserted = map_area(h);
            // Takes back the second insert alone, so the first one and thing 0 under it have to be
            // redrawn.
            h.key(k::Z, pc::kCtrl);
        })
        .step([&](host::HeadlessHost& h) {
            ASSERT_EQ(view().doc.map.things.count(), 3);
            undone = map_area(h);
            h.key(k::Y, pc::kCtrl);
        })
        .step([&](host::HeadlessHost& h) {
            EXPECT_TRUE(map_area(h) == inserted) << "redone: the picture as it was";
            mv::View& vw = view();
            // Erasing has to come before mv::undo, while the fourth thing still has a number to be
            // drawn by. After the undo the three things left are drawn over the cleared places.
            for (int i = 0; i < vw.doc.map.things.count(); ++i)
                mv::draw_thing(vw, i, mv::kEraseColour);
            mv::undo(vw);
            mv::draw_things(vw);
            EXPECT_TRUE(map_area(h) == undone) << "not the picture of a redraw of every thing";
            // Takes back the remaining insert, so that the map matches the file and Esc asks
            // nothing.
            h.key(k::Z, pc::kCtrl);
            h.key(k::Esc);
        })
        .expect_menu("undone to the file: leaving asks nothing");
    const support::RunResult r = v.run();
    ASSERT_TRUE(r.ok()) << r.failure;
}

// The count of changes is relative to the file as last saved, not to the file as opened. Undoing R
// returns to the saved state and gives 0, while undoing the drag as well goes past it and gives 1
// again.
TEST(EditHistory, UndoingPastASaveMarksTheChangesAgain)
{
    ViewRun v(mmtest::wad_with_things(kTwoThings));
    const Point thing0 = mmtest::screen_of(64, 64);
    v.step([&](host::HeadlessHost& h) {
         h.drag(thing0.x, thing0.y, kDrop.x, kDrop.y);
         h.key(k::S, pc::kAlt);
         // Made after the save, so the history holds one step on either side of it.
         h.key(k::R);
     })
        .step([](host::HeadlessHost& h) {
            EXPECT_EQ(mmtest::info_row(h, 0).substr(16), "(1)");
            h.key(k::Z, pc::kCtrl);
        })
        .step([](host::HeadlessHost& h) {
            EXPECT_EQ(mmtest::info_row(h, 0).substr(16), "(0)") << "back at the saved state";
            EXPECT_EQ(view().loop.changed, 0);
            h.key(k::Z, pc::kCtrl);
        })
        .step([](host::HeadlessHost& h) {
            EXPECT_EQ(mmtest::info_row(h, 0).substr(16), "(1)") << "past the save";
            EXPECT_EQ(view().doc.history.edited()[wad::MAPLUMP_THINGS], 1);
            h.key(k::Esc);
        })
        .step([](host::HeadlessHost& h) {
            EXPECT_EQ(mmtest::cell_text(h, tk::kWindowVP, 2, 5, 22), "Exit and lose changes?");
            // S saves and leaves. The file on disk held the drag until then, so writing the undone
            // map brings back the original bytes.
            h.key(k::S);
        })
        .expect_menu();
    const support::RunResult r = v.run();
    ASSERT_TRUE(r.ok()) << r.failure;
    EXPECT_TRUE(v.unchanged()) << "the undone drag was saved over the saved one";
}

// Every lump but E1M1's THINGS keeps its name, offset, size and bytes.
void expect_others_kept(const Bytes& before, const Bytes& after)
{
    const auto old_dir = fixture::directory(before), new_dir = fixture::directory(after);
    ASSERT_EQ(old_dir.size(), new_dir.size());
    // The position of THINGS in the directory, the one entry that may differ.
    const int things = fixture::find_map_lump(before, "E1M1", "THINGS");
    for (size_t i = 0; i < old_dir.size(); ++i) {
        if (static_cast<int>(i) == things) continue;
        const fixture::Entry &a = old_dir[i], &b = new_dir[i];
        EXPECT_EQ(a.name, b.name);
        // An equal offset shows that THINGS changed size without pushing other lumps along.
        EXPECT_EQ(a.adr, b.adr) << a.name << " moved";
        // Asserted before the bytes are compared, as the comparison below uses the old size for
        // both files.
        ASSERT_EQ(a.size, b.size) << a.name;
        EXPECT_TRUE(std::equal(before.begin() + a.adr, before.begin() + a.adr + a.size,
                               after.begin() + b.adr))
            << a.name << " changed";
    }
}

// Opens the file anew through the wad library, which shows that the saved directory and records
// can be loaded, and not just that the bytes look right.
void expect_reopens_with(const std::string& path, size_t things)
{
    wad::Wad w;
    ASSERT_TRUE(w.open(path).ok());
    wad::Result<wad::Map> m = w.load_map(wad::MapId{});
    ASSERT_TRUE(m.ok()) << m.error();
    EXPECT_EQ(static_cast<size_t>(m->things.count()), things);
}

TEST(ThingInsert, AltSGrowsThingsByOneRecordAtThePointer)
{
    ViewRun v(mmtest::wad_with_things(kTwoThings));
    v.step([](host::HeadlessHost& h) {
         move(h, kEmpty);
         h.key(k::Insert);
     })
        .step([](host::HeadlessHost& h) {
            // Things are numbered from 0, so the third one is number 2.
            EXPECT_EQ(mmtest::info_row(h, 2), "Thing Num: 0x002") << "the new thing is under edit";
            EXPECT_GT(mmtest::yellow_near(h, kEmpty), 4);
            EXPECT_EQ(h.title(), "KESTO - doom.wad - E1M1 *");
            h.key(k::S, pc::kAlt);
            h.key(k::Esc);
        })
        .expect_menu("saved: no question");
    const support::RunResult r = v.run();
    ASSERT_TRUE(r.ok()) << r.failure;

    const Bytes after = v.file();
    const auto things = mmtest::records<wad::Thing>(after, "THINGS");
    ASSERT_EQ(things.size(), 3u);
    const Point m = mmtest::map_of(kEmpty.x, kEmpty.y);
    // Nothing was edited before this Insert, so the new thing has the defaults: angle 0, type 1
    // and options 7. The order of the values is x, y, angle, type, options.
    const wad::Thing want{static_cast<int16_t>(m.x), static_cast<int16_t>(m.y), 0, 1, 7};
    EXPECT_EQ(std::memcmp(&things[2], &want, sizeof want), 0) << "a player 1 start on every skill";
    // The two records already there keep their place and bytes, with the new one after them.
    EXPECT_EQ(std::memcmp(things.data(), kTwoThings.data(), 2 * sizeof want), 0);
    expect_others_kept(v.original(), after);
    expect_reopens_with(v.path(), 3);
}

// A map of 65535 things takes no more from Insert (the next number would
// need five hexadecimal digits): the info panel says so and nothing
// changes; once a thing is deleted, Insert adds one again.
TEST(ThingInsert, AFullMapTakesNoMoreAndSaysSo)
{
    // The things are copies of the second one except number 0, which stands alone at (64, 64).
    // Deleting there therefore has just one thing it can hit.
    std::vector<wad::Thing> full(mv::kMaxThings, kTwoThings[1]);
    full[0] = kTwoThings[0];
    ViewRun v(mmtest::wad_with_things(full));
    v.step([](host::HeadlessHost& h) {
         move(h, kEmpty);
         h.key(k::Insert);
     })
        .step([](host::HeadlessHost& h) {
            EXPECT_EQ(view().doc.map.things.count(), mv::kMaxThings);
            EXPECT_EQ(mmtest::save_report(h), "Not added: a map holds 65535 things at most.");
            EXPECT_EQ(mmtest::yellow_near(h, kEmpty), 0);
            // A refused Insert must leave no trace: no star in the title and no step to undo.
            EXPECT_EQ(h.title(), "KESTO - doom.wad - E1M1") << "no edit, no undo step";
            EXPECT_FALSE(view().doc.history.can_undo());
            move(h, mmtest::screen_of(64, 64));
            // Makes room for one more. The count drops to 65534, so the next Insert gets number
            // 65534, shown as 0xfffe.
            h.key(k::Delete);
            move(h, kEmpty);
            h.key(k::Insert);
        })
        .step([](host::HeadlessHost& h) {
            EXPECT_EQ(view().doc.map.things.count(), mv::kMaxThings);
            EXPECT_EQ(mmtest::info_row(h, 2), "Thing Num: 0xfffe") << "the last number there is";
            EXPECT_EQ(mmtest::save_report(h), "") << "old news is gone";
            EXPECT_GT(mmtest::yellow_near(h, kEmpty), 4);
            h.key(k::Esc);
            // There are unsaved edits, so Esc asks first. Y leaves without saving, and the file
            // stays as it was.
            h.key(k::Y);
        })
        .expect_menu();
    const support::RunResult r = v.run();
    ASSERT_TRUE(r.ok()) << r.failure;
    EXPECT_TRUE(v.unchanged());
}

TEST(ThingDelete, SaveShrinksThingsInPlace)
{
    ViewRun v(mmtest::wad_with_things(kTwoThings));
    v.step([](host::HeadlessHost& h) {
         move(h, mmtest::screen_of(64, 64));
         h.key(k::Delete);
     })
        .step([](host::HeadlessHost& h) {
            EXPECT_EQ(mmtest::yellow_near(h, mmtest::screen_of(64, 64)), 0);
            EXPECT_EQ(view().doc.map.things.count(), 1);
            move(h, mmtest::screen_of(192, 64));
        })
        .step([](host::HeadlessHost& h) {
            // Thing 1 became thing 0 when the one before it was deleted.
            EXPECT_EQ(mmtest::info_row(h, 2), "Thing Num: 0x000") << "numbers shift down";
            h.key(k::S, pc::kAlt);
            h.key(k::Esc);
        })
        .expect_menu();
    const support::RunResult r = v.run();
    ASSERT_TRUE(r.ok()) << r.failure;

    const Bytes after = v.file();
    // The lump is shorter, but the file keeps its length because the other lumps stay where they
    // are.
    EXPECT_EQ(after.size(), v.original().size());
    const mmtest::Range before = mmtest::lump_range(v.original(), "THINGS");
    const mmtest::Range now = mmtest::lump_range(after, "THINGS");
    EXPECT_EQ(now.first, before.first) << "in place";
    // One thing record is 10 bytes long: five fields of 16 bits.
    EXPECT_EQ(now.last, before.last - 10);
    const auto things = mmtest::records<wad::Thing>(after, "THINGS");
    ASSERT_EQ(things.size(), 1u);
    EXPECT_EQ(std::memcmp(&things[0], &kTwoThings[1], sizeof things[0]), 0);
    expect_others_kept(v.original(), after);
    expect_reopens_with(v.path(), 1);
}

// Alt+A, the name typed, Enter.
void save_as(host::HeadlessHost& h, const std::string& path)
{
    h.key(k::A, pc::kAlt);
    h.type(path + "\r");
}

TEST(SaveAs, WritesACopyWithTheEditsAndWorksOnIt)
{
    ViewRun v(mmtest::wad_with_things(kTwoThings));
    // The title shows just the file name, so this copy appears there as doom.wad-copy.wad.
    const std::string copy = v.path() + "-copy.wad";
    v.step([](host::HeadlessHost& h) {
         move(h, mmtest::screen_of(64, 64));
         h.key(k::R);
         h.key(k::A, pc::kAlt);
     })
        .step([](host::HeadlessHost& h) {
            EXPECT_EQ(mmtest::cell_text(h, tk::kWindowVP, 2, 1, 21), "What filename to use:");
            // Cancelling must close the prompt and write nothing. The next step checks both before
            // the copy is really saved.
            h.key(k::Esc); // cancels
        })
        .step([&](host::HeadlessHost& h) {
            // A height of -1 marks the pop-up window as closed. Other tests here rely on the same
            // sign.
            EXPECT_EQ(tk::vport[tk::kWindowVP].vph, -1) << "the prompt is closed";
            EXPECT_FALSE(std::filesystem::exists(copy));
            save_as(h, copy);
        })
        .step([&](host::HeadlessHost& h) {
            EXPECT_EQ(h.title(), "KESTO - doom.wad-copy.wad - E1M1");
            EXPECT_EQ(mmtest::info_row(h, 0).substr(16), "(0)");
            EXPECT_EQ(drv::program().wad.name(), copy);
            // The second R takes the angle from 135 to 180. It is saved with a plain Alt+S, which
            // must now write to the copy and leave the original alone.
            h.key(k::R); // saved into the copy from now on
            h.key(k::S, pc::kAlt);
            h.key(k::Esc);
        })
        .expect_menu("saved: no question")
        .step([](host::HeadlessHost& h) {
            EXPECT_EQ(h.title(), "KESTO - doom.wad-copy.wad - F1 for the keys");
        });
    const support::RunResult r = v.run();
    ASSERT_TRUE(r.ok()) << r.failure;
    EXPECT_TRUE(v.unchanged()) << "the original stays as it was";

    const Bytes saved = fixture::read_file(copy);
    const auto things = mmtest::records<wad::Thing>(saved, "THINGS");
    ASSERT_EQ(things.size(), 2u);
    EXPECT_EQ(things[0].ang, 180);
    // Apart from that angle, the copy is the original byte for byte.
    const auto diffs = mmtest::differences(v.original(), saved);
    ASSERT_EQ(diffs.size(), 1u);
    // The angle comes after x and y, two bytes each, so it starts 4 bytes into the first record.
    EXPECT_EQ(diffs[0].first, mmtest::lump_range(saved, "THINGS").first + 4);
}

TEST(SaveAs, AnExistingFileIsOverwrittenOnlyAfterY)
{
    ViewRun v(mmtest::wad_with_things(kTwoThings));
    const std::string other = v.path() + "-other.wad";
    // Five bytes that are no WAD file, so any write to it would show when it is read back.
    const Bytes kept(5, std::byte{42});
    fixture::write_file(other, kept);
    v.step([&](host::HeadlessHost& h) {
         move(h, kEmpty);
         h.key(k::Insert);
         save_as(h, other);
     })
        .step([&](host::HeadlessHost& h) {
            EXPECT_EQ(mmtest::cell_text(h, tk::kWindowVP, 5, 1, 16), "That file exists");
            h.key(k::N);
        })
        .step([&](host::HeadlessHost& h) {
            // After N the other file is untouched and the view still works on the original, with
            // its edit unsaved.
            EXPECT_EQ(fixture::read_file(other), kept);
            EXPECT_EQ(h.title(), "KESTO - doom.wad - E1M1 *");
            save_as(h, other);
            h.key(k::Y);
        })
        .step([&](host::HeadlessHost& h) {
            EXPECT_EQ(h.title(), "KESTO - doom.wad-other.wad - E1M1");
            h.key(k::Esc);
        })
        .expect_menu();
    const support::RunResult r = v.run();
    ASSERT_TRUE(r.ok()) << r.failure;
    EXPECT_TRUE(v.unchanged());
    // The two original things and the inserted one.
    expect_reopens_with(other, 3);
}

TEST(SaveAs, AFailureSaysWhyAndChangesNothing)
{
    ViewRun v(mmtest::wad_with_things(kTwoThings));
    // The folder in this path does not exist, so the file cannot be created.
    const std::string nowhere = v.path() + "-none/x.wad";
    v.step([&](host::HeadlessHost& h) {
         move(h, mmtest::screen_of(64, 64));
         h.key(k::R);
         save_as(h, nowhere);
     })
        .step([](host::HeadlessHost& h) {
            EXPECT_EQ(mmtest::cell_text(h, tk::kWindowVP, 4, 1, 10), "Not saved:");
            // A key closes the message. The view must then still have the old file name, the star
            // and the unsaved edit.
            h.key(k::Space);
        })
        .step([](host::HeadlessHost& h) {
            EXPECT_EQ(h.title(), "KESTO - doom.wad - E1M1 *");
            EXPECT_EQ(view().loop.changed, 1);
            h.key(k::Esc);
            h.key(k::Y);
        })
        .expect_menu();
    const support::RunResult r = v.run();
    ASSERT_TRUE(r.ok()) << r.failure;
    EXPECT_TRUE(v.unchanged());
}

// The map point under screen pixel (px, py), as the view reads the pointer.
std::pair<double, double> map_point_under(int px, int py)
{
    const mv::View& v = view();
    const tk::Viewport& area = tk::vport[tk::kMapVP];
    // The distance from the map area's left edge as a fraction of its width. Halfway across a view
    // from 0 to 256 gives 0.5 and so map x 128. For y the fraction is taken down from the top
    // edge, since map y grows upwards.
    const double fx = static_cast<double>(px - area.sx1) / mv::map_width();
    const double fy = static_cast<double>(py - area.sy1) / mv::map_height();
    return {v.scale.sx + fx * (v.scale.bx - v.scale.sx),
            v.scale.by - fy * (v.scale.by - v.scale.sy)};
}

// The wheel zooms as desktop programs do: by PgDn's and PgUp's step, but the
// map point under the pointer stays under it and the pointer stays put.
TEST(Wheel, ZoomsAroundThePointerWhichStaysPut)
{
    struct Case {
        Point at;
        int notches; // negative: away from the user, zoom in
    };
    const Case cases[] = {{kDrop, -1}, {kDrop, 1}, {kEmpty, -3}, {kEmpty, 2}, {{400, 300}, -1}};
    ViewRun v(mmtest::wad_with_things(kTwoThings));
    std::vector<uint8_t> full;
    std::pair<double, double> before;
    float zoom = 0;
    for (const Case& c : cases) {
        v.step([&](host::HeadlessHost& h) {
             full = map_area(h);
             move(h, c.at);
         })
            .step([&](host::HeadlessHost& h) {
                before = map_point_under(c.at.x, c.at.y);
                // Read just before the wheel turns, so the comparison covers this case's notches
                // alone.
                zoom = view().scale.zoom;
                h.wheel(c.notches);
            })
            .step([&](host::HeadlessHost& h) {
                EXPECT_NE(map_area(h), full) << c.notches << " notches";
                EXPECT_EQ(h.mouse().x, c.at.x) << "the pointer did not jump";
                EXPECT_EQ(h.mouse().y, c.at.y) << "the pointer did not jump";
                const auto [x, y] = map_point_under(c.at.x, c.at.y);
                const double width = view().scale.bx - view().scale.sx;
                // The tolerance grows with the view: a ten-thousandth of its width, or 0.0256 for
                // 256 units. That leaves room for rounding in the scale.
                EXPECT_NEAR(x, before.first, width * 1e-4) << c.notches << " notches";
                EXPECT_NEAR(y, before.second, width * 1e-4) << c.notches << " notches";
                // The step is raised to the number of notches, so -3 divides the zoom by the step
                // three times and 2 multiplies it twice.
                const double step = std::pow(mv::kZoomStep, c.notches);
                EXPECT_NEAR(view().scale.zoom, zoom * step, zoom * step * 1e-4);
                // Back to the full view, so that zooms do not add up from one case to the next.
                h.key(k::Home);
            });
    }
    v.key(k::Esc).expect_menu();
    const support::RunResult r = v.run();
    ASSERT_TRUE(r.ok()) << r.failure;
}

// PgDn and PgUp keep their classic zoom: centred on the pointer's map
// point, the pointer put in the centre of the map area.
TEST(Wheel, PgDnAndPgUpStillCentreOnThePointer)
{
    ViewRun v(mmtest::wad_with_things(kTwoThings));
    std::pair<double, double> before;
    for (const uint8_t key : {k::PgDn, k::PgUp}) {
        // The next step captures key by value, because the loop variable is gone when the steps
        // run.
        v.step([&](host::HeadlessHost& h) { move(h, kEmpty); })
            .step([&, key](host::HeadlessHost& h) {
                before = map_point_under(kEmpty.x, kEmpty.y);
                h.key(key);
            })
            .step([&](host::HeadlessHost& h) {
                const tk::Viewport& area = tk::vport[tk::kMapVP];
                // Unlike the wheel, these keys move the pointer: it must be in the middle of the
                // map area, over the map point it was on before.
                EXPECT_EQ(h.mouse().x, (area.sx1 + area.sx2) / 2);
                EXPECT_EQ(h.mouse().y, (area.sy1 + area.sy2) / 2);
                EXPECT_NEAR(view().scale.midx, before.first, 1.0);
                EXPECT_NEAR(view().scale.midy, before.second, 1.0);
                h.key(k::Home);
            });
    }
    v.key(k::Esc).expect_menu();
    const support::RunResult r = v.run();
    ASSERT_TRUE(r.ok()) << r.failure;
}

// Map units per pixel across and up the map area.
std::pair<double, double> units_per_pixel()
{
    const mv::View& v = view();
    return {(static_cast<double>(v.scale.bx) - v.scale.sx) / mv::map_width(),
            (static_cast<double>(v.scale.by) - v.scale.sy) / mv::map_height()};
}

// P shows the whole map in true proportions, and the shape holds through
// Home, the zoom keys and the wheel; a second P brings back the classic
// stretched full view.
TEST(TrueProportions, PToggleKeepsOneScaleOnBothAxes)
{
    ViewRun v(mmtest::wad_with_things(kTwoThings));
    std::vector<uint8_t> stretched;
    // Compares the two axes with a relative tolerance, so the same check serves at any zoom. The
    // argument says after which key it failed.
    const auto expect_proportional = [](const char* after) {
        const auto [across, up] = units_per_pixel();
        EXPECT_NEAR(across, up, across * 1e-4) << after;
    };
    v.step([&](host::HeadlessHost& h) {
         EXPECT_FALSE(view().true_proportions) << "off by default";
         EXPECT_EQ(view().scale.sx, view().map_xmin);
         EXPECT_EQ(view().scale.bx, view().map_xmax);
         // The full view at the start, for comparison pixel by pixel once P has been pressed
         // twice.
         stretched = map_area(h);
         h.key(k::P);
     })
        .step([&](host::HeadlessHost& h) {
            EXPECT_TRUE(view().true_proportions);
            expect_proportional("P");
            const mv::View& m = view();
            // The view must contain the whole map and touch the map's edge on at least one axis.
            // The other axis may have room to spare.
            EXPECT_LE(m.scale.sx, m.map_xmin);
            EXPECT_GE(m.scale.bx, m.map_xmax);
            EXPECT_LE(m.scale.sy, m.map_ymin);
            EXPECT_GE(m.scale.by, m.map_ymax);
            EXPECT_TRUE(m.scale.sx == m.map_xmin || m.scale.sy == m.map_ymin) << "one axis fits";
            EXPECT_NE(map_area(h), stretched);
            h.key(k::PgDn);
            h.key(k::Left);
        })
        .step([&](host::HeadlessHost& h) {
            expect_proportional("PgDn and a pan");
            move(h, kEmpty);
            h.wheel(-2);
        })
        .step([&](host::HeadlessHost& h) {
            expect_proportional("the wheel");
            h.key(k::Home);
        })
        .step([&](host::HeadlessHost& h) {
            expect_proportional("Home");
            h.key(k::P);
        })
        .step([&](host::HeadlessHost& h) {
            EXPECT_FALSE(view().true_proportions);
            EXPECT_EQ(map_area(h), stretched) << "the classic full view again";
            h.key(k::Esc);
        })
        .expect_menu();
    const support::RunResult r = v.run();
    ASSERT_TRUE(r.ok()) << r.failure;
}

// The choice of P is kept in the settings file: the next run's view starts
// in true proportions, until P is pressed again.
TEST(TrueProportions, TheChoiceIsKeptForTheNextRun)
{
    for (const bool pressed_before : {false, true}) {
        ViewRun v(mmtest::wad_with_things(kTwoThings));
        v.step([&](host::HeadlessHost& h) {
             EXPECT_EQ(view().true_proportions, pressed_before);
             h.key(k::P);
         })
            .step([&](host::HeadlessHost& h) {
                EXPECT_EQ(view().true_proportions, !pressed_before);
                h.key(k::Esc);
            })
            .expect_menu();
        const support::RunResult r = v.run();
        ASSERT_TRUE(r.ok()) << r.failure;
        // Also looks into the settings file itself, to see that the new value is written there in
        // words.
        const fixture::Bytes file = fixture::read_file(drv::read_environment().settings_path());
        const std::string kept(reinterpret_cast<const char*>(file.data()), file.size());
        EXPECT_NE(kept.find(pressed_before ? "true-proportions = no" : "true-proportions = yes"),
                  std::string::npos)
            << kept;
    }
}

TEST(HelpPage, ListsTheKeysAndAnyKeyOrClickLeavesTheViewAsItWas)
{
    ViewRun v(mmtest::wad_with_things(kTwoThings));
    std::vector<uint8_t> before;
    int x = 0, y = 0;
    // The page is closed by a key in the first round and by a click in the second. The checks
    // afterwards are the same for both.
    for (bool by_click : {false, true}) {
        v.step([&](host::HeadlessHost& h) {
             move(h, kDrop);
             h.key(k::F1);
         })
            .step([&, by_click](host::HeadlessHost& h) {
                // The steps run after the loop: by_click is copied.
                // The screen under the page, as the pointer left it.
                EXPECT_EQ(mmtest::cell_text(h, tk::kWindowVP, 0, 2, 35, 1),
                          "The keys and clicks of the map view");
                bool undo = false, wheel = false;
                // Looks for two entries by the text at the start of a row, so the order of the
                // list may change without breaking the test.
                for (int row = 2; row < 26; ++row) {
                    const std::string line = mmtest::cell_text(h, tk::kWindowVP, row, 1, 14);
                    undo = undo || line.rfind("Ctrl+Z", 0) == 0;
                    wheel = wheel || line.rfind("Mouse wheel", 0) == 0;
                }
                EXPECT_TRUE(undo && wheel);
                if (by_click) {
                    // Clicks where the pointer is already, as the next step expects it to be at
                    // kDrop still.
                    click(h, {h.mouse().x, h.mouse().y});
                } else {
                    h.key(k::Space); // taken by the page: no menu opens
                }
            })
            .step([&](host::HeadlessHost& h) {
                EXPECT_EQ(tk::vport[tk::kWindowVP].vph, -1);
                // Space would open a menu in the map view. None may be open, which shows that the
                // page used up the key.
                EXPECT_EQ(view().sel.cur_menu, -1);
                EXPECT_EQ(h.mouse().x, kDrop.x);
                EXPECT_EQ(h.mouse().y, kDrop.y);
                EXPECT_EQ(view().loop.changed, 0);
            });
    }
    // The picture under the page comes back exactly.
    v.step([&](host::HeadlessHost& h) {
         // The screen is copied before F1 goes in, then the page is opened and closed within the
         // same step.
         before = screen_pixels(h);
         x = h.mouse().x;
         y = h.mouse().y;
         h.key(k::F1);
         h.key(k::Enter);
     })
        .step([&](host::HeadlessHost& h) {
            EXPECT_EQ(screen_pixels(h), before);
            EXPECT_EQ(h.mouse().x, x);
            h.key(k::Esc);
        })
        .expect_menu();
    const support::RunResult r = v.run();
    ASSERT_TRUE(r.ok()) << r.failure;
}

// The crosshair belongs to the map: over the key page and the save-as
// prompt it is hidden, and it comes back where it was once they close.
TEST(PopUps, HideThePointerWhileShown)
{
    struct Case {
        const char* name;
        // The modifier is needed for the prompt, which opens with Alt+A. F1 goes without one.
        uint8_t key, shift;
    };
    const Case cases[] = {{"the key page", k::F1, 0}, {"the save-as prompt", k::A, pc::kAlt}};
    ViewRun v(mmtest::wad_with_things(kTwoThings));
    for (const Case& c : cases) {
        v.step([&c](host::HeadlessHost& h) {
             move(h, kDrop);
             // Checked first, so that the hidden pointer in the next step is known to come from
             // the pop-up.
             EXPECT_TRUE(h.mouse().visible()) << c.name;
             h.key(c.key, c.shift);
         })
            .step([&c](host::HeadlessHost& h) {
                EXPECT_NE(tk::vport[tk::kWindowVP].vph, -1) << c.name << " is shown";
                EXPECT_FALSE(h.mouse().visible()) << c.name;
                h.key(k::Esc);
            })
            .step([&c](host::HeadlessHost& h) {
                EXPECT_EQ(tk::vport[tk::kWindowVP].vph, -1) << c.name << " is closed";
                EXPECT_TRUE(h.mouse().visible()) << c.name;
                // Hiding and showing must not move the pointer.
                EXPECT_EQ(h.mouse().x, kDrop.x) << c.name;
                EXPECT_EQ(h.mouse().y, kDrop.y) << c.name;
            });
    }
    v.key(k::Esc).expect_menu();
    const support::RunResult r = v.run();
    ASSERT_TRUE(r.ok()) << r.failure;
}

TEST(WindowTitle, NamesTheFileTheMapAndUnsavedChanges)
{
    ViewRun v(mmtest::wad_with_things(kTwoThings));
    v.step([](host::HeadlessHost& h) {
         EXPECT_EQ(h.title(), "KESTO - doom.wad - E1M1");
         move(h, mmtest::screen_of(64, 64));
         h.key(k::R);
     })
        .step([](host::HeadlessHost& h) {
            EXPECT_EQ(h.title(), "KESTO - doom.wad - E1M1 *");
            h.key(k::Z, pc::kCtrl);
        })
        .step([](host::HeadlessHost& h) {
            EXPECT_EQ(h.title(), "KESTO - doom.wad - E1M1") << "undone to the file";
            h.key(k::Y, pc::kCtrl);
            h.key(k::S, pc::kAlt);
        })
        .step([](host::HeadlessHost& h) {
            EXPECT_EQ(h.title(), "KESTO - doom.wad - E1M1 - saved 14:02");
            // Moves the clock on, so the second save can be told from the first by its time.
            mv::fix_time_of_day("14:07");
            h.key(k::R);
        })
        .step([](host::HeadlessHost& h) {
            EXPECT_EQ(h.title(), "KESTO - doom.wad - E1M1 *") << "the save is not news now";
            h.key(k::Z, pc::kCtrl);
        })
        .step([](host::HeadlessHost& h) {
            // Undoing back to the saved state removes the star but does not bring back the time of
            // the save.
            EXPECT_EQ(h.title(), "KESTO - doom.wad - E1M1") << "until the next save";
            h.key(k::R);
            h.key(k::S, pc::kAlt);
        })
        .step([](host::HeadlessHost& h) {
            EXPECT_EQ(h.title(), "KESTO - doom.wad - E1M1 - saved 14:07");
            h.key(k::Esc);
        })
        .expect_menu()
        .step([](host::HeadlessHost& h) {
            EXPECT_EQ(h.title(), "KESTO - doom.wad - F1 for the keys");
        });
    // Set before v.run(), since the steps, and so the first save, happen in there.
    mv::fix_time_of_day("14:02");
    const support::RunResult r = v.run();
    // Done before the ASSERT below, which returns from the test on failure and would leave the
    // clock fixed for the tests that follow.
    mv::fix_time_of_day("");
    ASSERT_TRUE(r.ok()) << r.failure;
}

// Without a fixed clock the title gives the real time of the save.
TEST(WindowTitle, SavedAtIsTheTimeOfDay)
{
    const std::string now = mv::time_of_day();
    ASSERT_EQ(now.size(), 5u);
    // isdigit needs a value that fits in an unsigned char, hence the cast of a char that may be
    // negative.
    EXPECT_TRUE(std::isdigit(static_cast<unsigned char>(now[0])) && now[2] == ':') << now;
    ViewRun v(mmtest::wad_with_things(kTwoThings));
    v.step([](host::HeadlessHost& h) {
         move(h, mmtest::screen_of(64, 64));
         h.key(k::R);
         h.key(k::S, pc::kAlt);
     })
        .step([](host::HeadlessHost& h) {
            const std::string title = h.title();
            const std::string lead = "KESTO - doom.wad - E1M1 - saved ";
            // Asserted because the code below cuts the time out by position. The five characters
            // after the lead are the hours, a colon and the minutes.
            ASSERT_EQ(title.size(), lead.size() + 5) << title;
            EXPECT_EQ(title.substr(0, lead.size()), lead);
            const std::string hhmm = title.substr(lead.size());
            // For 14:02 the pieces are 14 and 02, read as 14 and 2. The time is checked for its
            // range and not compared with now, since a minute may pass between the two.
            const int hours = std::stoi(hhmm.substr(0, 2)), minutes = std::stoi(hhmm.substr(3));
            EXPECT_EQ(hhmm[2], ':');
            EXPECT_TRUE(hours >= 0 && hours < 24 && minutes >= 0 && minutes < 60) << hhmm;
            h.key(k::Esc);
        })
        .expect_menu();
    const support::RunResult r = v.run();
    ASSERT_TRUE(r.ok()) << r.failure;
}

} // namespace
