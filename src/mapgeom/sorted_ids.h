// The index's lists of record numbers are kept sorted, so that a list kept
// up to date by the edits equals one built afresh.
#pragma once

#include <algorithm>
#include <vector>

namespace geo {

inline void insert_sorted(std::vector<int>& ids, int id)
{
    // As an index is built, each number comes after those before it.
    if (ids.empty() || ids.back() < id) {
        ids.push_back(id);
        return;
    }
    const auto at = std::lower_bound(ids.begin(), ids.end(), id);
    if (at == ids.end() || *at != id) ids.insert(at, id);
}

inline void erase_sorted(std::vector<int>& ids, int id)
{
    const auto at = std::lower_bound(ids.begin(), ids.end(), id);
    if (at != ids.end() && *at == id) ids.erase(at);
}

} // namespace geo
