#include "wad/journal_format.h"

#include <cstring>
#include <limits>

#include <zlib.h>

namespace wad {

namespace {

constexpr char kMagic[8] = {'K', 'E', 'S', 'T', 'O', 'J', 'N', 'L'};
constexpr uint32_t kVersion = 1;

template <typename T>
void put(std::vector<std::byte>& out, T value)
{
    for (size_t i = 0; i < sizeof(T); ++i) out.push_back(static_cast<std::byte>(value >> (8 * i)));
}

template <typename T>
T get(std::span<const std::byte> bytes, size_t at)
{
    T value = 0;
    for (size_t i = 0; i < sizeof(T); ++i)
        value |= static_cast<T>(std::to_integer<uint8_t>(bytes[at + i])) << (8 * i);
    return value;
}

// zlib takes lengths as uInt: larger spans go in pieces.
uint32_t crc_of(std::span<const std::byte> bytes)
{
    uLong crc = crc32(0L, Z_NULL, 0);
    while (!bytes.empty()) {
        const size_t piece = std::min<size_t>(bytes.size(), std::numeric_limits<uInt>::max());
        crc = crc32(crc, reinterpret_cast<const Bytef*>(bytes.data()), static_cast<uInt>(piece));
        bytes = bytes.subspan(piece);
    }
    return static_cast<uint32_t>(crc);
}

} // namespace

std::vector<std::byte> encode_journal(const Journal& journal)
{
    uint64_t total = kJournalHeaderSize + kJournalChecksumSize;
    for (const OldBytes& r : journal.ranges) total += kJournalRangeSize + r.bytes.size();

    std::vector<std::byte> out;
    out.reserve(total);
    for (char c : kMagic) out.push_back(static_cast<std::byte>(c));
    put<uint32_t>(out, kVersion);
    put<uint32_t>(out, static_cast<uint32_t>(journal.ranges.size()));
    put<uint64_t>(out, journal.file.device);
    put<uint64_t>(out, journal.file.inode);
    put<uint64_t>(out, journal.file.size);
    put<uint64_t>(out, total);
    for (const OldBytes& r : journal.ranges) {
        put<uint64_t>(out, r.offset);
        put<uint64_t>(out, r.bytes.size());
    }
    for (const OldBytes& r : journal.ranges) out.insert(out.end(), r.bytes.begin(), r.bytes.end());
    put<uint32_t>(out, crc_of(out));
    return out;
}

std::optional<Journal> decode_journal(std::span<const std::byte> bytes)
{
    if (bytes.size() < kJournalHeaderSize + kJournalChecksumSize) return std::nullopt;
    if (std::memcmp(bytes.data(), kMagic, sizeof kMagic) != 0) return std::nullopt;
    if (get<uint32_t>(bytes, 8) != kVersion) return std::nullopt;
    if (get<uint64_t>(bytes, 40) != bytes.size()) return std::nullopt;
    const size_t body = bytes.size() - kJournalChecksumSize;
    if (get<uint32_t>(bytes, body) != crc_of(bytes.first(body))) return std::nullopt;

    const uint64_t n = get<uint32_t>(bytes, 12);
    if (n > (body - kJournalHeaderSize) / kJournalRangeSize) return std::nullopt;
    Journal journal;
    journal.file = {get<uint64_t>(bytes, 16), get<uint64_t>(bytes, 24), get<uint64_t>(bytes, 32)};
    size_t data = kJournalHeaderSize + n * kJournalRangeSize;
    for (uint64_t i = 0; i < n; ++i) {
        const size_t entry = kJournalHeaderSize + i * kJournalRangeSize;
        const uint64_t offset = get<uint64_t>(bytes, entry);
        const uint64_t length = get<uint64_t>(bytes, entry + 8);
        if (length > body - data) return std::nullopt;
        const auto old = bytes.subspan(data, length);
        journal.ranges.push_back({offset, {old.begin(), old.end()}});
        data += length;
    }
    if (data != body) return std::nullopt;
    return journal;
}

} // namespace wad
