#include "nodes/bsp_tree.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <numbers>
#include <numeric>
#include <optional>
#include <string>
#include <unordered_map>

namespace nodes {

namespace {

struct Point {
    double x, y;
};

// A part of one side of a linedef, between two points of the build, with
// their places beside them: scoring a partition reads nothing else.
struct Piece {
    Point a, b;
    uint32_t from, to;
    uint16_t linedef;
    uint8_t side;
};

// A partition line as the engine walks it: whole map units.
struct Line {
    int16_t x, y, dx, dy;
};

enum class Place { Front, Back, Split };

// Closer to a partition than this counts as on it: split points land on
// their line only to within the rounding of a double.
constexpr double kOnLine = 1.0 / 64;

// A split costs this much more than one seg of imbalance between the sides.
constexpr int kSplitCost = 8;
// Partitions tried per node, and pieces they are scored on: a sample of a
// large set scores as well as the whole at a small part of the cost, which
// keeps the build near n log n.
constexpr size_t kCandidates = 16, kScoredPieces = 256;
// Deeper than this the map is not one a build can end on.
constexpr int kMaxDepth = 8000;

long rounded(double v)
{
    return std::lround(v);
}

class Builder {
public:
    Builder(const wad::Map& m, int own, const TimeLimit& limit) : m_(m), limit_(limit)
    {
        tree_.own = own;
        points_.reserve(static_cast<size_t>(own));
        for (int i = 0; i < own; ++i)
            points_.push_back({double(m.verts[i].x), double(m.verts[i].y)});
    }

    wad::Result<BspTree> run()
    {
        std::vector<uint32_t> all = first_pieces();
        if (all.empty())
            return wad::Status::failure("the map has no side of any length to build from");
        wad::BoundingBox box{};
        // The root is the last node; a map that is one convex room is one
        // subsector and no node.
        build(std::move(all), box, 0);
        if (!failure_.empty()) return wad::Status::failure(failure_);
        return std::move(tree_);
    }

private:
    const wad::Map& m_;
    const TimeLimit& limit_;
    mutable uint32_t clock_reads_ = 0; // how often the limit might have been read
    BspTree tree_;
    std::vector<Point> points_;
    std::vector<Piece> pieces_;
    // The output vertex of each split point, by its rounded position: the
    // two sides of a linedef split in one place share their vertex.
    std::unordered_map<uint32_t, uint32_t> split_vertex_;
    std::string failure_;

    std::vector<uint32_t> first_pieces()
    {
        std::vector<uint32_t> out;
        for (int i = 0; i < m_.lines.count(); ++i) {
            const wad::Linedef& l = m_.lines[i];
            if (l.from >= points_.size() || l.to >= points_.size()) continue;
            const wad::Vertex& a = m_.verts[l.from];
            const wad::Vertex& b = m_.verts[l.to];
            if (a.x == b.x && a.y == b.y) continue;
            for (uint8_t side = 0; side < 2; ++side) {
                const int sd = m_.sidedef_on(l, side);
                if (sd < 0 || m_.sector_of(m_.sides[sd]) < 0) continue;
                out.push_back(static_cast<uint32_t>(pieces_.size()));
                const uint32_t from = side == 0 ? l.from : l.to, to = side == 0 ? l.to : l.from;
                pieces_.push_back(
                    {points_[from], points_[to], from, to, static_cast<uint16_t>(i), side});
            }
        }
        return out;
    }

    // The line a piece lies on, in its direction, from its linedef's own
    // vertices (which are whole units, unlike a split point).
    Line line_of(const Piece& p) const
    {
        const wad::Linedef& l = m_.lines[p.linedef];
        const wad::Vertex& a = m_.verts[p.side == 0 ? l.from : l.to];
        const wad::Vertex& b = m_.verts[p.side == 0 ? l.to : l.from];
        int dx = b.x - a.x, dy = b.y - a.y;
        // A line longer than a word holds: the same direction in smaller
        // steps where there is one, else halved, nearly the same line (a
        // partition that then divides nothing is passed over: build()).
        if (std::abs(dx) > INT16_MAX || std::abs(dy) > INT16_MAX) {
            const int common = std::gcd(dx, dy);
            dx /= common, dy /= common;
        }
        while (std::abs(dx) > INT16_MAX || std::abs(dy) > INT16_MAX) dx /= 2, dy /= 2;
        return {a.x, a.y, static_cast<int16_t>(dx), static_cast<int16_t>(dy)};
    }

