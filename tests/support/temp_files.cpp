/*
 * Manages temporary folders, write-protected files, environment changes and captured streams, with
 * destructors that put things back. forbid_writes and allow_writes choose their method by the
 * effective user, and TempDir calls allow_writes on its regular files before deleting them.
 * capture_output holds one Redirect for each stream and reads both back whether the program
 * returns or throws.
 */
#include "support/temp_files.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace fixture {

// ---------------------------------------------------------------- TempDir

TempDir::TempDir()
{
    const char* base = std::getenv("TMPDIR");
    std::string pattern = std::string(base && *base ? base : "/tmp") + "/kesto-test-XXXXXX";
    // mkdtemp fills in the XXXXXX in place, so it gets a writable, null-terminated copy.
    std::vector<char> buf(pattern.begin(), pattern.end());
    buf.push_back('\0');
    if (!::mkdtemp(buf.data())) throw std::runtime_error("cannot make a temporary directory");
    path_ = buf.data();
}

TempDir::~TempDir()
{
    std::error_code ec;
    // Even root cannot unlink an immutable file, so the attribute has to go before remove_all.
    for (const auto& e : std::filesystem::recursive_directory_iterator(path_, ec))
        if (e.is_regular_file()) allow_writes(e.path().string());
    std::filesystem::remove_all(path_, ec);
}

namespace {

// Sets or clears the file's immutable attribute; false when the file
// system or the user's rights do not allow it.
bool set_immutable(const std::string& path, bool on)
{
    // O_NONBLOCK keeps the open from hanging when the path is a FIFO without a writer.
    int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK);
    if (fd < 0) return false;
    int flags = 0;
    bool ok = ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
    if (ok) {
        // The second ioctl sets the whole flag word, so the other flags are carried over from the
        // value just read.
        flags = on ? flags | FS_IMMUTABLE_FL : flags & ~FS_IMMUTABLE_FL;
        ok = ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
    }
    ::close(fd);
    return ok;
}

} // namespace

bool forbid_writes(const std::string& path)
{
    // Root bypasses permission bits, so mode 0444 would not stop it from writing.
    if (::geteuid() == 0) return set_immutable(path, true);
    return ::chmod(path.c_str(), 0444) == 0;
}

void allow_writes(const std::string& path)
{
    if (::geteuid() == 0) {
        int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK);
        if (fd < 0) return;
        int flags = 0;
        bool immutable = ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0 && (flags & FS_IMMUTABLE_FL);
        ::close(fd);
        if (immutable) set_immutable(path, false);
    } else {
        ::chmod(path.c_str(), 0644);
    }
}

void write_file(const std::string& path, const Bytes& bytes)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
    if (!out) throw std::runtime_error("cannot write " + path);
}

Bytes read_file(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error("cannot read " + path);
    in.seekg(0, std::ios::end);
    Bytes out(static_cast<size_t>(in.tellg()));
    in.seekg(0);
    in.read(reinterpret_cast<char*>(out.data()), static_cast<std::streamsize>(out.size()));
    return out;
}

bool exists(const std::string& path)
{
    struct stat st {};
    // lstat does not follow links, so a dangling link still counts as existing.
    return ::lstat(path.c_str(), &st) == 0;
}

EnvSetting::EnvSetting(const char* name, const char* value) : name_(name)
{
    // The old value is copied first because setenv may invalidate the pointer from getenv. A
    // variable that was not set leaves before_ empty, and the destructor then unsets it.
    if (const char* before = std::getenv(name)) before_ = before;
    if (value)
        ::setenv(name, value, 1);
    else
        ::unsetenv(name);
}

EnvSetting::~EnvSetting()
{
    if (before_)
        ::setenv(name_.c_str(), before_->c_str(), 1);
    else
        ::unsetenv(name_.c_str());
}

} // namespace fixture

namespace support {

namespace {

// One standard stream sent to a temporary file for a while.
class Redirect {
public:
    explicit Redirect(FILE* stream) : stream_(stream), fd_(fileno(stream))
    {
        // Text buffered earlier is flushed to the real stream, or it would end up in the capture.
        std::fflush(stream_);
        file_ = std::tmpfile();
        if (!file_) throw std::runtime_error("cannot create a file to capture output in");
        saved_ = dup(fd_);
        dup2(fileno(file_), fd_);
    }
    ~Redirect() { restore(); }

    std::string restore()
    {
        // A second call returns an empty string, so the destructor does nothing after an explicit
        // restore.
        if (!file_) return {};
        // Flushed while the descriptor still leads to the temporary file, so the last buffered
        // text is captured too.
        std::fflush(stream_);
        dup2(saved_, fd_);
        close(saved_);
        std::string text;
        std::rewind(file_);
        char buf[4096];
        for (size_t n; (n = std::fread(buf, 1, sizeof buf, file_)) > 0;) text.append(buf, n);
        std::fclose(file_);
        file_ = nullptr;
        return text;
    }

private:
    FILE* stream_;
    int fd_;
    int saved_ = -1;
    FILE* file_ = nullptr;
};

} // namespace

std::string capture_output(const std::function<void()>& program, std::string* err)
{
    Redirect out_redirect(stdout);
    Redirect err_redirect(stderr);
    try {
        program();
    } catch (...) {
        // When the program throws, its standard error still reaches the caller, but its standard
        // output is dropped.
        std::string e = err_redirect.restore();
        if (err) *err = e;
        out_redirect.restore();
        throw;
    }
    std::string e = err_redirect.restore();
    if (err) *err = e;
    return out_redirect.restore();
}

} // namespace support
