// Image blocks: a 4-byte header (width - 1, height - 1 as little-endian
// 16-bit words), then the pixels row by row, one palette index per byte.
#include <algorithm>
#include <cstring>

#include "dos/surface.h"
#include "dos/surface_state.h"

namespace bgi {

using detail::surface;

namespace {

// Both corners are inclusive, so x0 == x1 is one pixel wide. The fields are 64-bit because the
// span of two ints can exceed an int.
struct Rect {
    int64_t x0, y0, x1, y1;
    int64_t width() const { return x1 - x0 + 1; }
    int64_t height() const { return y1 - y0 + 1; }
};

Rect normalised(int left, int top, int right, int bottom)
{
    return {std::min(left, right), std::min(top, bottom), std::max(left, right),
            std::max(top, bottom)};
}

// Header plus one byte per pixel: corners (0, 0) and (9, 4) give 4 + 10 * 5 = 54.
int64_t block_bytes(const Rect& r)
{
    return kImageHeader + r.width() * r.height();
}

void put16(uint8_t* p, unsigned v)
{
    p[0] = static_cast<uint8_t>(v & 0xFF);
    p[1] = static_cast<uint8_t>(v >> 8 & 0xFF);
}

unsigned get16(const uint8_t* p)
{
    return p[0] | unsigned{p[1]} << 8;
}

} // namespace

unsigned imagesize(int left, int top, int right, int bottom)
{
    const int64_t bytes = block_bytes(normalised(left, top, right, bottom));
    return bytes > kImageTooBig ? kImageTooBig : static_cast<unsigned>(bytes);
}

void getimage(int left, int top, int right, int bottom, void* block)
{
    if (!block) return;
    const Rect r = normalised(left, top, right, bottom);
    // Tested before the first write. It also keeps both header words in range, since at most 65531
    // pixels pass.
    if (block_bytes(r) > kImageTooBig) return;
    const detail::Canvas c = detail::canvas();
    auto* out = static_cast<uint8_t*>(block);
    put16(out, static_cast<unsigned>(r.width() - 1));
    put16(out + 2, static_cast<unsigned>(r.height() - 1));
    uint8_t* dst = out + kImageHeader;
    const int64_t fw = c.fb->width, fh = c.fb->height;
    for (int64_t y = r.y0; y <= r.y1; ++y, dst += r.width()) {
        // The row starts as zeros, so whatever the copy below leaves out because it lies off the
        // screen reads as 0.
        std::memset(dst, 0, static_cast<size_t>(r.width()));
        const int64_t sy = c.oy + y;
        if (sy < 0 || sy >= fh) continue;
        // With c.ox 0 and columns -3 to 4 on a 640-pixel screen, sx0 is 0 and sx1 is 4: five bytes
        // land at dst + 3.
        const int64_t sx0 = std::max<int64_t>(c.ox + r.x0, 0),
                      sx1 = std::min<int64_t>(c.ox + r.x1, fw - 1);
        if (sx0 > sx1) continue;
        std::memcpy(dst + (sx0 - c.ox - r.x0), c.fb->pixels.data() + sy * fw + sx0,
                    static_cast<size_t>(sx1 - sx0 + 1));
    }
}

void putimage(int left, int top, const void* block, int /*op*/)
{
    if (!block) return;
    const auto* in = static_cast<const uint8_t*>(block);
    // The size comes from the block alone, so w * h pixel bytes must follow the header.
    const int64_t w = int64_t{get16(in)} + 1, h = int64_t{get16(in + 2)} + 1;
    const uint8_t* src = in + kImageHeader;
    const detail::Canvas c = detail::canvas();
    const int64_t x0 = c.ox + left, y0 = c.oy + top;
    const int64_t cx0 = std::max(x0, c.clip.x0), cx1 = std::min(x0 + w - 1, c.clip.x1);
    const int64_t cy0 = std::max(y0, c.clip.y0), cy1 = std::min(y0 + h - 1, c.clip.y1);
    // Wholly clipped: leaves before touched(), as the picture has not changed.
    if (cx0 > cx1 || cy0 > cy1) return;
    const int64_t fw = c.fb->width;
    for (int64_t y = cy0; y <= cy1; ++y) {
        // Skips the clipped rows and columns of the source; x0 = -3 against a clip edge of 0
        // starts at the fourth pixel.
        const uint8_t* s = src + (y - y0) * w + (cx0 - x0);
        uint8_t* d = c.fb->pixels.data() + y * fw + cx0;
        const int64_t n = cx1 - cx0 + 1;
        for (int64_t i = 0; i < n; ++i) d[i] = s[i] & 15;
    }
    detail::touched();
}

} // namespace bgi