    // Where a piece lies from `line`; a split's point in `at`.  A split so
    // near an end that it would round onto it is no split: the piece goes
    // to the side most of it is on.
    // `near` is kOnLine in the units of the cross products: kOnLine times
    // the line's length.
    static Place place(const Piece& p, const Line& line, double near, Point* at)
    {
        const Point& a = p.a;
        const Point& b = p.b;
        const double da = line.dy * (a.x - line.x) - line.dx * (a.y - line.y);
        const double db = line.dy * (b.x - line.x) - line.dx * (b.y - line.y);
        const bool a_on = std::abs(da) < near, b_on = std::abs(db) < near;
        if (a_on && b_on)
            return (b.x - a.x) * line.dx + (b.y - a.y) * line.dy > 0 ? Place::Front : Place::Back;
        if (da > -near && db > -near) return Place::Front;
        if (da < near && db < near) return Place::Back;
        const double t = da / (da - db);
        const Point q{a.x + t * (b.x - a.x), a.y + t * (b.y - a.y)};
        const auto same = [&](const Point& e) {
            return rounded(e.x) == rounded(q.x) && rounded(e.y) == rounded(q.y);
        };
        if (same(a) || same(b)) {
            const double most = std::abs(da) > std::abs(db) ? da : db;
            return most > 0 ? Place::Front : Place::Back;
        }
        if (at) *at = q;
        return Place::Split;
    }

    static double near_of(const Line& l)
    {
        return kOnLine * std::hypot(double(l.dx), double(l.dy));
    }

    // The cost of `line` over `scored`: none when it leaves every piece on
    // its front (it divides nothing), `best` itself as soon as its splits
    // alone cost that much.
    std::optional<long> cost(const Line& line, const std::vector<uint32_t>& scored, long best) const
    {
        const double near = near_of(line);
        long front = 0, back = 0, splits = 0;
        for (uint32_t i : scored) {
            switch (place(pieces_[i], line, near, nullptr)) {
            case Place::Front: ++front; break;
            case Place::Back: ++back; break;
            case Place::Split:
                ++front, ++back, ++splits;
                if (splits * kSplitCost >= best) return best; // no better than the best
                break;
            }
        }
        if (back == 0) return std::nullopt;
        return splits * kSplitCost + std::abs(front - back);
    }

    static uint32_t key_of(const Piece& p) { return uint32_t{p.linedef} << 1 | p.side; }

    // A partition, and the linedef and side (key_of) whose line it is.
    struct Choice {
        Line line;
        uint32_t key;
    };

    // The partition for `set`, or none when the set is convex: a leaf.  The
    // lines of the pieces `passed` names are not tried.
    std::optional<Choice> choose(const std::vector<uint32_t>& set,
                                 const std::vector<uint32_t>& passed) const
    {
        std::vector<uint32_t> scored;
        if (set.size() <= kScoredPieces) {
            scored = set;
        } else {
            const size_t step = set.size() / kScoredPieces;
            for (size_t i = 0; i < set.size(); i += step) scored.push_back(set[i]);
        }
        const size_t stride = std::max<size_t>(1, set.size() / kCandidates);
        std::optional<Choice> best;
        long best_cost = LONG_MAX;
        std::vector<uint32_t> tried = passed; // linedef and side of each candidate
        for (size_t k = 0; k < set.size(); k += stride) {
            const Piece& p = pieces_[set[k]];
            const uint32_t key = key_of(p);
            if (std::find(tried.begin(), tried.end(), key) != tried.end()) continue;
            tried.push_back(key);
            const Line line = line_of(p);
            const std::optional<long> c = cost(line, scored, best_cost);
            if (c && *c < best_cost) best_cost = *c, best = Choice{line, key};
        }
        if (best || (stride == 1 && scored.size() == set.size())) return best;
        // The sample saw no piece behind any candidate: the set is convex
        // or nearly so.  Every piece's line over the whole set decides it.
        for (uint32_t i : set) {
            // Each piece's line over the whole set: the one loop of a build
            // that grows with the square of a set.
            if ((clock_reads_++ & 63) == 0 && limit_.passed()) return std::nullopt;
            if (std::find(passed.begin(), passed.end(), key_of(pieces_[i])) != passed.end())
                continue;
            const Line line = line_of(pieces_[i]);
            if (cost(line, set, LONG_MAX)) return Choice{line, key_of(pieces_[i])};
        }
        return std::nullopt;
    }

    uint32_t build(std::vector<uint32_t> set, wad::BoundingBox& box, int depth)
    {
        if (!failure_.empty()) return 0;
        // The clock every 64 nodes, the first among them: reading it costs
        // more than a small node.
        if ((clock_reads_++ & 63) == 0 && limit_.passed()) {
            failure_ = limit_.failure();
            return 0;
        }
        if (depth > kMaxDepth) {
            failure_ = "the partition goes deeper than " + std::to_string(kMaxDepth) + " nodes";
            return 0;
        }
        std::vector<uint32_t> passed, front, back;
        std::optional<Choice> chosen;
        while ((chosen = choose(set, passed))) {
            divide(set, chosen->line, front, back);
            if (!front.empty() && !back.empty()) break;
            // A line shortened to fit a word may miss its own pieces and so
            // divide nothing (and split nothing, since a split puts a piece
            // on each side): the next best one.
            passed.push_back(chosen->key);
            front.clear(), back.clear();
        }
        if (!chosen) {
            // A set cut off by the limit is no leaf.
            if (set.size() > kCandidates && limit_.passed()) failure_ = limit_.failure();
            return leaf(set, box);
        }
        std::vector<uint32_t>().swap(set);
        const Line& line = chosen->line;
        BspTree::Node node{line.x, line.y, line.dx, line.dy, {}, {}};
        node.child[0] = build(std::move(front), node.box[0], depth + 1);
        node.child[1] = build(std::move(back), node.box[1], depth + 1);
        box = joined(node.box[0], node.box[1]);
        tree_.nodes.push_back(node);
        return static_cast<uint32_t>(tree_.nodes.size() - 1);
    }

