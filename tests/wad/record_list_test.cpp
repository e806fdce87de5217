// A lump's records as a growable list: every byte read comes back out as
// it was, a tail that makes no whole record included, and a change of any
// byte range, on whole records or across the tail, gives the bytes a plain
// splice of the lump would.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "wad/map.h"
#include "wad/record_list.h"

namespace {

using Bytes = std::vector<std::byte>;

Bytes counting(size_t n, int from = 0)
{
    Bytes out(n);
    for (size_t i = 0; i < n; ++i) out[i] = static_cast<std::byte>(from + static_cast<int>(i));
    return out;
}

TEST(Records, BytesComeBackAsReadWithTheirTail)
{
    for (const size_t size : {0u, 3u, 4u, 9u, 12u}) {
        SCOPED_TRACE(size);
        wad::Records<wad::Vertex> verts;
        verts.set_bytes(counting(size));
        EXPECT_EQ(verts.count(), static_cast<int>(size / 4));
        EXPECT_EQ(verts.byte_size(), size);
        EXPECT_EQ(verts.bytes(), counting(size));
    }
}

TEST(Records, InsertAndEraseKeepTheTailAtTheEnd)
{
    wad::Records<wad::Vertex> verts;
    verts.set_bytes(counting(10)); // two vertexes and two stray bytes
    verts.insert(1, {-1, -2});
    EXPECT_EQ(verts.count(), 3);
    EXPECT_EQ(verts[1].x, -1);
    EXPECT_EQ(verts.bytes().back(), std::byte{9});
    verts.erase(0);
    verts.erase(0);
    Bytes want = counting(10);
    want.erase(want.begin(), want.begin() + 4);
    EXPECT_EQ(verts.bytes(), want);
    // Appending a whole record drops the stray bytes, so it reads back whole.
    verts.append_whole({5, 6});
    EXPECT_EQ(verts.byte_size(), 8u);
    EXPECT_EQ(verts[1].y, 6);
}

TEST(Records, ReplacingAByteRangeIsASpliceOfTheLump)
{
    const struct {
        const char* what;
        size_t lump, offset, length, put;
    } cases[] = {
        {"one record changed", 16, 4, 4, 4},  {"a record inserted", 16, 8, 0, 4},
        {"two records removed", 16, 4, 8, 0}, {"a record added at the end", 16, 16, 0, 4},
        {"inside a record", 16, 5, 2, 2},     {"across records, size changed", 16, 3, 6, 1},
        {"into the tail", 18, 12, 6, 4},      {"the tail alone", 18, 16, 2, 0},
        {"everything", 18, 0, 18, 7},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        wad::Map m;
        m.set_lump(wad::MAPLUMP_VERTS, counting(c.lump));
        const Bytes put = counting(c.put, 100);
        m.replace_bytes(wad::MAPLUMP_VERTS, c.offset, c.length, put);
        Bytes want = counting(c.lump);
        want.erase(want.begin() + static_cast<std::ptrdiff_t>(c.offset),
                   want.begin() + static_cast<std::ptrdiff_t>(c.offset + c.length));
        want.insert(want.begin() + static_cast<std::ptrdiff_t>(c.offset), put.begin(), put.end());
        EXPECT_EQ(m.lump_bytes(wad::MAPLUMP_VERTS), want);
        EXPECT_EQ(m.verts.count(), static_cast<int>(want.size() / 4));
        EXPECT_EQ(m.lump_size(wad::MAPLUMP_VERTS), want.size());
    }
}

TEST(Records, TheByteLumpsAreSplicedAsBytes)
{
    wad::Map m;
    m.set_lump(wad::MAPLUMP_REJECT, counting(5));
    m.replace_bytes(wad::MAPLUMP_REJECT, 1, 3, counting(1, 50));
    EXPECT_EQ(m.lump_bytes(wad::MAPLUMP_REJECT),
              (Bytes{std::byte{0}, std::byte{50}, std::byte{4}}));
    m.release(wad::MAPLUMP_REJECT);
    EXPECT_FALSE(m.loaded[wad::MAPLUMP_REJECT]);
    EXPECT_EQ(m.lump_size(wad::MAPLUMP_REJECT), 0u);
}

} // namespace

// A reference is followed as the unsigned word it is: an index past 32767
// names a record, 65535 names none even where the lump holds more, and a
// number past the lump names nothing.
TEST(References, AreFollowedUnsignedAnd65535NamesNone)
{
    wad::Map m;
    m.verts.set_bytes(Bytes(size_t{65536} * sizeof(wad::Vertex)));
    m.sides.set_bytes(Bytes(size_t{40000} * sizeof(wad::Sidedef)));
    m.sects.set_bytes(Bytes(size_t{2} * sizeof(wad::Sector)));
    EXPECT_TRUE(m.verts.has(65534));
    EXPECT_FALSE(m.verts.has(wad::kNoIndex));
    EXPECT_FALSE(m.verts.has(-1));

    constexpr uint16_t none = wad::kNoIndex;
    const struct {
        wad::Linedef line;
        bool ends;
        int front, back;
    } cases[] = {
        {{39999, 0, 1, 0, 0, 32768, none}, true, 32768, -1},
        {{none, 65534, 1, 0, 0, 40000, 39999}, false, -1, 39999},
        {{1, 2, 1, 0, 0, none, none}, true, -1, -1},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(m.has_ends(c.line), c.ends);
        EXPECT_EQ(m.sidedef_on(c.line, 0), c.front);
        EXPECT_EQ(m.sidedef_on(c.line, 1), c.back);
    }

    m.sides[32768].sect_idx = 1;
    m.sides[39999].sect_idx = 2; // one past the sectors
    const wad::Linedef two_sided{0, 1, 4, 0, 0, 32768, 39999};
    EXPECT_EQ(m.sector_on(two_sided, 0), 1);
    EXPECT_EQ(m.sector_on(two_sided, 1), -1);
    m.sides[39999].sect_idx = none;
    EXPECT_EQ(m.sector_of(m.sides[39999]), -1);
}
