// A whole new file for a path, written beside it and put in the path's
// place only once it is complete and on the device: the path holds either
// what it held or all of the new file, never a part of it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "fileio/checked_file.h"
#include "fileio/result.h"

namespace fileio {

class ReplacementFile {
public:
    explicit ReplacementFile(std::string path);
    // A file that was not put in place is removed.
    ~ReplacementFile();
    ReplacementFile(const ReplacementFile&) = delete;
    ReplacementFile& operator=(const ReplacementFile&) = delete;

    // Makes the new file beside the path (in its folder, so that putting it
    // in place is a rename within one file system).
    Status create();
    // Adds `n` bytes at the end of what was written so far.
    Status append(const void* bytes, size_t n);
    // Syncs and closes the new file, gives it the permissions a file made
    // the usual way gets (0666 less the umask) and renames it over the path.
    Status put_in_place();

private:
    std::string path_;
    std::string temp_;
    CheckedFile file_;
    uint64_t size_ = 0;
    bool in_place_ = false;
};

} // namespace fileio
