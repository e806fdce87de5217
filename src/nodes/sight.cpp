#include "nodes/sight.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace nodes {

namespace {

struct Point {
    double x, y;
};

// A piece of a portal, from a to b, with the side it leads into on its
// left.
struct Span {
    Point a, b;
};

struct Portal {
    Point a, b; // the linedef's vertices: its front sector on the right
    int front, back;
};

double cross(const Point& o, const Point& d, const Point& x)
{
    return (d.x - o.x) * (x.y - o.y) - (d.y - o.y) * (x.x - o.x);
}

double length(const Point& a, const Point& b)
{
    const double dx = b.x - a.x, dy = b.y - a.y;
    return std::sqrt(dx * dx + dy * dy); // map units: nothing for hypot to guard against
}

// Closer to a line than this counts as on it, and kept: the clipping
// errs on the side of seeing.
constexpr double kTolerance = 1.0 / 16;

// Keeps the part of `t` on the side of the line o-d that `side` (+1 left,
// -1 right) names, and within `tolerance` times the line's length of it;
// false when nothing is left.
bool clip(Span& t, const Point& o, const Point& d, double side, double tolerance)
{
    const double tol = tolerance * length(o, d);
    const double fa = side * cross(o, d, t.a), fb = side * cross(o, d, t.b);
    if (fa < -tol && fb < -tol) return false;
    if (fa >= -tol && fb >= -tol) return true;
    const double at = (-tol - fa) / (fb - fa);
    const Point cut{t.a.x + at * (t.b.x - t.a.x), t.a.y + at * (t.b.y - t.a.y)};
    (fa < -tol ? t.a : t.b) = cut;
    return true;
}

// Keeps the part of `t` past the line of `portal` (a whole portal, whose
// ends are whole units, so the sign is exact), on the line itself only a
// point where `t` leaves it: a straight line that crossed a portal never
// meets its line again, so a portal in line with it is out of sight.
bool clip_beyond(Span& t, const Span& portal)
{
    const double fa = cross(portal.a, portal.b, t.a), fb = cross(portal.a, portal.b, t.b);
    if (fa <= 0 && fb <= 0) return false;
    if (fa >= 0 && fb >= 0) return true;
    const double at = -fa / (fb - fa);
    const Point cut{t.a.x + at * (t.b.x - t.a.x), t.a.y + at * (t.b.y - t.a.y)};
    (fa < 0 ? t.a : t.b) = cut;
    return true;
}

// Whether some of `s` lies before the portal `t` leads through (on its
// line counts): a line of sight crosses a portal from before it.
bool partly_before(const Span& s, const Span& t)
{
    const double tol = kTolerance * length(t.a, t.b);
    return std::min(cross(t.a, t.b, s.a), cross(t.a, t.b, s.b)) <= tol;
}

// Keeps the part of `t` a straight line through `source` and then `pass`
// can reach: between the two lines that join an end of each and have the
// other ends on opposite sides.
bool clip_to_view(Span& t, const Span& source, const Span& pass)
{
    const Point s[2] = {source.a, source.b}, p[2] = {pass.a, pass.b};
    for (int i = 0; i < 2; ++i)
        for (int j = 0; j < 2; ++j) {
            const double len = length(s[i], p[j]);
            if (len < kTolerance) continue;
            const double tol = kTolerance * len;
            const double cs = cross(s[i], p[j], s[1 - i]), cp = cross(s[i], p[j], p[1 - j]);
            const bool separating = (cs > tol && cp < -tol) || (cs < -tol && cp > tol);
            if (separating && !clip(t, s[i], p[j], cp > 0 ? 1 : -1, kTolerance)) return false;
        }
    return true;
}

// Portals the chains may look at, shared out among the sectors (each
// gets at least kSectorSteps; the map's whole at most twice kMapSteps),
// and how long a chain may grow, before a sector is left not done: the
// work stays within about 20 ms on the largest Freedoom map.
constexpr long kMapSteps = 500000, kSectorSteps = 300;
constexpr int kDepth = 400;

// Where a point lies along a span, 0 at its start and 1 at its end.
double along(const Span& s, const Point& x)
{
    const double dx = s.b.x - s.a.x, dy = s.b.y - s.a.y;
    return ((x.x - s.a.x) * dx + (x.y - s.a.y) * dy) / (dx * dx + dy * dy);
}

class Tracer {
public:
    Tracer(const wad::Map& m, const std::vector<bool>& traced, const TimeLimit& limit)
        : limit_(limit), of_sector_(static_cast<size_t>(m.sects.count()))
    {
        for (const wad::Linedef& l : m.lines) {
            const int front = m.sector_on(l, 0), back = m.sector_on(l, 1);
            if (front < 0 || back < 0 || front == back || l.from >= m.verts.count() ||
                l.to >= m.verts.count() || !traced[size_t(front)] || !traced[size_t(back)])
                continue;
            const Point a{double(m.verts[l.from].x), double(m.verts[l.from].y)};
            const Point b{double(m.verts[l.to].x), double(m.verts[l.to].y)};
            if (length(a, b) == 0) continue;
            for (int s : {front, back}) of_sector_[size_t(s)].push_back(portals_.size());
            portals_.push_back({a, b, front, back});
        }
        explored_.resize(portals_.size() * 2);
    }

