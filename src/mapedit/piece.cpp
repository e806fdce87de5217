/*
 * Copies chosen records out of a map into a piece that stands on its own, and pastes a piece back
 * in at an offset. References in a piece count within its own vectors: piece_of_linedefs and
 * piece_of_sectors mark what to take in a Renumbering for each kind, and assemble copies it with
 * the references rewritten. Taking sectors also makes walls of linedefs whose other side stays
 * behind. paste_piece makes its checks before its first insertion, shifts each reference by the
 * number at which its kind went in, then builds the index and the cross references afresh.
 */
#include "mapedit/piece.h"

#include <algorithm>
#include <climits>
#include <cstring>
#include <span>

#include "mapedit/wall.h"

namespace shape {

namespace {

template <typename T>
bool same_bytes(const std::vector<T>& a, const std::vector<T>& b)
{
    return a.size() == b.size() &&
           (a.empty() || std::memcmp(a.data(), b.data(), a.size() * sizeof(T)) == 0);
}

// The numbers the map has, each once, lowest first.
std::vector<int> in_map(std::vector<int> records, int count)
{
    std::erase_if(records, [count](int r) { return r < 0 || r >= count || r == wad::kNoIndex; });
    std::sort(records.begin(), records.end());
    records.erase(std::unique(records.begin(), records.end()), records.end());
    return records;
}

// A map's record numbers to a piece's, taken in increasing map number.
class Renumbering {
public:
    // -1 marks a record not taken. take sets 0 as a mere mark and number replaces it with the real
    // number, so the takes have to come before number and the lookups by [] after it. With 9, 4
    // and 7 taken, number returns 4, 7, 9; then [7] gives 1 and [5] gives kNoIndex.
    explicit Renumbering(int count) : to_(static_cast<size_t>(count), -1) {}
    void take(int r)
    {
        if (to_[static_cast<size_t>(r)] < 0) to_[static_cast<size_t>(r)] = 0;
    }
    // False for -1 as well, so looking up a missing side gives kNoIndex without a test by the
    // caller.
    bool taken(int r) const { return r >= 0 && r < size() && to_[static_cast<size_t>(r)] >= 0; }
    // Numbers the records taken, lowest first; their map numbers in that order.
    std::vector<int> number()
    {
        std::vector<int> order;
        for (int r = 0; r < size(); ++r)
            if (to_[static_cast<size_t>(r)] >= 0) {
                to_[static_cast<size_t>(r)] = static_cast<int>(order.size());
                order.push_back(r);
            }
        return order;
    }
    uint16_t operator[](int r) const
    {
        return taken(r) ? static_cast<uint16_t>(to_[static_cast<size_t>(r)]) : wad::kNoIndex;
    }

private:
    std::vector<int> to_;
    int size() const { return static_cast<int>(to_.size()); }
};

// A linedef's sides as a piece keeps them: the front and back the map has
// and the piece takes.
struct KeptSides {
    int front = -1, back = -1;
};

// The linedefs, sidedefs and sectors taken, and the vertexes of those
// linedefs, put into a piece with their references renumbered.  Each
// linedef comes with the sides it keeps.
Piece assemble(const wad::Map& m, const std::vector<int>& lines, const std::vector<KeptSides>& kept,
               Renumbering& sides, Renumbering& sectors)
{
    Piece p;
    Renumbering verts(m.verts.count());
    for (int l : lines) {
        verts.take(m.lines[l].from);
        verts.take(m.lines[l].to);
    }
    for (int v : verts.number()) p.vertexes.push_back(m.verts[v]);
    // Sectors are numbered before the sidedefs are copied, because each sidedef looks its sector
    // up below. The caller must have taken the sector of each side it took, or the copy would
    // refer to kNoIndex.
    for (int k : sectors.number()) p.sectors.push_back(m.sects[k]);
    for (int s : sides.number()) {
        wad::Sidedef side = m.sides[s];
        side.sect_idx = sectors[m.sector_of(side)];
        p.sidedefs.push_back(side);
    }
    // `lines` and `kept` run in step, and each linedef is copied once in that order, so
    // p.linedefs[i] is the copy of lines[i]; piece_of_sectors relies on it.
    for (size_t i = 0; i < lines.size(); ++i) {
        wad::Linedef line = m.lines[lines[i]];
        line.from = verts[line.from];
        line.to = verts[line.to];
        line.side_idx = sides[kept[i].front];
        line.side2_idx = sides[kept[i].back];
        p.linedefs.push_back(line);
    }
    return p;
}

// A side the map has, facing a sector it has: one a piece can take.
int usable_side(const wad::Map& m, const wad::Linedef& l, int which)
{
    const int s = m.sidedef_on(l, which);
    return s >= 0 && m.sector_of(m.sides[s]) >= 0 ? s : -1;
}

// "linedef 3 uses vertex 9, the piece has 4".
std::string said(const char* what, size_t i, const char* uses, int r, size_t n)
{
    return std::string(what) + " " + std::to_string(i) + " uses " + uses + " " + std::to_string(r) +
           ", the piece has " + std::to_string(n);
}

bool fits_16(long v)
{
    return v >= INT16_MIN && v <= INT16_MAX;
}

template <typename T>
bool room_for(const wad::Records<T>& records, size_t more)
{
    return static_cast<size_t>(records.count()) + more <= static_cast<size_t>(wad::kMaxRecords);
}

} // namespace

bool operator==(const Piece& a, const Piece& b)
{
    return same_bytes(a.vertexes, b.vertexes) && same_bytes(a.linedefs, b.linedefs) &&
           same_bytes(a.sidedefs, b.sidedefs) && same_bytes(a.sectors, b.sectors) &&
           same_bytes(a.things, b.things);
}

Piece piece_of_things(const wad::Map& m, const std::vector<int>& things)
{
    Piece p;
    for (int i : in_map(things, m.things.count())) p.things.push_back(m.things[i]);
    return p;
}

Piece piece_of_vertexes(const wad::Map& m, const std::vector<int>& vertexes)
{
    Piece p;
    for (int v : in_map(vertexes, m.verts.count())) p.vertexes.push_back(m.verts[v]);
    return p;
}

Piece piece_of_linedefs(const wad::Map& m, const std::vector<int>& chosen)
{
    std::vector<int> lines;
    std::vector<KeptSides> kept;
    Renumbering sides(m.sides.count()), sectors(m.sects.count());
    for (int l : in_map(chosen, m.lines.count())) {
        const wad::Linedef& line = m.lines[l];
        if (!m.has_ends(line)) continue;
        const KeptSides k{usable_side(m, line, 0), usable_side(m, line, 1)};
        for (int s : {k.front, k.back})
            if (s >= 0) {
                sides.take(s);
                sectors.take(m.sector_of(m.sides[s]));
            }
        lines.push_back(l);
        kept.push_back(k);
    }
    return assemble(m, lines, kept, sides, sectors);
}

Piece piece_of_sectors(const wad::Map& m, const geo::Topology& t, const std::vector<int>& chosen)
{
    Renumbering sectors(m.sects.count()), sides(m.sides.count());
    // A linedef between two chosen sectors is reached from both, and marking it here keeps it
    // single.
    Renumbering lines_in(m.lines.count());
    for (int k : in_map(chosen, m.sects.count())) {
        sectors.take(k);
        for (int s : t.sides_of(k))
            for (int l : t.lines_of_side(s)) lines_in.take(l);
    }
    const auto in_chosen = [&](int s) { return s >= 0 && sectors.taken(m.sector_of(m.sides[s])); };
    std::vector<int> lines;
    std::vector<KeptSides> kept;
    std::vector<int> wall; // the side a wall keeps, -1 for a linedef kept whole
    for (int l : lines_in.number()) {
        const wad::Linedef& line = m.lines[l];
        if (!m.has_ends(line)) continue;
        const int front = usable_side(m, line, 0), back = usable_side(m, line, 1);
        KeptSides k{in_chosen(front) ? front : -1, in_chosen(back) ? back : -1};
        if (k.front < 0 && k.back < 0) continue;
        for (int s : {k.front, k.back})
            if (s >= 0) sides.take(s);
        lines.push_back(l);
        // True when one side is kept and the other, though usable, faces a sector left behind.
        // With sector 5 chosen, a linedef with 5 in front and 6 behind gets wall 0, and the
        // reverse gets 1; a linedef that had just one usable side gets -1 and is copied as it is.
        const bool parts = (k.front < 0) != (k.back < 0) && front >= 0 && back >= 0;
        wall.push_back(parts ? (k.front < 0 ? 1 : 0) : -1);
        kept.push_back(k);
    }
    Piece p = assemble(m, lines, kept, sides, sectors);
    // Each sector's first wall texture, for new walls that had none.
    std::vector<const char*> walls(p.sectors.size(), nullptr);
    // Only linedefs with a front and no back are looked at, and the first middle texture found for
    // a sector wins. The pointers lead into p.sidedefs, which must not be resized before the loop
    // below has used them.
    for (const wad::Linedef& line : p.linedefs)
        if (line.side2_idx == wad::kNoIndex && line.side_idx != wad::kNoIndex) {
            const wad::Sidedef& s = p.sidedefs[line.side_idx];
            if (!walls[s.sect_idx] && !blank_name(s.middle)) walls[s.sect_idx] = s.middle;
        }
    for (size_t i = 0; i < lines.size(); ++i) {
        if (wall[i] < 0) continue;
        wad::Linedef& line = p.linedefs[i];
        // keep_one_side runs first because the next line reads the kept side from side_idx, which
        // is still kNoIndex for a linedef that kept its back. walls holds nullptr for a sector
        // where no such texture was found.
        keep_one_side(line, wall[i]);
        wad::Sidedef& side = p.sidedefs[line.side_idx];
        fill_wall_middle(side, walls[side.sect_idx]);
    }
    return p;
}

std::string piece_fault(const Piece& p)
{
    const size_t nv = p.vertexes.size(), ns = p.sidedefs.size(), nk = p.sectors.size();
    for (size_t i = 0; i < p.linedefs.size(); ++i) {
        const wad::Linedef& l = p.linedefs[i];
        // The ends are checked for range before they are used to read p.vertexes just below.
        // Further down, a linedef may lack a side, but a sidedef must have a sector.
        for (uint16_t v : {l.from, l.to})
            if (v >= nv) return said("linedef", i, "vertex", v, nv);
        if (l.from == l.to) return "linedef " + std::to_string(i) + " has the same vertex twice";
        const wad::Vertex &a = p.vertexes[l.from], &b = p.vertexes[l.to];
        if (a.x == b.x && a.y == b.y) return "linedef " + std::to_string(i) + " has length zero";
        for (uint16_t s : {l.side_idx, l.side2_idx})
            if (s != wad::kNoIndex && s >= ns) return said("linedef", i, "sidedef", s, ns);
    }
    for (size_t i = 0; i < ns; ++i)
        if (p.sidedefs[i].sect_idx >= nk)
            return said("sidedef", i, "sector", p.sidedefs[i].sect_idx, nk);
    return "";
}

PiecePoint piece_centre(const Piece& p)
{
    long x1 = LONG_MAX, y1 = LONG_MAX, x2 = LONG_MIN, y2 = LONG_MIN;
    const auto widen = [&](long x, long y) {
        x1 = std::min(x1, x);
        y1 = std::min(y1, y);
        x2 = std::max(x2, x);
        y2 = std::max(y2, y);
    };
    for (const wad::Vertex& v : p.vertexes) widen(v.x, v.y);
    // Things count only in a piece without vertexes, so that things beside copied linedefs do not
    // shift the middle.
    if (p.vertexes.empty())
        for (const wad::Thing& t : p.things) widen(t.x, t.y);
    if (x1 > x2) return {};
    // The shift rounds down for negative sums too: -3 and 0 give -2, where a division would give
    // -1. So a box moved by whole units has its middle moved by the same amount.
    const auto middle = [](long a, long b) { return static_cast<int>((a + b) >> 1); };
    return {middle(x1, x2), middle(y1, y2)};
}

PiecePoint piece_first_point(const Piece& p)
{
    if (!p.vertexes.empty()) return {p.vertexes.front().x, p.vertexes.front().y};
    if (!p.things.empty()) return {p.things.front().x, p.things.front().y};
    return {};
}

Outcome paste_piece(wad::Map& m, geo::Topology& t, const Piece& p, int dx, int dy, Pasted* where)
{
    // The insertions below use the piece's references without testing them, so a piece that does
    // not hold together has to stop here. The last refusal comes before the first insertion, which
    // leaves a refused map unchanged.
    if (const std::string fault = piece_fault(p); !fault.empty())
        return Outcome::refused("The records to paste do not hold together: " + fault);
    if (!room_for(m.verts, p.vertexes.size()) || !room_for(m.lines, p.linedefs.size()) ||
        !room_for(m.sides, p.sidedefs.size()) || !room_for(m.sects, p.sectors.size()) ||
        !room_for(m.things, p.things.size()))
        return Outcome::refused("The map has no room for more records");
    const auto placed = [dx, dy](auto r) {
        return fits_16(long{r.x} + dx) && fits_16(long{r.y} + dy);
    };
    if (!std::all_of(p.vertexes.begin(), p.vertexes.end(), placed) ||
        !std::all_of(p.things.begin(), p.things.end(), placed))
        return Outcome::refused("The paste would reach past the edge of the map's coordinates");

    Pasted at;
    // `at` reports -1 for a kind the piece has none of, so the bases for the references are held
    // apart in sector0, side0, vertex0 and line0, each taken before its kind grows.
    const auto first = [](size_t n, int count) { return n ? count : -1; };
    at.first_sector = first(p.sectors.size(), m.sects.count());
    const int sector0 = m.sects.count();
    for (const wad::Sector& s : p.sectors) m.sects.insert(m.sects.count(), s);
    at.first_sidedef = first(p.sidedefs.size(), m.sides.count());
    const int side0 = m.sides.count();
    for (wad::Sidedef s : p.sidedefs) {
        s.sect_idx = static_cast<uint16_t>(sector0 + s.sect_idx);
        m.sides.insert(m.sides.count(), s);
    }
    // The vertexes go in among the map's in one move: one at a time, a
    // large piece would move the node builder's vertexes once for each.
    const int vertex0 = new_vertex_slot(m, t);
    at.first_vertex = first(p.vertexes.size(), vertex0);
    std::vector<wad::Vertex> moved;
    for (const wad::Vertex& v : p.vertexes)
        moved.push_back({static_cast<int16_t>(v.x + dx), static_cast<int16_t>(v.y + dy)});
    m.verts.replace_bytes(static_cast<size_t>(vertex0) * sizeof(wad::Vertex), 0,
                          std::as_bytes(std::span(moved)));
    at.first_linedef = first(p.linedefs.size(), m.lines.count());
    const int line0 = m.lines.count();
    const auto side_at = [side0](uint16_t s) {
        // A missing side has to stay kNoIndex; with side0 added it could name a sidedef of the
        // map.
        return s == wad::kNoIndex ? s : static_cast<uint16_t>(side0 + s);
    };
    for (wad::Linedef l : p.linedefs) {
        l.from = static_cast<uint16_t>(vertex0 + l.from);
        l.to = static_cast<uint16_t>(vertex0 + l.to);
        l.side_idx = side_at(l.side_idx);
        l.side2_idx = side_at(l.side2_idx);
        m.lines.insert(m.lines.count(), l);
    }
    at.first_thing = first(p.things.size(), m.things.count());
    for (wad::Thing th : p.things) {
        th.x = static_cast<int16_t>(th.x + dx);
        th.y = static_cast<int16_t>(th.y + dy);
        m.things.insert(m.things.count(), th);
    }
    // The index built afresh once, whatever the piece's size; whoever
    // listens hears of each record inserted, in the order a paste of one
    // record at a time would tell them.
    std::vector<geo::Renumbered>* const listener = t.renumbered;
    t = geo::Topology(m);
    t.renumbered = listener;
    if (listener) {
        // Numbers go out in increasing order, each as the list stands once the earlier ones are
        // in: two sectors pasted into a map with 5 are told as 5, then 6. Things are not reported.
        const auto told = [listener](geo::Renumbered::Kind kind, int from, size_t n) {
            for (size_t i = 0; i < n; ++i)
                listener->push_back({kind, from + static_cast<int>(i), true});
        };
        told(geo::Renumbered::Sector, sector0, p.sectors.size());
        told(geo::Renumbered::Sidedef, side0, p.sidedefs.size());
        told(geo::Renumbered::Vertex, vertex0, p.vertexes.size());
        told(geo::Renumbered::Linedef, line0, p.linedefs.size());
    }
    write_cross_references(m, t);
    // On a refusal `where` is left untouched. The outcome's index is how many records were pasted,
    // not the number of one.
    if (where) *where = at;
    return Outcome::made(static_cast<int>(p.vertexes.size() + p.linedefs.size() +
                                          p.sidedefs.size() + p.sectors.size() + p.things.size()));
}

} // namespace shape
