// The PNG: 4-bit palette colour with the 16 colours of the view's palette.
#include <vector>

#include "picture/output_file.h"
#include "picture/picture.h"
#include "pngwrite/png_writer.h"

namespace pic {

fileio::Status write_png(const std::string& path, const pc::Framebuffer& picture)
{
    const pngwrite::Image image{
        picture.width, picture.height, picture.pixels.data(),
        std::vector<uint32_t>(pc::kEgaPalette.begin(), pc::kEgaPalette.end())};
    return write_whole_file(
        path, [&](fileio::ReplacementFile& file) { return pngwrite::append_png(file, image); });
}

} // namespace pic
