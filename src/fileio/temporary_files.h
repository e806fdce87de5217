// Where files a step of the program needs only for a moment go (the play
// test's PWAD).
#pragma once

#include <string>

namespace fileio {

// The folder temporary files go in: `tmpdir` (the value of TMPDIR, which
// the program reads), or /tmp when it is empty.
std::string temporary_folder(const std::string& tmpdir);

} // namespace fileio
