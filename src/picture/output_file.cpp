#include "picture/output_file.h"

namespace pic {

wad::Status write_whole_file(const std::string& path,
                             const std::function<bool(wad::ReplacementFile&)>& write)
{
    wad::ReplacementFile file(path);
    if (!file.create().ok())
        return wad::Status::failure("Error opening " + path + " as an output file");
    if (!write(file) || !file.put_in_place().ok())
        return wad::Status::failure("Error writing " + path);
    return {};
}

} // namespace pic
