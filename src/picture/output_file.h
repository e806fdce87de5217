// A picture file written whole or not at all.
#pragma once

#include <functional>
#include <string>

#include "fileio/replacement_file.h"
#include "fileio/result.h"

namespace pic {

// Lets `write` fill a new file beside `path` (false when it failed) and
// puts it in the path's place once it is complete and on the device.  On
// any failure `path` is left as it was: "Error opening <path> as an output
// file" or "Error writing <path>".  The file gets no permission bit that
// `within` lacks (a picture of a WAD only its owner may read stays so).
fileio::Status write_whole_file(const std::string& path,
                                const std::function<bool(fileio::ReplacementFile&)>& write,
                                uint32_t within = 07777);

} // namespace pic
