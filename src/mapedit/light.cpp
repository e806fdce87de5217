// A light gradient: the light of a run of sectors stepping evenly from
// one level to another.
#include <cmath>

#include "mapedit/construction_parts.h"
#include "mapedit/constructions.h"

namespace shape {

Outcome light_gradient(wad::Map& m, const std::vector<int>& sectors, int first, int last)
{
    if (Outcome ok = parts::check_sectors(m, sectors); !ok) return ok;
    const size_t n = sectors.size();
    for (size_t i = 0; i < n; ++i) {
        const double along = n == 1 ? 0.0 : static_cast<double>(i) / static_cast<double>(n - 1);
        m.sects[sectors[i]].light =
            static_cast<int16_t>(std::lround(first + (last - first) * along));
    }
    return Outcome::made(static_cast<int>(n));
}

} // namespace shape
