// What a map's node lumps are made from: the positions of the vertices the
// linedefs use, the linedefs' vertices and sides, each sidedef's sector and
// the number of sectors.  Things, flags, textures and heights are not part
// of it, so that a map whose things moved keeps its node lumps.
#pragma once

#include <cstddef>
#include <vector>

#include "wad/map.h"

namespace nodes {

class Geometry {
public:
    Geometry() = default;
    explicit Geometry(const wad::Map& m);
    bool operator==(const Geometry&) const = default;

private:
    std::vector<int> values_;
};

// Whether the shape of `m` differs from `loaded`, the geometry taken when
// it was loaded.
inline bool shape_changed(const wad::Map& m, const Geometry& loaded)
{
    return !(Geometry(m) == loaded);
}

} // namespace nodes
