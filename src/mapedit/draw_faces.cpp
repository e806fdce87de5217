// The regions of the map's plane that its linedefs bound, each found by
// walking round it.  At each vertex the halves that leave it are kept in
// counterclockwise order, so the walk's next half is the one just after
// the way back: every half then lies on exactly one loop.
#include <algorithm>
#include <cmath>
#include <numeric>

#include "mapedit/draw_parts.h"

namespace shape::drawing {

// Both per-half arrays have two entries per linedef and start at -1. A linedef that fails usable()
// never enters leaving_, so its two places stay -1 and face_of() answers -1 for it. The orderings
// and loops are worked out from the map as it stands here, so a tracer must not outlive the map or
// be asked about one changed since.
FaceTracer::FaceTracer(const wad::Map& m)
    : m_(m), leaving_(static_cast<size_t>(m.verts.count())),
      place_(static_cast<size_t>(2 * m.lines.count()), -1),
      face_(static_cast<size_t>(2 * m.lines.count()), -1)
{
    for (int l = 0; l < m.lines.count(); ++l) {
        if (!usable(m, m.lines[l])) continue;
        leaving_[static_cast<size_t>(m.lines[l].from)].push_back(2 * l);
        leaving_[static_cast<size_t>(m.lines[l].to)].push_back(2 * l + 1);
    }
    for (std::vector<int>& halves : leaving_) {
        std::vector<double> angle(halves.size());
        for (size_t i = 0; i < halves.size(); ++i) {
            const wad::Vertex a = m.verts[tail(halves[i])], b = m.verts[head(halves[i])];
            angle[i] = std::atan2(double(b.y) - a.y, double(b.x) - a.x);
        }
        std::vector<size_t> order(halves.size());
        std::iota(order.begin(), order.end(), size_t{0});
        std::sort(order.begin(), order.end(), [&](size_t p, size_t q) {
            // Halves that leave in the same direction are ordered by number, so the result does
            // not depend on the sort.
            return angle[p] != angle[q] ? angle[p] < angle[q] : halves[p] < halves[q];
        });
        std::vector<int> sorted;
        for (size_t i : order) sorted.push_back(halves[i]);
        halves = sorted;
        for (size_t i = 0; i < halves.size(); ++i)
            place_[static_cast<size_t>(halves[i])] = static_cast<int>(i);
    }
}

int FaceTracer::tail(int half) const
{
    const wad::Linedef& l = m_.lines[line_of(half)];
    return backward(half) ? l.to : l.from;
}

int FaceTracer::head(int half) const
{
    const wad::Linedef& l = m_.lines[line_of(half)];
    return backward(half) ? l.from : l.to;
}

// The way back is the same linedef's other half: 6 ^ 1 is 7 and 7 ^ 1 is 6. At a dead end it is
// the only half in the list, so the modulo returns it and the walk goes back along the linedef's
// other side.
int FaceTracer::next(int half) const
{
    const int back = half ^ 1;
    const std::vector<int>& around = leaving_[static_cast<size_t>(head(half))];
    const size_t at = static_cast<size_t>(place_[static_cast<size_t>(back)]);
    return around[(at + 1) % around.size()];
}

int FaceTracer::face_of(int half)
{
    if (half < 0 || static_cast<size_t>(half) >= place_.size() ||
        place_[static_cast<size_t>(half)] < 0)
        return -1;
    if (face_[static_cast<size_t>(half)] >= 0) return face_[static_cast<size_t>(half)];
    const int face = static_cast<int>(loops_.size());
    Loop loop;
    int h = half;
    // No two halves share a next half, so the walk must come back to the half it began with.
    do {
        face_[static_cast<size_t>(h)] = face;
        loop.halves.push_back(h);
        const wad::Vertex a = m_.verts[tail(h)], b = m_.verts[head(h)];
        // A square walked (0,0), (0,128), (128,128), (128,0) adds 0 - 16384 - 16384 + 0 = -32768,
        // negative because it is clockwise. A linedef walked both ways adds nothing.
        loop.area2 += double(a.x) * b.y - double(b.x) * a.y;
        h = next(h);
    } while (h != half);
    loops_.push_back(std::move(loop));
    return face;
}

void FaceTracer::trace_all()
{
    for (int half = 0; half < static_cast<int>(place_.size()); ++half) (void)face_of(half);
}

bool inside(const wad::Map& m, const FaceTracer::Loop& loop, double x, double y)
{
    bool in = false;
    for (int h : loop.halves) {
        const wad::Linedef& l = m.lines[line_of(h)];
        const wad::Vertex a = m.verts[l.from], b = m.verts[l.to];
        // An end exactly at y counts as below, so a ray through a vertex is not counted twice, and
        // a level linedef is passed over before the division by its height.
        if ((a.y > y) != (b.y > y)) {
            const double cx = a.x + (y - a.y) * (double(b.x) - a.x) / (double(b.y) - a.y);
            if (cx > x) in = !in;
        }
    }
    return in;
}

} // namespace shape::drawing
