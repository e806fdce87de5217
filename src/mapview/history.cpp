#include "mapview/history.h"

#include <algorithm>

namespace mv {

void History::start(const wad::EditedFlags& edited)
{
    steps_.clear();
    pos_ = saved_pos_ = 0;
    saved_reachable_ = true;
    sticky_ = edited;
}

Snapshot History::take(const wad::Map& m, int code) const
{
    return {code, m.waddat[code]};
}

void History::record(const wad::Map& m, const Snapshot& before)
{
    const std::vector<std::byte>& now = m.waddat[before.code];
    EditStep s;
    s.code = before.code;
    if (now.size() != before.bytes.size()) {
        s.whole = true;
        s.before = before.bytes;
        s.after = now;
    } else {
        // Only the range that changed: a moved thing costs its own record.
        size_t first = 0, last = now.size();
        while (first < last && now[first] == before.bytes[first]) ++first;
        while (last > first && now[last - 1] == before.bytes[last - 1]) --last;
        s.offset = first;
        s.before.assign(before.bytes.begin() + static_cast<std::ptrdiff_t>(first),
                        before.bytes.begin() + static_cast<std::ptrdiff_t>(last));
        s.after.assign(now.begin() + static_cast<std::ptrdiff_t>(first),
                       now.begin() + static_cast<std::ptrdiff_t>(last));
    }
    if (saved_pos_ > pos_) {
        // The saved state lay among the steps being dropped: the lumps they
        // touched differ from the file from now on, whatever is undone.
        for (size_t i = pos_; i < saved_pos_; ++i) sticky_[static_cast<size_t>(steps_[i].code)] = 1;
        saved_pos_ = pos_;
        saved_reachable_ = false;
    }
    steps_.resize(pos_);
    steps_.push_back(std::move(s));
    ++pos_;
}

void History::saved(const wad::EditedFlags& edited)
{
    saved_pos_ = pos_;
    saved_reachable_ = true;
    sticky_ = edited;
}

wad::EditedFlags History::edited() const
{
    wad::EditedFlags out = sticky_;
    const size_t from = std::min(pos_, saved_pos_), to = std::max(pos_, saved_pos_);
    for (size_t i = from; i < to; ++i) out[static_cast<size_t>(steps_[i].code)] = 1;
    return out;
}

} // namespace mv
