// A whole new file for a path, written beside it and put in the path's
// place only once it is complete and on the device: the path holds either
// what it held or all of the new file, never a part of it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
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

    // The new file gets no permission bit that `mode` lacks (a copy of a
    // file only its owner may read stays so).
    void keep_within(uint32_t mode) { allowed_ = mode & 07777; }
    // The new file gets this owner and group, as the file it replaces has
    // them; create() refuses when this process may not give them.
    void keep_owner(uint32_t owner, uint32_t group)
    {
        owner_ = owner;
        group_ = group;
        keep_owner_ = true;
    }

    // Makes the new file in the path's folder (so that putting it in place
    // is a rename within one file system): one without a name where the
    // file system has them, else "<path>.kesto-new-<pid>".  Named ones left
    // in the folder by a program that no longer runs are removed first.
    // A regular file under the path now is the one replaced: the new file
    // keeps its permission bits rather than a new file's.
    Status create();
    // After a create() that failed: whether it was for the owner that
    // keep_owner asked for (its message says so whole).
    bool owner_refused() const { return owner_refused_; }
    // Adds `n` bytes at the end of what was written so far.
    Status append(const void* bytes, size_t n);
    // Syncs the new file, gives it the permissions of the file it replaces,
    // or those a file made the usual way gets (0666 less the umask), less
    // what keep_within took away,
    // puts it over the path and syncs the folder.  A folder that cannot be
    // synced leaves the file in place and says so in note().
    Status put_in_place();
    // After put_in_place: "saved, but the folder could not be synced: ...",
    // or "".
    const std::string& note() const { return note_; }

    // The name of the named new file for `path` made by this process.
    static std::string temporary_name(const std::string& path);

private:
    std::string path_;
    std::string temp_;
    CheckedFile file_;
    uint64_t size_ = 0;
    uint32_t allowed_ = 07777;
    uint32_t replaced_mode_ = 0; // the bits of the file under the path, if any
    bool replaces_file_ = false;
    uint32_t owner_ = 0, group_ = 0;
    bool keep_owner_ = false;
    bool owner_refused_ = false;
    bool unnamed_ = false;
    bool registered_ = false;
    bool owns_name_ = false; // temp_ names the new file
    bool in_place_ = false;
    std::string note_;
};

// Removes the named new files beside `path` (in its folder) that programs
// which no longer run left there: a kill between naming one and putting it
// in place.  Only this user's regular files, never a name in use.
void remove_stale_beside(const std::string& path);

// The whole of `bytes` as the new file for `path`, by a ReplacementFile
// with permissions within `mode`.  A new file that cannot be made fails
// with "cannot create <what>: <reason>" (`what`: "a copy beside doom.wad").
// `note` gets put_in_place's note, when given.
Status replace_whole(const std::string& path, std::span<const std::byte> bytes,
                     const std::string& what, uint32_t mode = 07777, std::string* note = nullptr);

} // namespace fileio
