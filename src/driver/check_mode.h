// --check: the map checks of the selected map, or with --all-maps of every
// map, on standard output, errors first, then a summary line; status 1
// when there is an error (or a map that could not be read), else 0.
#pragma once

#include "driver/command.h"

namespace drv {

[[noreturn]] void batch_check(const Command& command);

} // namespace drv
