// A picture file written whole or not at all.
#pragma once

#include <cstdio>
#include <functional>
#include <string>

#include "wad/result.h"

namespace pic {

// Creates a temporary file beside `path`, lets `write` fill it (false when
// it failed) and renames it to `path` once it is complete and closed.  On
// any failure the temporary file is removed and `path` is left as it was:
// "Error opening <path> as an output file" or "Error writing <path>".
wad::Status write_whole_file(const std::string& path, const std::function<bool(std::FILE*)>& write);

} // namespace pic
