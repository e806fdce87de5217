// The one PNG writer: libpng driven for every PNG the program or its test
// host makes, written straight into a file that is put in place whole.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

#include "fileio/replacement_file.h"

namespace pngwrite {

// A picture as rows of bytes, with no gap between rows: three bytes a pixel
// (red, green, blue) when it has no palette, else one colour number a byte,
// written four bits a pixel (so 16 colours at most).
struct Image {
    int width = 0;
    int height = 0;
    const uint8_t* pixels = nullptr;
    std::vector<uint32_t> palette; // 0xRRGGBB; empty for red, green, blue bytes
};

// Appends the PNG of `image` to `file`: false when libpng or a write fails.
bool append_png(fileio::ReplacementFile& file, const Image& image);
// The same handed to `put` piece by piece (false from it ends the writing).
using PngSink = std::function<bool(const void* bytes, size_t n)>;
bool append_png(const PngSink& put, const Image& image);

} // namespace pngwrite
