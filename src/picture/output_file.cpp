#include "picture/output_file.h"

#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <vector>

namespace pic {

namespace {

// The permissions a file created the usual way would get.
mode_t usual_mode()
{
    const mode_t mask = umask(0);
    umask(mask);
    return static_cast<mode_t>(0666 & ~mask);
}

} // namespace

wad::Status write_whole_file(const std::string& path, const std::function<bool(std::FILE*)>& write)
{
    // In the same folder, so that the rename cannot cross file systems.
    std::string temp_name = path + ".XXXXXX";
    std::vector<char> name(temp_name.begin(), temp_name.end());
    name.push_back('\0');
    const int fd = mkstemp(name.data());
    if (fd < 0) return wad::Status::failure("Error opening " + path + " as an output file");
    temp_name = name.data();
    fchmod(fd, usual_mode());
    std::FILE* fp = fdopen(fd, "wb");
    if (!fp) {
        close(fd);
        unlink(temp_name.c_str());
        return wad::Status::failure("Error opening " + path + " as an output file");
    }
    bool ok = write(fp);
    ok = std::fflush(fp) == 0 && ok;
    ok = std::ferror(fp) == 0 && ok;
    ok = std::fclose(fp) == 0 && ok;
    if (!ok || std::rename(temp_name.c_str(), path.c_str()) != 0) {
        unlink(temp_name.c_str());
        return wad::Status::failure("Error writing " + path);
    }
    return {};
}

} // namespace pic
