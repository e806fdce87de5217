// The waits of the session layer, on the headless host.
#include <gtest/gtest.h>

#include "dos/console.h"
#include "dos/program_exit.h"
#include "host/host.h"
#include "support/session.h"

namespace {

TEST(Session, ExitStatusAndOutputComeBack)
{
    support::Session s;
    // exit_program does not return, so the lambda has no return statement and must state its type.
    // The exit ends only the run: the status and both captured streams come back in the result.
    support::RunResult r = s.run([]() -> int {
        std::printf("farewell\n");
        std::fprintf(stderr, "oops\n");
        dos::exit_program(3);
    });
    EXPECT_TRUE(r.ok());
    EXPECT_TRUE(r.exited);
    EXPECT_EQ(r.status, 3);
    EXPECT_EQ(r.out, "farewell\n");
    EXPECT_EQ(r.err, "oops\n");
}

TEST(Session, WithoutAHostWaitsReturnAtOnce)
{
    support::Session s;
    support::RunResult r = s.run(
        [] {
            // With no host there is nothing to wait on: the wait reports false, the sleep just
            // moves the clock forward by 2000, and bioskey gives 0 instead of blocking.
            EXPECT_FALSE(host::wait_for_input());
            host::sleep_ms(2000);
            EXPECT_EQ(host::clock_ms(), 2000u);
            return con::bioskey(0);
        },
        true, false);
    EXPECT_TRUE(r.ok()) << r.failure;
    EXPECT_EQ(r.status, 0);
}

TEST(Session, BreakRunsTheHandlerOnceWithTheFlagCleared)
{
    support::Session s;
    int calls = 0;
    // Queued ahead of Esc, so the wait in bioskey meets the break first, runs the handler, and
    // then goes on waiting until the key arrives.
    s.host().press_break();
    s.host().key(pc::scan::Esc);
    support::RunResult r = s.run([&] {
        host::set_break_handler([&] {
            ++calls;
            // The flag is already down when the handler runs, so a wait inside the handler would
            // not see the same break again.
            EXPECT_FALSE(host::machine().break_requested);
        });
        return con::bioskey(0);
    });
    EXPECT_TRUE(r.ok()) << r.failure;
    EXPECT_EQ(r.status, 0x011B);
    EXPECT_EQ(calls, 1);
}

TEST(Session, SignalBecomesABreakAtTheNextSync)
{
    support::Session s;
    int calls = 0;
    support::RunResult r = s.run([&] {
        host::set_break_handler([&] { ++calls; });
        // The request only leaves a mark. The handler runs later, in sync, as ordinary code and
        // not in signal context.
        host::request_break_from_signal();
        EXPECT_TRUE(host::break_signal_pending());
        host::sync();
        EXPECT_FALSE(host::break_signal_pending());
        return 0;
    });
    EXPECT_TRUE(r.ok()) << r.failure;
    EXPECT_EQ(calls, 1);
}

TEST(Session, DelayTakesInKeysTypedMeanwhile)
{
    support::Session s;
    s.host().key(pc::scan::D);
    support::RunResult r = s.run([] {
        con::delay(500);
        // bioskey(1) only looks, so the key is still there for bioskey(0). The shift leaves the
        // scan code, and -1 stands for no key.
        return con::bioskey(1) ? con::bioskey(0) >> 8 : -1;
    });
    EXPECT_EQ(r.status, pc::scan::D);
    // A key arriving early does not cut the delay short: the full 500 ms pass on the clock.
    EXPECT_EQ(s.host().now_ms(), 500u);
}

// A program looping on a poll must sleep in the host between events, not
// spin: a handful of polls per event at most.
TEST(Session, PollingLoopSleepsBetweenEvents)
{
    support::Session s;
    s.host().mouse_move(5, 5);
    s.host().mouse_move(6, 6);
    s.host().key(pc::scan::Esc);
    int polls = 0;
    support::RunResult r = s.run([&] {
        while (!con::bioskey(1)) ++polls;
        return 0;
    });
    EXPECT_TRUE(r.ok()) << r.failure;
    // Three events at up to three polls each. The next check allows one host wait per event.
    EXPECT_LE(polls, 3 * 3);
    EXPECT_LE(s.host().waits(), 3u);
}

TEST(Session, FactoryLendsTheSessionHost)
{
    support::Session s;
    pc::Machine other;
    std::string error;
    // The factory attaches the session's own host to the machine it is given, so a key queued
    // through s.host() turns up in other.
    auto h = s.factory()(other, error);
    ASSERT_TRUE(h);
    s.host().key(pc::scan::Q);
    h->pump(other);
    EXPECT_TRUE(other.keyboard.has_key());
    EXPECT_EQ(&s.host().machine(), &other);
    EXPECT_EQ(s.hosts_made(), 1);
}

} // namespace
