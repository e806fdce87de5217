// A way for tests and fuzz targets to make the checked file layer fail: a
// hook asked before every system call that changes a file or a directory.
// It returns 0 to let the call run, or an errno value that the call then
// fails with, without running.  A hook may also throw, which leaves the
// files exactly as a crash at that point would.  No hook: every call runs.
#pragma once

#include <functional>

namespace fileio::io_faults {

enum class Op {
    create,   // a new file (a journal beside the WAD, a replacement)
    write,    // bytes written at an offset
    truncate, // a file cut back to a size
    sync,     // a file's bytes forced to the device
    close,    // a descriptor closed
    remove,   // a file's name taken out of its directory
    sync_directory,
};

using Hook = std::function<int(Op)>;

// Installs `hook` (an empty one removes it).
void set_hook(Hook hook);
// 0, or the errno the operation `op` must fail with.
int inject(Op op);

} // namespace fileio::io_faults
