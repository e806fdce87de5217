/*
 * Unpacks a picture's 0xRRGGBB pixels into RGB bytes and writes them as a PNG through a
 * replacement file; a machine is first rendered into such a picture.
 */
#include "host/headless/png.h"

#include <cstdint>
#include <vector>

#include "fileio/replacement_file.h"
#include "pngwrite/png_writer.h"

namespace host {

bool write_png(const pc::Picture& picture, const std::string& path)
{
    // Checked before the size is worked out: a negative width would become a huge size_t.
    if (picture.width <= 0 || picture.height <= 0) return false;
    std::vector<uint8_t> rgb(static_cast<size_t>(picture.width) * picture.height * 3);
    for (size_t i = 0; i < picture.pixels.size(); ++i) {
        rgb[i * 3 + 0] = static_cast<uint8_t>(picture.pixels[i] >> 16);
        rgb[i * 3 + 1] = static_cast<uint8_t>(picture.pixels[i] >> 8);
        rgb[i * 3 + 2] = static_cast<uint8_t>(picture.pixels[i]);
    }
    fileio::ReplacementFile file(path);
    // Each step runs only if the one before succeeded.
    return file.create().ok() &&
           pngwrite::append_png(file, {picture.width, picture.height, rgb.data(), {}}) &&
           file.put_in_place().ok();
}

bool write_png(const pc::Machine& m, const std::string& path)
{
    pc::Picture picture;
    pc::render(m, picture);
    return write_png(picture, path);
}

} // namespace host
