// Ending the program with an exit status, as DOS exit() did.  It unwinds to
// the program's entry, which returns the status, so that a whole run can
// take place inside a test.
#pragma once

namespace dos {

struct ProgramExit {
    int status;
};

[[noreturn]] inline void exit_program(int status)
{
    throw ProgramExit{status};
}

} // namespace dos
