// How the emulated PC meets the world: one narrow interface with two
// implementations (an SDL2 window, and a scripted headless host for tests).
// Every blocking wait of the program is written once, here, as: present the
// screen, take in pending events, and if nothing new arrived, sleep in the
// host until something does.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "pc/machine.h"

namespace host {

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
};

// Makes a host once the interactive program needs a screen; returns null
// and fills `error` when there is no display to be had.
using HostFactory = std::function<std::unique_ptr<Host>(pc::Machine& m, std::string& error)>;

// ---- the one running session: the machine and the host it is shown on

void install(pc::Machine& m, Host* h); // h may be null (batch modes)
void uninstall();
pc::Machine& machine();
Host* current();                        // null while no host is installed

// The program's break handler, called (with break_requested cleared) from
// the next wait or poll after Ctrl+Break, Ctrl+C or SIGINT.
void set_break_handler(std::function<void()> handler);

// Present and pump without blocking; runs the break handler if due.
void sync();
// Present, pump, and if input_serial did not move, wait (timeout_ms < 0:
// until an event).  Returns true when something new arrived.
bool wait_for_input(int timeout_ms = -1);
// Wait for `ms` milliseconds of machine time while still taking in events.
void sleep_ms(int ms);
// Milliseconds on the machine clock.
uint64_t clock_ms();

} // namespace host
