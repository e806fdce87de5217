// A map's lumps by their code: each record lump is its own list of records,
// REJECT and BLOCKMAP are bytes.
#include "wad/map.h"

#include <cstdio>
#include <type_traits>

namespace wad {

namespace {

// Calls `work` with the lump of `code` (1-10): a Records<T>, or the bytes
// of REJECT and BLOCKMAP.
template <typename M, typename Work>
void with_lump(M& m, int code, Work&& work)
{
    // A code outside 1-10 calls nothing, so lump_size gives 0 and lump_bytes an empty vector for
    // the marker and for MAPLUMP_ALL.
    switch (code) {
    case MAPLUMP_THINGS: work(m.things); break;
    case MAPLUMP_LINES: work(m.lines); break;
    case MAPLUMP_SIDES: work(m.sides); break;
    case MAPLUMP_VERTS: work(m.verts); break;
    case MAPLUMP_SEGS: work(m.segs); break;
    case MAPLUMP_SSECTS: work(m.ssects); break;
    case MAPLUMP_NODES: work(m.nodes); break;
    case MAPLUMP_SECTS: work(m.sects); break;
    case MAPLUMP_REJECT: work(m.reject); break;
    case MAPLUMP_BLOCKMAP: work(m.blockmap); break;
    default: break;
    }
}

// The lambdas take the lump by reference, some of them const, so both are stripped before
// comparing; otherwise REJECT and BLOCKMAP would not count as bytes and the record calls would be
// compiled for a plain vector.
template <typename T>
constexpr bool is_bytes = std::is_same_v<std::remove_cvref_t<T>, std::vector<std::byte>>;

} // namespace

std::string MapId::name() const
{
    char text[32];
    // The stored numbers are 0-based: map 11 by map alone prints MAP12, episode 1 with map 2
    // prints E2M3.
    if (by_map())
        std::snprintf(text, sizeof text, "MAP%02d", map + 1);
    else
        std::snprintf(text, sizeof text, "E%dM%d", ep + 1, map + 1);
    return text;
}

void Map::set_lump(int code, std::vector<std::byte> bytes)
{
    // MAPLUMP_ALL is 11, one past the end of loaded, so the range is checked before the flag is
    // set.
    if (code < MAPLUMP_THINGS || code > MAPLUMP_BLOCKMAP) return;
    loaded[static_cast<size_t>(code)] = true;
    with_lump(*this, code, [&bytes](auto& lump) {
        if constexpr (is_bytes<decltype(lump)>)
            lump = std::move(bytes);
        else
            lump.set_bytes(bytes);
    });
}

void Map::release(int code)
{
    if (code == MAPLUMP_ALL) {
        // REJECT and BLOCKMAP stay held and marked loaded; they go only when released by their own
        // codes.
        for (int c = MAPLUMP_THINGS; c <= MAPLUMP_SECTS; ++c) release(c);
        // Swapping with an empty temporary gives up the memory, where clear() would keep the
        // capacity.
        std::vector<int>().swap(sideline);
        std::vector<int>().swap(sectline);
        std::vector<int>().swap(linelist);
        return;
    }
    if (code < MAPLUMP_THINGS || code > MAPLUMP_BLOCKMAP) return;
    loaded[static_cast<size_t>(code)] = false;
    with_lump(*this, code, [](auto& lump) {
        if constexpr (is_bytes<decltype(lump)>)
            std::vector<std::byte>().swap(lump);
        else
            lump.clear();
    });
}

size_t Map::lump_size(int code) const
{
    size_t size = 0;
    with_lump(*this, code, [&size](const auto& lump) {
        if constexpr (is_bytes<decltype(lump)>)
            size = lump.size();
        else
            size = lump.byte_size();
    });
    return size;
}

std::vector<std::byte> Map::lump_bytes(int code) const
{
    std::vector<std::byte> out;
    with_lump(*this, code, [&out](const auto& lump) {
        if constexpr (is_bytes<decltype(lump)>)
            out = lump;
        else
            out = lump.bytes();
    });
    return out;
}

void Map::replace_bytes(int code, size_t offset, size_t length, std::span<const std::byte> put)
{
    with_lump(*this, code, [&](auto& lump) {
        if constexpr (is_bytes<decltype(lump)>) {
            // Needs offset + length to lie within the lump. put may differ in length from what it
            // replaces: 6 bytes put over 2 turn a lump of 10 bytes into one of 14. The insert
            // works out its position anew because erase invalidates from.
            const auto from = lump.begin() + static_cast<std::ptrdiff_t>(offset);
            lump.erase(from, from + static_cast<std::ptrdiff_t>(length));
            lump.insert(lump.begin() + static_cast<std::ptrdiff_t>(offset), put.begin(), put.end());
        } else {
            lump.replace_bytes(offset, length, put);
        }
    });
}

std::optional<MapId> map_named(std::string_view name)
{
    // A character that is no digit gives -1, which fails the comparisons below.
    const auto digit = [](char c) { return c >= '0' && c <= '9' ? c - '0' : -1; };
    if (name.size() == 4 && name[0] == 'E' && name[2] == 'M') {
        const int e = digit(name[1]), m = digit(name[3]);
        if (e >= 1 && m >= 1) return MapId{e - 1, m - 1};
    }
    if (name.size() == 5 && name.starts_with("MAP")) {
        const int tens = digit(name[3]), ones = digit(name[4]);
        // MAP07 gives map 6; MAP00 is refused, as its index would be -1.
        if (tens >= 0 && ones >= 0 && tens * 10 + ones >= 1)
            return MapId{0, tens * 10 + ones - 1, Numbering::ByMap};
    }
    return std::nullopt;
}

} // namespace wad
