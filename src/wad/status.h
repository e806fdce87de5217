// The WAD library, and the libraries above it, say what failed with the
// file layer's status and result: a failure to read the file and a map that
// is refused travel the same way up to the message that shows them.
#pragma once

#include "fileio/result.h"

namespace wad {

using fileio::Result;
using fileio::Status;

} // namespace wad
