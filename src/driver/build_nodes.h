// --build-nodes: the selected map's node lumps (or, after --all-maps, every
// map's) rebuilt by the node builder and saved in place through the
// journal, one line per map on the error stream; status 1 when any map
// could not be rebuilt.
#pragma once

#include "driver/command.h"
#include "nodes/nodes.h"

namespace drv {

// The node builder's options of the command line (--reject,
// --node-time-limit).
nodes::BuildOptions node_options(const Command& command);

[[noreturn]] void batch_build_nodes(const Command& command);

} // namespace drv
