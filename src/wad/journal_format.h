// The bytes of a rollback journal: which file it belongs to, and the old
// bytes of every range a save is about to write, closed by a checksum, so
// that a journal cut short by a crash is told apart from a whole one.
//
// Layout (integers little-endian):
//    0  8  "KESTOJNL"
//    8  4  format version, 1
//   12  4  number of ranges n
//   16  8  device of the WAD (st_dev)
//   24  8  inode of the WAD (st_ino)
//   32  8  size of the WAD in bytes
//   40  8  length of the whole journal in bytes
//   48  16 x n  ranges: offset in the WAD, length (8 bytes each)
//   ..  the old bytes of the ranges, one after another, in the same order
//  end-4 4 CRC-32 of every byte before it
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace wad {

inline constexpr size_t kJournalHeaderSize = 48;
inline constexpr size_t kJournalRangeSize = 16;
inline constexpr size_t kJournalChecksumSize = 4;

// The WAD a journal belongs to.
struct JournaledFile {
    uint64_t device = 0;
    uint64_t inode = 0;
    uint64_t size = 0;
    bool operator==(const JournaledFile&) const = default;
};

// One range of the WAD and the bytes it held before the save.
struct OldBytes {
    uint64_t offset = 0;
    std::vector<std::byte> bytes;
};

struct Journal {
    JournaledFile file;
    std::vector<OldBytes> ranges;
};

std::vector<std::byte> encode_journal(const Journal& journal);
// The journal held by `bytes`, or nothing when they are not a whole one: too
// short, another kind of file, or a checksum that does not match.
std::optional<Journal> decode_journal(std::span<const std::byte> bytes);

} // namespace wad
