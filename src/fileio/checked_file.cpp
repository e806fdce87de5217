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

Status describe(const char* what, size_t n, uint64_t offset, const char* reason)
{
    char text[160];
    std::snprintf(text, sizeof text, "cannot %s %zu bytes at offset %" PRIu64 ": %s", what, n,
                  offset, reason);
    return Status::failure(text);
}

FileIdentity identity_of(const struct stat& st)
{
    FileIdentity id;
    id.device = static_cast<uint64_t>(st.st_dev);
    id.inode = static_cast<uint64_t>(st.st_ino);
    id.size = static_cast<uint64_t>(st.st_size);
    id.mtime_sec = static_cast<int64_t>(st.st_mtim.tv_sec);
    id.mtime_nsec = static_cast<int64_t>(st.st_mtim.tv_nsec);
    return id;
}

// The system call's answer, or the injected failure instead of running it.
template <typename Call>
int run_or_inject(io_faults::Op op, Call call)
{
    if (const int injected = io_faults::inject(op)) {
        errno = injected;
        return -1;
    }
    return call();
}

} // namespace

CheckedFile::~CheckedFile()
{
    close();
}

Status CheckedFile::open(const std::string& path)
{
    close();
    int fd = ::open(path.c_str(), O_RDWR | O_CLOEXEC);
    bool ro = false;
    if (fd < 0 && (errno == EACCES || errno == EROFS || errno == EPERM)) {
        // An installed IWAD is typically readable by everyone and writable
        // by nobody: still worth viewing.
        fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
        ro = true;
    }
    if (fd < 0) return Status::failure(std::strerror(errno));
    struct stat st {};
    if (::fstat(fd, &st) != 0) {
        Status reason = Status::failure(std::strerror(errno));
        ::close(fd);
        return reason;
    }
    if (!S_ISREG(st.st_mode)) {
        ::close(fd);
        return Status::failure("not a regular file");
    }
    fd_ = fd;
    read_only_ = ro;
    size_ = static_cast<uint64_t>(st.st_size);
    identity_ = identity_of(st);
    return {};
}

void CheckedFile::close()
{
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
    size_t done = 0;
    while (done < n) {
        ssize_t got = ::pread(fd_, p + done, n - done, static_cast<off_t>(offset + done));
        if (got < 0) {
            if (errno == EINTR) continue;
            return describe("read", n, offset, std::strerror(errno));
        }
        if (got == 0) return describe("read", n, offset, "the file ends first");
        done += static_cast<size_t>(got);
    }
    return {};
}

Status CheckedFile::write_at(uint64_t offset, const void* buf, size_t n)
{
    if (fd_ < 0) return describe("write", n, offset, "no file is open");
    if (read_only_) return describe("write", n, offset, "the file is open read-only");
    const auto* p = static_cast<const char*>(buf);
    size_t done = 0;
    while (done < n) {
        ssize_t put = run_or_inject(io_faults::Op::write, [&] {
            return ::pwrite(fd_, p + done, n - done, static_cast<off_t>(offset + done));
        });
        if (put < 0) {
            if (errno == EINTR) continue;
            return describe("write", n, offset, std::strerror(errno));
        }
        if (put == 0) return describe("write", n, offset, "nothing was written");
        done += static_cast<size_t>(put);
        written_ += static_cast<uint64_t>(put);
    }
    if (offset + n > size_) size_ = offset + n;
    return {};
}

Status CheckedFile::truncate(uint64_t n)
{
    if (fd_ < 0) return Status::failure("cannot truncate: no file is open");
    if (read_only_) return Status::failure("cannot truncate: the file is open read-only");
    if (run_or_inject(io_faults::Op::truncate,
                      [&] { return ::ftruncate(fd_, static_cast<off_t>(n)); }) != 0)
        return Status::failure(std::string("cannot truncate to ") + std::to_string(n) +
                               " bytes: " + std::strerror(errno));
    size_ = n;
    return {};
}

