/*
 * Turns POSIX calls on one descriptor into operations that finish whole or answer with a Status
 * holding the reason. Each way of opening first closes what was open, then hands the new
 * descriptor to adopt, which installs it with its size and identity once fstat shows an acceptable
 * file. Reads and writes share the loop in move_all, and calls such as create, write, truncate and
 * sync pass through run_or_inject so that a hook can make them fail. Since drift compares a path
 * with the stored identity, own writes call for refresh_identity before the next check_unchanged.
 */
#include "fileio/checked_file.h"

#include "fileio/io_faults.h"

#include <cerrno>
#include <cinttypes>
#include <cstdio>
#include <cstring>

#include <csignal>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace fileio {

namespace {

Status describe(const char* what, size_t n, uint64_t offset, const char* reason,
                ErrorKind kind = ErrorKind::general)
{
    // The longest text fits: with two 20-digit numbers and "write" it takes 70 characters and the
    // terminating zero.
    char doing[96];
    std::snprintf(doing, sizeof doing, "cannot %s %zu bytes at offset %" PRIu64, what, n, offset);
    return Status::failure(doing, reason, kind);
}

// Why a file could not be opened or made: the system's words alone.  A new
// file refused for want of permission, or on a read-only mount, is refused
// by its folder.
Status open_failure(int error, bool creating)
{
    const bool folder_refused = creating && (error == EACCES || error == EROFS);
    return Status::failure(std::strerror(error),
                           folder_refused ? ErrorKind::folder_read_only : kind_of_errno(error));
}

FileIdentity identity_of(const struct stat& st)
{
    FileIdentity id;
    id.device = static_cast<uint64_t>(st.st_dev);
    id.inode = static_cast<uint64_t>(st.st_ino);
    id.size = static_cast<uint64_t>(st.st_size);
    id.mtime_sec = static_cast<int64_t>(st.st_mtim.tv_sec);
    // Two writes within the same second can differ in this field alone.
    id.mtime_nsec = static_cast<int64_t>(st.st_mtim.tv_nsec);
    return id;
}

// The one loop that moves bytes: `step(done)` moves some of those after the
// first `done` and answers how many, 0 when no more can move (`at_zero`
// says why) or -1 with errno set.  An interrupted step is tried again.
template <typename Step>
Status move_all(const char* what, uint64_t offset, size_t n, const char* at_zero, Step step)
{
    size_t done = 0;
    // With n = 100, a step that moves 60 is followed by one asked for the remaining 40. When n is
    // 0 the step never runs and the answer is ok. A failure names the whole request, not the point
    // it stopped at.
    while (done < n) {
        const ssize_t moved = step(done);
        if (moved < 0) {
            // done is unchanged here, so the same range is asked for again.
            if (errno == EINTR) continue;
            return describe(what, n, offset, std::strerror(errno), kind_of_errno(errno));
        }
        if (moved == 0) return describe(what, n, offset, at_zero);
        done += static_cast<size_t>(moved);
    }
    return {};
}

// The system call's answer (a byte count stays a byte count), or the
// injected failure instead of running it.
template <typename Call>
auto run_or_inject(io_faults::Op op, Call call) -> decltype(call())
{
    // Setting errno and answering -1 looks just like a failed system call, so callers need no
    // separate path for injected failures.
    if (const int injected = io_faults::inject(op)) {
        errno = injected;
        return -1;
    }
    return call();
}

} // namespace

CheckedFile::~CheckedFile()
{
    // The answer of the system's close is lost here; a caller that needs it uses close_checked
    // first.
    close();
}

Status CheckedFile::open(const std::string& path)
{
    close();
    int fd = open_descriptor(path, O_RDWR | O_CLOEXEC, 0);
    bool ro = false;
    // Only a refusal of write access leads to the second try. Other errors, such as ENOENT, go on
    // to adopt with errno untouched; if the second try fails too, its errno is the one reported.
    if (fd < 0 && (errno == EACCES || errno == EROFS || errno == EPERM)) {
        // An installed IWAD is typically readable by everyone and writable
        // by nobody: still worth viewing.
        fd = open_descriptor(path, O_RDONLY | O_CLOEXEC, 0);
        ro = true;
    }
    return adopt(fd, ro, Owner::anyone, false);
}

void CheckedFile::close()
{
    // With no descriptor this still resets the other fields, which close_checked relies on after
    // taking fd_ away.
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
    read_only_ = false;
    size_ = 0;
    written_ = 0;
    identity_ = {};
}

