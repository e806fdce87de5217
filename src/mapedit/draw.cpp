// Drawing: the chain made into linedefs (draw_chain.cpp), then the regions
// they bound (draw_faces.cpp) given their sectors, and every new linedef
// its sides, flags and textures.  The work is done on a copy of the shape's
// records, so that a refused drawing leaves the map as it was.
#include "mapedit/draw.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <map>
#include <set>
#include <utility>

#include "mapedit/draw_parts.h"
#include "mapedit/renumber.h"
#include "mapgeom/sector_at.h"

namespace shape {

namespace {

using drawing::backward;
using drawing::FaceTracer;
using drawing::line_of;
using drawing::Work;

constexpr int16_t kImpassable = 1, kTwoSided = 4;

void set_name(char (&field)[8], const char* name)
{
    std::memset(field, 0, sizeof field);
    std::memcpy(field, name, std::min(std::strlen(name), sizeof field));
}

bool blank(const char (&field)[8])
{
    return field[0] == '\0' || (field[0] == '-' && field[1] == '\0');
}

wad::Sidedef side_facing(int sector, const char* middle, const char* upper_lower)
{
    wad::Sidedef s{};
    set_name(s.middle, middle);
    set_name(s.lower, upper_lower);
    set_name(s.upper, upper_lower);
    s.sect_idx = static_cast<uint16_t>(sector);
    return s;
}

std::string name_of(const char (&field)[8])
{
    return std::string(field, strnlen(field, sizeof field));
}

// The points of the drawing, without a point repeated at once (and without
// the first again at the end of a closed one).
std::vector<DrawPoint> cleaned(const Drawing& d)
{
    std::vector<DrawPoint> out;
    for (const DrawPoint& p : d.points)
        if (out.empty() || !(out.back() == p)) out.push_back(p);
    if (d.closed)
        while (out.size() > 1 && out.back() == out.front()) out.pop_back();
    return out;
}

// Everything the drawing decides, worked out on the copy of the records.
class Maker {
public:
    // `outline`: the points of a closed drawing, whose inside is the shape
    // drawn; empty for an open chain.
    Maker(wad::Map& work, const DrawDefaults& defaults, std::vector<DrawPoint> outline)
        : w_{work, geo::Topology(work),
             std::vector<bool>(static_cast<size_t>(work.lines.count()), false)},
          m_(work), defaults_(defaults), outline_(std::move(outline))
    {
    }

    Work& work() { return w_; }
    void settle();
    std::vector<int> new_sectors;
    std::vector<int> new_lines;

private:
    Work w_;
    wad::Map& m_;
    const DrawDefaults& defaults_;
    std::vector<DrawPoint> outline_;

    struct Region {
        int around = -1;    // the sector it was part of before, -1 the void
        int sector = -1;    // the sector it is now, -1 the void
        bool made = false;  // a new sector
        bool drawn = false; // inside the outline of a closed drawing
    };
    std::vector<Region> regions_;           // per face of the tracer
    std::map<int, std::string> walls_;      // per surrounding sector, its wall texture
    std::map<int, std::string> void_walls_; // per new sector in the void, its walls' texture

