#include "play/removed_on_signal.h"

#include <climits>
#include <csignal>
#include <cstring>
#include <unistd.h>

namespace play {

namespace {

// The signals whose default action ends the program without a core dump
// being the point: what a terminal, a shell or a service manager sends.
constexpr int kEnding[] = {SIGHUP, SIGINT, SIGTERM, SIGQUIT, SIGPIPE, SIGALRM, SIGUSR1, SIGUSR2};
constexpr int kCount = sizeof kEnding / sizeof kEnding[0];

// What the handler reads: set before it is installed, cleared after it is
// taken down, so it never sees a half-written name.
char armed_path[PATH_MAX];
volatile sig_atomic_t armed = 0;
struct sigaction before[kCount];
bool taken[kCount];

void on_ending_signal(int sig)
{
    if (armed) ::unlink(armed_path);
    // Ends the program as the signal would have: the default action once
    // this handler returns and the signal is no longer blocked.
    std::signal(sig, SIG_DFL);
    ::raise(sig);
}

} // namespace

void remove_on_signal(const std::string& path)
{
    keep_on_signal();
    if (path.size() >= sizeof armed_path) return;
    std::memcpy(armed_path, path.c_str(), path.size() + 1);
    armed = 1;
    for (int i = 0; i < kCount; ++i) {
        struct sigaction now {};
        taken[i] = ::sigaction(kEnding[i], nullptr, &now) == 0 && now.sa_handler == SIG_DFL &&
                   !(now.sa_flags & SA_SIGINFO);
        if (!taken[i]) continue;
        struct sigaction action {};
        action.sa_handler = on_ending_signal;
        sigemptyset(&action.sa_mask);
        for (int other : kEnding) sigaddset(&action.sa_mask, other); // one removal at a time
        action.sa_flags = SA_RESTART;
        taken[i] = ::sigaction(kEnding[i], &action, &before[i]) == 0;
    }
}

void keep_on_signal()
{
    for (int i = 0; i < kCount; ++i)
        if (taken[i]) ::sigaction(kEnding[i], &before[i], nullptr);
    for (bool& t : taken) t = false;
    armed = 0;
}

} // namespace play
