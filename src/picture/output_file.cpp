/*
 * Wraps a caller's writer between creating a replacement file and putting it in place, with
 * failures reported by path.
 */
#include "picture/output_file.h"

namespace pic {

fileio::Status write_whole_file(const std::string& path,
                                const std::function<bool(fileio::ReplacementFile&)>& write,
                                uint32_t within)
{
    fileio::ReplacementFile file(path);
    file.keep_within(within);
    if (!file.create().ok())
        return fileio::Status::failure("Error opening " + path + " as an output file");
    // The short circuit keeps a half-written file from being put in place.
    if (!write(file) || !file.put_in_place().ok())
        return fileio::Status::failure("Error writing " + path);
    return {};
}

} // namespace pic
