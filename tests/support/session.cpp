/*
 * Runs a program in-process on the session's own PC and turns the way it ends into a RunResult. A
 * program that creates its host through factory() gets a thin forwarder, so the queued script and
 * the host's state stay with the session after the program has destroyed its copy.
 */
#include "session.h"

#include <unistd.h>

#include <cstdio>
#include <exception>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "dos/program_exit.h"
#include "driver/program.h"

namespace support {

namespace {

// Lends the session's host to a program that wants to own its host.
class BorrowedHost : public host::Host {
public:
    explicit BorrowedHost(host::HeadlessHost& h) : h_(h) {}
    void present(const pc::Machine& m) override { h_.present(m); }
    void pump(pc::Machine& m) override { h_.pump(m); }
    void wait(pc::Machine& m, int timeout_ms) override { h_.wait(m, timeout_ms); }
    uint64_t now_ms() override { return h_.now_ms(); }
    void warp_pointer(int x, int y) override { h_.warp_pointer(x, y); }
    void set_title(const std::string& title) override { h_.set_title(title); }
    void beep() override { h_.beep(); }
    pc::Clipboard* clipboard() override { return h_.clipboard(); }

private:
    host::HeadlessHost& h_;
};

} // namespace

Session::Session() : host_(machine_)
{
    drv::reset_run();
}

Session::~Session()
{
    // The members are still alive here. This also covers an exception not derived from
    // std::exception, which leaves run() before its own uninstall.
    host::uninstall();
}

RunResult Session::run(const std::function<int()>& program, bool capture, bool with_host)
{
    RunResult r;
    host::install(machine_, with_host ? &host_ : nullptr);
    auto body = [&] {
        try {
            r.status = program();
        } catch (const dos::ProgramExit& e) {
            // No failure is set, so a program that exits with status 3 still gives ok(); tests
            // must check status as well.
            r.status = e.status;
            r.exited = true;
        } catch (const host::ScriptExhausted& e) {
            r.exhausted = true;
            r.failure = std::string("script exhausted: ") + e.what();
        } catch (const std::exception& e) {
            // Status stays 0 here, so only ok() tells this from a normal return.
            r.failure = std::string("uncaught exception: ") + e.what();
        }
    };
    if (capture)
        r.out = capture_output(body, &r.err);
    else
        body();
    host::uninstall();
    return r;
}

host::HostFactory Session::factory()
{
    // Captures the session by pointer: neither the factory nor a host it made may outlive it.
    return [this](pc::Machine& m, std::string&) -> std::unique_ptr<host::Host> {
        ++hosts_made_;
        host_.attach(m);
        return std::make_unique<BorrowedHost>(host_);
    };
}

} // namespace support
