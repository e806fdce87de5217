// The whole program run in-process on a session's PC and headless host.
//
//     support::Session s;
//     s.host().key(pc::scan::Q);
//     support::RunResult r = support::run_program(s, {"-w", wad_path});
//     EXPECT_EQ(r.status, 0);
//     EXPECT_NE(r.out.find("Thank you for using KESTO!"), std::string::npos);
#pragma once

#include <string>
#include <vector>

#include "support/session.h"

namespace support {

// Calls drv::kesto_main with "kesto" followed by `args`.  The PC is installed
// without a host, as the batch modes run; the interactive start-up gets the
// session's host from the factory.
RunResult run_program(Session& s, const std::vector<std::string>& args, bool capture = true);

} // namespace support
