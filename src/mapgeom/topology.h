// How the records of a map hang together, the other way round from the way
// they name each other: each vertex's linedefs, each sidedef's linedefs,
// each sector's sidedefs, and grids of the linedefs and vertexes by place.
// Built from a map, and kept up to date by the edits, which tell it each
// change of a record as they make it:
//
//   geo::Topology t(map);
//   map.lines[l].to = v;            // a linedef changed ...
//   t.line_changed(map, l, was);    // ... and the index told, with what it was
//
// After every change told, the index is the one built afresh from the map.
// References out of range (a map read as it lies) are left out.
#pragma once

#include <vector>

#include "mapgeom/grid.h"
#include "wad/map.h"

namespace geo {

// A record inserted or removed, as the index was told of it: what a list of
// record numbers kept beside the map (the records chosen) follows.
struct Renumbered {
    enum Kind : unsigned char { Vertex, Linedef, Sidedef, Sector } kind;
    int index;     // in the numbering right after the change
    bool inserted; // false: removed, the records after it one lower
};

class Topology {
public:
    Topology() = default;
    explicit Topology(const wad::Map& m);

    // ---- looking up: every list in increasing number, empty out of range
    // The linedefs with vertex v at an end (a linedef with it at both, once).
    const std::vector<int>& lines_at(int v) const { return at(lines_at_, v); }
    // The linedefs with sidedef s on a side (one with it on both, once).
    const std::vector<int>& lines_of_side(int s) const { return at(lines_of_side_, s); }
    // The sidedefs in sector k.
    const std::vector<int>& sides_of(int k) const { return at(sides_of_, k); }
    // The linedefs (with both vertexes in range) and the vertexes by place.
    const Grid& line_grid() const { return lines_; }
    const Grid& vertex_grid() const { return verts_; }

    // The linedef that shows sidedef s, as the map loader's sideline gives
    // it: the highest that uses it, -1 for none.
    int line_of_side(int s) const;
    // How many linedef sides name sidedef s.
    int side_uses(const wad::Map& m, int s) const;

    // ---- keeping it up to date: each call follows one change of the map's
    // records, made just before it.
    // Vertex v inserted (unused yet), or removed (no linedef used it).
    void vertex_inserted(const wad::Map& m, int v);
    void vertex_removed(int v, const wad::Vertex& was);
    // Vertex v moved from `was`: its place and its linedefs' cells.
    void vertex_moved(const wad::Map& m, int v, const wad::Vertex& was);
    // Linedef l inserted, removed (its record `was`), or changed from `was`.
    void line_inserted(const wad::Map& m, int l);
    void line_removed(const wad::Map& m, int l, const wad::Linedef& was);
    void line_changed(const wad::Map& m, int l, const wad::Linedef& was);
    // Sidedef s inserted, removed (no linedef used it), or moved to another
    // sector from `was_sector`.
    void side_inserted(const wad::Map& m, int s);
    void side_removed(int s, int was_sector);
    void side_changed(const wad::Map& m, int s, int was_sector);
    // Sector k inserted (no sidedef in it yet), or removed (none was).
    void sector_inserted(int k);
    void sector_removed(int k);

    // While set, every insertion and removal told is also written here, in
    // the order told.  Not part of the index: two indexes of the same map
    // are equal whoever listens.
    std::vector<Renumbered>* renumbered = nullptr;

    bool operator==(const Topology& o) const
    {
        return lines_at_ == o.lines_at_ && lines_of_side_ == o.lines_of_side_ &&
               sides_of_ == o.sides_of_ && lines_ == o.lines_ && verts_ == o.verts_;
    }

private:
    std::vector<std::vector<int>> lines_at_;
    std::vector<std::vector<int>> lines_of_side_;
    std::vector<std::vector<int>> sides_of_;
    Grid lines_, verts_;

    static const std::vector<int>& at(const std::vector<std::vector<int>>& lists, int i);
    void add_line(const wad::Map& m, int l, const wad::Linedef& line);
    void drop_line(const wad::Map& m, int l, const wad::Linedef& line);
    void note(Renumbered::Kind kind, int index, bool inserted) const
    {
        if (renumbered) renumbered->push_back({kind, index, inserted});
    }
};

} // namespace geo
