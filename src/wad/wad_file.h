// The one way the program touches a WAD file: an unbuffered descriptor with
// reads and writes at an offset that either move every byte or report why
// not.  A short read is an error, never a run of zeros.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "wad/result.h"

namespace wad {

class WadFile {
public:
    WadFile() = default;
    ~WadFile();
    WadFile(const WadFile&) = delete;
    WadFile& operator=(const WadFile&) = delete;

    // Opens `path` for reading and writing; a file that can be read but not
    // written is opened read-only.  Fails with the system's reason.
    Status open(const std::string& path);
    void close();

    bool is_open() const { return fd_ >= 0; }
    bool read_only() const { return read_only_; }
    uint64_t size() const { return size_; }

    // Each is ok when all `n` bytes moved, else fails with a message naming
    // the offset and the reason.
    Status read_at(uint64_t offset, void* buf, size_t n) const;
    Status write_at(uint64_t offset, const void* buf, size_t n);

    // True when [offset, offset + n) lies inside the file.
    bool holds(uint64_t offset, uint64_t n) const { return offset <= size_ && n <= size_ - offset; }

private:
    int fd_ = -1;
    bool read_only_ = false;
    uint64_t size_ = 0;
};

} // namespace wad
