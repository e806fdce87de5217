/*
 * Plays scripted input into a PC machine without a window, and checks what the program sees and
 * how waits end. Keys, mouse moves, closes and breaks are queued on the host, and each pump hands
 * at most one of them to the machine. Some tests pump a bare machine by hand; others run a program
 * body in a Session, where its waits draw on the script. A wait that finds the script empty ends
 * the run as exhausted, unless the on_wait callback queues more. Time is the host's own counter,
 * so delays only advance a number.
 */
#include <gtest/gtest.h>

#include <chrono>

#include "dos/console.h"
#include "host/headless/headless.h"
#include "support/session.h"
#include "toolkit/msgout.h"

namespace {

using host::HeadlessHost;

TEST(HeadlessHost, WaitingWithAnEmptyScriptFailsInsteadOfHanging)
{
    support::Session s;
    support::RunResult r = s.run([] { return con::bioskey(0); });
    EXPECT_TRUE(r.exhausted);
    EXPECT_NE(r.failure.find("script has none left"), std::string::npos) << r.failure;
}

TEST(HeadlessHost, FailureShowsTheScreen)
{
    support::Session s;
    support::RunResult r = s.run([] {
        con::textmode(con::C80);
        con::cprintf("Where am I");
        return con::bioskey(0);
    });
    // The bar is the left border of the dumped screen. The line break right after the text shows
    // that the row's trailing blanks are cut.
    EXPECT_NE(r.failure.find("|Where am I\n"), std::string::npos) << r.failure;
}

TEST(HeadlessHost, OnWaitRunsWhenTheProgramWaitsAndMayQueueMore)
{
    support::Session s;
    int calls = 0;
    s.host().on_wait([&](HeadlessHost& h) {
        ++calls;
        // The first wait queues one key and the second queues none, so the second bioskey ends the
        // run with calls at 2.
        if (calls == 1) {
            EXPECT_TRUE(h.screen_contains("Press a key"));
            h.key(pc::scan::Q);
        }
    });
    // Kept outside the lambda because the run is cut short before the lambda can return a value.
    int key = 0;
    support::RunResult r = s.run([&] {
        con::textmode(con::C80);
        con::cprintf("Press a key");
        key = con::bioskey(0);
        return con::bioskey(0); // the callback gives nothing more
    });
    // Scan code 0x10 of the Q key in the high byte, the character 'q' (0x71) in the low byte.
    EXPECT_EQ(key, 0x1071);
    EXPECT_TRUE(r.exhausted);
    EXPECT_EQ(calls, 2);
}

TEST(HeadlessHost, EachPumpDeliversOneEvent)
{
    pc::Machine m;
    HeadlessHost h(m);
    h.drag(10, 10, 50, 60);
    // One drag becomes four events: move to the start, press, move with the button held, release.
    const struct {
        int x, y, buttons;
    } seen[] = {{10, 10, 0}, {10, 10, 1}, {50, 60, 1}, {50, 60, 0}};
    for (auto s : seen) {
        const uint64_t serial = m.input_serial;
        h.pump(m);
        EXPECT_EQ(m.input_serial, serial + 1);
        EXPECT_EQ(m.mouse.x, s.x);
        EXPECT_EQ(m.mouse.y, s.y);
        EXPECT_EQ(m.mouse.buttons, s.buttons);
    }
    const uint64_t serial = m.input_serial;
    h.pump(m);
    EXPECT_EQ(m.input_serial, serial) << "nothing left to deliver";
}

TEST(HeadlessHost, KeysCarryTheirShiftStateAndWaitForRoomInTheBuffer)
{
    pc::Machine m;
    HeadlessHost h(m);
    h.key(pc::scan::E, pc::kCtrl);
    h.pump(m);
    // Scan code 0x12 for E, and 5 because Ctrl+E is the fifth control character.
    EXPECT_EQ(m.keyboard.pop(), 0x1205);
    EXPECT_EQ(m.keyboard.shift, pc::kCtrl);

    h.type("abcdefghijklmnopq"); // 17 keys
    // The keyboard buffer takes 15 keystrokes. The last two pumps find it full and leave their
    // keys in the script, so popping one makes room for the 16th letter, p.
    for (int i = 0; i < 17; ++i) h.pump(m);
    EXPECT_EQ(m.keyboard.queue.size(), 15u);
    EXPECT_EQ(h.pending(), 2u) << "a script is not lost to the full buffer";
    EXPECT_EQ(m.keyboard.shift, 0);
    m.keyboard.pop();
    h.pump(m);
    EXPECT_EQ(m.keyboard.queue.back(), 0x1970); // p
}

TEST(HeadlessHost, CloseAndBreakEvents)
{
    pc::Machine m;
    HeadlessHost h(m);
    h.close_window();
    h.press_break();
    h.pump(m);
    EXPECT_TRUE(m.quit_requested);
    // Closing the window also queues Esc, so a program blocked on a key wakes up and can notice
    // the request.
    EXPECT_EQ(m.keyboard.peek(), 0x011B);
    h.pump(m);
    EXPECT_TRUE(m.break_requested);
}

TEST(HeadlessHost, TimedMessageCostsNoRealTime)
{
    support::Session s;
    std::string shown;
    // Captures the row during the delay, while the message is still up; after the run the same row
    // is blank again.
    s.host().on_delay([&](HeadlessHost& h) { shown = h.text_row(20); });
    const auto start = std::chrono::steady_clock::now();
    support::RunResult r = s.run([] {
        con::textmode(con::C80);
        con::msgout(20, 20, "Error opening x.pat as a patch file");
        return 0;
    });
    const auto spent = std::chrono::steady_clock::now() - start;
    EXPECT_TRUE(r.ok()) << r.failure;
    EXPECT_EQ(s.host().now_ms(), 2000u);
    EXPECT_LT(spent, std::chrono::milliseconds(500));
    // Columns count from 1 on the console and from 0 in the string, so column 20 is index 19.
    EXPECT_EQ(shown.substr(19, 35), "Error opening x.pat as a patch file");
    EXPECT_EQ(s.host().text_row(20), std::string(80, ' '));
}

TEST(HeadlessHost, RunawayWaitingIsStopped)
{
    support::Session s;
    // Delays need no input, so an empty script would not end this loop; the limit on waits does.
    s.host().set_wait_limit(50);
    support::RunResult r = s.run([] {
        for (;;) con::delay(10);
        return 0;
    });
    EXPECT_TRUE(r.exhausted);
    EXPECT_NE(r.failure.find("runaway"), std::string::npos) << r.failure;
}

TEST(HeadlessHost, CountsFramesWithSomethingNew)
{
    pc::Machine m;
    HeadlessHost h(m);
    h.present(m);
    h.present(m);
    m.display.touch();
    h.present(m);
    EXPECT_EQ(h.presents(), 3u);
    // The first present counts as new, the second shows nothing changed, and touch makes the third
    // count again.
    EXPECT_EQ(h.frames(), 2u);
}

} // namespace
