// Patch files: the plain-text form of map lumps.  patchwrite() appends the
// blocks of a lump type of the current map, dopatch() applies a file.
#pragma once

#include <cstdio>

namespace patch {

void patchwrite(std::FILE* fp, int dtype);
// Applies every block of fp.  quiet: batch mode (messages on stderr).
// Returns true when every block was applied and every write succeeded.
bool dopatch(std::FILE* fp, int quiet);

} // namespace patch
