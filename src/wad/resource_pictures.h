// The pictures of textures and flats, as the game would draw them: a flat's
// 64 x 64 bytes, a texture put together from its patches as TEXTURE1 or
// TEXTURE2 and PNAMES describe it, and the game's palette (PLAYPAL) to
// colour them.  For the small previews of the map view's name lists.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace wad {

class Wad;

// Palette indexes row by row; -1 where no patch covers a texture.
struct Picture {
    int width = 0, height = 0;
    std::vector<int16_t> pixels;
    bool empty() const { return width <= 0 || height <= 0; }
    int16_t at(int x, int y) const { return pixels[static_cast<size_t>(y * width + x)]; }
};

// The WADs a picture is looked for in, the first first: a PWAD, then its
// IWAD.  A lump is the last of its name in the first WAD that has one.
using Sources = std::vector<const Wad*>;

// The first palette of PLAYPAL, 256 RGB triples; none without one.
std::optional<std::array<std::array<uint8_t, 3>, 256>> palette_of(const Sources& wads);
// The flat `name` between the flat markers; empty when there is none.
Picture flat_picture(const Sources& wads, const std::string& name);
// The texture `name` with its patches drawn over each other in order;
// empty when no WAD defines it.  A patch that cannot be read is left out.
Picture texture_picture(const Sources& wads, const std::string& name);

} // namespace wad
