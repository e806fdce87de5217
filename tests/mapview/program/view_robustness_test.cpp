// The view under hard conditions: it idles without spinning, a failed save
// says why and keeps the changes marked, closing the window leaves the view
// as Esc would, and Ctrl+Break brings the view back as it was.
#include <gtest/gtest.h>

#include <sys/resource.h>

#include <cerrno>
#include <csignal>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "driver/program.h"
#include "fileio/io_faults.h"
#include "host/host.h"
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

TEST(IdleView, SleepsInTheHostInsteadOfSpinning)
{
    // Time passes with no input at all: 500 host events that are not input.
    // A wait for input takes in up to two of them (once before it sleeps,
    // once after), and the loop may only make one pass per wait.
    constexpr int kWakeUps = 500;
    ViewRun v(mmtest::wad_with_things(kTwoThings));
    uint64_t presents = 0, waits = 0;
    v.step([&](host::HeadlessHost& h) {
         presents = h.presents();
         waits = h.waits();
         for (int i = 0; i < kWakeUps; ++i) h.idle(1000);
     }).step([&](host::HeadlessHost& h) {
        const uint64_t passes = h.presents() - presents;
        const uint64_t slept = h.waits() - waits;
        RecordProperty("passes", static_cast<int>(passes));
        RecordProperty("waits", static_cast<int>(slept));
        std::printf("idle view: %llu loop passes for %llu host waits\n",
                    static_cast<unsigned long long>(passes),
                    static_cast<unsigned long long>(slept));
        EXPECT_GE(slept, static_cast<uint64_t>(kWakeUps / 2));
        EXPECT_LE(passes, slept + 4) << "the loop looked more than once per wake-up";
        h.key(k::Esc);
    });
    const support::RunResult r = v.run();
    ASSERT_TRUE(r.ok()) << r.failure;
}

TEST(IdleView, WithoutAMouseTheKeyboardPollSleepsAndKeysWork)
{
    constexpr int kWakeUps = 200;
    ViewRun v(mmtest::wad_with_things(kTwoThings));
    v.session().machine().mouse.present = false;
    uint64_t presents = 0, waits = 0;
    v.step([&](host::HeadlessHost& h) {
         presents = h.presents();
         waits = h.waits();
         for (int i = 0; i < kWakeUps; ++i) h.idle(1000);
     })
        .step([&](host::HeadlessHost& h) {
            EXPECT_LE(h.presents() - presents, 2 * (h.waits() - waits) + 4);
            h.key(k::L);
            h.key(k::KpMinus);
        })
        .step([](host::HeadlessHost& h) {
            EXPECT_EQ(mmtest::info_row(h, 2), "Line - 0x006");
            h.key(k::Esc);
        })
        .expect_menu();
    const support::RunResult r = v.run();
    ASSERT_TRUE(r.ok()) << r.failure;
}

TEST(FailedSave, ReadOnlyIsShownAndTheChangesStayMarked)
{
    ViewRun v(mmtest::wad_with_things(kTwoThings));
    v.step(drag_thing0)
        .step([](host::HeadlessHost& h) {
            drv::program()
                .wad.forbid_writes_for_tests(); // as if the file had been opened read-only
            h.key(k::S, pc::kAlt);
        })
        .step([](host::HeadlessHost& h) {
            EXPECT_EQ(save_report(h), "Not saved: read-only");
            EXPECT_EQ(mmtest::info_row(h, 0).substr(16), "(1)");
            h.key(k::Esc);
        })
        .step([](host::HeadlessHost& h) {
            EXPECT_EQ(mmtest::cell_text(h, tk::kWindowVP, 2, 5, 22), "Exit and lose changes?");
            h.key(k::S);
        })
        .step([](host::HeadlessHost& h) {
            EXPECT_FALSE(h.text_mode()) << "S left the view though nothing was saved";
            EXPECT_EQ(save_report(h), "Not saved: read-only");
            drv::program().wad.forbid_writes_for_tests(false);
            h.key(k::S, pc::kAlt);
        })
        .step([](host::HeadlessHost& h) {
            EXPECT_EQ(save_report(h), "") << "a save that works clears the report";
            EXPECT_EQ(mmtest::info_row(h, 0).substr(16), "(0)");
            h.key(k::Esc);
        })
        .expect_menu();
    const support::RunResult r = v.run();
    ASSERT_TRUE(r.ok()) << r.failure;
    EXPECT_EQ(mmtest::records<wad::Thing>(v.file(), "THINGS").at(0).x, mmtest::map_of(300, 100).x);
}

