#include "pngwrite/png_writer.h"

#include <png.h>
#include <zlib.h>

#include <csetjmp>

namespace pngwrite {

namespace {

// libpng's output: each piece goes straight on to the sink.
void append_to_sink(png_structp png, png_bytep data, png_size_t n)
{
    const auto* put = static_cast<const PngSink*>(png_get_io_ptr(png));
    if (!(*put)(data, n)) png_error(png, "write failed");
}

// The deflate settings, chosen by measurement on map pictures (E1M5 at
// 4096): the lines of a map repeat the row above far more often than the
// pixel to the left, so the Up filter leaves rows of zeros that Z_RLE packs
// as well as the default level 6 did, in about a third of zlib's time.  A
// picture of the screen (red, green, blue) keeps libpng's defaults.
void choose_compression(png_structp png, bool indexed)
{
    if (!indexed) return;
    png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_UP);
    png_set_compression_strategy(png, Z_RLE);
    png_set_compression_level(png, 1);
}

// Two colour numbers a byte, the first in the high nibble, as libpng's own
// packing writes them, but a byte pair at a time.
void pack_row(const uint8_t* in, size_t width, png_bytep out)
{
    size_t x = 0;
    for (; x + 1 < width; x += 2)
        *out++ = static_cast<png_byte>((in[x] & 15) << 4 | (in[x + 1] & 15));
    if (x < width) *out = static_cast<png_byte>((in[x] & 15) << 4);
}

// libpng reports errors by longjmp; nothing with a destructor may come to
// life between setjmp and the calls that can fail, hence everything that
// has one is made before.
bool write_image(const PngSink& put, const Image& image, png_bytep* rows, const png_color* palette,
                 png_bytep packed)
{
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    if (!png) return false;
    png_infop info = png_create_info_struct(png);
    if (!info || setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, info ? &info : nullptr);
        return false;
    }
    png_set_write_fn(png, const_cast<PngSink*>(&put), append_to_sink, nullptr);
    const bool indexed = !image.palette.empty();
    png_set_IHDR(png, info, static_cast<png_uint_32>(image.width),
                 static_cast<png_uint_32>(image.height), indexed ? 4 : 8,
                 indexed ? PNG_COLOR_TYPE_PALETTE : PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    if (indexed) png_set_PLTE(png, info, palette, static_cast<int>(image.palette.size()));
    choose_compression(png, indexed);
    png_write_info(png, info);
    if (indexed) {
        // One colour number a byte in, two a byte out, one row at a time.
        for (int y = 0; y < image.height; ++y) {
            pack_row(rows[y], static_cast<size_t>(image.width), packed);
            png_write_row(png, packed);
        }
    } else {
        png_write_image(png, rows);
    }
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return true;
}

} // namespace

bool append_png(fileio::ReplacementFile& file, const Image& image)
{
    return append_png([&file](const void* bytes, size_t n) { return file.append(bytes, n).ok(); },
                      image);
}

bool append_png(const PngSink& put, const Image& image)
{
    if (image.width <= 0 || image.height <= 0 || !image.pixels || image.palette.size() > 16)
        return false;
    const size_t row_bytes = static_cast<size_t>(image.width) * (image.palette.empty() ? 3 : 1);
    std::vector<png_bytep> rows(static_cast<size_t>(image.height));
    for (size_t y = 0; y < rows.size(); ++y)
        rows[y] = const_cast<png_bytep>(image.pixels + y * row_bytes);
    std::vector<png_color> palette;
    for (const uint32_t rgb : image.palette)
        palette.push_back({static_cast<png_byte>(rgb >> 16), static_cast<png_byte>(rgb >> 8),
                           static_cast<png_byte>(rgb)});
    std::vector<png_byte> packed(image.palette.empty() ? 0 : (row_bytes + 1) / 2);
    return write_image(put, image, rows.data(), palette.data(), packed.data());
}

} // namespace pngwrite
