// The batch modes of the PWAD workflow: --extract writes the selected map
// (every map after --all-maps) as a PWAD of its own, --play plays the
// selected map in a DOOM engine and ends when the engine does.
#pragma once

#include "driver/command.h"

namespace drv {

// --extract FILE ("-": standard output).  A map that cannot be used is
// named on the error stream and the others are written, status 1; nothing
// is written when none can be.
[[noreturn]] void batch_extract(const Command& command);

// --play: status 0 when the engine ended with 0, else its outcome on the
// error stream and status 1.
[[noreturn]] void batch_play(const Command& command);

} // namespace drv
