// The full view's window and its transform onto a picture of a given size.
#include <algorithm>
#include <cmath>

#include "mapview/draw.h"
#include "picture/picture.h"

namespace pic {

Layout full_view_layout(mv::View& v, int longer)
{
    mv::compute_extents(v);
    // A map without vertexes has an inverted window; its size still says
    // how to lay it out.
    const double w = std::fabs(static_cast<double>(v.scale.bx) - v.scale.sx);
    const double h = std::fabs(static_cast<double>(v.scale.by) - v.scale.sy);
    const int steps = longer - 1;
    auto share = [steps](double part, double whole) {
        return std::max(1, static_cast<int>(std::lround(steps * part / whole)));
    };
    Layout out{};
    out.scale = v.scale;
    out.area = w >= h ? mv::Area{steps, share(h, w)} : mv::Area{share(w, h), steps};
    out.symbol_size = mv::symbol_size(v);
    return out;
}

} // namespace pic