Status CheckedFile::read_at(uint64_t offset, void* buf, size_t n) const
{
    if (fd_ < 0) return describe("read", n, offset, "no file is open");
    auto* p = static_cast<char*>(buf);
    // In a 10-byte file, 4 bytes at offset 8 give 2 and then 0, so the read fails although buf
    // already holds those 2 bytes. pread leaves the descriptor's position alone.
    return move_all("read", offset, n, "the file ends first", [&](size_t done) {
        return ::pread(fd_, p + done, n - done, static_cast<off_t>(offset + done));
    });
}

Status CheckedFile::write_at(uint64_t offset, const void* buf, size_t n)
{
    if (fd_ < 0) return describe("write", n, offset, "no file is open");
    if (read_only_)
        return describe("write", n, offset, "the file is open read-only", ErrorKind::read_only);
    const auto* p = static_cast<const char*>(buf);
    Status written = move_all("write", offset, n, "nothing was written", [&](size_t done) {
        const ssize_t put = run_or_inject(io_faults::Op::write, [&] {
            return ::pwrite(fd_, p + done, n - done, static_cast<off_t>(offset + done));
        });
        // Counted inside the step, so bytes that landed before a later step failed are included.
        if (put > 0) written_ += static_cast<uint64_t>(put);
        return put;
    });
    // After a failure size_ keeps its old value even if some bytes landed beyond it, which gives
    // the caller the length to truncate back to.
    if (!written) return written;
    // Only a write past the end grows the size: 20 bytes at offset 90 of a 100-byte file make it
    // 110, while at offset 50 it stays 100.
    if (offset + n > size_) size_ = offset + n;
    return {};
}

Status CheckedFile::truncate(uint64_t n)
{
    if (fd_ < 0) return Status::failure("cannot truncate", "no file is open", ErrorKind::general);
    if (read_only_)
        return Status::failure("cannot truncate", "the file is open read-only",
                               ErrorKind::read_only);
    if (run_or_inject(io_faults::Op::truncate,
                      [&] { return ::ftruncate(fd_, static_cast<off_t>(n)); }) != 0)
        return Status::from_errno("cannot truncate to " + std::to_string(n) + " bytes", errno);
    // Changed only after the system agreed, so a failed cut leaves the known size alone.
    size_ = n;
    return {};
}

int CheckedFile::open_descriptor(const std::string& path, int flags, unsigned mode)
{
    // Only an open that may make a file asks the hook; a plain open changes nothing on disk.
    if (flags & O_CREAT)
        return run_or_inject(io_faults::Op::create,
                             [&] { return ::open(path.c_str(), flags, mode); });
    return ::open(path.c_str(), flags);
}

Status CheckedFile::adopt(int fd, bool read_only, Owner owner, bool creating)
{
    // errno must still be the one the open left, so no call that could change it may come between
    // the open and adopt.
    if (fd < 0) return open_failure(errno, creating);
    struct stat st {};
    Status allowed;
    // The checks look at the descriptor rather than the path, so they judge the very file that was
    // opened, whatever the name points to by now.
    if (::fstat(fd, &st) != 0)
        allowed = Status::failure(std::strerror(errno), kind_of_errno(errno));
    else if (!S_ISREG(st.st_mode))
        allowed = Status::failure("not a regular file");
    else if (owner == Owner::this_user_alone && (st.st_uid != ::geteuid() || st.st_nlink != 1))
        allowed = Status::failure("not a file of this user's own");
    // No field has been set yet, so a refused file leaves the object closed. The reason was stored
    // before ::close could change errno.
    if (!allowed) {
        ::close(fd);
        return allowed;
    }
    fd_ = fd;
    read_only_ = read_only;
    size_ = static_cast<uint64_t>(st.st_size);
    identity_ = identity_of(st);
    return {};
}

Status CheckedFile::open_with(const std::string& path, int flags, unsigned mode, Owner owner)
{
    close();
    const int fd = open_descriptor(path, flags, mode);
    // O_RDONLY is zero on Linux and cannot be tested as a bit, so the access mode is masked out
    // and compared.
    return adopt(fd, (flags & O_ACCMODE) == O_RDONLY, owner, (flags & O_CREAT) != 0);
}

