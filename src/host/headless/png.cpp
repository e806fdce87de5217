#include "host/headless/png.h"

#include <png.h>

#include <cstdio>
#include <vector>

namespace host {

namespace {

// libpng reports errors by longjmp; nothing with a destructor may live
// between setjmp and the calls that can fail, hence the plain data here.
bool write_rows(FILE* file, int width, int height, png_bytep* rows)
{
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    if (!png) return false;
    png_infop info = png_create_info_struct(png);
    if (!info || setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, info ? &info : nullptr);
        return false;
    }
    png_init_io(png, file);
    png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8,
                 PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    png_write_image(png, rows);
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return true;
}

} // namespace

bool write_png(const pc::Picture& picture, const std::string& path)
{
    if (picture.width <= 0 || picture.height <= 0) return false;
    std::vector<png_byte> rgb(static_cast<size_t>(picture.width) * picture.height * 3);
    for (size_t i = 0; i < picture.pixels.size(); ++i) {
        rgb[i * 3 + 0] = static_cast<png_byte>(picture.pixels[i] >> 16);
        rgb[i * 3 + 1] = static_cast<png_byte>(picture.pixels[i] >> 8);
        rgb[i * 3 + 2] = static_cast<png_byte>(picture.pixels[i]);
    }
    std::vector<png_bytep> rows(static_cast<size_t>(picture.height));
    for (int y = 0; y < picture.height; ++y)
        rows[static_cast<size_t>(y)] = &rgb[static_cast<size_t>(y) * picture.width * 3];

    FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) return false;
    const bool written = write_rows(file, picture.width, picture.height, rows.data());
    if (std::fclose(file) != 0 || !written) {
        std::remove(path.c_str());
        return false;
    }
    return true;
}

bool write_png(const pc::Machine& m, const std::string& path)
{
    pc::Picture picture;
    pc::render(m, picture);
    return write_png(picture, path);
}

} // namespace host
