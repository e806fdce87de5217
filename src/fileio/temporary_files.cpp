#include "fileio/temporary_files.h"

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "fileio/checked_file.h"

namespace fileio {

std::string temporary_folder(const std::string& tmpdir)
{
    return tmpdir.empty() ? "/tmp" : tmpdir;
}

TemporaryFolder::~TemporaryFolder()
{
    std::error_code ignored;
    if (!path_.empty()) std::filesystem::remove_all(path_, ignored);
}

Status TemporaryFolder::create(const std::string& parent, const std::string& prefix)
{
    std::string pattern = parent + "/" + prefix + "XXXXXX";
    if (::mkdtemp(pattern.data()) == nullptr)
        return Status::from_errno("cannot make a folder in " + parent, errno);
    path_ = pattern;
    return {};
}

Status write_new_file(const std::string& path, std::span<const std::byte> bytes)
{
    CheckedFile file;
    if (Status made = file.create_new(path); !made) return made;
    Status written = bytes.empty() ? Status{} : file.write_at(0, bytes.data(), bytes.size());
    if (Status closed = file.close_checked(); written && !closed) written = closed;
    if (!written) (void)remove_file(path);
    return written;
}

Result<std::vector<std::byte>> read_whole_file(const std::string& path)
{
    CheckedFile file;
    if (Status opened = file.open_for_reading(path); !opened) return opened;
    std::vector<std::byte> bytes(file.size());
    if (Status read = file.read_at(0, bytes.data(), bytes.size()); !read) return read;
    return bytes;
}

} // namespace fileio
