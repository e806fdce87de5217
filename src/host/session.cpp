// The one running session: which machine the adapters work on, which host
// shows it, and the program's waits written once on top of them.
#include <csignal>

#include "host/host.h"

namespace host {

namespace {

// The program's own PC, made when first asked for: the batch modes never
// ask, and so never make its 300 KB screen.  Null stands for it until then.
pc::Machine* installed_machine = nullptr;

pc::Machine& builtin_machine()
{
    static pc::Machine m;
    return m;
}
Host* installed_host = nullptr;
std::function<void()> break_handler;
uint64_t breaks_handled_so_far = 0;
volatile std::sig_atomic_t signal_break_pending = 0;

// A break noticed by a signal handler becomes a break event of the PC here,
// outside the handler.
void take_signal(pc::Machine& m)
{
    if (signal_break_pending) {
        signal_break_pending = 0;
        m.request_break();
    }
}

void run_break_handler(pc::Machine& m)
{
    take_signal(m);
    if (!m.break_requested || !break_handler)
        return; // without a handler the request stays for whoever looks
    m.break_requested = false;
    // Copy first: the handler may install another one.
    std::function<void()> handler = break_handler;
    ++breaks_handled_so_far;
    handler();
}

void take_events(pc::Machine& m)
{
    installed_host->pump(m);
    m.clock_ms = installed_host->now_ms();
}

} // namespace

void install(pc::Machine& m, Host* h)
{
    installed_machine = &m;
    installed_host = h;
    if (h) m.clock_ms = h->now_ms();
}

void uninstall()
{
    installed_machine = nullptr;
    installed_host = nullptr;
    break_handler = nullptr;
}

pc::Machine& machine()
{
    if (!installed_machine) installed_machine = &builtin_machine();
    return *installed_machine;
}

Host* current()
{
    return installed_host;
}

void set_break_handler(std::function<void()> handler)
{
    break_handler = std::move(handler);
}

uint64_t breaks_handled()
{
    return breaks_handled_so_far;
}

void sync()
{
    pc::Machine& m = machine();
    if (installed_host) take_events(m);
    run_break_handler(m);
}

bool wait_for_input(int timeout_ms)
{
    pc::Machine& m = machine();
    const uint64_t before = m.input_serial;
    sync();
    // New input first: the program answers it and draws again before the
    // next wait, so a picture shown now would be stale at once.
    if (m.input_serial != before || !installed_host) return m.input_serial != before;
    installed_host->present(m);
    installed_host->wait(m, timeout_ms);
    take_events(m);
    run_break_handler(m);
    return m.input_serial != before;
}

void sleep_ms(int ms)
{
    pc::Machine& m = machine();
    if (!installed_host) {
        // Nothing to show and nobody to wait for: only the clock moves.
        if (ms > 0) m.clock_ms += static_cast<uint64_t>(ms);
        run_break_handler(m);
        return;
    }
    const uint64_t end = installed_host->now_ms() + static_cast<uint64_t>(ms > 0 ? ms : 0);
    for (;;) {
        sync();
        // A closed window ends every wait at once: nobody is left to wait
        // for, and the program should get to its end.
        if (m.quit_requested) break;
        const uint64_t now = installed_host->now_ms();
        if (now >= end) break;
        installed_host->present(m);
        installed_host->wait(m, static_cast<int>(end - now));
    }
}

uint64_t clock_ms()
{
    return installed_host ? installed_host->now_ms() : machine().clock_ms;
}

void poll(PollState& state, bool ready)
{
    pc::Machine& m = machine();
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
    signal_break_pending = 1;
}

bool break_signal_pending()
{
    return signal_break_pending != 0;
}

} // namespace host
