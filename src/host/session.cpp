// The one running session: which machine the adapters work on, which host
// shows it, and the program's waits written once on top of them.
#include <csignal>

#include "host/host.h"

namespace host {

namespace {

pc::Machine g_builtin;
pc::Machine* g_machine = &g_builtin;
Host* g_host = nullptr;
std::function<void()> g_break_handler;
volatile std::sig_atomic_t g_signal_break = 0;

// A break noticed by a signal handler becomes a break event of the PC here,
// outside the handler.
void take_signal(pc::Machine& m)
{
    if (g_signal_break) {
        g_signal_break = 0;
        m.request_break();
    }
}

void run_break_handler(pc::Machine& m)
{
    take_signal(m);
    if (!m.break_requested || !g_break_handler)
        return; // without a handler the request stays for whoever looks
    m.break_requested = false;
    // Copy first: the handler may install another one.
    std::function<void()> handler = g_break_handler;
    handler();
}

void take_events(pc::Machine& m)
{
    g_host->pump(m);
    m.clock_ms = g_host->now_ms();
}

} // namespace

void install(pc::Machine& m, Host* h)
{
    g_machine = &m;
    g_host = h;
    if (h) m.clock_ms = h->now_ms();
}

void uninstall()
{
    g_machine = &g_builtin;
    g_host = nullptr;
    g_break_handler = nullptr;
}

pc::Machine& machine()
{
    return *g_machine;
}

Host* current()
{
    return g_host;
}

void set_break_handler(std::function<void()> handler)
{
    g_break_handler = std::move(handler);
}

void sync()
{
    pc::Machine& m = *g_machine;
    if (g_host) take_events(m);
    run_break_handler(m);
}

bool wait_for_input(int timeout_ms)
{
    pc::Machine& m = *g_machine;
    const uint64_t before = m.input_serial;
    sync();
    // New input first: the program answers it and draws again before the
    // next wait, so a picture shown now would be stale at once.
    if (m.input_serial != before || !g_host) return m.input_serial != before;
    g_host->present(m);
    g_host->wait(m, timeout_ms);
    take_events(m);
    run_break_handler(m);
    return m.input_serial != before;
}

void sleep_ms(int ms)
{
    pc::Machine& m = *g_machine;
    if (!g_host) {
        // Nothing to show and nobody to wait for: only the clock moves.
        if (ms > 0) m.clock_ms += static_cast<uint64_t>(ms);
        run_break_handler(m);
        return;
    }
    const uint64_t end = g_host->now_ms() + static_cast<uint64_t>(ms > 0 ? ms : 0);
    for (;;) {
        sync();
        const uint64_t now = g_host->now_ms();
        if (now >= end) break;
        g_host->present(m);
        g_host->wait(m, static_cast<int>(end - now));
    }
}

uint64_t clock_ms()
{
    return g_host ? g_host->now_ms() : g_machine->clock_ms;
}

void poll(PollState& state, bool ready)
{
    pc::Machine& m = *g_machine;
    if (ready || m.input_serial != state.seen) {
        state.idle = 0;
    } else {
        const uint64_t before = m.input_serial;
        if (++state.idle >= 2)
            wait_for_input(-1);
        else
            sync();
        if (m.input_serial != before) state.idle = 0;
    }
    state.seen = m.input_serial;
}

void request_break_from_signal()
{
    g_signal_break = 1;
}

bool break_signal_pending()
{
    return g_signal_break != 0;
}

} // namespace host
