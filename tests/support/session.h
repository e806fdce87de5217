// The in-process session driver: a PC and a scripted headless host, installed
// for the length of one run of (part of) the program.
//
//     support::Session s;
//     s.host().type("e");                     // queue input up front ...
//     s.host().on_wait([](host::HeadlessHost& h) {   // ... or when it waits
//         if (h.screen_contains("Main Menu")) h.key(pc::scan::Q);
//     });
//     support::RunResult r = s.run([] { drv::main_menu(); return 0; });
//     EXPECT_TRUE(r.ok()) << r.failure;
//
// A program that ends through dos::exit_program reports its status like one
// that returns.  A script that runs dry is reported as a failure with the
// screen at that moment, never as a hang.
#pragma once

#include <functional>
#include <string>

#include "host/headless/headless.h"
#include "host/host.h"
#include "pc/machine.h"
#include "support/temp_files.h"

namespace support {

struct RunResult {
    int status = 0;         // returned, or given to dos::exit_program
    bool exited = false;    // ended through dos::exit_program
    bool exhausted = false; // the script ran dry (see failure)
    std::string failure;    // why the run failed; empty when it did not
    std::string out, err;   // standard output and error, when captured
    bool ok() const { return failure.empty(); }
};

class Session {
public:
    // A fresh PC and host; the console, identity, keys and mouse layers are
    // reset, so each session starts as the program would.
    Session();
    ~Session();
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

    pc::Machine& machine() { return machine_; }
    host::HeadlessHost& host() { return host_; }

    // Installs the PC (with the host unless `with_host` is false, as in the
    // batch modes), runs `program` and uninstalls again.  Standard output
    // and error are captured into the result unless `capture` is false.
    RunResult run(const std::function<int()>& program, bool capture = true, bool with_host = true);

    // A host factory for drv::kesto_main: it hands out this session's
    // headless host (attached to whatever machine the program passes).
    host::HostFactory factory();
    int hosts_made() const { return hosts_made_; }

private:
    pc::Machine machine_;
    host::HeadlessHost host_;
    int hosts_made_ = 0;
};

} // namespace support