TEST(FailedSave, AReadOnlyFileIsNeverWritten)
{
    ViewRun v(mmtest::wad_with_things(kTwoThings));
    // As root, only the immutable attribute makes a file unwritable.
    if (!fixture::forbid_writes(v.path())) GTEST_SKIP() << "this file system cannot forbid writes";
    v.step(drag_thing0).key(k::S, pc::kAlt).step([](host::HeadlessHost& h) {
        EXPECT_EQ(save_report(h), "Not saved: read-only");
        h.key(k::Esc);
        h.key(k::Y);
    });
    const support::RunResult r = v.run();
    fixture::allow_writes(v.path());
    ASSERT_TRUE(r.ok()) << r.failure;
    EXPECT_TRUE(v.unchanged());
}

// A folder that takes no new file has no room for the journal: the save
// fails before the WAD is touched, and the panel says how to keep the work.
// A file refusing to be written (here the journal made) is said in the
// system's words.
TEST(FailedSave, AFolderWithoutRoomForTheJournalSuggestsSaveAs)
{
    using fileio::io_faults::Op;
    const struct {
        Op op;
        int refusal;
        const char* said;
    } cases[] = {
        {Op::create, EACCES, "Not saved: folder takes no journal: Permission denied;"},
        {Op::create, EROFS, "Not saved: folder takes no journal: Read-only file system;"},
        {Op::write, EROFS, "Not saved: cannot write the journal"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.said);
        ViewRun v(mmtest::wad_with_things(kTwoThings));
        v.step(drag_thing0)
            .step([&c](host::HeadlessHost& h) {
                fileio::io_faults::set_hook([&c](Op op) { return op == c.op ? c.refusal : 0; });
                h.key(k::S, pc::kAlt);
            })
            .step([&c](host::HeadlessHost& h) {
                fileio::io_faults::set_hook({});
                const std::string said = save_report(h);
                EXPECT_EQ(said.rfind(c.said, 0), 0u) << said;
                EXPECT_EQ(said.find("Alt+A saves a copy elsewhere") != std::string::npos,
                          c.op == Op::create)
                    << said;
                EXPECT_EQ(mmtest::info_row(h, 0).substr(16), "(1)") << "the change is kept";
                h.key(k::Esc);
                h.key(k::Y);
            });
        const support::RunResult r = v.run();
        fileio::io_faults::set_hook({});
        ASSERT_TRUE(r.ok()) << r.failure;
        EXPECT_TRUE(v.unchanged());
    }
}

// Writes at or beyond `limit` bytes into any file fail with EFBIG while it
// is in force, for root too.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t limit)
    {
        getrlimit(RLIMIT_FSIZE, &saved_);
        old_handler_ = std::signal(SIGXFSZ, SIG_IGN);
        rlimit r = saved_;
        r.rlim_cur = limit;
        setrlimit(RLIMIT_FSIZE, &r);
    }
    ~FileSizeLimit()
    {
        setrlimit(RLIMIT_FSIZE, &saved_);
        std::signal(SIGXFSZ, old_handler_);
    }

private:
    rlimit saved_{};
    void (*old_handler_)(int) = nullptr;
};

TEST(FailedSave, AWriteErrorIsShownWithTheSystemsReason)
{
    ViewRun v(mmtest::wad_with_things(kTwoThings));
    std::unique_ptr<FileSizeLimit> limit;
    v.step(drag_thing0)
        .step([&](host::HeadlessHost& h) {
            limit = std::make_unique<FileSizeLimit>(1);
            h.key(k::S, pc::kAlt);
        })
        .step([&](host::HeadlessHost& h) {
            limit.reset();
            const std::string report = save_report(h);
            EXPECT_EQ(report.rfind("Not saved: ", 0), 0u) << report;
            EXPECT_NE(report.find("too large"), std::string::npos) << report;
            EXPECT_EQ(mmtest::info_row(h, 0).substr(16), "(1)");
            h.key(k::I); // clearing the info panel ends the report
        })
        .step([](host::HeadlessHost& h) {
            EXPECT_EQ(save_report(h), "");
            h.key(k::Esc);
        })
        .key(k::Y);
    const support::RunResult r = v.run();
    limit.reset();
    ASSERT_TRUE(r.ok()) << r.failure;
    EXPECT_TRUE(v.unchanged());
}

// ---- closing the window