    // The pieces of `set` in front of `line` and behind it, those that
    // cross it split in two.
    void divide(const std::vector<uint32_t>& set, const Line& line, std::vector<uint32_t>& front,
                std::vector<uint32_t>& back)
    {
        const double near = near_of(line);
        for (uint32_t i : set) {
            Point q{};
            switch (place(pieces_[i], line, near, &q)) {
            case Place::Front: front.push_back(i); break;
            case Place::Back: back.push_back(i); break;
            case Place::Split: {
                const uint32_t mid = static_cast<uint32_t>(points_.size());
                points_.push_back(q);
                Piece second = pieces_[i];
                second.from = mid, second.a = q;
                pieces_[i].to = mid, pieces_[i].b = q;
                const uint32_t j = static_cast<uint32_t>(pieces_.size());
                pieces_.push_back(second);
                // The part before the split point lies on the side its start is.
                const Point a = pieces_[i].a;
                const bool start_in_front = line.dy * (a.x - line.x) - line.dx * (a.y - line.y) > 0;
                (start_in_front ? front : back).push_back(i);
                (start_in_front ? back : front).push_back(j);
                break;
            }
            }
        }
    }

    static wad::BoundingBox joined(const wad::BoundingBox& a, const wad::BoundingBox& b)
    {
        return {std::max(a.top, b.top), std::min(a.bottom, b.bottom), std::min(a.left, b.left),
                std::max(a.right, b.right)};
    }

    uint32_t leaf(const std::vector<uint32_t>& set, wad::BoundingBox& box)
    {
        box = {INT16_MIN, INT16_MAX, INT16_MAX, INT16_MIN};
        for (uint32_t i : set) {
            const Piece& p = pieces_[i];
            BspTree::Seg s{vertex_of(p.from), vertex_of(p.to), p.linedef, p.side,
                           angle_of(p),       offset_of(p)};
            for (uint32_t v : {s.start, s.end}) {
                const wad::Vertex& at = v < uint32_t(tree_.own)
                                            ? m_.verts[static_cast<int>(v)]
                                            : tree_.split_verts[v - uint32_t(tree_.own)];
                box.top = std::max(box.top, at.y);
                box.bottom = std::min(box.bottom, at.y);
                box.left = std::min(box.left, at.x);
                box.right = std::max(box.right, at.x);
            }
            tree_.segs.push_back(s);
        }
        tree_.leaf_sizes.push_back(static_cast<uint32_t>(set.size()));
        return static_cast<uint32_t>(tree_.leaf_sizes.size() - 1) | BspTree::kLeafBit;
    }

    static int16_t word(double v)
    {
        return static_cast<int16_t>(std::clamp<long>(rounded(v), INT16_MIN, INT16_MAX));
    }

    uint32_t vertex_of(uint32_t point)
    {
        if (point < uint32_t(tree_.own)) return point;
        const Point& p = points_[point];
        const wad::Vertex v{word(p.x), word(p.y)};
        const uint32_t key = uint32_t(uint16_t(v.x)) << 16 | uint16_t(v.y);
        const auto [it, added] = split_vertex_.try_emplace(
            key, static_cast<uint32_t>(tree_.own + tree_.split_verts.size()));
        if (added) tree_.split_verts.push_back(v);
        return it->second;
    }

    // A full turn in 65536 steps, the direction the piece runs: its
    // linedef's for the front side, the reverse for the back.
    int16_t angle_of(const Piece& p) const
    {
        const wad::Linedef& l = m_.lines[p.linedef];
        const wad::Vertex& a = m_.verts[l.from];
        const wad::Vertex& b = m_.verts[l.to];
        const double turn =
            std::atan2(double(b.y - a.y), double(b.x - a.x)) / (2 * std::numbers::pi);
        const long steps = rounded(turn * 65536) + (p.side ? 32768 : 0);
        return static_cast<int16_t>(static_cast<uint16_t>(steps & 0xFFFF));
    }

    // How far along its side of the linedef the piece starts.
    int16_t offset_of(const Piece& p) const
    {
        const wad::Linedef& l = m_.lines[p.linedef];
        const wad::Vertex& origin = m_.verts[p.side == 0 ? l.from : l.to];
        return word(std::hypot(p.a.x - origin.x, p.a.y - origin.y));
    }
};

} // namespace

wad::Result<BspTree> partition(const wad::Map& m, int own, const TimeLimit& limit)
{
    return Builder(m, own, limit).run();
}

} // namespace nodes
