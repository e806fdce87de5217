#include "mapedit/tags.h"

#include <cstdint>
#include <limits>
#include <vector>

namespace shape {

int next_unused_tag(const wad::Map& m)
{
    constexpr int kHighest = std::numeric_limits<int16_t>::max();
    std::vector<bool> used(kHighest + 1, false);
    // A negative tag is one no engine matches to a positive one: it takes none.
    const auto mark = [&used](int16_t tag) {
        if (tag > 0) used[static_cast<size_t>(tag)] = true;
    };
    for (int i = 0; i < m.sects.count(); ++i) mark(m.sects[i].tag);
    for (int i = 0; i < m.lines.count(); ++i) mark(m.lines[i].tag);
    for (int tag = 1; tag <= kHighest; ++tag)
        if (!used[static_cast<size_t>(tag)]) return tag;
    return 0;
}

} // namespace shape
