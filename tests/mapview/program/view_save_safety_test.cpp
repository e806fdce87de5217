// Saving from the map view into a WAD that is not as it was loaded, that
// another program holds, or whose write fails: nothing is written over
// someone else's file, the edits stay marked, and a failed write leaves
// the WAD as it was.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <functional>
#include <string>

#include "driver/program.h"
#include "fileio/io_faults.h"
#include "mapmode_session.h"
#include "pc/keymap.h"
#include "toolkit/viewport.h"
#include "wad/wad.h"

namespace {

using mmtest::drag_thing0;
using mmtest::kTwoThings;
using mmtest::Point;
using mmtest::save_report;
using mmtest::ViewRun;
namespace k = pc::scan;

using fixture::exists;

int changed_flag(const host::HeadlessHost& h)
{
    const std::string shown = mmtest::info_row(h, 0).substr(16);
    return shown == "(1)" ? 1 : shown == "(0)" ? 0 : -1;
}

struct DiskChange {
    const char* name;
    // Changes the file under `path` while the view has it loaded.
    std::function<void(const std::string& path, const fixture::Bytes& original)> apply;
    // What must be under `path` afterwards; nothing when it is gone.
    std::function<fixture::Bytes(const fixture::Bytes& original)> after;
};

void PrintTo(const DiskChange& c, std::ostream* os)
{
    *os << c.name;
}

class ChangedOnDisk : public ::testing::TestWithParam<DiskChange> {};

TEST_P(ChangedOnDisk, ASaveIsRefusedAndTheEditsStayMarked)
{
    const DiskChange& c = GetParam();
    ViewRun v(mmtest::wad_with_things(kTwoThings));
    const std::string path = v.path();
    const fixture::Bytes original = v.original();
    v.step(drag_thing0)
        .step([&](host::HeadlessHost& h) {
            c.apply(path, original);
            h.key(k::S, pc::kAlt);
        })
        .step([](host::HeadlessHost& h) {
            EXPECT_EQ(save_report(h),
                      "Not saved: doom.wad was changed on disk since it was loaded: not saved");
            EXPECT_EQ(changed_flag(h), 1);
            h.key(k::Esc);
        })
        .step([](host::HeadlessHost& h) {
            // The exit question's S is refused the same way.
            EXPECT_EQ(mmtest::cell_text(h, tk::kWindowVP, 2, 5, 22), "Exit and lose changes?");
            h.key(k::S);
        })
        .step([](host::HeadlessHost& h) {
            EXPECT_FALSE(h.text_mode()) << "S left the view though nothing was saved";
            EXPECT_EQ(changed_flag(h), 1);
            h.key(k::Esc);
        })
        .key(k::Y)
        .expect_menu();
    const support::RunResult r = v.run();
    ASSERT_TRUE(r.ok()) << r.failure;
    const fixture::Bytes want = c.after(original);
    if (want.empty())
        EXPECT_FALSE(exists(path)) << "a save made a new file";
    else
        EXPECT_TRUE(fixture::read_file(path) == want) << "the file on disk was written";
    EXPECT_FALSE(exists(wad::journal_path(path)));
}

fixture::Bytes other_wad(const fixture::Bytes& original)
{
    fixture::Bytes b = original;
    b[b.size() - 1] ^= std::byte{0x55};
    return b;
}

INSTANTIATE_TEST_SUITE_P(
    SaveSafety, ChangedOnDisk,
    ::testing::Values(DiskChange{"renamed_over",
                                 [](const std::string& p, const fixture::Bytes& o) {
                                     fixture::write_file(p + ".new", other_wad(o));
                                     ASSERT_EQ(::rename((p + ".new").c_str(), p.c_str()), 0);
                                 },
                                 [](const fixture::Bytes& o) { return other_wad(o); }},
                      DiskChange{"deleted",
                                 [](const std::string& p, const fixture::Bytes&) {
                                     ASSERT_EQ(::unlink(p.c_str()), 0);
                                 },
                                 [](const fixture::Bytes&) { return fixture::Bytes{}; }},
                      DiskChange{"truncated",
                                 [](const std::string& p, const fixture::Bytes& o) {
                                     ASSERT_EQ(
                                         ::truncate(p.c_str(), static_cast<off_t>(o.size() - 16)),
                                         0);
                                 },
                                 [](const fixture::Bytes& o) {
                                     return fixture::Bytes(o.begin(), o.end() - 16);
                                 }}),
    [](const ::testing::TestParamInfo<DiskChange>& info) { return std::string(info.param.name); });

TEST(SaveSafety, ASecondProgramOnTheWadIsReadOnly)
{
    ViewRun v(mmtest::wad_with_things(kTwoThings));
    wad::Wad first; // the other program, holding the WAD open for writing
    ASSERT_TRUE(first.open(v.path()).ok());
    ASSERT_FALSE(first.read_only());
    v.step([](host::HeadlessHost& h) {
         EXPECT_TRUE(drv::program().wad.read_only());
         EXPECT_EQ(drv::program().wad.read_only_message(),
                   "doom.wad is in use by another program: changes cannot be saved");
         drag_thing0(h);
     })
        .key(k::S, pc::kAlt)
        .step([](host::HeadlessHost& h) {
            EXPECT_EQ(save_report(h), "Not saved: read-only");
            EXPECT_EQ(changed_flag(h), 1);
            // Allowing writes does not lift what another program holds.
            drv::program().wad.forbid_writes_for_tests(false);
            EXPECT_TRUE(drv::program().wad.read_only());
            h.key(k::Esc);
        })
        .key(k::Y)
        .expect_menu();
    const support::RunResult r = v.run();
    ASSERT_TRUE(r.ok()) << r.failure;
    EXPECT_TRUE(v.unchanged());
}

TEST(SaveSafety, AFailedSaveIsUndone)
{
    ViewRun v(mmtest::wad_with_things(kTwoThings));
    const std::string path = v.path();
    v.step(drag_thing0)
        .step([](host::HeadlessHost& h) {
            // The WAD's own sync fails, after its new bytes went in: the
            // journal's sync is the first one.
            int syncs = 0;
            fileio::io_faults::set_hook([syncs](fileio::io_faults::Op op) mutable {
                return op == fileio::io_faults::Op::sync && ++syncs == 2 ? EIO : 0;
            });
            h.key(k::S, pc::kAlt);
        })
        .step([&](host::HeadlessHost& h) {
            fileio::io_faults::set_hook({});
            EXPECT_EQ(save_report(h), "Not saved: cannot sync: Input/output error; undone, "
                                      "doom.wad is as it was");
            EXPECT_EQ(changed_flag(h), 1);
            EXPECT_TRUE(fixture::read_file(path) == v.original()) << "the half save stayed";
            EXPECT_FALSE(exists(wad::journal_path(path)));
            h.key(k::S, pc::kAlt); // the edits are still there to be saved
        })
        .step([](host::HeadlessHost& h) {
            EXPECT_EQ(save_report(h), "");
            EXPECT_EQ(changed_flag(h), 0);
            h.key(k::Esc);
        })
        .expect_menu();
    const support::RunResult r = v.run();
    fileio::io_faults::set_hook({});
    ASSERT_TRUE(r.ok()) << r.failure;
    EXPECT_EQ(mmtest::records<wad::Thing>(v.file(), "THINGS").at(0).x, mmtest::map_of(300, 100).x);
}

// A save that went through but whose folder could not be synced is saved
// (the changes are no longer marked), and the rows for save problems say
// what may still be lost.
TEST(SaveSafety, AFolderThatCannotBeSyncedIsSaidAfterTheSave)
{
    ViewRun v(mmtest::wad_with_things(kTwoThings));
    const std::string path = v.path();
    v.step(drag_thing0)
        .step([](host::HeadlessHost& h) {
            // The first folder sync makes the journal's name last; the
            // second, after its removal, fails.
            int folder_syncs = 0;
            fileio::io_faults::set_hook([folder_syncs](fileio::io_faults::Op op) mutable {
                return op == fileio::io_faults::Op::sync_directory && ++folder_syncs == 2 ? EIO : 0;
            });
            h.key(k::S, pc::kAlt);
        })
        .step([&](host::HeadlessHost& h) {
            fileio::io_faults::set_hook({});
            EXPECT_EQ(save_report(h),
                      "Saved, but the folder could not be synced: Input/output error");
            EXPECT_EQ(changed_flag(h), 0);
            EXPECT_FALSE(fixture::read_file(path) == v.original());
            EXPECT_FALSE(exists(wad::journal_path(path)));
            h.key(k::Esc);
        })
        .expect_menu();
    const support::RunResult r = v.run();
    fileio::io_faults::set_hook({});
    ASSERT_TRUE(r.ok()) << r.failure;
}

} // namespace
