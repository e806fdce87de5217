// The kesto program: the desktop window as the PC's screen, and the
// program's entry.  The window comes from the window module, loaded only
// when the interactive start-up asks for it; the batch modes never load it.
#include <cerrno>
#include <csignal>

#include "driver/kesto.h"
#include "host/loader/window_loader.h"

namespace {

// SIGINT (Ctrl+C in the terminal) is the PC's Ctrl+Break: the program's
// break handler runs and the program goes on.
void on_interrupt(int)
{
    const int saved = errno;
    host::request_break_from_signal();
    host::loader::wake_from_signal();
    errno = saved;
}

void catch_interrupts()
{
    struct sigaction action {};
    action.sa_handler = on_interrupt;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    sigaction(SIGINT, &action, nullptr);
}

// The interactive program asks for its screen once it has opened the WAD;
// only then does a break become the program's business.  The batch modes
// never get here, so there Ctrl+C ends the program as usual.
std::unique_ptr<host::Host> make_host(pc::Machine& m, std::string& error)
{
    std::unique_ptr<host::Host> h = host::loader::open_window(m, error);
    if (h) catch_interrupts();
    return h;
}

} // namespace

int main(int argc, char** argv)
{
    return drv::kesto_main(argc, argv, make_host);
}
