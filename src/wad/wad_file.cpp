/*
 * Opens a regular file and moves whole blocks of bytes at given offsets, turning each system
 * failure into a Status with its reason. The descriptor, the read-only flag and the size are set
 * together once an open has fully succeeded, and close() resets all three. Reads and writes loop
 * until every byte has moved, and they leave the descriptor's own file position alone.
 */
#include "wad/wad_file.h"

#include <cerrno>
#include <cinttypes>
#include <cstdio>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace wad {

namespace {

Status describe(const char* what, size_t n, uint64_t offset, const char* reason)
{
    char text[160];
    std::snprintf(text, sizeof text, "cannot %s %zu bytes at offset %" PRIu64 ": %s", what, n,
                  offset, reason);
    return Status::failure(text);
}

} // namespace

WadFile::~WadFile()
{
    close();
}

Status WadFile::open(const std::string& path)
{
    // Closing first means a failed open leaves no file open, not the previous one.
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
        // The reason is taken before ::close, which may change errno.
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
    return {};
}

// May be called repeatedly: the descriptor is closed only when there is one, then marked as gone.
void WadFile::close()
{
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
    read_only_ = false;
    size_ = 0;
}

// On failure `buf` may already be partly filled: 12 bytes asked for 8 before the end of the file
// get 8, then pread returns 0 and the read fails.
Status WadFile::read_at(uint64_t offset, void* buf, size_t n) const
{
    if (fd_ < 0) return describe("read", n, offset, "no file is open");
    auto* p = static_cast<char*>(buf);
    size_t done = 0;
    while (done < n) {
        ssize_t got = ::pread(fd_, p + done, n - done, static_cast<off_t>(offset + done));
        if (got < 0) {
            // A signal came before any byte moved, so the same range is tried again.
            if (errno == EINTR) continue;
            return describe("read", n, offset, std::strerror(errno));
        }
        if (got == 0) return describe("read", n, offset, "the file ends first");
        done += static_cast<size_t>(got);
    }
    return {};
}

Status WadFile::write_at(uint64_t offset, const void* buf, size_t n)
{
    if (fd_ < 0) return describe("write", n, offset, "no file is open");
    if (read_only_) return describe("write", n, offset, "the file is open read-only");
    const auto* p = static_cast<const char*>(buf);
    size_t done = 0;
    while (done < n) {
        ssize_t put = ::pwrite(fd_, p + done, n - done, static_cast<off_t>(offset + done));
        if (put < 0) {
            if (errno == EINTR) continue;
            return describe("write", n, offset, std::strerror(errno));
        }
        // Without this a write that makes no progress would loop for ever.
        if (put == 0) return describe("write", n, offset, "nothing was written");
        done += static_cast<size_t>(put);
    }
    // Only a write past the old end grows the size, which holds() relies on.
    if (offset + n > size_) size_ = offset + n;
    return {};
}

} // namespace wad
