#include "mapdoc/history.h"

#include <algorithm>

namespace doc {

namespace {

// The bytes a record of lump `code` takes (1 for REJECT and BLOCKMAP).
size_t record_size(int code)
{
    return code >= wad::MAPLUMP_THINGS && code < wad::kLumpsPerMap
               ? static_cast<size_t>(wad::kRecordSize[code])
               : 1;
}

// The step that turns `was` into `now`: the range between their common
// start and common end, widened to whole records where both ends allow, so
// that a step is a splice of records (a bytes-only tail change reaches the
// end of the lump).
EditStep splice_between(int code, const std::vector<std::byte>& was,
                        const std::vector<std::byte>& now)
{
    const size_t size = record_size(code);
    const size_t shorter = std::min(was.size(), now.size());
    size_t first = 0;
    while (first < shorter && was[first] == now[first]) ++first;
    first -= first % size;
    size_t same_end = 0;
    while (same_end < shorter - first &&
           was[was.size() - 1 - same_end] == now[now.size() - 1 - same_end])
        ++same_end;
    if (was.size() % size == now.size() % size) {
        // Both ends on a record boundary: the common end less what it
        // reaches into a record.
        const size_t off = (same_end + size - was.size() % size) % size;
        same_end = same_end >= off ? same_end - off : 0;
    } else {
        same_end = 0;
    }
    EditStep s;
    s.code = code;
    s.offset = first;
    s.before.assign(was.begin() + static_cast<std::ptrdiff_t>(first),
                    was.end() - static_cast<std::ptrdiff_t>(same_end));
    s.after.assign(now.begin() + static_cast<std::ptrdiff_t>(first),
                   now.end() - static_cast<std::ptrdiff_t>(same_end));
    return s;
}

} // namespace

void History::start_view()
{
    std::vector<EditStep>().swap(steps_);
    pos_ = saved_pos_ = 0;
    saved_reachable_ = true;
    at_save_ = now_;
}

Snapshot History::take(const wad::Map& m, int code) const
{
    return {code, m.lump_bytes(code)};
}

void History::record(const wad::Map& m, const Snapshot& before)
{
    record(m, std::span(&before, 1));
}

void History::record(const wad::Map& m, std::span<const Snapshot> before)
{
    ++revision_;
    if (saved_pos_ > pos_) {
        // The saved state lay among the steps being dropped: the lumps they
        // touched differ from the file from now on, whatever is undone.
        for (size_t i = pos_; i < saved_pos_; ++i)
            at_save_[static_cast<size_t>(steps_[i].code)] = 1;
        saved_pos_ = pos_;
        saved_reachable_ = false;
    }
    steps_.resize(pos_);
    for (const Snapshot& b : before) {
        EditStep s = splice_between(b.code, b.bytes, m.lump_bytes(b.code));
        s.with_previous = &b != &before.front();
        now_[static_cast<size_t>(s.code)] = 1;
        steps_.push_back(std::move(s));
    }
    pos_ = steps_.size();
}

std::span<const EditStep> History::undo()
{
    ++revision_;
    const size_t end = pos_;
    do --pos_;
    while (pos_ > 0 && steps_[pos_].with_previous);
    follow_position();
    return std::span(steps_).subspan(pos_, end - pos_);
}

std::span<const EditStep> History::redo()
{
    ++revision_;
    const size_t start = pos_;
    do ++pos_;
    while (pos_ < steps_.size() && steps_[pos_].with_previous);
    follow_position();
    return std::span(steps_).subspan(start, pos_ - start);
}

void History::saved()
{
    ++revision_;
    saved_pos_ = pos_;
    saved_reachable_ = true;
    at_save_ = now_;
}

void History::follow_position()
{
    now_ = at_save_;
    const size_t from = std::min(pos_, saved_pos_), to = std::max(pos_, saved_pos_);
    for (size_t i = from; i < to; ++i) now_[static_cast<size_t>(steps_[i].code)] = 1;
}

} // namespace doc
