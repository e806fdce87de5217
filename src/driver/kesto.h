// The program's entry: defaults, command line, batch modes or the
// interactive start-up and main menu.  Returns the exit status.
#pragma once

#include "host/host.h"

namespace drv {

int kesto_main(int argc, char** argv, host::HostFactory make_host);

} // namespace drv
