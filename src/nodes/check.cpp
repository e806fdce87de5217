#include "nodes/check.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <type_traits>

#include "nodes/extended.h"

namespace nodes {

namespace {

bool contains(const wad::BoundingBox& b, int x, int y)
{
    return x >= b.left && x <= b.right && y >= b.bottom && y <= b.top;
}
bool contains(const wad::BoundingBox& outer, const wad::BoundingBox& inner)
{
    return contains(outer, inner.left, inner.bottom) && contains(outer, inner.right, inner.top);
}

// The sidedef a seg is drawn from, -1 for none.
int seg_sidedef(const wad::Map& m, const wad::Seg& s)
{
    return m.sidedef_on(m.lines[s.linedef], s.side);
}

int subsector_sector(const wad::Map& m, int ss)
{
    const int side = seg_sidedef(m, m.segs[m.ssects[ss].first_seg]);
    return side < 0 ? -1 : m.sector_of(m.sides[side]);
}

// Whether the ends p and q of a seg lie on the linedef from a to b.
bool seg_on_line(const wad::Vertex& p, const wad::Vertex& q, const wad::Vertex& a,
                 const wad::Vertex& b)
{
    const int64_t dx = b.x - a.x, dy = b.y - a.y, squared = dx * dx + dy * dy;
    // As a rule both ends lie exactly on the line, between its ends: whole
    // numbers say so without a root.
    const auto exactly_on = [&](const wad::Vertex& v) {
        const int64_t along = dx * (v.x - a.x) + dy * (v.y - a.y);
        return dx * (v.y - a.y) == dy * (v.x - a.x) && along >= 0 && along <= squared;
    };
    if (squared > 0 && exactly_on(p) && exactly_on(q)) return true;
    const double length = std::hypot(double(dx), double(dy));
    if (!(length > 0)) return false;
    for (const wad::Vertex* v : {&p, &q}) {
        // Split vertices are rounded to whole units: allow for that.
        const double off = std::abs(double(dx) * (v->y - a.y) - double(dy) * (v->x - a.x));
        const double along = (double(dx) * (v->x - a.x) + double(dy) * (v->y - a.y)) / length;
        if (off / length > 2.0 || along < -2.0 || along > length + 2.0) return false;
    }
    return true;
}

std::string seg_name(int i)
{
    return "SEGS " + std::to_string(i);
}

} // namespace

namespace {

// A quarter turn `turns` times: turning keeps which side of a line is which.
struct Point {
    double x, y;
};
Point turned(double x, double y, int turns)
{
    // (x, y) -> (-y, x) per turn, written out: the ray test runs for every
    // linedef of the map for every thing.
    switch (turns & 3) {
    case 1: return {-y, x};
    case 2: return {-x, -y};
    case 3: return {y, -x};
    default: return {x, y};
    }
}

// The same turned point's y alone.
double turned_y(double x, double y, int turns)
{
    switch (turns & 3) {
    case 1: return x;
    case 2: return -y;
    case 3: return -x;
    default: return y;
    }
}

// What one ray finds: a sector, none (outside, or a side without a
// sidedef), or nothing certain (it passes through the vertex its nearest
// line ends at, where the lines meeting there could each be the one).
struct Ray {
    bool certain = true;
    std::optional<int> sector;
};

// The lines a ray may meet, from the topology index's grid: those of the
// cells it passes through, nearest cell first, up to the cell where the
// nearest line met so far lies.
template <typename Cells>
struct GridRays {
    const Cells& grid;
    template <typename Visit>
    void along(double x, double y, int turns, Visit visit) const
    {
        // The ray runs to +x of the turned map: -y, -x and +y of the map itself.
        static constexpr double kWay[4][2] = {{1, 0}, {0, -1}, {-1, 0}, {0, 1}};
        if constexpr (std::is_same_v<Cells, geo::Grid>)
            grid.along_ray(x, y, kWay[turns & 3][0], kWay[turns & 3][1], visit);
        else
            grid.along_ray(x, y, kWay[turns & 3][0], kWay[turns & 3][1],
                           [&](int line, const geo::LineCells::Entry&) { return visit(line); });
    }
};

// The sector by one ray, to +x after `turns` quarter turns of the map,
// from the lines `lines` gives (every line it meets, or lies along, is
// among them); of lines met at the same place the lowest numbered counts.
template <typename Lines>
Ray sector_by_ray(const wad::Map& m, const Lines& lines, double px, double py, int turns)
{
    const Point p = turned(px, py, turns);
    double nearest = INFINITY;
    int line = -1;
    double cross_of_nearest = 0;
    bool on_a_line = false;
    // Just past the nearest: a line met as near may lie only in the next
    // cell (it starts on the edge), and the lowest-numbered counts.
    double reached = INFINITY;
    lines.along(px, py, turns, [&](int i) -> double {
        const wad::Linedef& l = m.lines[i];
        const wad::Vertex& va = m.verts[l.from];
        const wad::Vertex& vb = m.verts[l.to];
        // Most lines are wholly above or below the ray: their y alone says so.
        const double ay = turned_y(va.x, va.y, turns), by = turned_y(vb.x, vb.y, turns);
        if ((ay > p.y) == (by > p.y) && (ay != p.y || by != p.y)) return reached;
        const Point a = turned(va.x, va.y, turns), b = turned(vb.x, vb.y, turns);
        const double cross = (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x);
        if ((a.y > p.y) == (b.y > p.y)) {
            // A line along the ray through the point itself.
            if (a.y == p.y && b.y == p.y && p.x >= std::min(a.x, b.x) &&
                p.x <= std::max(a.x, b.x)) {
                on_a_line = true;
                return -static_cast<double>(INFINITY);
            }
            return reached;
        }
        const double at = a.x + (p.y - a.y) * (b.x - a.x) / (b.y - a.y);
        if (at < p.x) return reached;
        if (cross == 0) { // on the line
            on_a_line = true;
            return -static_cast<double>(INFINITY);
        }
        if (at < nearest || (at == nearest && i < line)) {
            nearest = at, line = i, cross_of_nearest = cross;
            reached = geo::just_past(nearest - p.x);
        }
        return reached;
    });
    if (on_a_line || line < 0) return {};
    const wad::Vertex& from = m.verts[m.lines[line].from];
    const wad::Vertex& to = m.verts[m.lines[line].to];
    if (turned(from.x, from.y, turns).y == p.y || turned(to.x, to.y, turns).y == p.y)
        return {false, std::nullopt};
    // y grows upwards: a negative cross product is the right, front side.
    const wad::Linedef& l = m.lines[line];
    const int side = m.sidedef_on(l, cross_of_nearest < 0 ? 0 : 1);
    if (side < 0) return {};
    return {true, m.sides[side].sect_idx};
}

// With `walked` (the sector the nodes put the place in) the answer matters
// only where it differs from that: once the first ray is certain of the
// walk's sector (or of none) the others cannot change whether it differs,
// and are not cast.
template <typename Lines>
std::optional<int> sector_by_rays(const wad::Map& m, const Lines& lines, double x, double y,
                                  const std::optional<int>* walked = nullptr)
{
    // Maps break the rules on purpose (sectors left open, lines whose sides
    // name the wrong sector for an effect): a place counts only where rays
    // in all four directions agree on it.
    // A ray through a vertex has no say.
    std::optional<int> found;
    bool any = false;
    for (int turns = 0; turns < 4; ++turns) {
        const Ray ray = sector_by_ray(m, lines, x, y, turns);
        if (!ray.certain) continue;
        if (walked && !any && (!ray.sector || ray.sector == *walked)) return ray.sector;
        if (!ray.sector || (any && ray.sector != found)) return std::nullopt;
        found = ray.sector;
        any = true;
    }
    return found;
}

} // namespace

std::optional<int> sector_at(const wad::Map& m, const geo::Topology& t, double x, double y)
{
    return sector_by_rays(m, GridRays<geo::Grid>{t.line_grid()}, x, y);
}

std::optional<int> sector_at(const wad::Map& m, double x, double y)
{
    return sector_by_rays(m, GridRays<geo::LineCells>{geo::LineCells(m)}, x, y);
}

std::optional<int> bsp_sector_at(const wad::Map& m, int x, int y)
{
    if (m.nodes.empty()) {
        if (m.ssects.count() != 1) return std::nullopt;
        return subsector_sector(m, 0);
    }
    int n = m.nodes.count() - 1;
    for (int steps = 0; steps <= m.nodes.count(); ++steps) {
        const wad::Node& node = m.nodes[n];
        // As the engine decides it: the front (right) side unless strictly left.
        const int64_t left = int64_t(node.dy) * (x - node.x);
        const int64_t right = int64_t(y - node.y) * node.dx;
        const int child = node.child[right < left ? 0 : 1];
        if (child & wad::kSubsectorBit) {
            const int ss = child & ~wad::kSubsectorBit;
            if (!m.ssects.has(ss)) return std::nullopt;
            return subsector_sector(m, ss);
        }
        if (!m.nodes.has(child)) return std::nullopt;
        n = child;
    }
    return std::nullopt; // a loop
}

namespace {

// Extended nodes, checked as an engine that reads them relies on them:
// every seg's vertices, linedef and side there, the subsectors' segs
// adding up, children in range and before their parents, and the walk from
// every thing ending in its sector.
template <typename Lookup>
std::vector<Finding> extended_findings(const wad::Map& m, Lookup sector_of_place, size_t limit)
{
    std::vector<Finding> problems;
    const auto report = [&](Finding::Fault fault, std::string text, int thing = -1) {
        if (problems.size() >= limit) return;
        const auto about = thing < 0 ? Finding::About::Lumps : Finding::About::Thing;
        const int x = thing < 0 ? 0 : m.things[thing].x, y = thing < 0 ? 0 : m.things[thing].y;
        problems.push_back({fault, about, thing, x, y, std::move(text)});
    };
    const auto broken = [&](std::string text) { report(Finding::Fault::Broken, std::move(text)); };
    const std::vector<std::byte> lump = m.nodes.bytes();
    wad::Result<BspTree> read = read_extended(lump);
    if (!read) {
        broken(read.error());
        return problems;
    }
    const BspTree& t = *read;
    if (t.own > m.verts.count()) {
        broken("NODES names " + std::to_string(t.own) + " vertices of VERTEXES, the map has " +
               std::to_string(m.verts.count()));
        return problems;
    }
    const size_t verts = static_cast<size_t>(t.own) + t.split_verts.size();
    for (size_t i = 0; i < t.segs.size(); ++i) {
        const BspTree::Seg& s = t.segs[i];
        if (s.start >= verts || s.end >= verts || !m.lines.has(s.linedef) || s.side > 1 ||
            seg_sidedef(m, {0, 0, 0, s.linedef, s.side, 0}) < 0)
            broken("extended seg " + std::to_string(i) +
                   " names a vertex, linedef or side the map lacks");
    }
    std::vector<size_t> first_seg;
    size_t total = 0;
    for (uint32_t n : t.leaf_sizes) {
        first_seg.push_back(total);
        if (n == 0) broken("an extended subsector holds no seg");
        total += n;
    }
    if (total != t.segs.size() || t.leaf_sizes.empty())
        broken("the extended subsectors hold " + std::to_string(total) + " segs, NODES has " +
               std::to_string(t.segs.size()));
    if (t.nodes.empty() && t.leaf_sizes.size() > 1) broken("NODES has no node but many subsectors");
    for (size_t i = 0; i < t.nodes.size(); ++i)
        for (uint32_t c : t.nodes[i].child)
            if (c & BspTree::kLeafBit ? (c & ~BspTree::kLeafBit) >= t.leaf_sizes.size() : c >= i)
                broken("extended node " + std::to_string(i) + " has a child out of order or range");
    if (!problems.empty()) return problems;

    const auto sector_of_leaf = [&](uint32_t leaf) -> std::optional<int> {
        const BspTree::Seg& s = t.segs[first_seg[leaf]];
        const int side = seg_sidedef(m, {0, 0, 0, s.linedef, s.side, 0});
        if (side < 0) return std::nullopt;
        return m.sector_of(m.sides[side]);
    };
    const auto walk = [&](int x, int y) -> std::optional<int> {
        if (t.nodes.empty()) return sector_of_leaf(0);
        uint32_t n = static_cast<uint32_t>(t.nodes.size() - 1);
        for (;;) {
            const BspTree::Node& node = t.nodes[n];
            const int64_t left = int64_t(node.dy) * (x - node.x);
            const int64_t right = int64_t(y - node.y) * node.dx;
            const uint32_t child = node.child[right < left ? 0 : 1];
            if (child & BspTree::kLeafBit) return sector_of_leaf(child & ~BspTree::kLeafBit);
            n = child; // before its parent, so the walk ends
        }
    };
    for (int i = 0; i < m.things.count(); ++i) {
        const wad::Thing& th = m.things[i];
        const std::optional<int> walked = walk(th.x, th.y);
        const std::optional<int> expected = sector_of_place(th.x, th.y, walked);
        if (!expected) continue;
        if (walked != expected)
            report(Finding::Fault::Stale,
                   "THINGS " + std::to_string(i) + " lies in SECTORS " + std::to_string(*expected) +
                       " but the nodes put it in " +
                       (walked ? "SECTORS " + std::to_string(*walked) : "none"),
                   i);
    }
    return problems;
}

} // namespace

bool has_extended_nodes(const wad::Map& m)
{
    return m.segs.empty() && m.ssects.empty() && is_extended(m.nodes.bytes());
}

namespace {

// With sector_of_place(x, y, walked) the sector the geometry puts a place
// in, as sector_at gives it, where it differs from the one the nodes put
// it in (sector_by_rays).
template <typename Lookup>
std::vector<Finding> findings_on(const wad::Map& m, Lookup sector_of_place, size_t limit)
{
    using Fault = Finding::Fault;
    using About = Finding::About;
    if (has_extended_nodes(m)) return extended_findings(m, sector_of_place, limit);
    std::vector<Finding> problems;
    const auto report = [&](Fault fault, std::string text, About about = About::Lumps,
                            int index = -1, int x = 0, int y = 0) {
        if (problems.size() < limit)
            problems.push_back({fault, about, index, x, y, std::move(text)});
    };
    const auto broken = [&](std::string text) { report(Fault::Broken, std::move(text)); };
    const int verts = m.verts.count();
    bool segs_valid = true;
    for (int i = 0; i < m.segs.count(); ++i) {
        const wad::Seg& s = m.segs[i];
        if (!m.verts.has(s.start) || !m.verts.has(s.end)) {
            broken(seg_name(i) + " names vertex " + std::to_string(std::max(s.start, s.end)) +
                   ", the map has " + std::to_string(verts));
            segs_valid = false;
            continue;
        }
        if (!m.lines.has(s.linedef) || (s.side != 0 && s.side != 1)) {
            broken(seg_name(i) + " names linedef " + std::to_string(s.linedef) + " side " +
                   std::to_string(s.side) + ", the map has " + std::to_string(m.lines.count()));
            segs_valid = false;
            continue;
        }
        const int side = seg_sidedef(m, s);
        if (side < 0 || m.sector_of(m.sides[side]) < 0) {
            broken(seg_name(i) + " is on a side of LINEDEFS " + std::to_string(s.linedef) +
                   " that has no sidedef");
            segs_valid = false;
            continue;
        }
        const wad::Linedef& l = m.lines[s.linedef];
        const wad::Vertex& a = m.verts[l.from];
        const wad::Vertex& b = m.verts[l.to];
        if (!seg_on_line(m.verts[s.start], m.verts[s.end], a, b))
            report(Fault::Stale,
                   seg_name(i) + " does not lie on LINEDEFS " + std::to_string(s.linedef),
                   About::Linedef, s.linedef, m.verts[s.start].x, m.verts[s.start].y);
    }
    bool ssects_valid = segs_valid;
    for (int i = 0; i < m.ssects.count(); ++i) {
        const int first = m.ssects[i].first_seg;
        const int count = m.ssects[i].count;
        if (count == 0 || first + count > m.segs.count()) {
            broken("SSECTORS " + std::to_string(i) + " holds segs " + std::to_string(first) +
                   " to " + std::to_string(first + count - 1) + ", the map has " +
                   std::to_string(m.segs.count()));
            ssects_valid = false;
        }
    }
    if (m.ssects.empty()) {
        broken("SSECTORS is empty");
        ssects_valid = false;
    }
    if (m.nodes.empty() && m.ssects.count() > 1) {
        broken("NODES is empty but SSECTORS has " + std::to_string(m.ssects.count()));
        ssects_valid = false;
    }

    // Each subsector's and each node's extent, to check the boxes against.
    const auto ss_box = [&](int ss) {
        wad::BoundingBox b{INT16_MIN, INT16_MAX, INT16_MAX, INT16_MIN};
        const int first = m.ssects[ss].first_seg;
        for (int k = first; k < first + m.ssects[ss].count; ++k) {
            const wad::Seg& s = m.segs[k];
            for (int v : {s.start, s.end}) {
                b.top = std::max(b.top, m.verts[v].y);
                b.bottom = std::min(b.bottom, m.verts[v].y);
                b.left = std::min(b.left, m.verts[v].x);
                b.right = std::max(b.right, m.verts[v].x);
            }
        }
        return b;
    };
    bool nodes_valid = ssects_valid;
    for (int i = 0; i < m.nodes.count(); ++i) {
        const wad::Node& node = m.nodes[i];
        for (int c = 0; c < 2; ++c) {
            const int child = node.child[c];
            const std::string which = "NODES " + std::to_string(i) + (c ? " left" : " right");
            if (child & wad::kSubsectorBit) {
                const int ss = child & ~wad::kSubsectorBit;
                if (!m.ssects.has(ss)) {
                    broken(which + " child is subsector " + std::to_string(ss) + ", the map has " +
                           std::to_string(m.ssects.count()));
                    nodes_valid = false;
                } else if (ssects_valid && !contains(node.box[c], ss_box(ss))) {
                    report(Fault::Stale,
                           which + " box does not contain SSECTORS " + std::to_string(ss),
                           About::Lumps, -1, node.x, node.y);
                }
            } else if (child >= i) {
                // Children come before their parents, which keeps the walk finite.
                broken(which + " child is node " + std::to_string(child) + ", not one before it");
                nodes_valid = false;
            } else {
                const wad::Node& inner = m.nodes[child];
                if (!contains(node.box[c], inner.box[0]) || !contains(node.box[c], inner.box[1]))
                    report(Fault::Stale,
                           which + " box does not contain NODES " + std::to_string(child),
                           About::Lumps, -1, node.x, node.y);
            }
        }
        if (node.dx == 0 && node.dy == 0)
            broken("NODES " + std::to_string(i) + " has no partition line");
    }
    if (!nodes_valid) return problems;

    for (int i = 0; i < m.things.count(); ++i) {
        const wad::Thing& t = m.things[i];
        const std::optional<int> walked = bsp_sector_at(m, t.x, t.y);
        const std::optional<int> expected = sector_of_place(t.x, t.y, walked);
        if (!expected) continue; // outside, or on a line: no one place
        if (walked != expected)
            report(Fault::Stale,
                   "THINGS " + std::to_string(i) + " lies in SECTORS " + std::to_string(*expected) +
                       " but the nodes put it in " +
                       (walked ? "SECTORS " + std::to_string(*walked) : "none"),
                   About::Thing, i, t.x, t.y);
    }
    return problems;
}

} // namespace

std::vector<Finding> findings(const wad::Map& m, size_t limit)
{
    // The index is built only for a map whose lumps hold together.
    std::optional<geo::LineCells> own;
    return findings_on(
        m,
        [&](double x, double y, const std::optional<int>& walked) {
            if (!own) own.emplace(m);
            return sector_by_rays(m, GridRays<geo::LineCells>{*own}, x, y, &walked);
        },
        limit);
}

std::vector<Finding> findings(const wad::Map& m, const geo::Topology& t, size_t limit)
{
    return findings_on(
        m,
        [&](double x, double y, const std::optional<int>& walked) {
            return sector_by_rays(m, GridRays<geo::Grid>{t.line_grid()}, x, y, &walked);
        },
        limit);
}

std::vector<Finding> findings(const wad::Map& m, const geo::LineCells& cells, size_t limit)
{
    return findings_on(
        m,
        [&](double x, double y, const std::optional<int>& walked) {
            return sector_by_rays(m, GridRays<geo::LineCells>{cells}, x, y, &walked);
        },
        limit);
}

std::vector<std::string> check(const wad::Map& m, size_t limit)
{
    std::vector<std::string> lines;
    for (Finding& f : findings(m, limit)) lines.push_back(std::move(f.text));
    return lines;
}

} // namespace nodes
