/*
 * Turns a Journal into the bytes of the journal file and back, and computes the checksums both
 * directions rely on. The layout is a fixed header, a table of offset and length per range, the
 * old bytes of the ranges, the sums of their new bytes, and a checksum over all of that. The
 * encoder and decoder keep no shared state, so field order and widths must be changed in both
 * together. Sums are taken per piece, cut at multiples of kJournalChunk in the file, and the piece
 * functions must agree on those cuts for writing, decoding and recovery to line up.
 */
#include "wad/journal_format.h"

#include <algorithm>
#include <cstring>
#include <limits>

#include <zlib.h>

namespace wad {

namespace {

constexpr char kMagic[8] = {'K', 'E', 'S', 'T', 'O', 'J', 'N', 'L'};
// Raise this when the layout changes: recovery leaves a journal with another version alone,
// whereas an undecodable one with this version is removed as partial.
constexpr uint32_t kVersion = 2;
// No save writes more ranges than a map has lumps, its directory and its
// header; a header naming millions is no journal of ours.
constexpr uint64_t kMaxRanges = 1u << 16;

// Lowest byte first whatever the machine's own order: the uint32_t 0x0102 becomes 02 01 00 00.
template <typename T>
void put(std::vector<std::byte>& out, T value)
{
    for (size_t i = 0; i < sizeof(T); ++i) out.push_back(static_cast<std::byte>(value >> (8 * i)));
}

// The caller must have checked that sizeof(T) bytes exist at `at`; nothing is checked here.
template <typename T>
T get(std::span<const std::byte> bytes, size_t at)
{
    T value = 0;
    for (size_t i = 0; i < sizeof(T); ++i)
        value |= static_cast<T>(std::to_integer<uint8_t>(bytes[at + i])) << (8 * i);
    return value;
}

} // namespace

// zlib takes lengths as uInt: larger spans go in pieces.
uint32_t checksum_of(std::span<const std::byte> bytes)
{
    // Passing the running value back in gives the same sum as one call over the whole span; an
    // empty span gives 0.
    uLong crc = crc32(0L, Z_NULL, 0);
    while (!bytes.empty()) {
        const size_t piece = std::min<size_t>(bytes.size(), std::numeric_limits<uInt>::max());
        crc = crc32(crc, reinterpret_cast<const Bytef*>(bytes.data()), static_cast<uInt>(piece));
        bytes = bytes.subspan(piece);
    }
    return static_cast<uint32_t>(crc);
}

// Counts the blocks touched, not length / kJournalChunk. With blocks of 4096, offset 4000 and
// length 200 touch blocks 0 and 1, so 2.
uint64_t chunk_count(uint64_t offset, uint64_t length)
{
    if (length == 0) return 0;
    return (offset + length - 1) / kJournalChunk - offset / kJournalChunk + 1;
}

uint64_t chunk_length(uint64_t offset, uint64_t length, uint64_t i)
{
    // Only the first piece may start inside a block and only the last may end inside one. In the
    // same example the pieces are 96 and 104 bytes.
    const uint64_t start = i == 0 ? offset : (offset / kJournalChunk + i) * kJournalChunk;
    const uint64_t end =
        std::min(offset + length, (offset / kJournalChunk + i + 1) * kJournalChunk);
    return end - start;
}

std::vector<uint32_t> chunk_sums(uint64_t offset, std::span<const std::byte> bytes)
{
    std::vector<uint32_t> sums;
    const uint64_t n = chunk_count(offset, bytes.size());
    sums.reserve(n);
    size_t at = 0;
    for (uint64_t i = 0; i < n; ++i) {
        const size_t len = chunk_length(offset, bytes.size(), i);
        sums.push_back(checksum_of(bytes.subspan(at, len)));
        at += len;
    }
    return sums;
}

uint64_t journal_size_limit(uint64_t wad_size, uint64_t n)
{
    // Each range adds its table entry and at most one piece beyond those
    // of the blocks of the file.
    const uint64_t sums = 4 * (wad_size / kJournalChunk + 1 + n);
    return kJournalHeaderSize + n * kJournalRangeSize + wad_size + sums + kJournalChecksumSize;
}

std::optional<uint64_t> journal_range_count(std::span<const std::byte> header)
{
    if (header.size() < kJournalHeaderSize) return std::nullopt;
    if (std::memcmp(header.data(), kMagic, sizeof kMagic) != 0) return std::nullopt;
    if (get<uint32_t>(header, 8) != kVersion) return std::nullopt;
    const uint64_t n = get<uint32_t>(header, 12);
    if (n > kMaxRanges) return std::nullopt;
    return n;
}

std::vector<std::byte> encode_journal(const Journal& journal)
{
    uint64_t total = kJournalHeaderSize + kJournalChecksumSize;
    for (const OldBytes& r : journal.ranges)
        total += kJournalRangeSize + r.bytes.size() + 4 * r.new_sums.size();

    std::vector<std::byte> out;
    out.reserve(total);
    // Magic and version must stay the first 12 bytes, where recovery compares them to recognise
    // another version's journal.
    for (char c : kMagic) out.push_back(static_cast<std::byte>(c));
    put<uint32_t>(out, kVersion);
    put<uint32_t>(out, static_cast<uint32_t>(journal.ranges.size()));
    put<uint64_t>(out, journal.file.device);
    put<uint64_t>(out, journal.file.inode);
    put<uint64_t>(out, journal.file.size);
    put<uint64_t>(out, journal.size_after);
    put<uint64_t>(out, total);
    for (const OldBytes& r : journal.ranges) {
        put<uint64_t>(out, r.offset);
        put<uint64_t>(out, r.bytes.size());
    }
    for (const OldBytes& r : journal.ranges) out.insert(out.end(), r.bytes.begin(), r.bytes.end());
    for (const OldBytes& r : journal.ranges)
        for (uint32_t sum : r.new_sums) put<uint32_t>(out, sum);
    // The sum is computed before its own four bytes are appended, so it covers everything ahead of
    // it.
    put<uint32_t>(out, checksum_of(out));
    return out;
}

std::optional<Journal> decode_journal(std::span<const std::byte> bytes)
{
    if (bytes.size() < kJournalHeaderSize + kJournalChecksumSize) return std::nullopt;
    const std::optional<uint64_t> count = journal_range_count(bytes);
    if (!count) return std::nullopt;
    if (get<uint64_t>(bytes, 48) != bytes.size()) return std::nullopt;
    const size_t body = bytes.size() - kJournalChecksumSize;
    if (get<uint32_t>(bytes, body) != checksum_of(bytes.first(body))) return std::nullopt;

    const uint64_t n = *count;
    // Dividing rather than multiplying n avoids overflow, and keeps the table inside the body so
    // that `body - data` below cannot wrap.
    if (n > (body - kJournalHeaderSize) / kJournalRangeSize) return std::nullopt;
    Journal journal;
    journal.file = {get<uint64_t>(bytes, 16), get<uint64_t>(bytes, 24), get<uint64_t>(bytes, 32)};
    journal.size_after = get<uint64_t>(bytes, 40);
    size_t data = kJournalHeaderSize + n * kJournalRangeSize;
    for (uint64_t i = 0; i < n; ++i) {
        const size_t entry = kJournalHeaderSize + i * kJournalRangeSize;
        const uint64_t offset = get<uint64_t>(bytes, entry);
        const uint64_t length = get<uint64_t>(bytes, entry + 8);
        if (length > body - data || offset > UINT64_MAX - length) return std::nullopt;
        const auto old = bytes.subspan(data, length);
        // The sums stay empty for now, as they follow the old bytes of all ranges.
        journal.ranges.push_back({offset, {old.begin(), old.end()}});
        data += length;
    }
    for (OldBytes& r : journal.ranges) {
        const uint64_t sums = chunk_count(r.offset, r.bytes.size());
        if (sums > (body - data) / 4) return std::nullopt;
        for (uint64_t i = 0; i < sums; ++i, data += 4)
            r.new_sums.push_back(get<uint32_t>(bytes, data));
    }
    // Leftover bytes mean the lengths do not account for the whole body.
    if (data != body) return std::nullopt;
    return journal;
}

} // namespace wad
