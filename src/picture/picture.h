// Pictures of a map's full view made without a display: the linedefs in
// the view's colours and overlap order and every thing as its symbol, on
// black, as a PNG (the view's pixels) or as an SVG in map units.
#pragma once

#include <cstdio>
#include <functional>
#include <string>
#include <string_view>

#include "fileio/result.h"
#include "mapgeom/scale.h"
#include "pc/machine.h"
#include "wad/map.h"

namespace pic {

inline constexpr int kDefaultSize = 1024; // the longer side, in pixels
inline constexpr int kMinSize = 64;
inline constexpr int kMaxSize = 16384;

// The full view laid on a picture whose longer side is `longer` pixels.
// The map keeps its proportions: the window's longer extent spans
// `longer` - 1 pixel steps and the other as many as its share, so a map
// shaped like the view's map area gets exactly the area's transform.
struct Layout {
    geo::SCALE scale;
    geo::Area area; // pixel spans; the picture is one pixel wider and taller
    int symbol_size;
    int width() const { return area.w + 1; }
    int height() const { return area.h + 1; }
};
Layout full_view_layout(const wad::Map& m, int longer);

// The picture's pixels as colour numbers of the 16-colour palette.
// Throws std::bad_alloc when they do not fit in memory.
pc::Framebuffer draw_picture(const wad::Map& m, const Layout& layout);

// The SVG document: one <line> per linedef, one element per thing symbol,
// `title` as its <title>.  write_svg_document hands it to `put` in pieces
// as it is made (memory stays bounded whatever the map's size) and is
// false as soon as `put` is; svg_document collects it.
using SvgSink = std::function<bool(std::string_view piece)>;
bool write_svg_document(const wad::Map& m, const Layout& layout, const std::string& title,
                        const SvgSink& put);
std::string svg_document(const wad::Map& m, const Layout& layout, const std::string& title);

// Writes the picture to `path` through a temporary file in the same folder,
// renamed into place only once complete: a failure leaves nothing behind.
// The file gets no permission bit that `within` lacks: a picture of a map
// is kept as private as its WAD (wad::Wad::permission_bits).
fileio::Status write_png(const std::string& path, const pc::Framebuffer& picture,
                         uint32_t within = 07777);
fileio::Status write_svg(const std::string& path, const wad::Map& m, const Layout& layout,
                         const std::string& title, uint32_t within = 07777);
// The same written to an open stream (standard output): false when a write
// failed.
bool put_png(std::FILE* out, const pc::Framebuffer& picture);
bool put_svg(std::FILE* out, const wad::Map& m, const Layout& layout, const std::string& title);

} // namespace pic
