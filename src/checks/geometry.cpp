// The shape of the map: lines of no length or on top of each other, lines
// that cross, sectors whose sides do not close, sides that face another
// sector than their own, and records nothing uses.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

#include "checks/groups.h"
#include "checks/shape_parts.h"

namespace checks {

namespace {

uint64_t point_key(int64_t x, int64_t y)
{
    return (static_cast<uint64_t>(static_cast<uint16_t>(x)) << 16) | static_cast<uint16_t>(y);
}

int64_t orient(int64_t ax, int64_t ay, int64_t bx, int64_t by, int64_t cx, int64_t cy)
{
    return (bx - ax) * (cy - ay) - (by - ay) * (cx - ax);
}

int sign(int64_t v)
{
    return (v > 0) - (v < 0);
}

bool share_end(const Segment& a, const Segment& b)
{
    return (a.x1 == b.x1 && a.y1 == b.y1) || (a.x1 == b.x2 && a.y1 == b.y2) ||
           (a.x2 == b.x1 && a.y2 == b.y1) || (a.x2 == b.x2 && a.y2 == b.y2);
}

enum class Meet { No, Cross, Overlap };

// Whether two lines cross inside both (not at an end), or lie on the same
// line and overlap over a length.
Meet meet(const Segment& a, const Segment& b)
{
    const int d1 = sign(orient(a.x1, a.y1, a.x2, a.y2, b.x1, b.y1));
    const int d2 = sign(orient(a.x1, a.y1, a.x2, a.y2, b.x2, b.y2));
    const int d3 = sign(orient(b.x1, b.y1, b.x2, b.y2, a.x1, a.y1));
    const int d4 = sign(orient(b.x1, b.y1, b.x2, b.y2, a.x2, a.y2));
    if (d1 * d2 < 0 && d3 * d4 < 0) return share_end(a, b) ? Meet::No : Meet::Cross;
    if (d1 != 0 || d2 != 0) return Meet::No;
    // On one line: overlap along its longer axis.
    const bool along_x = std::abs(a.x2 - a.x1) >= std::abs(a.y2 - a.y1);
    const int64_t a0 = along_x ? std::min(a.x1, a.x2) : std::min(a.y1, a.y2);
    const int64_t a1 = along_x ? std::max(a.x1, a.x2) : std::max(a.y1, a.y2);
    const int64_t b0 = along_x ? std::min(b.x1, b.x2) : std::min(b.y1, b.y2);
    const int64_t b1 = along_x ? std::max(b.x1, b.x2) : std::max(b.y1, b.y2);
    return std::min(a1, b1) > std::max(a0, b0) ? Meet::Overlap : Meet::No;
}

} // namespace

bool lines_meet(const MapIndex& index, int a, int b)
{
    const Segment &sa = index.segment(a), &sb = index.segment(b);
    if (!sa.usable || !sb.usable || zero_length(sa) || zero_length(sb) || sa.inside_one_sector ||
        sb.inside_one_sector)
        return false;
    // A quick box test, which most pairs fail.
    if (std::max(sa.x1, sa.x2) < std::min(sb.x1, sb.x2) ||
        std::max(sb.x1, sb.x2) < std::min(sa.x1, sa.x2) ||
        std::max(sa.y1, sa.y2) < std::min(sb.y1, sb.y2) ||
        std::max(sb.y1, sb.y2) < std::min(sa.y1, sa.y2))
        return false;
    const Meet m = meet(sa, sb);
    if (m == Meet::No) return false;
    uint64_t p = point_key(sa.x1, sa.y1), q = point_key(sa.x2, sa.y2);
    uint64_t r = point_key(sb.x1, sb.y1), t = point_key(sb.x2, sb.y2);
    if (p > q) std::swap(p, q);
    if (r > t) std::swap(r, t);
    return !(m == Meet::Overlap && p == r && q == t); // a duplicate-line
}

void add_line_alone(const MapIndex& index, int l, int first_on, Found& found)
{
    const Place at = line_place(index, l);
    if (zero_length(index.segment(l))) {
        found.add(Severity::Warning, "zero-length-line", {{Kind::Linedef, l}}, at.x, at.y,
                  "both ends of the linedef are at the same place");
        return;
    }
    if (first_on >= 0)
        found.add(Severity::Warning, "duplicate-line",
                  {{Kind::Linedef, first_on}, {Kind::Linedef, l}}, at.x, at.y,
                  "linedef " + std::to_string(l) + " lies on the same two vertexes as linedef " +
                      std::to_string(first_on));
}

// Lines `a` and `b` that cross or overlap, listed with the place where
// they cross (or `b`'s middle, for lines over each other).
void add_meeting(const MapIndex& index, int a, int b, Found& found)
{
    const Segment &sa = index.segment(a), &sb = index.segment(b);
    const bool overlap = meet(sa, sb) == Meet::Overlap;
    const char* code = overlap ? "overlapping-lines" : "crossing-lines";
    if (!found.listed(Severity::Warning, code)) return;
    Place at = line_place(index, b);
    if (!overlap) {
        const double d = static_cast<double>((sa.x2 - sa.x1) * (sb.y2 - sb.y1) -
                                             (sa.y2 - sa.y1) * (sb.x2 - sb.x1));
        const double t = static_cast<double>((sb.x1 - sa.x1) * (sb.y2 - sb.y1) -
                                             (sb.y1 - sa.y1) * (sb.x2 - sb.x1)) /
                         d;
        at = {static_cast<int>(
                  std::lround(static_cast<double>(sa.x1) + t * static_cast<double>(sa.x2 - sa.x1))),
              static_cast<int>(std::lround(static_cast<double>(sa.y1) +
                                           t * static_cast<double>(sa.y2 - sa.y1)))};
    }
    found.keep(Severity::Warning, code, {{Kind::Linedef, a}, {Kind::Linedef, b}}, at.x, at.y,
               overlap ? "the two linedefs lie over each other along a length"
                       : "the two linedefs cross without a shared vertex");
}

namespace {

void check_lines(const MapIndex& index, Found& found)
{
    const wad::Map& map = index.map;
    // Each line's two ends, in order, beside its number: sorted, the lines
    // on the same two places come together, the first of them first.
    std::vector<std::pair<uint64_t, int>> on;
    on.reserve(static_cast<size_t>(map.lines.count()));
    for (int l = 0; l < map.lines.count(); ++l) {
        const Segment& s = index.segment(l);
        if (!s.usable || zero_length(s)) continue;
        uint64_t p = point_key(s.x1, s.y1), q = point_key(s.x2, s.y2);
        if (p > q) std::swap(p, q);
        on.push_back({(p << 32) | q, l});
    }
    std::sort(on.begin(), on.end());
    std::vector<int> first_on(static_cast<size_t>(map.lines.count()),
                              -1); // the first line on the same places
    for (size_t i = 1, head = 0; i < on.size(); ++i) {
        if (on[i].first != on[head].first)
            head = i;
        else
            first_on[static_cast<size_t>(on[i].second)] = on[head].second;
    }
    for (int l = 0; l < map.lines.count(); ++l)
        if (index.segment(l).usable)
            add_line_alone(index, l, first_on[static_cast<size_t>(l)], found);

    // Every pair of lines that share a cell of the index, each pair once:
    // each line in turn with the higher-numbered lines of its cells, a mark
    // per line saying it was already tested with this one.  So the cost is
    // the lines near each line, with no set of the pairs tested.
    // Each line's pairs are listed as its own pass over its cells ends, in
    // the order of the other line, so that nothing grows with the number
    // of pairs (a map of lines that all cross has millions).
    std::vector<int> tested_with(static_cast<size_t>(map.lines.count()), -1);
    std::vector<int> met;
    for (int a = 0; a < map.lines.count(); ++a) {
        const Segment& sa = index.segment(a);
        // A line inside one sector (a trigger, as a rule) parts no
        // sectors, and may cross what it likes.
        if (!sa.usable || zero_length(sa) || sa.inside_one_sector) continue;
        met.clear();
        const int64_t left = std::min(sa.x1, sa.x2), right = std::max(sa.x1, sa.x2);
        const int64_t bottom = std::min(sa.y1, sa.y2), top = std::max(sa.y1, sa.y2);
        index.lines_sharing_cells(a, [&](int b, int64_t x1, int64_t y1, int64_t x2, int64_t y2) {
            // The box test of lines_meet first, on the ends at hand.
            if (b <= a || std::max(x1, x2) < left || right < std::min(x1, x2) ||
                std::max(y1, y2) < bottom || top < std::min(y1, y2))
                return;
            if (tested_with[static_cast<size_t>(b)] == a) return;
            tested_with[static_cast<size_t>(b)] = a;
            if (lines_meet(index, a, b)) met.push_back(b);
        });
        std::sort(met.begin(), met.end());
        for (const int b : met) add_meeting(index, a, b, found);
    }
}

} // namespace

namespace {

// How many of each sector's sides start at a place minus how many end
// there, a few sectors a place.
class Balance {
public:
    void clear() { of_.clear(); }
    void add(int sector, int by)
    {
        for (auto& [k, n] : of_)
            if (k == sector) {
                n += by;
                return;
            }
        of_.push_back({sector, by});
    }
    // The sides of the linedefs at vertex v (those of no length left out),
    // each taken in the direction that keeps its sector on its right.
    void add_vertex(const MapIndex& index, int v)
    {
        for (const int l : index.lines_at(v)) {
            const Segment& s = index.segment(l);
            if (!s.usable || zero_length(s)) continue;
            const wad::Linedef& line = index.map.lines[l];
            const int by = line.from == v ? +1 : -1;
            if (const int front = index.sector_of_side(index.side_of_line(l, 0)); front >= 0)
                add(front, by);
            if (const int back = index.sector_of_side(index.side_of_line(l, 1)); back >= 0)
                add(back, -by);
        }
    }
    bool even() const
    {
        for (const auto& [k, n] : of_)
            if (n != 0) return false;
        return true;
    }
    const std::vector<std::pair<int, int>>& sectors() const { return of_; }

private:
    std::vector<std::pair<int, int>> of_;
};

} // namespace

// A sector is closed when its sides form loops: at every place, as many of
// its sides (taken in the direction that keeps the sector on their right)
// end there as start there.  Each vertex's linedefs come from the topology
// index; where they do not balance, the vertexes at the same place (a map
// may have two) are summed with it.
void check_closed(const MapIndex& index, Found& found)
{
    const wad::Map& map = index.map;
    const auto key = [](int sector, int64_t x, int64_t y) {
        return (static_cast<uint64_t>(sector) << 32) | point_key(x, y);
    };
    std::vector<uint64_t> open; // sector and place
    Balance at_vertex, at_place;
    for (int v = 0; v < map.verts.count(); ++v) {
        at_vertex.clear();
        at_vertex.add_vertex(index, v);
        if (at_vertex.even()) continue;
        const wad::Vertex& p = map.verts[v];
        at_place.clear();
        index.vertexes_at(p.x, p.y, [&](int w) { at_place.add_vertex(index, w); });
        for (const auto& [sector, n] : at_place.sectors())
            if (n != 0) open.push_back(key(sector, p.x, p.y));
    }
    std::sort(open.begin(), open.end());
    const auto open_at = [&](uint64_t k) {
        return std::binary_search(open.begin(), open.end(), k);
    };
    std::vector<bool> told(static_cast<size_t>(map.sects.count()));
    for (int l = 0; l < map.lines.count(); ++l) {
        const Segment& s = index.segment(l);
        if (!s.usable || zero_length(s)) continue;
        for (int which = 0; which < 2; ++which) {
            const int sector = index.sector_of_side(index.side_of_line(l, which));
            if (sector < 0 || told[static_cast<size_t>(sector)]) continue;
            for (const auto& [x, y] : {std::pair{s.x1, s.y1}, std::pair{s.x2, s.y2}}) {
                if (!open_at(key(sector, x, y))) continue;
                told[static_cast<size_t>(sector)] = true;
                found.add(Severity::Error, "unclosed-sector",
                          {{Kind::Sector, sector}, {Kind::Linedef, l}}, static_cast<int>(x),
                          static_cast<int>(y),
                          "the sector's sides do not close at this vertex (linedef " +
                              std::to_string(l) + ")");
                break;
            }
        }
    }
}

namespace {

// What a ray meets first: the sector of the side of the line met facing
// its start (-1 for none: the outside of the map), and whether it met that
// line at an end, where the side it sees is not to be trusted.
struct Seen {
    int sector = -1;
    bool at_vertex = false;
    double reach = 0; // how far along the ray the line met is; infinity for none
};

// The first line a ray from (x, y) in direction (dx, dy) meets, leaving out
// linedef `skip`.
Seen sector_seen(const MapIndex& index, double x, double y, double dx, double dy, int skip)
{
    double nearest = std::numeric_limits<double>::infinity();
    int hit = -1, hit_side = 0;
    bool at_end = false;
    // Just past the nearest, so that a walk of the cells goes on to a line
    // met as near that lies only in the next one.
    double reach = nearest;
    index.lines_along_ray(x, y, dx, dy, [&](int l, double x1, double y1, double x2, double y2) {
        // The lines wholly on one side of the ray's line are passed over
        // before the visit.
        const double ox = x1 - x, oy = y1 - y, ex = x2 - x, ey = y2 - y;
        if (l == skip || index.inside_one_sector(l)) return reach;
        const double sx = ex - ox, sy = ey - oy;
        const double d = dx * sy - dy * sx;
        if (d == 0) return reach;
        const double t = (ox * sy - oy * sx) / d; // along the ray
        const double u = (ox * dy - oy * dx) / d; // along the line
        // Of two lines met as near, the lower-numbered, whichever the
        // index gave first.
        if (t <= 0 || u < 0 || u > 1 || t > nearest || (t == nearest && l > hit)) return reach;
        nearest = t;
        reach = geo::just_past(nearest);
        hit = l;
        const double end = 1e-3 / std::sqrt(sx * sx + sy * sy);
        at_end = u < end || u > 1 - end;
        // The start is on the line's right (front) when the line turns
        // clockwise to it.
        hit_side = (sx * (-oy) - sy * (-ox)) < 0 ? 0 : 1;
        return reach;
    });
    if (hit < 0) return {-1, false, nearest};
    return {index.sector_of_side(index.side_of_line(hit, hit_side)), at_end, nearest};
}

// The part of the map a ray from (x, y) in direction (dx, dy) looked at, as
// far as `reach`, added to `box`.
void take_in(RayBox& box, double x, double y, double dx, double dy, double reach)
{
    // A ray that met nothing ran off the map: as far as the map's numbers go.
    const double far = std::isinf(reach) ? 200000.0 : reach;
    for (const double t : {0.0, far}) {
        box.x0 = std::min(box.x0, x + dx * t);
        box.x1 = std::max(box.x1, x + dx * t);
        box.y0 = std::min(box.y0, y + dy * t);
        box.y1 = std::max(box.y1, y + dy * t);
    }
}

} // namespace

void face_line(const MapIndex& index, int l, Found& found, RayBox* looked)
{
    {
        const Segment& s = index.segment(l);
        // A line inside one sector faces that sector's inside, or another
        // sector drawn in it, by the mapper's design.
        if (!s.usable || zero_length(s) || s.inside_one_sector) return;
        const double dx = static_cast<double>(s.x2 - s.x1), dy = static_cast<double>(s.y2 - s.y1);
        const double length = std::sqrt(dx * dx + dy * dy);
        const double mx = (static_cast<double>(s.x1) + static_cast<double>(s.x2)) / 2;
        const double my = (static_cast<double>(s.y1) + static_cast<double>(s.y2)) / 2;
        for (int which = 0; which < 2; ++which) {
            const int side = index.side_of_line(l, which);
            const int own = index.sector_of_side(side);
            if (own < 0) continue;
            // The front side is on the right of the line's direction.
            const double nx = (which == 0 ? dy : -dy) / length,
                         ny = (which == 0 ? -dx : dx) / length;
            // Map vertexes lie on a grid, and a ray straight out of a
            // line's middle often runs through one, where what it sees
            // depends on which of the lines there it takes: such a ray is
            // cast again from a little along the line, turned a little.
            Seen seen;
            for (int attempt = 0; attempt < 4; ++attempt) {
                const double along = 0.173 * attempt, turn = 0.0137 * attempt;
                const double rx = nx - ny * turn, ry = ny + nx * turn;
                const double x = mx + dx / length * along, y = my + dy / length * along;
                seen = sector_seen(index, x, y, rx, ry, l);
                if (looked) take_in(*looked, x, y, rx, ry, seen.reach);
                // A ray through a vertex may also slip between its lines
                // and seem to leave the map: that is tried again as well.
                if (!seen.at_vertex && seen.sector >= 0) break;
            }
            if (seen.sector == own) continue;
            const Place at = line_place(index, l);
            found.add(Severity::Warning, "wrong-side-sector",
                      {{Kind::Linedef, l}, {Kind::Sidedef, side}}, at.x, at.y,
                      std::string(which == 0 ? "the front" : "the back") +
                          " sidedef is in sector " + std::to_string(own) + " but faces " +
                          (seen.sector < 0 ? std::string("the outside of the map")
                                           : "sector " + std::to_string(seen.sector)));
        }
    }
}

void check_unused(const MapIndex& index, Found& found)
{
    const wad::Map& map = index.map;
    std::vector<bool> vertex_used(static_cast<size_t>(map.verts.count()));
    std::vector<bool> side_used(static_cast<size_t>(map.sides.count()));
    std::vector<bool> sector_used(static_cast<size_t>(map.sects.count()));
    const auto use_vertex = [&](int v) {
        if (index.vertex_ok(v)) vertex_used[static_cast<size_t>(v)] = true;
    };
    for (const wad::Linedef& line : map.lines) {
        use_vertex(line.from);
        use_vertex(line.to);
        for (int s : {line.side_idx, line.side2_idx})
            if (index.side_ok(s)) side_used[static_cast<size_t>(s)] = true;
    }
    // A node builder adds the vertexes where it splits lines, for its segs.
    for (const wad::Seg& seg : map.segs) {
        use_vertex(seg.start);
        use_vertex(seg.end);
    }
    for (const wad::Sidedef& side : map.sides)
        if (index.sector_ok(side.sect_idx)) sector_used[static_cast<size_t>(side.sect_idx)] = true;
    for (int v = 0; v < map.verts.count(); ++v)
        if (!vertex_used[static_cast<size_t>(v)])
            found.add(Severity::Note, "unused-vertex", {{Kind::Vertex, v}}, map.verts[v].x,
                      map.verts[v].y, "no linedef uses the vertex");
    for (int s = 0; s < map.sides.count(); ++s)
        if (!side_used[static_cast<size_t>(s)])
            found.add(Severity::Note, "unused-sidedef", {{Kind::Sidedef, s}}, 0, 0,
                      "no linedef uses the sidedef");
    for (int s = 0; s < map.sects.count(); ++s)
        if (!sector_used[static_cast<size_t>(s)])
            found.add(Severity::Note, "unused-sector", {{Kind::Sector, s}}, 0, 0,
                      "no sidedef is in the sector");
}

void check_shape(const MapIndex& index, Found& found)
{
    check_lines(index, found);
    check_closed(index, found);
    for (int l = 0; l < index.map.lines.count(); ++l) face_line(index, l, found, nullptr);
}

} // namespace checks