Status CheckedFile::create_new(const std::string& path)
{
    // O_EXCL makes an existing name fail instead of being opened. Mode 0600 keeps other users out
    // until set_permissions widens it.
    return open_with(path, O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
}

Status CheckedFile::create_unnamed(const std::string& folder, bool& unsupported)
{
    close();
    // Cleared first, so a value left from an earlier call cannot be taken for this one's answer.
    unsupported = false;
    // No O_EXCL: that would forbid giving the file a name later.
    const int fd = run_or_inject(io_faults::Op::create, [&] {
        // O_TMPFILE takes the folder itself as the path; link_as can name the file later.
        return ::open(folder.c_str(), O_TMPFILE | O_RDWR | O_CLOEXEC, 0600);
    });
    // Kernels and file systems without unnamed files answer in one of these.
    if (fd < 0 && (errno == EOPNOTSUPP || errno == EISDIR || errno == EINVAL)) unsupported = true;
    // It has no name (no link) and nobody else can have opened it.
    return adopt(fd, false, Owner::anyone, true);
}

Status CheckedFile::link_as(const std::string& path)
{
    if (fd_ < 0)
        return Status::failure("cannot name the file", "no file is open", ErrorKind::general);
    // Both attempts count as one create for the hook. An existing target name fails with EEXIST
    // and is never replaced.
    const int linked = run_or_inject(io_faults::Op::create, [&] {
        // A descriptor names itself only with a privilege; the process's
        // own view of its descriptors serves everyone else.
        if (::linkat(fd_, "", AT_FDCWD, path.c_str(), AT_EMPTY_PATH) == 0) return 0;
        if (errno != ENOENT && errno != EPERM) return -1; // a real failure, not the privilege
        const std::string self = "/proc/self/fd/" + std::to_string(fd_);
        // The /proc entry is a symbolic link, so it must be followed to link the open file and not
        // the entry.
        return ::linkat(AT_FDCWD, self.c_str(), AT_FDCWD, path.c_str(), AT_SYMLINK_FOLLOW);
    });
    if (linked != 0) {
        // open_failure is told that a file was being made, so EACCES or EROFS is put down to the
        // folder; only the headline is replaced here.
        const Status why = open_failure(errno, true);
        return Status::failure("cannot create " + file_name_of(path), why.reason(), why.kind());
    }
    return {};
}

Status CheckedFile::set_permissions(uint32_t mode)
{
    if (fd_ < 0)
        return Status::failure("cannot set permissions", "no file is open", ErrorKind::general);
    // fchmod sets the bits exactly as given; the process's umask does not apply.
    if (::fchmod(fd_, static_cast<mode_t>(mode)) != 0)
        return Status::from_errno("cannot set permissions", errno);
    return {};
}

Status CheckedFile::set_owner(uint32_t owner, uint32_t group)
{
    if (fd_ < 0)
        return Status::failure("cannot set the owner", "no file is open", ErrorKind::general);
    // Changing the owner can clear set-user-ID and set-group-ID bits, so permissions belong after
    // this call.
    if (::fchown(fd_, static_cast<uid_t>(owner), static_cast<gid_t>(group)) != 0)
        return Status::from_errno("cannot set the owner", errno);
    return {};
}

Status CheckedFile::open_for_reading(const std::string& path)
{
    // A symbolic link as the last part of the path fails with ELOOP. A FIFO opens at once because
    // of O_NONBLOCK, and adopt then refuses it as no regular file.
    return open_with(path, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0);
}

Status CheckedFile::open_without_waiting(const std::string& path)
{
    return open_with(path, O_RDONLY | O_NONBLOCK | O_CLOEXEC, 0);
}

Status CheckedFile::open_read_only(const std::string& path)
{
    return open_with(path, O_RDONLY | O_CLOEXEC, 0);
}

Result<FileOwnership> CheckedFile::ownership() const
{
    struct stat st {};
    if (fd_ < 0)
        return Status::failure("cannot look at the file", "no file is open", ErrorKind::general);
    if (::fstat(fd_, &st) != 0) return Status::from_errno("cannot look at the file", errno);
    // The mask drops the file type from st_mode: 0100644 becomes 0644.
    return FileOwnership{static_cast<uint32_t>(st.st_uid),
                         static_cast<uint32_t>(st.st_mode & 07777),
                         static_cast<uint64_t>(st.st_nlink), static_cast<uint32_t>(st.st_gid)};
}

Status CheckedFile::sync()
{
    if (fd_ < 0) return Status::failure("cannot sync", "no file is open", ErrorKind::general);
    if (run_or_inject(io_faults::Op::sync, [&] { return ::fsync(fd_); }) != 0)
        return Status::from_errno("cannot sync", errno);
    return {};
}

Status CheckedFile::close_checked()
{
    if (fd_ < 0) return {};
    // Kept aside so that close() below resets the fields without closing the descriptor, whose
    // answer is still wanted.
    const int fd = fd_;
    fd_ = -1; // the descriptor is gone whatever close says, EINTR included
    close();
    if (const int injected = io_faults::inject(io_faults::Op::close)) {
        ::close(fd);
        return Status::from_errno("cannot close", injected);
    }
    // On Linux the descriptor is released even on EINTR; closing again could hit a number another
    // thread has just been given.
    if (::close(fd) != 0 && errno != EINTR) return Status::from_errno("cannot close", errno);
    return {};
}

Status CheckedFile::refresh_identity()
{
    struct stat st {};
    if (fd_ < 0)
        return Status::failure("cannot look at the file", "no file is open", ErrorKind::general);
    if (::fstat(fd_, &st) != 0) return Status::from_errno("cannot look at the file", errno);
    identity_ = identity_of(st);
    // The size is taken from the disk as well, replacing the one write_at and truncate kept count
    // of.
    size_ = identity_.size;
    return {};
}

Drift CheckedFile::drift(const std::string& path) const
{
    struct stat by_name {};
    // stat follows symbolic links, so a link to the opened file still compares as that file.
    if (::stat(path.c_str(), &by_name) != 0) return Drift::deleted;
    const FileIdentity now = identity_of(by_name);
    // Tested before the sizes, which mean nothing between two different files.
    if (now.device != identity_.device || now.inode != identity_.inode) return Drift::replaced;
    // From a stored size of 100, a file now at 80 is truncated; one at 120, or at 100 with another
    // modification time, is modified. A change of permissions alone is not seen.
    if (now.size < identity_.size) return Drift::truncated;
    if (now != identity_) return Drift::modified;
    return Drift::none;
}

Status CheckedFile::check_unchanged(const std::string& path) const
{
    if (drift(path) == Drift::none) return {};
    return Status::failure(file_name_of(path) +
                               " was changed on disk since it was loaded: not saved",
                           ErrorKind::changed_on_disk);
}

LockState CheckedFile::lock()
{
    struct flock whole {};
    whole.l_type = F_WRLCK;
    whole.l_whence = SEEK_SET; // from 0 with length 0: the whole file, however long
    if (::fcntl(fd_, F_OFD_SETLK, &whole) == 0) return LockState::held;
    if (errno == EAGAIN || errno == EACCES) return LockState::held_by_other;
    // Older kernels know no open file description locks (EINVAL); flock
    // serves the same end there.
    if (errno == EINVAL && ::flock(fd_, LOCK_EX | LOCK_NB) == 0) return LockState::held;
    // EAGAIN equals EWOULDBLOCK on Linux and a busy fcntl has already returned, so this catches
    // flock's refusal.
    if (errno == EWOULDBLOCK) return LockState::held_by_other;
    return LockState::unsupported;
}

LockState CheckedFile::lock_holder() const
{
    struct flock whole {};
    whole.l_type = F_WRLCK;
    whole.l_whence = SEEK_SET;
    // The kernel sets l_type to F_UNLCK when the lock could be had. A lock held through this same
    // open does not conflict and is not reported.
    if (fd_ >= 0 && ::fcntl(fd_, F_OFD_GETLK, &whole) == 0 && whole.l_type != F_UNLCK)
        return LockState::held_by_other;
    return LockState::unsupported;
}

void ignore_file_size_signal()
{
    // The setting holds for the whole process and is inherited by programs it executes.
    std::signal(SIGXFSZ, SIG_IGN);
}

std::string file_name_of(const std::string& path)
{
    const size_t slash = path.find_last_of('/');
    // "wads/doom.wad" gives "doom.wad"; a path ending in a slash gives an empty name.
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

namespace {

std::string directory_of(const std::string& path)
{
    const size_t slash = path.find_last_of('/');
    if (slash == std::string::npos) return ".";
    // "/doom.wad" has its only slash at 0, where the cut would leave nothing, so the root is named
    // outright.
    return slash == 0 ? "/" : path.substr(0, slash);
}

} // namespace

Status sync_directory_of(const std::string& path)
{
    const std::string dir = directory_of(path);
    const int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return Status::from_errno("cannot open the folder " + dir, errno);
    // Syncing a file does not promise that its name reaches the disk; the folder needs an fsync of
    // its own.
    int failed = run_or_inject(io_faults::Op::sync_directory, [&] { return ::fsync(fd); });
    // A file system that cannot sync a folder (EINVAL) keeps its entries
    // as it can; nothing better can be had there.
    if (failed != 0 && errno == EINVAL) failed = 0;
    // Saved because ::close may overwrite errno before the message is made.
    const int sync_errno = errno;
    ::close(fd);
    if (failed != 0) return Status::from_errno("cannot sync the folder " + dir, sync_errno);
    return {};
}

Status remove_file(const std::string& path)
{
    // The removal may not outlast a crash until sync_directory_of has run for the same path.
    if (run_or_inject(io_faults::Op::remove, [&] { return ::unlink(path.c_str()); }) != 0 &&
        errno != ENOENT)
        return Status::from_errno("cannot remove " + file_name_of(path), errno);
    return {};
}

} // namespace fileio
