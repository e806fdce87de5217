/*
 * Keeps one hook for the whole process in a function-local static, built on first use.
 */
#include "fileio/io_faults.h"

#include <utility>

namespace fileio::io_faults {

namespace {

Hook& installed()
{
    static Hook hook;
    return hook;
}

} // namespace

void set_hook(Hook hook)
{
    installed() = std::move(hook);
}

int inject(Op op)
{
    const Hook& hook = installed();
    return hook ? hook(op) : 0;
}

} // namespace fileio::io_faults