    int add_sector(const wad::Sector& s)
    {
        m_.sects.insert(m_.sects.count(), s);
        new_sectors.push_back(m_.sects.count() - 1);
        return m_.sects.count() - 1;
    }
    int add_side(const wad::Sidedef& s)
    {
        m_.sides.insert(m_.sides.count(), s);
        return m_.sides.count() - 1;
    }
    std::vector<int> surroundings() const;
    int bordered_most(const FaceTracer::Loop& loop) const;
    bool inside_outline(int half) const;
    int facing_rank(FaceTracer& faces, int half) const;
    int add_void_sector(const FaceTracer::Loop& loop);
    std::string void_wall(int sector) const;
    void choose_sectors(FaceTracer& faces, const std::vector<int>& around);
    std::string wall_of(int around);
    void give_sides(FaceTracer& faces, const std::vector<int>& around);
    void face_old_side(int half, int sector);
    void reassign_enclosed(FaceTracer& faces, const std::set<int>& on_loops);
    int own_side(int line, bool back);
};

// Which sector each new linedef was drawn in: looked up among the old
// linedefs alone (split or not, they bound the same sectors), at its middle.
std::vector<int> Maker::surroundings() const
{
    wad::Map old;
    old.verts = m_.verts;
    old.sides = m_.sides;
    old.sects = m_.sects;
    for (int l = 0; l < m_.lines.count(); ++l)
        if (!w_.fresh[static_cast<size_t>(l)]) old.lines.insert(old.lines.count(), m_.lines[l]);
    const geo::Topology index(old);
    std::vector<int> around(static_cast<size_t>(m_.lines.count()), -1);
    for (int l : new_lines) {
        const wad::Vertex a = m_.verts[m_.lines[l].from], b = m_.verts[m_.lines[l].to];
        around[static_cast<size_t>(l)] =
            geo::sector_at(old, index, (double(a.x) + b.x) / 2, (double(a.y) + b.y) / 2);
    }
    return around;
}

// The old sector that a region's loop shares the longest wall with (its
// linedefs as they were before the drawing faced them), -1 for none.
int Maker::bordered_most(const FaceTracer::Loop& loop) const
{
    std::map<int, double> shared;
    for (int half : loop.halves) {
        const int l = line_of(half);
        if (w_.fresh[static_cast<size_t>(l)]) continue;
        // The side on the far side of the half: the sector across the wall.
        const int s = m_.sidedef_on(m_.lines[l], backward(half) ? 0 : 1);
        if (s < 0 || m_.sides[s].sect_idx >= m_.sects.count()) continue;
        const wad::Vertex a = m_.verts[m_.lines[l].from], b = m_.verts[m_.lines[l].to];
        shared[m_.sides[s].sect_idx] += std::hypot(double(b.x) - a.x, double(b.y) - a.y);
    }
    int best = -1;
    for (const auto& [sector, length] : shared)
        if (best < 0 || length > shared[best]) best = sector;
    return best;
}

// Whether the region on the right of `half` lies inside the outline of a
// closed drawing: a point a little to the right of the half's middle, far
// enough off it that a crossing rounded to whole units does not put it on
// the other side of the outline.
bool Maker::inside_outline(int half) const
{
    if (outline_.size() < 3) return false;
    const wad::Linedef& line = m_.lines[line_of(half)];
    const wad::Vertex a = m_.verts[line.from], b = m_.verts[line.to];
    const double dx = double(b.x) - a.x, dy = double(b.y) - a.y, len = std::hypot(dx, dy);
    if (len == 0) return false;
    constexpr double kOff = 0.75;
    const double sign = backward(half) ? -1 : 1;
    const double x = (double(a.x) + b.x) / 2 + sign * dy / len * kOff;
    const double y = (double(a.y) + b.y) / 2 - sign * dx / len * kOff;
    bool in = false;
    for (size_t i = 0, j = outline_.size() - 1; i < outline_.size(); j = i++) {
        const DrawPoint p = outline_[i], q = outline_[j];
        if ((p.y > y) != (q.y > y) &&
            x < p.x + (y - p.y) * (double(q.x) - p.x) / (double(q.y) - p.y))
            in = !in;
    }
    return in;
}

// A new sector for a region closed in the void: the defaults, with what
// the mapper did not choose taken from the sector it borders most.
int Maker::add_void_sector(const FaceTracer::Loop& loop)
{
    wad::Sector s = defaults_.sector;
    const DrawDefaults::Chosen& c = defaults_.chosen;
    const int next_to = bordered_most(loop);
    std::string wall = name_of(defaults_.wall);
    if (next_to >= 0) {
        const wad::Sector& n = m_.sects[next_to];
        if (!c.floor) s.floor_ht = n.floor_ht;
        if (!c.ceiling) s.ceil_ht = n.ceil_ht;
        if (!c.floor_flat) std::memcpy(s.floor_desc, n.floor_desc, sizeof s.floor_desc);
        if (!c.ceiling_flat) std::memcpy(s.ceil_desc, n.ceil_desc, sizeof s.ceil_desc);
        if (!c.light) s.light = n.light;
        if (!c.wall) wall = wall_of(next_to);
    }
    const int made = add_sector(s);
    void_walls_[made] = wall;
    return made;
}

std::string Maker::void_wall(int sector) const
{
    const auto it = void_walls_.find(sector);
    return it == void_walls_.end() ? name_of(defaults_.wall) : it->second;
}

// Every region a new linedef bounds: a region enclosed by a loop is a new
// sector unless it is what is left of the sector it was part of (the
// largest such part, when no outside of a group of linedefs in that sector
// takes its place); an outside stays what it was.
void Maker::choose_sectors(FaceTracer& faces, const std::vector<int>& around)
{
    std::vector<int> order; // the regions in the order found
    for (int l : new_lines)
        for (int half : {2 * l, 2 * l + 1}) {
            const int f = faces.face_of(half);
            if (f < 0) continue;
            if (static_cast<size_t>(f) >= regions_.size())
                regions_.resize(static_cast<size_t>(f) + 1);
            if (std::find(order.begin(), order.end(), f) != order.end()) continue;
            order.push_back(f);
            regions_[static_cast<size_t>(f)].around = around[static_cast<size_t>(l)];
            regions_[static_cast<size_t>(f)].drawn = inside_outline(half);
        }
    std::map<int, int> keeper; // surrounding sector -> the region that keeps it, -1 an outside
    // Of two parts of a sector, the one outside a closed drawing keeps it
    // (the shape drawn is the new sector), else the larger.
    const auto keeps_before = [&](int f, int g) {
        const Region &a = regions_[static_cast<size_t>(f)], &b = regions_[static_cast<size_t>(g)];
        if (a.drawn != b.drawn) return !a.drawn;
        return -faces.loop(f).area2 >= -faces.loop(g).area2;
    };
    for (int f : order) {
        const Region& r = regions_[static_cast<size_t>(f)];
        if (r.around < 0) continue;
        const FaceTracer::Loop& loop = faces.loop(f);
        auto it = keeper.find(r.around);
        if (!loop.encloses()) {
            keeper[r.around] = -1;
        } else if (it == keeper.end()) {
            keeper[r.around] = f;
        } else if (it->second >= 0 && keeps_before(f, it->second)) {
            it->second = f; // of two as large, the one left of the chain keeps it
        }
    }
    for (int f : order) {
        Region& r = regions_[static_cast<size_t>(f)];
        const bool encloses = faces.loop(f).encloses();
        if (r.around < 0) {
            if (encloses) {
                r.sector = add_void_sector(faces.loop(f));
                r.made = true;
            }
        } else if (keeper[r.around] == f || !encloses) {
            r.sector = r.around;
        } else {
            r.sector = add_sector(m_.sects[r.around]);
            r.made = true;
        }
    }
}

// The upper and lower texture of a new two-sided linedef in sector
// `around`: the middle texture of one of the sector's walls, else what a
// two-sided linedef of it shows above or below.
std::string Maker::wall_of(int around)
{
    if (around < 0) return name_of(defaults_.wall);
    if (auto it = walls_.find(around); it != walls_.end()) return it->second;
    std::string found;
    for (int pass = 0; pass < 2 && found.empty(); ++pass)
        for (const wad::Linedef& l : m_.lines) {
            for (int s : {m_.sidedef_on(l, 0), m_.sidedef_on(l, 1)}) {
                if (s < 0 || m_.sides[s].sect_idx != around) continue;
                const wad::Sidedef& side = m_.sides[s];
                if (pass == 0 && l.side2_idx == wad::kNoIndex && !blank(side.middle))
                    found = name_of(side.middle);
                if (pass == 1 && !blank(side.upper)) found = name_of(side.upper);
                if (pass == 1 && found.empty() && !blank(side.lower)) found = name_of(side.lower);
                if (!found.empty()) break;
            }
            if (!found.empty()) break;
        }
    if (found.empty()) found = name_of(defaults_.wall);
    return walls_[around] = found;
}

// Sidedef `back ? side2 : side` of `line` for this line alone: a sidedef
// that other linedefs share is copied first.
int Maker::own_side(int line, bool back)
{
    const int s = m_.sidedef_on(m_.lines[line], back ? 1 : 0);
    if (s < 0) return -1;
    if (sidedef_uses(m_, s) == 1) return s;
    const int copy = add_side(m_.sides[s]);
    (back ? m_.lines[line].side2_idx : m_.lines[line].side_idx) = static_cast<uint16_t>(copy);
    return copy;
}

// The side of an old linedef on the right of `half` now faces `sector`; a
// linedef without that side gets one and becomes two-sided, its old wall
// texture moving above and below.
void Maker::face_old_side(int half, int sector)
{
    if (sector < 0) return; // an outside: the void stays as it was
    const int line = line_of(half);
    const bool back = backward(half);
    const int had = m_.sidedef_on(m_.lines[line], back ? 1 : 0);
    if (had >= 0) {
        if (m_.sides[had].sect_idx == sector) return;
        m_.sides[own_side(line, back)].sect_idx = static_cast<uint16_t>(sector);
        return;
    }
    const int other = own_side(line, !back);
    std::string texture = name_of(defaults_.wall);
    if (other >= 0) {
        wad::Sidedef& o = m_.sides[other];
        if (!blank(o.middle)) {
            texture = name_of(o.middle);
            if (blank(o.lower)) set_name(o.lower, texture.c_str());
            if (blank(o.upper)) set_name(o.upper, texture.c_str());
            set_name(o.middle, "-");
        }
    }
    const int added = add_side(side_facing(sector, "-", texture.c_str()));
    wad::Linedef& now = m_.lines[line];
    (back ? now.side2_idx : now.side_idx) = static_cast<uint16_t>(added);
    now.flag = static_cast<int16_t>((now.flag | kTwoSided) & ~kImpassable);
}

// How much the region on the right of `half` wants a new linedef's front:
// the shape drawn most, then any new sector, then an old one; the void
// never.  The front goes to the higher; of two as high, it stays on the
// right of the line as drawn.
int Maker::facing_rank(FaceTracer& faces, int half) const
{
    const int f = faces.face_of(half);
    if (f < 0) return -1;
    const Region& r = regions_[static_cast<size_t>(f)];
    if (r.sector < 0) return -1;
    if (!r.made) return 0;
    return r.drawn ? 2 : 1;
}

// Each new linedef's sides: two-sided between two sectors (front toward the
// shape drawn, facing_rank), one-sided facing the only sector it bounds.
void Maker::give_sides(FaceTracer& faces, const std::vector<int>& around)
{
    for (int l : new_lines) {
        const auto sector_of = [&](int half) {
            const int f = faces.face_of(half);
            return f < 0 ? -1 : regions_[static_cast<size_t>(f)].sector;
        };
        int front = sector_of(2 * l), back = sector_of(2 * l + 1);
        wad::Linedef& line = m_.lines[l];
        const auto turn = [&] {
            std::swap(line.from, line.to);
            std::swap(front, back);
        };
        if (front < 0 && back < 0) {
            // Closes nothing in the void: it faces the last sector, which
            // the map checks then name as open.
            front = m_.sects.empty() ? add_sector(defaults_.sector) : m_.sects.count() - 1;
        } else if (facing_rank(faces, 2 * l + 1) > facing_rank(faces, 2 * l)) {
            turn();
        }
        const int was_in = around[static_cast<size_t>(l)];
        if (back < 0) {
            const int s = add_side(side_facing(front, void_wall(front).c_str(), "-"));
            wad::Linedef& now = m_.lines[l];
            now.side_idx = static_cast<uint16_t>(s);
            now.side2_idx = wad::kNoIndex;
            now.flag = kImpassable;
        } else {
            const std::string texture = wall_of(was_in);
            const int s1 = add_side(side_facing(front, "-", texture.c_str()));
            const int s2 = add_side(side_facing(back, "-", texture.c_str()));
            wad::Linedef& now = m_.lines[l];
            now.side_idx = static_cast<uint16_t>(s1);
            now.side2_idx = static_cast<uint16_t>(s2);
            now.flag = kTwoSided;
        }
    }
}

// Sides that face a new sector's region without lying on its loop (the
// walls of a pillar inside it): reassigned to the new sector.  A side lies
// in the region itself, not in one of the regions the region holds, when
// its own loop is the outside of a group of linedefs and no loop enclosing
// a region lies between it and the new region's loop.
void Maker::reassign_enclosed(FaceTracer& faces, const std::set<int>& on_loops)
{
    std::vector<int> made;
    for (size_t f = 0; f < regions_.size(); ++f)
        if (regions_[f].made) made.push_back(static_cast<int>(f));
    if (made.empty()) return;
    faces.trace_all();
    struct Box {
        double x0, y0, x1, y1;
    };
    std::vector<Box> boxes;
    std::vector<int> enclosing; // every loop that encloses a region
    for (int f = 0; f < faces.faces(); ++f) {
        Box b{INFINITY, INFINITY, -INFINITY, -INFINITY};
        for (int half : faces.loop(f).halves) {
            const wad::Vertex p = m_.verts[m_.lines[line_of(half)].from];
            b = {std::min(b.x0, double(p.x)), std::min(b.y0, double(p.y)),
                 std::max(b.x1, double(p.x)), std::max(b.y1, double(p.y))};
        }
        boxes.push_back(b);
        if (faces.loop(f).encloses()) enclosing.push_back(f);
    }
    const auto holds = [&](int f, double x, double y) {
        const Box& b = boxes[static_cast<size_t>(f)];
        return x >= b.x0 && x <= b.x1 && y >= b.y0 && y <= b.y1 &&
               drawing::inside(m_, faces.loop(f), x, y);
    };
    const int old_lines = static_cast<int>(w_.fresh.size());
    for (int l = 0; l < old_lines; ++l) {
        if (w_.fresh[static_cast<size_t>(l)]) continue;
        for (int half : {2 * l, 2 * l + 1}) {
            if (on_loops.count(half)) continue;
            const int own = faces.face_of(half);
            if (own < 0 || faces.loop(own).encloses()) continue;
            const wad::Linedef& line = m_.lines[l];
            const int s = m_.sidedef_on(line, backward(half) ? 1 : 0);
            const int now = s >= 0 ? m_.sides[s].sect_idx : -1;
            const wad::Vertex a = m_.verts[line.from], b = m_.verts[line.to];
            const double dx = double(b.x) - a.x, dy = double(b.y) - a.y, len = std::hypot(dx, dy);
            // A point just on the right of the half.
            const double sign = backward(half) ? -1 : 1;
            const double x = (double(a.x) + b.x) / 2 + sign * dy / len * 0.01;
            const double y = (double(a.y) + b.y) / 2 - sign * dx / len * 0.01;
            // The smallest enclosing loop round the point is its region's.
            int smallest = -1;
            for (int f : enclosing)
                if ((smallest < 0 || -faces.loop(f).area2 < -faces.loop(smallest).area2) &&
                    holds(f, x, y))
                    smallest = f;
            if (smallest < 0 || static_cast<size_t>(smallest) >= regions_.size()) continue;
            const Region& r = regions_[static_cast<size_t>(smallest)];
            if (r.made && r.around == now) face_old_side(half, r.sector);
        }
    }
}

void Maker::settle()
{
    for (int l = 0; l < m_.lines.count(); ++l)
        if (w_.fresh[static_cast<size_t>(l)]) new_lines.push_back(l);
    if (new_lines.empty()) return;
    const std::vector<int> around = surroundings();
    FaceTracer faces(m_);
    choose_sectors(faces, around);
    // The old linedefs round each region now face its sector; the halves on
    // these loops are settled, the rest may lie inside a new region.
    std::set<int> on_loops;
    for (size_t f = 0; f < regions_.size(); ++f) {
        for (int half : faces.loop(static_cast<int>(f)).halves) {
            on_loops.insert(half);
            if (!w_.fresh[static_cast<size_t>(line_of(half))])
                face_old_side(half, regions_[f].sector);
        }
    }
    reassign_enclosed(faces, on_loops);
    give_sides(faces, around);
}

bool fits(const wad::Map& m)
{
    constexpr int most = wad::kMaxRecords;
    return m.verts.count() <= most && m.lines.count() <= most && m.sides.count() <= most &&
           m.sects.count() <= most;
}

} // namespace

DrawDefaults drawing_defaults(const wad::Map& m)
{
    DrawDefaults d;
    if (!m.sects.empty()) {
        d.sector = m.sects[m.sects.count() - 1];
        d.sector.special = 0; // no special
        d.sector.tag = 0;     // no tag
    } else {
        d.sector.floor_ht = 0;
        d.sector.ceil_ht = 128;
        set_name(d.sector.floor_desc, "FLOOR4_8");
        set_name(d.sector.ceil_desc, "CEIL3_5");
        d.sector.light = 160;
    }
    set_name(d.wall, "STARTAN3");
    for (int s = m.sides.count() - 1; s >= 0; --s)
        if (!blank(m.sides[s].middle)) {
            std::memcpy(d.wall, m.sides[s].middle, sizeof d.wall);
            break;
        }
    return d;
}

DrawResult draw(wad::Map& m, geo::Topology& t, const Drawing& d, const DrawDefaults& defaults)
{
    DrawResult result;
    const std::vector<DrawPoint> points = cleaned(d);
    if (points.size() < (d.closed ? 3u : 2u)) {
        result.outcome = Outcome::refused(d.closed ? "A closed shape needs three points"
                                                   : "A line needs two points");
        return result;
    }
    // The vertexes after the last one a linedef uses are a node builder's
    // (for its segs): the drawing's go before them, so that the next node
    // build, which leaves them out, finds the map's own in one run.
    const int own = new_vertex_slot(m);
    wad::Map work(m.id);
    work.verts = m.verts;
    while (work.verts.count() > own) work.verts.erase(work.verts.count() - 1);
    work.lines = m.lines;
    work.sides = m.sides;
    work.sects = m.sects;
    Maker maker(work, defaults, d.closed ? points : std::vector<DrawPoint>{});
    Work& w = maker.work();
    std::vector<int> chain{drawing::vertex_for(w, points.front())};
    for (size_t i = 1; i < points.size(); ++i) {
        const int v = drawing::vertex_for(w, points[i]);
        drawing::add_segment(w, chain.back(), v);
        chain.push_back(v);
    }
    if (d.closed) drawing::add_segment(w, chain.back(), chain.front());
    if (w.failed || !fits(work)) {
        result.outcome = Outcome::refused("The map has no room for more records");
        return result;
    }
    maker.settle();
    if (maker.new_lines.empty()) {
        result.outcome = Outcome::refused("Every line drawn is there already");
        return result;
    }
    if (!fits(work)) {
        result.outcome = Outcome::refused("The map has no room for more records");
        return result;
    }
    for (int v = own; v < m.verts.count(); ++v) work.verts.insert(work.verts.count(), m.verts[v]);
    if (!fits(work)) {
        result.outcome = Outcome::refused("The map has no room for more records");
        return result;
    }
    m.verts = std::move(work.verts);
    m.lines = std::move(work.lines);
    m.sides = std::move(work.sides);
    m.sects = std::move(work.sects);
    // The drawing put every lump of the shape back whole: its index is
    // built afresh, as the map's would be.
    t = geo::Topology(m);
    write_cross_references(m, t);
    result.new_sectors = maker.new_sectors;
    std::sort(result.new_sectors.begin(), result.new_sectors.end());
    result.new_lines = maker.new_lines;
    result.outcome = Outcome::made(result.new_sectors.empty() ? -1 : result.new_sectors.front());
    return result;
}

DrawResult draw(wad::Map& m, const Drawing& d, const DrawDefaults& defaults)
{
    geo::Topology t(m);
    return draw(m, t, d, defaults);
}

} // namespace shape
