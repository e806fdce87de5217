// How the emulated PC meets the world: one narrow interface with two
// implementations (an SDL2 window, and a scripted headless host for tests).
// Every blocking wait of the program is written once, here, as: take in
// pending events, and if nothing new arrived, present the screen and sleep
// in the host until something does.  The screen is shown only there, when
// the program has caught up with its input, so that one input costs one
// frame and no half-drawn picture reaches the window.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "pc/clipboard.h"
#include "pc/machine.h"

namespace host {

// What a window host has done so far: frames put on the screen, pictures
// sent to the graphics system, and inputs taken in.
struct FrameStats {
    uint64_t presented = 0;
    uint64_t uploaded = 0;
    uint64_t inputs = 0;
};

class Host {
public:
    virtual ~Host() = default;

    // Show the current mode's picture with the mouse cursor over it; cheap
    // when nothing changed since the last call.
    virtual void present(const pc::Machine& m) = 0;
    // Move pending host events into the PC (keys into the BIOS queue,
    // pointer into the mouse, close into quit_requested, Ctrl+Break into
    // break_requested), bumping input_serial for each.  Never blocks.
    virtual void pump(pc::Machine& m) = 0;
    // Block until a host event is pending or timeout_ms has passed
    // (timeout_ms < 0: no timeout).  The headless host runs its test's
    // on-wait callback here and fails the run when the script is exhausted.
    virtual void wait(pc::Machine& m, int timeout_ms) = 0;
    // Milliseconds since the host started (virtual in the headless host).
    virtual uint64_t now_ms() = 0;
    // The program moved the mouse (movemouse); move the host pointer too.
    virtual void warp_pointer(int x, int y) = 0;
    virtual void set_title(const std::string& title) = 0;
    // The console bell (putch(7)); a host may sound it.
    virtual void beep() {}
    // Hosts without a window have nothing to count.
    virtual FrameStats frame_stats() const { return {}; }
    // The desktop's clipboard; none for a host without one.
    virtual pc::Clipboard* clipboard() { return nullptr; }
};

// Makes a host once the interactive program needs a screen; returns null
// and fills `error` when there is no display to be had.
using HostFactory = std::function<std::unique_ptr<Host>(pc::Machine& m, std::string& error)>;

// ---- the one running session: the machine and the host it is shown on

void install(pc::Machine& m, Host* h); // h may be null (batch modes)
void uninstall();                      // also forgets the break handler
// The installed machine; with none installed, a built-in one, so that the
// adapters always have a PC to work on.
pc::Machine& machine();
Host* current(); // null while no host is installed

// The program's break handler, called (with break_requested cleared) from
// the next wait or poll after Ctrl+Break, Ctrl+C or SIGINT.
void set_break_handler(std::function<void()> handler);
// How many times the break handler has run.  A screen that the handler
// took away compares it with the count it last drew at, and draws again.
uint64_t breaks_handled();

// The clipboard of the installed host, else one kept in memory for the
// session (a batch run, a test without a host).
pc::Clipboard& clipboard();

// Pump without blocking; runs the break handler if due.  Shows nothing:
// a program that polls goes on drawing, and waits soon after.
void sync();
// Pump, and if input_serial did not move, present and wait (timeout_ms < 0:
// until an event).  Returns true when something new arrived.
bool wait_for_input(int timeout_ms = -1);
// Wait for `ms` milliseconds of machine time while still taking in events.
void sleep_ms(int ms);
// Milliseconds on the machine clock.
uint64_t clock_ms();

// For a polling call (bioskey(1), khit, mouse_status): take in events, and
// block in the host once this poller has found nothing new twice in a row,
// so that a program looping on a poll sleeps between events instead of
// spinning.  `ready` tells that the poller has something to report anyway
// (a key waits), which never blocks.  Each poller keeps its own state, so
// every poller sees every change; a poll that still has something new to
// report does not take in more events, so a quick click cannot slip past.
struct PollState {
    uint64_t seen = ~uint64_t{0};
    int idle = 0;
};
void poll(PollState& state, bool ready);

// Async-signal-safe: for a SIGINT handler.  The next sync, poll or wait
// turns it into break_requested (and so into the break handler).
void request_break_from_signal();
// True while such a request has not yet been taken in; a host's wait may
// look at it to cut its sleep short.
bool break_signal_pending();

} // namespace host
