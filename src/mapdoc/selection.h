// The records chosen in a map, a set per kind, for the edits that work on
// many records at once.  Plain numbers of records: an edit that renumbers
// records leaves the set as it is, and the one who made it says what the
// numbers become.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace doc {

enum class Kind { Things, Linedefs, Sidedefs, Sectors, Vertexes };
inline constexpr size_t kKinds = 5;

class Selection {
public:
    bool contains(Kind kind, uint16_t record) const;
    // False when it was already in (add) or not in (remove).
    bool add(Kind kind, uint16_t record);
    bool remove(Kind kind, uint16_t record);
    // In if it was out, out if it was in; true when it is in now.
    bool toggle(Kind kind, uint16_t record);
    void clear(Kind kind) { of_(kind).clear(); }
    void clear();

    // The records of `kind` chosen, in increasing number.
    const std::vector<uint16_t>& of(Kind kind) const { return records_[static_cast<size_t>(kind)]; }
    bool empty() const;
    bool operator==(const Selection&) const = default;

private:
    std::array<std::vector<uint16_t>, kKinds> records_;

    std::vector<uint16_t>& of_(Kind kind) { return records_[static_cast<size_t>(kind)]; }
};

} // namespace doc
