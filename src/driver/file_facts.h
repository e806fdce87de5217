// What a line of a batch mode says of a file as a whole: its size, and a
// checksum that tells two contents apart.
#pragma once

#include <cstdint>
#include <string>

#include "fileio/checked_file.h"
#include "wad/status.h"

namespace drv {

// "126,041 bytes": the count with its thousands grouped, "1 byte" for one.
std::string byte_count(uint64_t bytes);

// "(17 bytes, CRC-32 3b1c4d2e)": the whole file's size and CRC-32.
wad::Result<std::string> size_and_checksum(const fileio::CheckedFile& file);

} // namespace drv
