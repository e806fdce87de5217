/*
 * Turns a two-sided linedef into a one-sided wall and finds the texture to draw on it. A fill
 * counts on blank_name to tell a real texture from none.
 */
#include "mapedit/wall.h"

#include <cstring>
#include <utility>

namespace shape {

namespace {

constexpr int16_t kTwoSided = 0x0004;
constexpr int16_t kImpassable = 0x0001;

} // namespace

bool blank_name(const char (&name)[8])
{
    return name[0] == '\0' || (name[0] == '-' && name[1] == '\0');
}

void keep_one_side(wad::Linedef& line, int keep)
{
    if (keep == 1) {
        // A linedef's front lies to the right going from `from` to `to`, so swapping the ends puts
        // the kept back side in front.
        std::swap(line.from, line.to);
        line.side_idx = line.side2_idx;
    }
    line.side2_idx = wad::kNoIndex;
    line.flag = static_cast<int16_t>((line.flag & ~kTwoSided) | kImpassable);
}

void fill_wall_middle(wad::Sidedef& side, const char* fallback)
{
    if (!blank_name(side.middle)) return;
    if (!blank_name(side.lower))
        std::memcpy(side.middle, side.lower, sizeof side.middle);
    else if (!blank_name(side.upper))
        std::memcpy(side.middle, side.upper, sizeof side.middle);
    else if (fallback)
        std::memcpy(side.middle, fallback, sizeof side.middle);
}

} // namespace shape
