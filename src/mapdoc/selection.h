// The records chosen in a map, a set per kind, for the edits that work on
// many records at once.  Plain numbers of records, which follow the
// renumbering when records are inserted or removed (the document tells
// the selection of each as its edits make them).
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
    void clear(Kind kind)
    {
        of_(kind).clear();
        order_(kind).clear();
    }
    void clear();

    // The records of `kind` chosen, in increasing number.
    const std::vector<uint16_t>& of(Kind kind) const { return records_[static_cast<size_t>(kind)]; }
    // The same records in the order they were chosen (set() takes its
    // list's order): what a run of stairs or a light gradient follows.
    const std::vector<uint16_t>& in_order(Kind kind) const
    {
        return order_of_[static_cast<size_t>(kind)];
    }
    bool empty() const;
    bool empty(Kind kind) const { return of(kind).empty(); }
    // Exactly `records` of `kind` (any order, repeats once).
    void set(Kind kind, std::vector<uint16_t> records);

    // Record `index` of `kind` was removed: it leaves the selection, and
    // the records after it are one lower.  Inserted: the record there and
    // those after it are one higher (the new one is not chosen).
    void removed(Kind kind, uint16_t index);
    void inserted(Kind kind, uint16_t index);
    // Drops the records of `kind` numbered `count` or higher: the map
    // holds only `count` (after an undo gave back fewer).
    void keep_below(Kind kind, size_t count);
    // The same records chosen, whatever the order they were chosen in.
    bool operator==(const Selection& o) const { return records_ == o.records_; }

private:
    std::array<std::vector<uint16_t>, kKinds> records_;
    std::array<std::vector<uint16_t>, kKinds> order_of_; // the same, as chosen

    std::vector<uint16_t>& of_(Kind kind) { return records_[static_cast<size_t>(kind)]; }
    std::vector<uint16_t>& order_(Kind kind) { return order_of_[static_cast<size_t>(kind)]; }
};

} // namespace doc
