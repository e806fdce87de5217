// The records of one lump of a map, owned and growable: whole records as a
// vector of their type, and the lump's last bytes that make no whole record
// (a damaged or padded lump), kept so that a save writes every byte it did
// not change as it was read.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <span>
#include <vector>

#include "wad/records.h"

namespace wad {

template <typename T>
class Records {
public:
    // Records are indexed by int, as every caller counts them.
    int count() const { return static_cast<int>(items_.size()); }
    bool empty() const { return items_.empty(); }
    // Whether index `i` names one of the records, as a field that names a
    // record is followed: in range, and never kNoIndex, which names none.
    bool has(int i) const { return i >= 0 && i < count() && i != kNoIndex; }
    T& operator[](int i) { return items_[static_cast<size_t>(i)]; }
    const T& operator[](int i) const { return items_[static_cast<size_t>(i)]; }
    T* data() { return items_.data(); }
    const T* data() const { return items_.data(); }
    auto begin() { return items_.begin(); }
    auto end() { return items_.end(); }
    auto begin() const { return items_.begin(); }
    auto end() const { return items_.end(); }

    void insert(int at, const T& record) { items_.insert(items_.begin() + at, record); }
    void erase(int at) { items_.erase(items_.begin() + at); }
    // Adds a record at the end of the lump; the bytes past the last whole
    // record go, so that the new one is a record of its own when read back.
    void append_whole(const T& record)
    {
        tail_.clear();
        items_.push_back(record);
    }

    // ---- the lump as bytes, records then the tail
    size_t byte_size() const { return items_.size() * sizeof(T) + tail_.size(); }
    std::vector<std::byte> bytes() const
    {
        std::vector<std::byte> out(byte_size());
        if (!items_.empty()) std::memcpy(out.data(), items_.data(), items_.size() * sizeof(T));
        if (!tail_.empty())
            std::memcpy(out.data() + items_.size() * sizeof(T), tail_.data(), tail_.size());
        return out;
    }
    void set_bytes(std::span<const std::byte> lump)
    {
        const size_t whole = lump.size() / sizeof(T);
        std::vector<T> items(whole);
        if (whole) std::memcpy(items.data(), lump.data(), whole * sizeof(T));
        items_ = std::move(items);
        tail_.assign(lump.begin() + static_cast<std::ptrdiff_t>(whole * sizeof(T)), lump.end());
    }
    // Bytes [offset, offset + length) of the lump become `put`.  Ranges of
    // whole records leave the tail alone; any other is worked on the bytes.
    void replace_bytes(size_t offset, size_t length, std::span<const std::byte> put)
    {
        const size_t records = items_.size() * sizeof(T);
        if (offset % sizeof(T) == 0 && length % sizeof(T) == 0 && put.size() % sizeof(T) == 0 &&
            offset + length <= records) {
            const auto at = items_.begin() + static_cast<std::ptrdiff_t>(offset / sizeof(T));
            const size_t keep = std::min(length, put.size()) / sizeof(T);
            if (keep) std::memcpy(&*at, put.data(), keep * sizeof(T));
            if (length > put.size()) {
                items_.erase(at + static_cast<std::ptrdiff_t>(keep),
                             at + static_cast<std::ptrdiff_t>(length / sizeof(T)));
            } else if (put.size() > length) {
                std::vector<T> added(put.size() / sizeof(T) - keep);
                std::memcpy(added.data(), put.data() + keep * sizeof(T), added.size() * sizeof(T));
                items_.insert(at + static_cast<std::ptrdiff_t>(keep), added.begin(), added.end());
            }
            return;
        }
        std::vector<std::byte> lump = bytes();
        const auto from = lump.begin() + static_cast<std::ptrdiff_t>(offset);
        lump.erase(from, from + static_cast<std::ptrdiff_t>(length));
        lump.insert(lump.begin() + static_cast<std::ptrdiff_t>(offset), put.begin(), put.end());
        set_bytes(lump);
    }
    // Frees the records and the tail.
    void clear()
    {
        std::vector<T>().swap(items_);
        std::vector<std::byte>().swap(tail_);
    }

private:
    std::vector<T> items_;
    std::vector<std::byte> tail_;
};

} // namespace wad