struct CloseCase {
    const char* name;
    bool edit;      // drag a thing first
    bool menu_open; // with the thing menu open
    uint8_t answer; // to the exit question (0: none is asked)
    bool quits;     // the program ends
    bool saved;
};

void PrintTo(const CloseCase& c, std::ostream* os)
{
    *os << c.name;
}

class close_window : public ::testing::TestWithParam<CloseCase> {};

TEST_P(close_window, LeavesAsEscWouldAndQuitsOnceLeft)
{
    const CloseCase& c = GetParam();
    ViewRun v(mmtest::wad_with_things(kTwoThings));
    if (c.edit) v.step(drag_thing0);
    if (c.menu_open)
        v.step([](host::HeadlessHost& h) {
            const Point p = mmtest::screen_of(192, 64);
            h.mouse_move(p.x, p.y);
            h.key(k::Space);
        });
    v.step([](host::HeadlessHost& h) { h.close_window(); });
    if (c.answer)
        v.step([c](host::HeadlessHost& h) {
            EXPECT_EQ(mmtest::cell_text(h, tk::kWindowVP, 2, 5, 22), "Exit and lose changes?");
            h.key(c.answer);
        });
    if (!c.quits) {
        // The view stays and the close request is forgotten: Esc and Y
        // leave to the main menu, which goes on running.
        v.step([](host::HeadlessHost& h) {
             EXPECT_FALSE(h.text_mode());
             EXPECT_FALSE(h.machine().quit_requested);
             h.key(k::Esc);
         })
            .key(k::Y)
            .expect_menu();
    }
    const support::RunResult r = v.run();
    ASSERT_TRUE(r.ok()) << r.failure;
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(!v.unchanged(), c.saved);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, close_window,
    ::testing::Values(CloseCase{"unchanged", false, false, 0, true, false},
                      CloseCase{"unchanged_menu_open", false, true, 0, true, false},
                      CloseCase{"changed_Y", true, false, k::Y, true, false},
                      CloseCase{"changed_S", true, false, k::S, true, true},
                      CloseCase{"changed_menu_open_S", true, true, k::S, true, true},
                      CloseCase{"changed_N_stays", true, false, k::N, false, false}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- Ctrl+Break

// What the user sees of the view: the picture and the pointer.
struct Seen {
    std::vector<uint8_t> pixels;
    int x = 0, y = 0, min_x = 0, min_y = 0, max_x = 0, max_y = 0, visibility = 0;

    explicit Seen(const host::HeadlessHost& h)
        : pixels(h.machine().display.graphics.pixels), x(h.mouse().x), y(h.mouse().y),
          min_x(h.mouse().min_x), min_y(h.mouse().min_y), max_x(h.mouse().max_x),
          max_y(h.mouse().max_y), visibility(h.mouse().visibility)
    {
    }
};

void expect_same(const Seen& before, const Seen& after)
{
    ASSERT_EQ(before.pixels.size(), after.pixels.size());
    size_t differ = 0, first = 0;
    for (size_t i = 0; i < before.pixels.size(); ++i)
        if (before.pixels[i] != after.pixels[i] && differ++ == 0) first = i;
    EXPECT_EQ(differ, 0u) << "first at (" << first % 640 << ", " << first / 640 << ")";
    EXPECT_EQ(std::tie(before.x, before.y), std::tie(after.x, after.y)) << "the pointer moved";
    EXPECT_EQ(std::tie(before.min_x, before.min_y, before.max_x, before.max_y),
              std::tie(after.min_x, after.min_y, after.max_x, after.max_y))
        << "the pointer is confined elsewhere";
    EXPECT_EQ(before.visibility, after.visibility);
}

struct BreakCase {
    const char* name;
    std::vector<mmtest::Step> reach; // the view as the user left it before the break
    std::vector<mmtest::Step> leave; // from there back to the main menu
};

void over_thing0(host::HeadlessHost& h)
{
    const Point p = mmtest::screen_of(64, 64);
    h.mouse_move(p.x, p.y);
}

const BreakCase kBreakCases[] = {
    {"pointer_over_a_thing", {over_thing0}, {[](host::HeadlessHost& h) { h.key(k::Esc); }}},
    {"thing_menu_open",
     {over_thing0, [](host::HeadlessHost& h) { h.key(k::Space); }},
     {[](host::HeadlessHost& h) {
         h.key(k::Esc);
         h.key(k::Esc);
     }}},
    {"thing_list_scrolled",
     {over_thing0, [](host::HeadlessHost& h) { h.key(k::Space); },
      [](host::HeadlessHost& h) {
          const Point misc = mmtest::menu_point(4);
          h.click(misc.x, misc.y);
      },
      [](host::HeadlessHost& h) { h.key(k::PgDn); }},
     {[](host::HeadlessHost& h) {
         h.key(k::Esc);
         h.key(k::Esc);
         h.key(k::Esc);
     }}},
    {"line_mode_stepped",
     {[](host::HeadlessHost& h) {
         h.key(k::L);
         h.key(k::KpPlus);
     }},
     {[](host::HeadlessHost& h) { h.key(k::Esc); }}},
    {"exit_question_up",
     {drag_thing0, [](host::HeadlessHost& h) { h.key(k::Esc); }},
     {[](host::HeadlessHost& h) {
         EXPECT_EQ(mmtest::cell_text(h, tk::kWindowVP, 2, 5, 22), "Exit and lose changes?");
         h.key(k::Y);
     }}},
    {"failed_save_shown",
     {drag_thing0,
      [](host::HeadlessHost& h) {
          drv::program().wad.forbid_writes_for_tests();
          h.key(k::S, pc::kAlt);
      }},
     {[](host::HeadlessHost& h) {
         drv::program().wad.forbid_writes_for_tests(false);
         h.key(k::Esc);
         h.key(k::Y);
     }}},
};

void PrintTo(const BreakCase& c, std::ostream* os)
{
    *os << c.name;
}

class CtrlBreak : public ::testing::TestWithParam<BreakCase> {};

// The break handler gives text mode back and clears the screen; the view
// then comes back at once with the picture it showed, pointer and all.
TEST_P(CtrlBreak, TheViewComesBackAsItWas)
{
    const BreakCase& c = GetParam();
    ViewRun v(mmtest::wad_with_things(kTwoThings));
    std::unique_ptr<Seen> before;
    uint64_t breaks = 0;
    for (const mmtest::Step& s : c.reach) v.step(s);
    v.step([&](host::HeadlessHost& h) {
         ASSERT_FALSE(h.text_mode());
         before = std::make_unique<Seen>(h);
         breaks = host::breaks_handled();
         h.press_break();
     }).step([&](host::HeadlessHost& h) {
        EXPECT_EQ(host::breaks_handled(), breaks + 1) << "the handler ran";
        EXPECT_FALSE(h.text_mode());
        if (before) expect_same(*before, Seen(h));
        if (std::string(c.name) == "failed_save_shown") {
            EXPECT_EQ(save_report(h), "Not saved: read-only");
        }
    });
    for (const mmtest::Step& s : c.leave) v.step(s);
    v.expect_menu();
    const support::RunResult r = v.run();
    ASSERT_TRUE(r.ok()) << r.failure;
}

INSTANTIATE_TEST_SUITE_P(States, CtrlBreak, ::testing::ValuesIn(kBreakCases),
                         [](const auto& info) { return std::string(info.param.name); });

// After the break the view works as before: an edit is drawn, saved and
// reaches the file; a second break comes back just the same.
TEST(CtrlBreakThenEdit, TheEditIsShownAndSaved)
{
    ViewRun v(mmtest::wad_with_things(kTwoThings));
    const Point to{300, 100};
    v.step([](host::HeadlessHost& h) { h.press_break(); })
        .step(drag_thing0)
        .step([&](host::HeadlessHost& h) {
            EXPECT_FALSE(h.text_mode());
            EXPECT_GT(mmtest::yellow_near(h, to), 0) << "the moved thing is drawn";
            EXPECT_EQ(mmtest::info_row(h, 0).substr(16), "(1)");
            h.press_break();
        })
        .step([&](host::HeadlessHost& h) {
            EXPECT_FALSE(h.text_mode());
            EXPECT_GT(mmtest::yellow_near(h, to), 0);
            h.key(k::S, pc::kAlt);
        })
        .step([](host::HeadlessHost& h) {
            EXPECT_EQ(mmtest::info_row(h, 0).substr(16), "(0)");
            h.key(k::Esc);
        })
        .expect_menu();
    const support::RunResult r = v.run();
    ASSERT_TRUE(r.ok()) << r.failure;
    EXPECT_EQ(mmtest::records<wad::Thing>(v.file(), "THINGS").at(0).x,
              mmtest::map_of(to.x, to.y).x);
}

} // namespace
