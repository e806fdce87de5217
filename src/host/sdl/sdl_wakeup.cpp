#include "host/sdl/sdl_wakeup.h"

#include <SDL.h>
#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>

namespace host::sdl {

namespace {

// The pipe lives as long as the process: a handler that read the write end
// can never write into a descriptor that was closed and reused meanwhile.
std::atomic<int> wake_read_fd{-1};
std::atomic<int> wake_write_fd{-1};
static_assert(std::atomic<int>::is_always_lock_free, "a signal handler must not take a lock");

constexpr char kWake = 1;
constexpr char kStop = 0;

bool open_pipe()
{
    if (wake_write_fd.load() >= 0) return true;
    int fds[2];
    if (pipe2(fds, O_CLOEXEC) != 0) return false;
    // A handler must never block on a full pipe; one byte in it is enough.
    fcntl(fds[1], F_SETFL, fcntl(fds[1], F_GETFL) | O_NONBLOCK);
    wake_read_fd.store(fds[0]);
    wake_write_fd.store(fds[1]);
    return true;
}

} // namespace

SignalWakeup::SignalWakeup(uint32_t event_type) : event_type_(event_type)
{
    // Without the pipe there are no wake-ups: a break then waits for the
    // next event of the window.
    if (open_pipe()) thread_ = std::thread([this] { run(); });
}

SignalWakeup::~SignalWakeup()
{
    if (!thread_.joinable()) return;
    const char stop = kStop;
    // A full pipe holds wake-ups that the thread reads on its way to the stop.
    while (write(wake_write_fd.load(), &stop, 1) < 0 && (errno == EAGAIN || errno == EINTR))
        std::this_thread::yield();
    thread_.join();
}

void SignalWakeup::run()
{
    for (;;) {
        char c;
        const ssize_t n = read(wake_read_fd.load(), &c, 1);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0 || c == kStop) return;
        SDL_Event event{};
        event.type = event_type_;
        SDL_PushEvent(&event);
    }
}

void signal_wakeup()
{
    const int fd = wake_write_fd.load();
    if (fd >= 0) {
        const char wake = kWake;
        [[maybe_unused]] ssize_t ignored = write(fd, &wake, 1);
    }
}

} // namespace host::sdl
