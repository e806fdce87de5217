// Waking the window's event wait from a signal handler.  SDL's wait cannot
// be interrupted by a signal, and posting an SDL event is not allowed in a
// handler; so the handler writes one byte into a pipe, and a small thread
// that sleeps on the pipe posts the wake-up event for it.
#pragma once

#include <cstdint>
#include <thread>

namespace host::sdl {

class SignalWakeup {
public:
    // Starts the thread; `event_type` is the SDL event it posts.
    explicit SignalWakeup(uint32_t event_type);
    ~SignalWakeup();
    SignalWakeup(const SignalWakeup&) = delete;
    SignalWakeup& operator=(const SignalWakeup&) = delete;

    bool running() const { return thread_.joinable(); }

private:
    void run();

    uint32_t event_type_;
    std::thread thread_;
};

// Async-signal-safe; while no SignalWakeup runs, the byte waits in the pipe
// and only makes the next one post a spurious wake-up.
void signal_wakeup();

} // namespace host::sdl
