/*
 * Makes the text that describes a file by its size and CRC-32, reading the content in pieces so
 * that memory use does not grow with the file.
 */
#include "driver/file_facts.h"

#include <algorithm>
#include <cstdio>
#include <vector>

#include <zlib.h>

namespace drv {

std::string byte_count(uint64_t bytes)
{
    std::string digits = std::to_string(bytes);
    // Working from the right keeps the positions still to come valid: 1234567 becomes 1234,567 and
    // then 1,234,567. Stopping at 3 keeps a comma from leading 126,041.
    for (size_t at = digits.size(); at > 3; at -= 3) digits.insert(at - 3, ",");
    return digits + (bytes == 1 ? " byte" : " bytes");
}

wad::Result<std::string> size_and_checksum(const fileio::CheckedFile& file)
{
    // Read a piece at a time: the file may be of any size.
    constexpr size_t kPiece = 1 << 16;
    std::vector<unsigned char> piece(kPiece);
    uLong crc = crc32(0, nullptr, 0);
    for (uint64_t at = 0; at < file.size();) {
        // The last piece is cut to what is left: 70000 bytes are read as 65536 and 4464. An empty
        // file skips the loop and shows 00000000.
        const auto n = static_cast<size_t>(std::min<uint64_t>(kPiece, file.size() - at));
        if (const wad::Status read = file.read_at(at, piece.data(), n); !read) return read;
        crc = crc32(crc, piece.data(), static_cast<uInt>(n));
        at += n;
    }
    char hex[9];
    std::snprintf(hex, sizeof hex, "%08lx", crc);
    return "(" + byte_count(file.size()) + ", CRC-32 " + hex + ")";
}

} // namespace drv
