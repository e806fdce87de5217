// The full view's window and its transform onto a picture of a given size.
#include <algorithm>
#include <cmath>

#include "mapgeom/extents.h"
#include "mapgeom/placement.h"
#include "picture/picture.h"

namespace pic {

Layout full_view_layout(const wad::Map& m, int longer)
{
    const geo::SCALE full = geo::map_extents(m).window;
    // A map without vertexes has an inverted window; its size still says
    // how to lay it out.
    const double w = std::fabs(static_cast<double>(full.bx) - full.sx);
    const double h = std::fabs(static_cast<double>(full.by) - full.sy);
    const int steps = longer - 1;
    auto share = [steps](double part, double whole) {
        return std::max(1, static_cast<int>(std::lround(steps * part / whole)));
    };
    Layout out{};
    out.scale = full;
    out.area = w >= h ? geo::Area{steps, share(h, w)} : geo::Area{share(w, h), steps};
    out.symbol_size = geo::symbol_size(full);
    return out;
}

} // namespace pic
