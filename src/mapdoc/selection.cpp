/*
 * Keeps two lists per kind that hold the same numbers without repeats: records_ sorted, for binary
 * search, and order_of_ in the order of choosing. A method that changes one list must change the
 * other alike, or remove() and in_order() go wrong. The document calls removed() and inserted() as
 * it renumbers records.
 */
#include "mapdoc/selection.h"

#include <algorithm>

namespace doc {

bool Selection::contains(Kind kind, uint16_t record) const
{
    return std::binary_search(of(kind).begin(), of(kind).end(), record);
}

bool Selection::add(Kind kind, uint16_t record)
{
    std::vector<uint16_t>& in = of_(kind);
    // The first number not below `record`: either the record itself or the place where inserting
    // it keeps the list sorted.
    const auto at = std::lower_bound(in.begin(), in.end(), record);
    if (at != in.end() && *at == record) return false;
    in.insert(at, record);
    order_(kind).push_back(record);
    return true;
}

bool Selection::remove(Kind kind, uint16_t record)
{
    std::vector<uint16_t>& in = of_(kind);
    const auto at = std::lower_bound(in.begin(), in.end(), record);
    if (at == in.end() || *at != record) return false;
    in.erase(at);
    std::vector<uint16_t>& order = order_(kind);
    // The search cannot miss, as the record was just found in the sorted list and both hold the
    // same numbers.
    order.erase(std::find(order.begin(), order.end(), record));
    return true;
}

bool Selection::toggle(Kind kind, uint16_t record)
{
    return remove(kind, record) ? false : add(kind, record);
}

void Selection::clear()
{
    for (std::vector<uint16_t>& in : records_) in.clear();
    for (std::vector<uint16_t>& in : order_of_) in.clear();
}

bool Selection::empty() const
{
    return std::all_of(records_.begin(), records_.end(),
                       [](const std::vector<uint16_t>& in) { return in.empty(); });
}

void Selection::set(Kind kind, std::vector<uint16_t> records)
{
    std::vector<uint16_t>& order = order_(kind);
    order.clear();
    // Done before the sort below, while the list still has its given order: 7, 2, 7 is kept as 7,
    // 2 here and as 2, 7 in the sorted list.
    for (uint16_t r : records)
        if (std::find(order.begin(), order.end(), r) == order.end()) order.push_back(r);
    std::sort(records.begin(), records.end());
    records.erase(std::unique(records.begin(), records.end()), records.end());
    of_(kind) = std::move(records);
}

void Selection::removed(Kind kind, uint16_t index)
{
    std::vector<uint16_t>& in = of_(kind);
    // Must come before the shift: with 3, 4, 5 chosen and 4 removed, 3, 5 becomes 3, 4. Shifting
    // first would turn 5 into a second 4.
    remove(kind, index);
    for (uint16_t& r : in)
        if (r > index) --r;
    for (uint16_t& r : order_(kind))
        if (r > index) --r;
}

void Selection::inserted(Kind kind, uint16_t index)
{
    for (uint16_t& r : of_(kind))
        if (r >= index) ++r;
    for (uint16_t& r : order_(kind))
        if (r >= index) ++r;
}

void Selection::keep_below(Kind kind, size_t count)
{
    std::vector<uint16_t>& in = of_(kind);
    in.erase(std::lower_bound(in.begin(), in.end(), count), in.end());
    std::vector<uint16_t>& order = order_(kind);
    // This list is not sorted, so it is filtered through instead of cut at one point.
    order.erase(
        std::remove_if(order.begin(), order.end(), [count](uint16_t r) { return r >= count; }),
        order.end());
}

} // namespace doc
