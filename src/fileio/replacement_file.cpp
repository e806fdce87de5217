#include "fileio/replacement_file.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <utility>

namespace fileio {

ReplacementFile::ReplacementFile(std::string path)
    : path_(std::move(path)), temp_(path_ + ".kesto-new-" + std::to_string(::getpid()))
{
}

ReplacementFile::~ReplacementFile()
{
    if (in_place_ || !file_.is_open()) return;
    file_.close();
    ::unlink(temp_.c_str());
}

Status ReplacementFile::create()
{
    return file_.create_new(temp_);
}

Status ReplacementFile::append(const void* bytes, size_t n)
{
    if (Status written = file_.write_at(size_, bytes, n); !written) return written;
    size_ += n;
    return {};
}

Status ReplacementFile::put_in_place()
{
    if (Status synced = file_.sync(); !synced) return synced;
    Status closed = file_.close_checked();
    const auto give_up = [&](Status why) {
        ::unlink(temp_.c_str());
        return why;
    };
    if (!closed) return give_up(closed);
    const mode_t mask = ::umask(0);
    ::umask(mask);
    if (::chmod(temp_.c_str(), 0666 & ~mask) != 0 || std::rename(temp_.c_str(), path_.c_str()) != 0)
        return give_up(
            Status::failure("cannot put " + path_ + " in place: " + std::strerror(errno)));
    in_place_ = true;
    return {};
}

} // namespace fileio
