// The bytes of a rollback journal: which file it belongs to and in what
// state, the old bytes of every range a save is about to write and a
// checksum of the new ones, closed by a checksum of the whole, so that a
// journal cut short by a crash is told apart from a whole one.
//
// Layout (integers little-endian):
//    0  8  "KESTOJNL"
//    8  4  format version, 2
//   12  4  number of ranges n
//   16  8  device of the WAD (st_dev)
//   24  8  inode of the WAD (st_ino)
//   32  8  size of the WAD in bytes before the save
//   40  8  size of the WAD in bytes after the save
//   48  8  length of the whole journal in bytes
//   56  16 x n  ranges: offset in the WAD, length (8 bytes each)
//   ..  the old bytes of the ranges, one after another, in the same order
//   ..  4 x chunks  CRC-32 of the new bytes of each range, one for every
//       piece of it inside one kJournalChunk-aligned block of the file, the
//       ranges in order: a crash tears a write at most at a block boundary,
//       so each piece holds its old bytes or its new ones
//  end-4 4 CRC-32 of every byte before it
// A journal of another version (version 1 knew no new bytes) is no journal
// this program plays back.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace wad {

inline constexpr size_t kJournalHeaderSize = 56;
inline constexpr size_t kJournalRangeSize = 16;
inline constexpr size_t kJournalChecksumSize = 4;
inline constexpr uint64_t kJournalChunk = 4096;

// The WAD a journal belongs to, as it was before the save.
struct JournaledFile {
    uint64_t device = 0;
    uint64_t inode = 0;
    uint64_t size = 0;
    bool operator==(const JournaledFile&) const = default;
};

// One range of the WAD, the bytes it held before the save and the checksums
// of the pieces the save writes there (chunk_count of them).
struct OldBytes {
    uint64_t offset = 0;
    std::vector<std::byte> bytes;
    std::vector<uint32_t> new_sums = {};
};

struct Journal {
    JournaledFile file;
    std::vector<OldBytes> ranges;
    uint64_t size_after = 0; // of the WAD once the save is done
};

// How many kJournalChunk-aligned pieces [offset, offset + length) falls in.
uint64_t chunk_count(uint64_t offset, uint64_t length);
// The length of piece `i` of that range.
uint64_t chunk_length(uint64_t offset, uint64_t length, uint64_t i);
// The CRC-32 of `bytes`.
uint32_t checksum_of(std::span<const std::byte> bytes);
// The checksums of the pieces of `bytes`, written at `offset`.
std::vector<uint32_t> chunk_sums(uint64_t offset, std::span<const std::byte> bytes);

// The most bytes a journal of `n` ranges may take for a WAD of `wad_size`
// bytes: anything longer cannot be one of this program's (the ranges never
// overlap and lie inside the file).
uint64_t journal_size_limit(uint64_t wad_size, uint64_t n);
// The number of ranges the header of `bytes` (at least kJournalHeaderSize
// of them) names, or nothing when it is no journal of this version.
std::optional<uint64_t> journal_range_count(std::span<const std::byte> header);

std::vector<std::byte> encode_journal(const Journal& journal);
// The journal held by `bytes`, or nothing when they are not a whole one: too
// short, another kind of file, or a checksum that does not match.
std::optional<Journal> decode_journal(std::span<const std::byte> bytes);

} // namespace wad
