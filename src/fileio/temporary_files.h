// Files a step of the program needs only for a moment (the node builder's
// input and output): a private folder made new, files in it written and
// read through the checked file layer, and the folder removed with
// everything in it however the step ends.
#pragma once

#include <cstddef>
#include <span>
#include <string>
#include <vector>

#include "fileio/result.h"

namespace fileio {

// The folder temporary files go in: `tmpdir` (the value of TMPDIR, which
// the program reads), or /tmp when it is empty.
std::string temporary_folder(const std::string& tmpdir);

class TemporaryFolder {
public:
    TemporaryFolder() = default;
    // Removes the folder and everything in it.
    ~TemporaryFolder();
    TemporaryFolder(const TemporaryFolder&) = delete;
    TemporaryFolder& operator=(const TemporaryFolder&) = delete;

    // Makes a new folder that only this user may enter, in `parent`, named
    // `prefix` and six random characters ("kesto-nodes-Xa3b9Q").
    Status create(const std::string& parent, const std::string& prefix);
    // "" before create() succeeded.
    const std::string& path() const { return path_; }
    // The path of `name` in the folder.
    std::string file(const std::string& name) const { return path_ + "/" + name; }

private:
    std::string path_;
};

// `bytes` as a new file at `path` (where nothing may be yet), every byte
// written and the close checked; a file that was not written whole is
// removed again.
Status write_new_file(const std::string& path, std::span<const std::byte> bytes);
// Every byte of the regular file at `path`.
Result<std::vector<std::byte>> read_whole_file(const std::string& path);

} // namespace fileio
