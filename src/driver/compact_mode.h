// --compact: the WAD rewritten in place with no unused bytes.
#pragma once

#include "driver/command.h"

namespace drv {

// Rewrites the WAD compact (wad/compact.h) and says so in one line on the
// error stream, "foo.wad compacted: 29000 bytes, now 28000", or "foo.wad
// is compact already: 28000 bytes"; status 0.  A WAD that cannot be
// written or rewritten is said the same way, status 1.
[[noreturn]] void batch_compact(const Command& command);

} // namespace drv
