/*
 * Edits a map's records in place and keeps the indexes between them right. The helpers erase one
 * record and lower the references above it; the edits below first turn references away from a
 * record, then remove it, and finish with rebuild_cross_references, because the numbers held in
 * sideline, sectline and linelist may have shifted. The queries on points, vertexes and sectors
 * only read the map.
 */
#include "mapview/shape.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

namespace mv::shape {

namespace {

// ---- removing records, with every reference after them renumbered

bool side_used(const wad::Map& m, int j)
{
    for (const wad::Linedef& l : m.lines)
        if (l.side_idx == j || l.side2_idx == j) return true;
    return false;
}

bool sector_used(const wad::Map& m, int k)
{
    for (const wad::Sidedef& s : m.sides)
        if (s.sect_idx == k) return true;
    return false;
}

// With record 4 removed, 7 becomes 6 and 3 stays. A reference equal to `removed` is left alone and
// would then name the record that moved into its place, so callers see to it that none remains.
void renumber_after(int16_t& ref, int removed)
{
    if (ref > removed) --ref;
}

void remove_vertex(wad::Map& m, int vx)
{
    m.verts.erase(vx);
    for (wad::Linedef& l : m.lines) {
        renumber_after(l.from, vx);
        renumber_after(l.to, vx);
    }
}

void remove_sidedef(wad::Map& m, int j)
{
    m.sides.erase(j);
    for (wad::Linedef& l : m.lines) {
        if (l.side_idx != -1) renumber_after(l.side_idx, j);
        if (l.side2_idx != -1) renumber_after(l.side2_idx, j);
    }
}

void remove_sector(wad::Map& m, int k)
{
    m.sects.erase(k);
    for (wad::Sidedef& s : m.sides) renumber_after(s.sect_idx, k);
}

// Linedef `l` and then those of its sidedefs that no other linedef uses
// (the higher number first, so that the other keeps its number meanwhile).
void remove_linedef(wad::Map& m, int l)
{
    // Read before the erase, after which slot `l` holds the next linedef.
    const int a = m.lines[l].side_idx, b = m.lines[l].side2_idx;
    m.lines.erase(l);
    const int hi = std::max(a, b), lo = std::min(a, b);
    // Tested after the erase, so that the linedef itself no longer counts as a user. The `lo !=
    // hi` below keeps a sidedef used on both sides from being removed twice, which would take its
    // successor too.
    if (hi != -1 && !side_used(m, hi)) remove_sidedef(m, hi);
    if (lo != -1 && lo != hi && !side_used(m, lo)) remove_sidedef(m, lo);
}

double length(const wad::Map& m, int from, int to)
{
    const double dx = m.verts[to].x - m.verts[from].x, dy = m.verts[to].y - m.verts[from].y;
    return std::sqrt(dx * dx + dy * dy);
}

// Offsets are whole units, so the length is rounded to the nearest: 10 advanced by 45.25 gives 55.
int16_t advanced(int16_t offset, double by)
{
    return static_cast<int16_t>(offset + static_cast<int>(std::lround(by)));
}

} // namespace

bool on_front(const wad::Map& m, int l, double x, double y)
{
    const wad::Vertex& a = m.verts[m.lines[l].from];
    const wad::Vertex& b = m.verts[m.lines[l].to];
    // Cross product of the linedef's direction and the way to the point, negative on the right.
    // From (0, 0) to (0, 10), the point (5, 5) gives 0 * 5 - 10 * 5 = -50: front.
    const double cross = (b.x - a.x) * (y - a.y) - (b.y - a.y) * (x - a.x);
    return cross <= 0; // right of from -> to, or on the line
}

int sector_at(const wad::Map& m, double x, double y)
{
    // A ray from the point to the right: the first linedef it meets bounds
    // the room the point is in.  A linedef counts where the ray crosses its
    // span of y from the lower end up to, not including, the upper one, so
    // that a ray through a vertex meets one of the two linedefs there.
    double nearest = std::numeric_limits<double>::infinity();
    int hit = -1;
    for (int i = 0; i < m.lines.count(); ++i) {
        const wad::Vertex& a = m.verts[m.lines[i].from];
        const wad::Vertex& b = m.verts[m.lines[i].to];
        const double lo = std::min(a.y, b.y), hi = std::max(a.y, b.y);
        double cx;
        if (a.y == b.y) {
            // Along the ray: counted only when the point lies on it.
            if (y != a.y || x < std::min(a.x, b.x) || x > std::max(a.x, b.x)) continue;
            // The point lies on the linedef, so its distance is 0 and no later linedef can replace
            // it.
            cx = x;
        } else {
            if (y < lo || y >= hi) continue;
            // The x where the linedef crosses height y; horizontal ones took the branch above, so
            // the divisor is not 0. From (10, 0) to (20, 10) at y = 5: 10 + 5 * 10 / 10 = 15.
            cx = a.x + (y - a.y) * (b.x - a.x) / (b.y - a.y);
            if (cx < x) continue;
        }
        // Strictly less, so at equal distance the lower linedef number wins.
        if (cx - x < nearest) {
            nearest = cx - x;
            hit = i;
        }
    }
    if (hit < 0) return -1;
    const wad::Linedef& l = m.lines[hit];
    // Behind a one-sided linedef the index is -1, which means the point is outside every sector.
    const int side = on_front(m, hit, x, y) ? l.side_idx : l.side2_idx;
    if (side < 0 || side >= m.sides.count()) return -1;
    return m.sides[side].sect_idx;
}

// Counts ends, not linedefs: one that starts and ends at `vx` adds 2.
int lines_at_vertex(const wad::Map& m, int vx)
{
    int n = 0;
    for (const wad::Linedef& l : m.lines) n += (l.from == vx) + (l.to == vx);
    return n;
}

std::vector<int> sector_vertexes(const wad::Map& m, int k)
{
    std::vector<int> out;
    const auto faces = [&m, k](int side) {
        return side >= 0 && side < m.sides.count() && m.sides[side].sect_idx == k;
    };
    for (const wad::Linedef& l : m.lines) {
        if (!faces(l.side_idx) && !faces(l.side2_idx)) continue;
        out.push_back(l.from);
        out.push_back(l.to);
    }
    // Linedefs that meet share a vertex, and unique drops only neighbouring repeats, hence the
    // sort. The result is ascending, each vertex once.
    std::sort(out.begin(), out.end());
    out.erase(std::unique(out.begin(), out.end()), out.end());
    return out;
}

void join_vertex(wad::Map& m, int from, int onto)
{
    if (from == onto) return;
    for (wad::Linedef& l : m.lines) {
        if (l.from == from) l.from = static_cast<int16_t>(onto);
        if (l.to == from) l.to = static_cast<int16_t>(onto);
    }
    // From the end, since removing linedef i moves only later ones, which were already looked at.
    for (int i = m.lines.count() - 1; i >= 0; --i)
        if (m.lines[i].from == m.lines[i].to) remove_linedef(m, i);
    // No linedef names `from` by now, as remove_vertex needs. If `onto` is the higher number it
    // drops by one: after joining 2 onto 7, the joined vertex is 6.
    remove_vertex(m, from);
    rebuild_cross_references(m);
}

int split_linedef(wad::Map& m, int l, int16_t x, int16_t y)
{
    m.verts.append_whole({x, y});
    const int mid = m.verts.count() - 1;
    wad::Linedef old = m.lines[l];
    // For a linedef 100 long split at 30, with both offsets 8: the new front gets 8 + 30 = 38, the
    // new back keeps 8, and the old back gets 8 + 70 = 78.
    const double first = length(m, old.from, mid), second = length(m, mid, old.to);
    wad::Linedef added = old;
    added.from = static_cast<int16_t>(mid);
    m.lines[l].to = static_cast<int16_t>(mid);
    // The front runs from -> to: its second part starts the first part's
    // length further on.  The back runs to -> from: the new part's back
    // starts where the old back did, and the old part's back one second
    // part further on.
    if (old.side_idx != -1) {
        wad::Sidedef s = m.sides[old.side_idx];
        s.xoff = advanced(s.xoff, first);
        m.sides.append_whole(s);
        added.side_idx = static_cast<int16_t>(m.sides.count() - 1);
    }
    if (old.side2_idx != -1) {
        wad::Sidedef s = m.sides[old.side2_idx];
        m.sides.append_whole(s);
        added.side2_idx = static_cast<int16_t>(m.sides.count() - 1);
        // Only after the copy was appended, which has to keep the old offset.
        m.sides[old.side2_idx].xoff = advanced(m.sides[old.side2_idx].xoff, second);
    }
    // New records are all appended, so `l` and every other existing number stay valid.
    m.lines.append_whole(added);
    rebuild_cross_references(m);
    return mid;
}

std::string delete_vertex(wad::Map& m, int vx)
{
    std::vector<int> at;
    for (int i = 0; i < m.lines.count(); ++i) {
        // A linedef with both ends at `vx` is entered twice, which the test for equal entries
        // below catches.
        if (m.lines[i].from == vx) at.push_back(i);
        if (m.lines[i].to == vx) at.push_back(i);
    }
    if (at.size() != 2) return std::to_string(at.size()) + " lines meet here";
    if (at[0] == at[1]) return "a line of length 0";
    wad::Linedef& keep = m.lines[at[0]];
    const wad::Linedef& gone = m.lines[at[1]];
    // Say `keep` runs 1 -> 4 and `gone` 4 -> 9, with `vx` 4: `keep` becomes 1 -> 9, then 1 -> 8
    // once vertex 4 is removed.
    const int16_t far_end = gone.from == vx ? gone.to : gone.from;
    const int16_t keep_other = keep.from == vx ? keep.to : keep.from;
    // Both linedefs join the same two vertexes, so the merged one would start and end at one
    // vertex.
    if (far_end == keep_other) return "it would close a line";
    if (keep.from == vx)
        keep.from = far_end;
    else
        keep.to = far_end;
    // Only after `keep` is changed: the removal shifts the records that `keep` and `gone` refer
    // to. It also drops the second linedef's use of `vx`, so that the vertex can go.
    remove_linedef(m, at[1]);
    remove_vertex(m, vx);
    rebuild_cross_references(m);
    return "";
}

void delete_linedef(wad::Map& m, int l)
{
    const wad::Linedef gone = m.lines[l];
    const auto sector_of = [&m](int side) {
        return side >= 0 && side < m.sides.count() ? static_cast<int>(m.sides[side].sect_idx) : -1;
    };
    // Looked up before the removal, which may delete and renumber sidedefs but leaves sector
    // numbers alone.
    const int front = sector_of(gone.side_idx), back = sector_of(gone.side2_idx);
    remove_linedef(m, l);
    // A one-sided linedef, or one with the same sector on both sides, joins nothing. Otherwise all
    // sidedefs of the back sector move, those of other linedefs too, so that both rooms become one
    // with the front sector's values.
    if (front >= 0 && back >= 0 && front != back) {
        for (wad::Sidedef& s : m.sides)
            if (s.sect_idx == back) s.sect_idx = static_cast<int16_t>(front);
        if (!sector_used(m, back)) remove_sector(m, back);
    }
    rebuild_cross_references(m);
}

void flip_linedef(wad::Map& m, int l)
{
    wad::Linedef& ld = m.lines[l];
    // Turning the direction exchanges right and left, so the sides of a two-sided linedef are
    // swapped as well and go on facing the same sectors.
    std::swap(ld.from, ld.to);
    // A linedef without a front side is not playable: a one-sided one
    // keeps its side in front, and only its direction turns.
    if (ld.side2_idx != -1) std::swap(ld.side_idx, ld.side2_idx);
    rebuild_cross_references(m);
}

void rebuild_cross_references(wad::Map& m)
{
    // The linedef of each sidedef, -1 where none uses it; for a shared sidedef the highest linedef
    // number stays.
    m.sideline.assign(static_cast<size_t>(m.sides.count()), -1);
    const auto valid_side = [&m](int j) { return j >= 0 && j < m.sides.count(); };
    for (int i = 0; i < m.lines.count(); ++i) {
        if (valid_side(m.lines[i].side_idx)) m.sideline[m.lines[i].side_idx] = i;
        if (valid_side(m.lines[i].side2_idx)) m.sideline[m.lines[i].side2_idx] = i;
    }
    const int sectors = m.sects.count();
    // First pass: count the entries of each sector, so that its run in linelist can be laid out
    // before it is filled.
    std::vector<int> per_sector(static_cast<size_t>(sectors), 0);
    size_t used = 0;
    const auto sector_ok = [sectors](int k) { return k >= 0 && k < sectors; };
    for (int j = 0; j < m.sides.count(); ++j) {
        if (m.sideline[j] < 0 || !sector_ok(m.sides[j].sect_idx)) continue;
        ++per_sector[m.sides[j].sect_idx];
        ++used;
    }
    // sectline holds where each sector's run in linelist starts, and -1 ends each run. Counts of
    // 2, 0 and 1 give starts 0, 3 and 4 in a list of 3 + 3 = 6 entries; the empty sector has just
    // its -1.
    m.sectline.assign(static_cast<size_t>(sectors), 0);
    m.linelist.assign(used + static_cast<size_t>(sectors), -1);
    std::vector<int> next(static_cast<size_t>(sectors));
    int k = 0;
    for (int s = 0; s < sectors; ++s) {
        m.sectline[s] = k;
        next[s] = k;
        k += per_sector[s];
        m.linelist[k++] = -1;
    }
    for (int j = 0; j < m.sides.count(); ++j) {
        // Must skip exactly what the counting pass skipped, or a run would overwrite its closing
        // -1. A linedef with both sides in one sector is listed there twice.
        if (m.sideline[j] < 0 || !sector_ok(m.sides[j].sect_idx)) continue;
        m.linelist[next[m.sides[j].sect_idx]++] = m.sideline[j];
    }
}

std::string consistency(const wad::Map& m)
{
    // -1 stands for no sidedef and is accepted on either side; a sidedef's sector below has no
    // such exception.
    const auto side_ok = [&m](int j) { return j == -1 || (j >= 0 && j < m.sides.count()); };
    for (int i = 0; i < m.lines.count(); ++i) {
        const wad::Linedef& l = m.lines[i];
        const std::string at = "linedef " + std::to_string(i);
        // The range comes first, because the length test below indexes the vertexes with these
        // numbers.
        if (l.from < 0 || l.from >= m.verts.count() || l.to < 0 || l.to >= m.verts.count())
            return at + ": vertex out of range";
        if (l.from == l.to) return at + ": one vertex twice";
        if (m.verts[l.from].x == m.verts[l.to].x && m.verts[l.from].y == m.verts[l.to].y)
            return at + ": length zero";
        if (!side_ok(l.side_idx) || !side_ok(l.side2_idx)) return at + ": sidedef out of range";
    }
    for (int j = 0; j < m.sides.count(); ++j)
        if (m.sides[j].sect_idx < 0 || m.sides[j].sect_idx >= m.sects.count())
            return "sidedef " + std::to_string(j) + ": sector out of range";
    return "";
}

} // namespace mv::shape
