/*
 * Helpers that check the sectors a construction is given, find the linedefs around them and handle
 * texture names. check_sectors() belongs first, since the others use the sector numbers unchecked;
 * edges_of() then builds on lines_of(), and its edges feed check_each_has_neighbour().
 */
#include "mapedit/construction_parts.h"

#include <algorithm>
#include <cctype>
#include <cstring>

namespace shape::parts {

Outcome check_sectors(const wad::Map& m, const std::vector<int>& sectors)
{
    if (sectors.empty()) return Outcome::refused("No sector chosen");
    // Sorting a copy puts repeats side by side and leaves the caller's order alone: 5, 2, 5
    // becomes 2, 5, 5, and the last is refused as named twice.
    std::vector<int> sorted = sectors;
    std::sort(sorted.begin(), sorted.end());
    for (size_t i = 0; i < sorted.size(); ++i) {
        if (!m.sects.has(sorted[i]))
            return Outcome::refused("No sector " + std::to_string(sorted[i]));
        if (i > 0 && sorted[i] == sorted[i - 1])
            return Outcome::refused("Sector " + std::to_string(sorted[i]) + " is named twice");
    }
    return Outcome::made();
}

std::vector<int> lines_of(const geo::Topology& t, const std::vector<int>& sectors)
{
    std::vector<int> lines;
    for (int k : sectors)
        for (int s : t.sides_of(k))
            for (int l : t.lines_of_side(s)) lines.push_back(l);
    std::sort(lines.begin(), lines.end());
    lines.erase(std::unique(lines.begin(), lines.end()), lines.end());
    return lines;
}

std::vector<Edge> edges_of(const wad::Map& m, const geo::Topology& t,
                           const std::vector<int>& sectors)
{
    const auto chosen = [&](int k) {
        return std::find(sectors.begin(), sectors.end(), k) != sectors.end();
    };
    std::vector<Edge> out;
    for (int l : lines_of(t, sectors)) {
        // A linedef with both sides in chosen sectors, the same one or two, meets neither
        // condition: it lies inside the group and is no edge.
        const int front = m.sector_on(m.lines[l], 0), back = m.sector_on(m.lines[l], 1);
        if (chosen(front) && !chosen(back))
            out.push_back({l, front, back});
        else if (chosen(back) && !chosen(front))
            out.push_back({l, back, front});
    }
    return out;
}

Outcome check_each_has_neighbour(const std::vector<Edge>& edges, const std::vector<int>& sectors)
{
    for (int k : sectors) {
        const bool touches = std::any_of(edges.begin(), edges.end(), [k](const Edge& e) {
            // An edge to the void has `outside` -1 and does not count as a neighbour.
            return e.inside == k && e.outside >= 0;
        });
        if (!touches)
            return Outcome::refused("Sector " + std::to_string(k) + " touches no other sector");
    }
    return Outcome::made();
}

void face_away(wad::Map& m, geo::Topology& t, int line, int inside)
{
    if (m.sector_on(m.lines[line], 0) == inside) (void)flip_linedef(m, t, line);
}

void put_name(char (&field)[8], const std::string& name)
{
    std::memset(field, 0, sizeof field);
    // A name of 8 characters fills the field and leaves no NUL at its end, so readers must stop at
    // the field's size, as texture_in() does with strnlen.
    std::memcpy(field, name.data(), std::min(name.size(), sizeof field));
}

std::string texture_in(const char (&field)[8])
{
    std::string name(field, strnlen(field, sizeof field));
    // toupper is undefined for negative values other than EOF, which a plain char above 127 can
    // be, hence the cast to unsigned char.
    for (char& c : name) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return name == "-" ? "" : name;
}

} // namespace shape::parts
