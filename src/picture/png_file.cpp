// The PNG: 4-bit palette colour with the 16 colours of the view's palette.
#include <cstdio>
#include <vector>

#include "picture/output_file.h"
#include "picture/picture.h"
#include "pngwrite/png_writer.h"

namespace pic {

namespace {

pngwrite::Image image_of(const pc::Framebuffer& picture)
{
    // The pixels go in by pointer, so the framebuffer must stay alive and keep its size while the
    // image is in use; the palette is a fresh vector.
    return {picture.width, picture.height, picture.pixels.data(),
            std::vector<uint32_t>(pc::kEgaPalette.begin(), pc::kEgaPalette.end())};
}

} // namespace

fileio::Status write_png(const std::string& path, const pc::Framebuffer& picture, uint32_t within)
{
    const pngwrite::Image image = image_of(picture);
    return write_whole_file(
        path, [&](fileio::ReplacementFile& file) { return pngwrite::append_png(file, image); },
        within);
}

bool put_png(std::FILE* out, const pc::Framebuffer& picture)
{
    // A short count from fwrite makes the sink return false. The stream is neither flushed nor
    // closed here, which stays with the caller.
    return pngwrite::append_png(
        [out](const void* bytes, size_t n) { return std::fwrite(bytes, 1, n, out) == n; },
        image_of(picture));
}

} // namespace pic
