#include "mapedit/tags.h"

#include <cstdint>
#include <limits>
#include <vector>

namespace shape {

int next_unused_tag(const wad::Map& m)
{
    // Of n tags in use one of 1..n+1 is free: only those are looked at.
    const size_t most = static_cast<size_t>(m.sects.count() + m.lines.count()) + 1;
    std::vector<bool> used(most + 1, false);
    // A negative tag is one no engine matches to a positive one: it takes none.
    const auto mark = [&](int tag) {
        if (tag > 0 && static_cast<size_t>(tag) <= most) used[static_cast<size_t>(tag)] = true;
    };
    for (const wad::Sector& s : m.sects) mark(s.tag);
    for (const wad::Linedef& l : m.lines) mark(l.tag);
    size_t tag = 1;
    while (used[tag]) ++tag;
    // Past the highest a 16-bit tag holds there is none to give.
    return tag <= static_cast<size_t>(std::numeric_limits<int16_t>::max()) ? static_cast<int>(tag)
                                                                           : 0;
}

} // namespace shape