    // False when the chains from `sector` ran past their bound.
    bool trace(size_t sector, Sight& sight)
    {
        steps_ = std::max(kSectorSteps, kMapSteps / long(of_sector_.size()));
        from_ = sector;
        sight_ = &sight;
        for (size_t k : of_sector_[sector]) {
            ++round_; // a new first portal: what was explored through another says nothing
            const int next = beyond(k, int(sector));
            sight.see(sector, size_t(next));
            const Span first = leading_out(k, int(sector));
            if (!follow(first, nullptr, first, next, 1)) return false;
        }
        return true;
    }

    bool timed_out() const { return timed_out_; }

private:
    // The part of a portal, leading out of one of its sectors, whose
    // chains have been followed from the current first portal.
    struct Explored {
        long round = 0;
        double from = 0, to = 0;
    };

    const TimeLimit& limit_;
    std::vector<Portal> portals_;
    std::vector<std::vector<size_t>> of_sector_;
    std::vector<Explored> explored_; // two per portal: out of its front, out of its back
    long round_ = 0, steps_ = 0, map_steps_ = 2 * kMapSteps;
    size_t from_ = 0;
    Sight* sight_ = nullptr;
    bool timed_out_ = false;

    int beyond(size_t k, int from) const
    {
        return portals_[k].front == from ? portals_[k].back : portals_[k].front;
    }

    // Portal k as a span whose left is the sector it leads into from `from`.
    Span leading_out(size_t k, int from) const
    {
        const Portal& p = portals_[k];
        return p.front == from ? Span{p.a, p.b} : Span{p.b, p.a};
    }

    // Whether the piece `t` of portal k out of `from` is new: not within
    // a piece whose chains were followed already (which see all it could).
    // A piece that holds the one before it takes its place.
    bool fresh(size_t k, int from, const Span& t)
    {
        Explored& e = explored_[k * 2 + (portals_[k].front == from ? 0 : 1)];
        const Span whole = leading_out(k, from);
        double lo = along(whole, t.a), hi = along(whole, t.b);
        if (lo > hi) std::swap(lo, hi);
        constexpr double kSlack = 1e-9;
        if (e.round == round_ && lo >= e.from - kSlack && hi <= e.to + kSlack) return false;
        if (e.round != round_ || (lo <= e.from && hi >= e.to)) e = {round_, lo, hi};
        return true;
    }

    // `source` and `pass` are the first portal and the last one's piece
    // in sight, `pass_line` the last one whole.
    bool follow(const Span& source, const Span* pass, const Span& pass_line, int sector, int depth)
    {
        for (size_t k : of_sector_[size_t(sector)]) {
            if (--steps_ <= 0 || --map_steps_ <= 0 || depth >= kDepth) return false;
            if (map_steps_ % 1024 == 0 && limit_.passed()) {
                timed_out_ = true;
                return false;
            }
            const Span whole = leading_out(k, sector);
            if (!partly_before(source, whole) || (pass && !partly_before(*pass, whole))) continue;
            Span t = whole;
            if (!clip_beyond(t, source)) continue;
            if (pass && (!clip_beyond(t, pass_line) || !clip_to_view(t, source, *pass))) continue;
            const int next = beyond(k, sector);
            sight_->see(from_, size_t(next));
            if (!fresh(k, sector, t)) continue;
            if (!follow(source, &t, whole, next, depth + 1)) return false;
        }
        return true;
    }
};

} // namespace

wad::Result<Sight> sight_lines(const wad::Map& m, const std::vector<bool>& traced,
                               const TimeLimit& limit)
{
    const size_t n = static_cast<size_t>(m.sects.count());
    if (std::find(traced.begin(), traced.end(), true) == traced.end()) return Sight(0);
    Sight sight(n);
    Tracer tracer(m, traced, limit);
    for (size_t s = 0; s < n; ++s) {
        if (!traced[s]) continue;
        sight.see(s, s);
        if (tracer.trace(s, sight)) sight.set_done(s);
        if (tracer.timed_out()) return wad::Status::failure(limit.failure());
    }
    return sight;
}

} // namespace nodes
