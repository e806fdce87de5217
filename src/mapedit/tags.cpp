#include "mapedit/tags.h"

#include <vector>

namespace shape {

int next_unused_tag(const wad::Map& m)
{
    // Of n tags in use one of 1..n+1 is free: only those are looked at.
    const size_t most = static_cast<size_t>(m.sects.count() + m.lines.count()) + 1;
    std::vector<bool> used(most + 1, false);
    const auto mark = [&](int tag) {
        if (tag > 0 && static_cast<size_t>(tag) <= most) used[static_cast<size_t>(tag)] = true;
    };
    for (const wad::Sector& s : m.sects) mark(s.tag);
    for (const wad::Linedef& l : m.lines) mark(l.tag);
    size_t tag = 1;
    while (used[tag]) ++tag;
    return static_cast<int>(tag);
}

} // namespace shape
