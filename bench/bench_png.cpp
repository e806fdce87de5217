// The PNG of E1M5 of freedoom1.wad at 4096 pixels, encoded into memory:
// the program's writer against libpng's defaults (level 6, no filter,
// libpng's own packing of two pixels a byte), which it used before its
// settings were chosen by measurement.  Target: at most 0.6 times the time
// of the defaults, with the file at most 1.2 times their size; the
// "bytes" counters are the files' sizes.
#include <benchmark/benchmark.h>

#include <png.h>

#include <csetjmp>
#include <vector>

#include "picture/picture.h"
#include "pngwrite/png_writer.h"
#include "wad/wad.h"

namespace {

// The constructor does all the loading and drawing and leaves ok false at the first step that
// fails. map_id(0, 4) counts from zero: episode 0 is E1 and map 4 is M5.
struct Picture {
    pc::Framebuffer pixels;
    bool ok = false;
    Picture()
    {
        wad::Wad w;
        if (!w.open(KESTO_FREEDOOM_WAD).ok()) return;
        wad::Result<wad::Map> m = w.load_map(w.map_id(0, 4));
        if (!m) return;
        pixels = pic::draw_picture(*m, pic::full_view_layout(*m, 4096));
        ok = true;
    }
};

// Built on the first call and shared by both benchmarks, so loading and drawing stay outside the
// timed loops and both encode the same pixels.
const Picture& e1m5()
{
    static const Picture p;
    return p;
}

// libpng hands over its output in pieces; the io pointer is the vector that default_png()
// registered.
void append(png_structp png, png_bytep data, png_size_t n)
{
    auto* out = static_cast<std::vector<unsigned char>*>(png_get_io_ptr(png));
    out->insert(out->end(), data, data + n);
}

// The picture through libpng with its default compression.
bool default_png(const pc::Framebuffer& f, std::vector<unsigned char>& out, png_bytep* rows,
                 const png_color* palette)
{
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    if (!png) return false;
    png_infop info = png_create_info_struct(png);
    // A libpng error after this point jumps back here with a nonzero value, so one branch frees
    // the structures for a failed info and for later failures alike.
    if (!info || setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, info ? &info : nullptr);
        return false;
    }
    png_set_write_fn(png, &out, append, nullptr);
    png_set_IHDR(png, info, static_cast<png_uint_32>(f.width), static_cast<png_uint_32>(f.height),
                 4, PNG_COLOR_TYPE_PALETTE, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    png_set_PLTE(png, info, palette, 16);
    png_write_info(png, info);
    // Must come before the rows: the framebuffer holds one byte per pixel but the header declares
    // 4 bits, so libpng has to join pixels 3 and 10, say, into the byte 0x3A.
    png_set_packing(png);
    png_write_image(png, rows);
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return true;
}

void BM_PngLibpngDefaults(benchmark::State& state)
{
    const Picture& p = e1m5();
    if (!p.ok) {
        state.SkipWithError("freedoom1.wad's E1M5 did not load");
        return;
    }
    std::vector<png_bytep> rows(static_cast<size_t>(p.pixels.height));
    // Rows lie end to end, so row y starts at y * width. The cast is there because
    // png_write_image() takes non-const row pointers, though it only reads through them.
    for (size_t y = 0; y < rows.size(); ++y)
        rows[y] = const_cast<png_bytep>(p.pixels.pixels.data() + y * p.pixels.width);
    std::vector<png_color> palette;
    // Splits 0xRRGGBB into its bytes: 0xAA5500 gives 170, 85 and 0.
    for (const uint32_t rgb : pc::kEgaPalette)
        palette.push_back({static_cast<png_byte>(rgb >> 16), static_cast<png_byte>(rgb >> 8),
                           static_cast<png_byte>(rgb)});
    std::vector<unsigned char> out;
    for (auto _ : state) {
        // clear() keeps the capacity, so later iterations do not time the vector's growth.
        out.clear();
        if (!default_png(p.pixels, out, rows.data(), palette.data()))
            state.SkipWithError("libpng failed");
    }
    state.counters["bytes"] = static_cast<double>(out.size());
}
BENCHMARK(BM_PngLibpngDefaults)->Unit(benchmark::kMillisecond);

void BM_PngWriter(benchmark::State& state)
{
    const Picture& p = e1m5();
    if (!p.ok) {
        state.SkipWithError("freedoom1.wad's E1M5 did not load");
        return;
    }
    // Made before the loop so that copying the palette is not timed.
    const pngwrite::Image image{
        p.pixels.width, p.pixels.height, p.pixels.pixels.data(),
        std::vector<uint32_t>(pc::kEgaPalette.begin(), pc::kEgaPalette.end())};
    std::vector<unsigned char> out;
    for (auto _ : state) {
        out.clear();
        const bool written = pngwrite::append_png(
            [&out](const void* bytes, size_t n) {
                const auto* b = static_cast<const unsigned char*>(bytes);
                out.insert(out.end(), b, b + n);
                return true;
            },
            image);
        if (!written) state.SkipWithError("the writer failed");
    }
    state.counters["bytes"] = static_cast<double>(out.size());
}
BENCHMARK(BM_PngWriter)->Unit(benchmark::kMillisecond);

} // namespace
