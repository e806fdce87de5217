/*
 * Moves, turns, mirrors and scales a chosen set of vertexes and things through one shared routine,
 * place_group. Each public transform builds one function from a point in half units to a point in
 * whole units and another for the things' angles, and hands both over. place_group works out and
 * checks the new positions first, and writes to the map only when nothing was refused. Pivots are
 * doubled too, so that the middle of a box of odd width needs no rounding.
 */
#include "mapedit/group_transform.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <string>

#include "mapedit/renumber.h"
#include "mapgeom/sector_at.h"

namespace shape {

namespace {

// A point in half units, wide enough for any doubled 16-bit coordinate,
// and one in whole units.
struct Half {
    long x2, y2;
};
struct Whole {
    long x, y;
};
// Where a transform takes a point given in half units.
using Placing = std::function<Whole(Half)>;

constexpr long kLow = std::numeric_limits<int16_t>::min();
constexpr long kHigh = std::numeric_limits<int16_t>::max();

bool in_range(long c)
{
    return c >= kLow && c <= kHigh;
}

// Halves toward minus infinity, where plain division would go toward zero: -3 gives -((3 + 1) / 2)
// = -2, and 3 gives 1.
long floor_half(long doubled)
{
    return doubled >= 0 ? doubled / 2 : -((-doubled + 1) / 2);
}

long rounded(double c)
{
    return std::lround(c);
}

// The group's vertexes and things each once, only those the map has.
std::vector<int> each_once(std::vector<int> records, int count)
{
    std::erase_if(records, [count](int r) { return r < 0 || r >= count; });
    std::sort(records.begin(), records.end());
    records.erase(std::unique(records.begin(), records.end()), records.end());
    return records;
}

// The remainder of a negative number may be negative, so 360 is added before the second one: -90
// stays -90, then becomes 270.
int normal_angle(long a)
{
    return static_cast<int>(((a % 360) + 360) % 360);
}

// Every point of the group placed by `place` (in whole units), the things
// turned by `turn`; refused whole when a point would leave the range or a
// linedef would have length zero.  With `reverse`, each linedef both of
// whose ends moved is turned round (a mirror).
Outcome place_group(wad::Map& m, geo::Topology& t, const Group& g, const Placing& place,
                    const std::function<int(int)>& turn, bool reverse)
{
    const std::vector<int> vs = each_once(g.vertexes, m.verts.count());
    const std::vector<int> ts = each_once(g.things, m.things.count());
    // `at` holds where each vertex of the map will be, moved or not, so that the length check
    // below can compare a moving end with one that stays.
    std::vector<wad::Vertex> at(static_cast<size_t>(m.verts.count()));
    std::vector<bool> moving(at.size(), false);
    for (int i = 0; i < m.verts.count(); ++i) at[static_cast<size_t>(i)] = m.verts[i];
    for (int v : vs) {
        const Whole to = place({2L * m.verts[v].x, 2L * m.verts[v].y});
        if (!in_range(to.x) || !in_range(to.y))
            return Outcome::refused("Vertex " + std::to_string(v) + " would go off the map");
        at[static_cast<size_t>(v)] = {static_cast<int16_t>(to.x), static_cast<int16_t>(to.y)};
        moving[static_cast<size_t>(v)] = true;
    }
    std::vector<wad::Thing> things;
    for (int i : ts) {
        wad::Thing th = m.things[i];
        const Whole to = place({2L * th.x, 2L * th.y});
        if (!in_range(to.x) || !in_range(to.y))
            return Outcome::refused("Thing " + std::to_string(i) + " would go off the map");
        th.x = static_cast<int16_t>(to.x);
        th.y = static_cast<int16_t>(to.y);
        th.ang = static_cast<int16_t>(turn(th.ang));
        things.push_back(th);
    }
    std::vector<int> turned_round;
    for (int l = 0; l < m.lines.count(); ++l) {
        const wad::Linedef& ld = m.lines[l];
        if (!m.has_ends(ld) || ld.from == ld.to) continue;
        const bool from_moves = moving[ld.from], to_moves = moving[ld.to];
        // A linedef with neither end moving keeps its length, so one that already has length zero
        // does not block the transform.
        if (!from_moves && !to_moves) continue;
        const wad::Vertex a = at[ld.from], b = at[ld.to];
        if (a.x == b.x && a.y == b.y)
            return Outcome::refused("Linedef " + std::to_string(l) + " would have length zero");
        if (reverse && from_moves && to_moves) turned_round.push_back(l);
    }
    // Nothing above has written to the map, so a refusal leaves it whole. The index is told the
    // old position, which must be read before the vertex is overwritten.
    for (int v : vs) {
        const wad::Vertex was = m.verts[v];
        m.verts[v] = at[static_cast<size_t>(v)];
        t.vertex_moved(m, v, was);
    }
    for (size_t k = 0; k < ts.size(); ++k) m.things[ts[k]] = things[k];
    // A mirror puts a linedef's right side on its left. From (0, 0) to (10, 0) the front faces
    // down; mirrored about x = 0 it would face up, and swapping the ends makes it face down again.
    for (int l : turned_round) {
        wad::Linedef now = m.lines[l];
        std::swap(now.from, now.to);
        change_line(m, t, l, now);
    }
    if (!turned_round.empty()) write_cross_references(m, t);
    return Outcome::made(static_cast<int>(vs.size() + ts.size()));
}

} // namespace

Pivot middle_of(const wad::Map& m, const Group& g)
{
    // The box starts inside out, so a group with no point in the map still has x1 > x2 and gets
    // the default pivot. The sum of two opposite edges is the middle in half units: x from 0 to 5
    // gives 5, which is 2.5.
    long x1 = kHigh, y1 = kHigh, x2 = kLow, y2 = kLow;
    const auto take = [&](long x, long y) {
        x1 = std::min(x1, x);
        x2 = std::max(x2, x);
        y1 = std::min(y1, y);
        y2 = std::max(y2, y);
    };
    for (int v : each_once(g.vertexes, m.verts.count())) take(m.verts[v].x, m.verts[v].y);
    for (int i : each_once(g.things, m.things.count())) take(m.things[i].x, m.things[i].y);
    if (x1 > x2) return {};
    return {static_cast<int>(x1 + x2), static_cast<int>(y1 + y2)};
}

int turned_angle(int angle, int degrees)
{
    return normal_angle(long{angle} + degrees);
}

int mirrored_angle(int angle, Mirror how)
{
    return normal_angle(how == Mirror::Horizontal ? 180L - angle : -long{angle});
}

std::vector<int> things_in(const wad::Map& m, const geo::Topology& t,
                           const std::vector<int>& sectors)
{
    std::vector<int> out;
    if (sectors.empty()) return out;
    for (int i = 0; i < m.things.count(); ++i) {
        const int k =
            geo::sector_at(m, t, m.things[i].x, m.things[i].y, geo::InnerLines::PassThrough);
        if (k >= 0 && std::find(sectors.begin(), sectors.end(), k) != sectors.end())
            out.push_back(i);
    }
    return out;
}

Outcome move_group(wad::Map& m, geo::Topology& t, const Group& g, int dx, int dy)
{
    const Placing place = [dx, dy](Half h) { return Whole{h.x2 / 2 + dx, h.y2 / 2 + dy}; };
    return place_group(
        m, t, g, place, [](int a) { return a; }, false);
}

Outcome turn_quarters(wad::Map& m, geo::Topology& t, const Group& g, Pivot p, int quarters)
{
    const int q = ((quarters % 4) + 4) % 4;
    // One half and one whole: the half goes half a unit down.
    if ((p.x2 & 1) != (p.y2 & 1))
        p = {static_cast<int>(2 * floor_half(p.x2)), static_cast<int>(2 * floor_half(p.y2))};
    // Each step takes (dx, dy) to (-dy, dx). The point is even in half units and the pivot's
    // coordinates are both even or both odd, so the sums are even and halve exactly: (0, 0) about
    // the pivot (5, 5) starts at (-5, -5), turns to (5, -5) and lands on (5, 0) in whole units.
    const Placing place = [p, q](Half h) {
        long dx = h.x2 - p.x2, dy = h.y2 - p.y2;
        for (int i = 0; i < q; ++i) {
            const long x = -dy;
            dy = dx;
            dx = x;
        }
        return Whole{floor_half(p.x2 + dx), floor_half(p.y2 + dy)};
    };
    return place_group(
        m, t, g, place, [q](int a) { return turned_angle(a, 90 * q); }, false);
}

Outcome turn_degrees(wad::Map& m, geo::Topology& t, const Group& g, Pivot p, double degrees)
{
    const double r = degrees * std::acos(-1.0) / 180.0, c = std::cos(r), s = std::sin(r);
    const Placing place = [p, c, s](Half h) {
        const double dx = (h.x2 - p.x2) / 2.0, dy = (h.y2 - p.y2) / 2.0;
        return Whole{rounded(p.x2 / 2.0 + c * dx - s * dy), rounded(p.y2 / 2.0 + s * dx + c * dy)};
    };
    // The points turn by the exact angle, the things by the nearest whole degree: 22.5 turns them
    // by 23.
    const int whole = static_cast<int>(rounded(std::fmod(degrees, 360.0)));
    return place_group(
        m, t, g, place, [whole](int a) { return turned_angle(a, whole); }, false);
}

Outcome mirror(wad::Map& m, geo::Topology& t, const Group& g, Pivot p, Mirror how)
{
    const Placing place = [p, how](Half h) {
        // The mirrored point is twice the pivot less the point, and the pivot is already doubled,
        // so the result is whole even about a half: x = 1 with p.x2 = 5 gives 4.
        return how == Mirror::Horizontal ? Whole{p.x2 - h.x2 / 2, h.y2 / 2}
                                         : Whole{h.x2 / 2, p.y2 - h.y2 / 2};
    };
    return place_group(
        m, t, g, place, [how](int a) { return mirrored_angle(a, how); }, true);
}

Outcome scale(wad::Map& m, geo::Topology& t, const Group& g, Pivot p, double factor)
{
    // Written as a negation so that a factor that is not a number is refused too, since comparing
    // it with 0 gives false.
    if (!(factor > 0) || !std::isfinite(factor))
        return Outcome::refused("The factor must be above 0");
    const Placing place = [p, factor](Half h) {
        const double dx = (h.x2 - p.x2) / 2.0, dy = (h.y2 - p.y2) / 2.0;
        return Whole{rounded(p.x2 / 2.0 + factor * dx), rounded(p.y2 / 2.0 + factor * dy)};
    };
    return place_group(
        m, t, g, place, [](int a) { return a; }, false);
}

} // namespace shape