Status CheckedFile::open_with(const std::string& path, int flags, unsigned mode)
{
    close();
    const int fd = (flags & O_CREAT)
                       ? run_or_inject(io_faults::Op::create,
                                       [&] { return ::open(path.c_str(), flags, mode); })
                       : ::open(path.c_str(), flags);
    if (fd < 0) return Status::failure(std::strerror(errno));
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        const std::string reason =
            S_ISREG(st.st_mode) ? std::strerror(errno) : "not a regular file";
        ::close(fd);
        return Status::failure(reason);
    }
    fd_ = fd;
    read_only_ = (flags & O_ACCMODE) == O_RDONLY;
    size_ = static_cast<uint64_t>(st.st_size);
    identity_ = identity_of(st);
    return {};
}

Status CheckedFile::create_new(const std::string& path)
{
    return open_with(path, O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
}

Status CheckedFile::open_for_reading(const std::string& path)
{
    return open_with(path, O_RDONLY | O_NOFOLLOW | O_CLOEXEC, 0);
}

Status CheckedFile::sync()
{
    if (fd_ < 0) return Status::failure("cannot sync: no file is open");
    if (run_or_inject(io_faults::Op::sync, [&] { return ::fsync(fd_); }) != 0)
        return Status::failure(std::string("cannot sync: ") + std::strerror(errno));
    return {};
}

Status CheckedFile::close_checked()
{
    if (fd_ < 0) return {};
    const int fd = fd_;
    fd_ = -1; // the descriptor is gone whatever close says, EINTR included
    close();
    if (const int injected = io_faults::inject(io_faults::Op::close)) {
        ::close(fd);
        return Status::failure(std::string("cannot close: ") + std::strerror(injected));
    }
    if (::close(fd) != 0 && errno != EINTR)
        return Status::failure(std::string("cannot close: ") + std::strerror(errno));
    return {};
}

Status CheckedFile::refresh_identity()
{
    struct stat st {};
    if (fd_ < 0 || ::fstat(fd_, &st) != 0)
        return Status::failure(std::string("cannot look at the file: ") +
                               (fd_ < 0 ? "no file is open" : std::strerror(errno)));
    identity_ = identity_of(st);
    size_ = identity_.size;
    return {};
}

Drift CheckedFile::drift(const std::string& path) const
{
    struct stat by_name {};
    if (::stat(path.c_str(), &by_name) != 0) return Drift::deleted;
    const FileIdentity now = identity_of(by_name);
    if (now.device != identity_.device || now.inode != identity_.inode) return Drift::replaced;
    if (now.size < identity_.size) return Drift::truncated;
    if (now != identity_) return Drift::modified;
    return Drift::none;
}

Status CheckedFile::check_unchanged(const std::string& path) const
{
    if (drift(path) == Drift::none) return {};
    return Status::failure(file_name_of(path) +
                           " was changed on disk since it was loaded: not saved");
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
    if (errno == EWOULDBLOCK) return LockState::held_by_other;
    return LockState::unsupported;
}

void ignore_file_size_signal()
{
    std::signal(SIGXFSZ, SIG_IGN);
}

std::string file_name_of(const std::string& path)
{
    const size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

namespace {

std::string directory_of(const std::string& path)
{
    const size_t slash = path.find_last_of('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

} // namespace

Status sync_directory_of(const std::string& path)
{
    const std::string dir = directory_of(path);
    const int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return Status::failure("cannot open the folder " + dir + ": " + std::strerror(errno));
    int failed = run_or_inject(io_faults::Op::sync_directory, [&] { return ::fsync(fd); });
    // A file system that cannot sync a folder (EINVAL) keeps its entries
    // as it can; nothing better can be had there.
    if (failed != 0 && errno == EINVAL) failed = 0;
    const int sync_errno = errno;
    ::close(fd);
    if (failed != 0)
        return Status::failure("cannot sync the folder " + dir + ": " + std::strerror(sync_errno));
    return {};
}

Status remove_file(const std::string& path)
{
    if (run_or_inject(io_faults::Op::remove, [&] { return ::unlink(path.c_str()); }) != 0 &&
        errno != ENOENT)
        return Status::failure("cannot remove " + file_name_of(path) + ": " + std::strerror(errno));
    return {};
}

} // namespace fileio
