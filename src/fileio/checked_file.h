// The one way the program touches a file it keeps (a WAD, its journal, a
// picture, a window's saved screen): an unbuffered descriptor with reads and
// writes at an offset that either move every byte or report why not.  A
// short read is an error, never a run of zeros.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "fileio/result.h"

namespace fileio {

// What names one file on one file system, and what shows that its bytes
// have changed: taken when the file is opened and after each own write.
struct FileIdentity {
    uint64_t device = 0;
    uint64_t inode = 0;
    uint64_t size = 0;
    int64_t mtime_sec = 0;
    int64_t mtime_nsec = 0;
    bool operator==(const FileIdentity&) const = default;
};

// Who owns an open file, its permission bits and its number of names.
struct FileOwnership {
    uint32_t owner = 0;
    uint32_t mode = 0; // the permission bits alone (07777)
    uint64_t links = 0;
    uint32_t group = 0;
};

// How the file at a path differs from the one that was opened.
enum class Drift {
    none,      // the same file, as it was
    deleted,   // no file (or none that can be looked at) under the path
    replaced,  // another file under the path (renamed over, copied over)
    truncated, // the same file, shorter
    modified,  // the same file, longer or written since
};

// Who else holds the writer's lock of a file.
enum class LockState {
    held,          // this descriptor holds it now
    held_by_other, // another open of the file (another program) holds it
    unsupported,   // the file system keeps no such locks: nobody can hold it
};

class CheckedFile {
public:
    CheckedFile() = default;
    ~CheckedFile();
    CheckedFile(const CheckedFile&) = delete;
    CheckedFile& operator=(const CheckedFile&) = delete;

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

    // Bytes moved by write_at since the file was opened, those of a write
    // that failed half way included: whether a failure touched the file.
    uint64_t bytes_written() const { return written_; }
    // Cuts the file back to `n` bytes (a write that made it longer undone).
    Status truncate(uint64_t n);

    // True when [offset, offset + n) lies inside the file.
    bool holds(uint64_t offset, uint64_t n) const { return offset <= size_ && n <= size_ - offset; }

    // ---- durability, identity and the writer's lock

    // Creates `path` as a new file that only its owner can read and write,
    // open for reading and writing.  Fails when anything exists under the
    // name, a symbolic link included, so that nothing else is written to.
    Status create_new(const std::string& path);
    // Creates a file without a name in the folder `folder`, open for reading
    // and writing, that only its owner can use: a crash leaves nothing
    // behind.  `unsupported` tells a file system that knows no such files
    // (the caller then makes a named one) from one that failed.
    Status create_unnamed(const std::string& folder, bool& unsupported);
    // Gives the open file the name `path`, which must not exist yet.
    Status link_as(const std::string& path);
    // Sets the open file's permission bits (on the descriptor, so that no
    // name swapped in meanwhile is touched).
    Status set_permissions(uint32_t mode);
    // Gives the open file the owner and group `owner` and `group` (on the
    // descriptor); fails when this process may not.
    Status set_owner(uint32_t owner, uint32_t group);
    // Opens an existing regular file for reading only, never through a
    // symbolic link and never waiting on a FIFO.
    Status open_for_reading(const std::string& path);
    // Opens an existing regular file for reading only, a symbolic link
    // followed, never waiting on a FIFO or a device: for a file the user
    // keeps (the settings), which may be a link into a folder of dotfiles.
    Status open_without_waiting(const std::string& path);
    // Opens `path` (a symbolic link followed) for reading only, whether or
    // not it could be written.
    Status open_read_only(const std::string& path);

    // Forces every byte written so far to the device: only after this has
    // returned ok may a write be reported done.
    Status sync();
    // Closes the file and reports the system's answer: a write that failed
    // late (NFS, a quota) shows up here and nowhere else.  The descriptor is
    // gone either way.
    Status close_checked();

    const FileIdentity& identity() const { return identity_; }
    // The file's owner, permission bits and names, as they are now.
    Result<FileOwnership> ownership() const;
    // Takes the identity again: after this program's own writes, which
    // change the modification time.
    Status refresh_identity();
    // How the file now under `path` differs from the identity.
    Drift drift(const std::string& path) const;
    // Ok when `path` still names the open file, as it was; else fails with
    // "doom.wad was changed on disk since it was loaded: not saved", of the
    // kind changed_on_disk.
    Status check_unchanged(const std::string& path) const;

    // Takes the advisory writer's lock of the whole file (an open file
    // description lock, so a second open in the same program conflicts as
    // well).  The file must be open for writing.  Released by close.
    LockState lock();
    // Whether another open of the file holds the writer's lock, without
    // taking it: held_by_other or unsupported (nobody does, or nobody can).
    // Works on a file open read-only.
    LockState lock_holder() const;

private:
    // Whose file may be opened: any regular file, or only a scratch file.
    enum class Owner { anyone, this_user_alone };
    static int open_descriptor(const std::string& path, int flags, unsigned mode);
    // Takes the descriptor `fd` just opened (-1 with errno: the open failed)
    // as the open file, when it is a regular file `owner` allows; else
    // closes it and fails with the reason, the system's when it has one.
    // `creating`: the open was to make a new file, which its folder refuses.
    Status adopt(int fd, bool read_only, Owner owner, bool creating);
    Status open_with(const std::string& path, int flags, unsigned mode,
                     Owner owner = Owner::anyone);

    FileIdentity identity_;
    int fd_ = -1;
    bool read_only_ = false;
    uint64_t size_ = 0;
    uint64_t written_ = 0;
};

// A file-size limit (ulimit -f) makes a write past it fail with EFBIG
// instead of killing the program with SIGXFSZ, so that the failure can be
// reported and undone.  Called once at program start.
void ignore_file_size_signal();

// `path` without its directories: the name messages use.
std::string file_name_of(const std::string& path);
// Forces the directory entries of the folder holding `path` (a file created,
// removed) to the device.
Status sync_directory_of(const std::string& path);
// Removes the name `path`; a name that is already gone is ok.
Status remove_file(const std::string& path);

} // namespace fileio
