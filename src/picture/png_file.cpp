// The PNG: 4-bit palette colour with the 16 colours of the view's palette.
#include <png.h>

#include <csetjmp>
#include <vector>

#include "picture/output_file.h"
#include "picture/picture.h"

namespace pic {

namespace {

// libpng's output: each piece goes straight on to the file.
void append_to_file(png_structp png, png_bytep data, png_size_t n)
{
    auto* file = static_cast<fileio::ReplacementFile*>(png_get_io_ptr(png));
    if (!file->append(data, n).ok()) png_error(png, "write failed");
}

bool write_png_stream(fileio::ReplacementFile& file, const pc::Framebuffer& picture)
{
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    if (!png) return false;
    png_infop info = png_create_info_struct(png);
    std::vector<png_bytep> rows(static_cast<size_t>(picture.height));
    if (!info || setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, info ? &info : nullptr);
        return false;
    }
    png_set_write_fn(png, &file, append_to_file, nullptr);
    png_set_IHDR(png, info, static_cast<png_uint_32>(picture.width),
                 static_cast<png_uint_32>(picture.height), 4, PNG_COLOR_TYPE_PALETTE,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_color palette[16];
    for (int i = 0; i < 16; ++i) {
        const uint32_t rgb = pc::kEgaPalette[static_cast<size_t>(i)];
        palette[i] = {static_cast<png_byte>(rgb >> 16), static_cast<png_byte>(rgb >> 8),
                      static_cast<png_byte>(rgb)};
    }
    png_set_PLTE(png, info, palette, 16);
    png_write_info(png, info);
    png_set_packing(png); // one colour number a byte in, two a byte out
    for (int y = 0; y < picture.height; ++y)
        rows[static_cast<size_t>(y)] = const_cast<png_bytep>(
            picture.pixels.data() + static_cast<size_t>(y) * static_cast<size_t>(picture.width));
    png_write_image(png, rows.data());
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return true;
}

} // namespace

fileio::Status write_png(const std::string& path, const pc::Framebuffer& picture)
{
    return write_whole_file(
        path, [&](fileio::ReplacementFile& file) { return write_png_stream(file, picture); });
}

} // namespace pic
