/*
 * Flattens a map's shape into one list of ints, each table behind its count, so that comparing two
 * shapes is one vector comparison.
 */
#include "nodes/geometry.h"

#include "nodes/nodes.h"

namespace nodes {

Geometry::Geometry(const wad::Map& m)
{
    // Split vertices are left out: counting them would make a rebuild that adds some look like a
    // changed shape.
    const int own = own_vertex_count(m);
    values_.reserve(static_cast<size_t>(own * 2 + m.lines.count() * 4 + m.sides.count() + 3));
    values_.push_back(own);
    for (int i = 0; i < own && i < m.verts.count(); ++i) {
        values_.push_back(m.verts[i].x);
        values_.push_back(m.verts[i].y);
    }
    values_.push_back(m.lines.count());
    for (const wad::Linedef& l : m.lines) {
        values_.push_back(l.from);
        values_.push_back(l.to);
        values_.push_back(l.side_idx);
        values_.push_back(l.side2_idx);
    }
    values_.push_back(m.sides.count());
    for (const wad::Sidedef& s : m.sides) values_.push_back(s.sect_idx);
    values_.push_back(m.sects.count());
}

} // namespace nodes
