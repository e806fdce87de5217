// Files for the tests of every layer: a temporary folder, whole-file reads
// and writes, a file made unwritable, and the standard streams captured.
#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace fixture {

using Bytes = std::vector<std::byte>;

// A fresh directory under $TMPDIR (or /tmp), removed with its contents when
// the object goes.
class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    const std::string& path() const { return path_; }
    std::string file(const std::string& name) const { return path_ + "/" + name; }

private:
    std::string path_;
};

void write_file(const std::string& path, const Bytes& bytes);
Bytes read_file(const std::string& path);
// Whether anything is under the name, a symbolic link included.
bool exists(const std::string& path);

// Makes a file impossible to open for writing, as an installed IWAD is:
// immutable when running as root, else without write permission.  False
// when neither can be had.  TempDir undoes it for the files it removes.
bool forbid_writes(const std::string& path);
void allow_writes(const std::string& path);

// An environment variable set (or, with nullptr, unset) for one scope and
// put back as it was afterwards.
class EnvSetting {
public:
    EnvSetting(const char* name, const char* value);
    EnvSetting(const char* name, const std::string& value) : EnvSetting(name, value.c_str()) {}
    ~EnvSetting();
    EnvSetting(const EnvSetting&) = delete;
    EnvSetting& operator=(const EnvSetting&) = delete;

private:
    std::string name_;
    std::optional<std::string> before_;
};

} // namespace fixture

namespace support {

// Runs `program` with standard output and error going to temporary files,
// and hands back what was written.
std::string capture_output(const std::function<void()>& program, std::string* err);

} // namespace support
