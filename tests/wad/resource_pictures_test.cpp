// Pictures of textures and flats: a texture put together from its patches
// as TEXTURE1 and PNAMES place them, a flat from between its markers, the
// palette; damaged lumps give what they hold.
#include <cstring>

#include "wad/resource_pictures.h"
#include "wad_fixture.h"

namespace {

using fixture::Bytes;

// Writes the low byte first whatever the host's order; a negative v comes out in two's complement,
// -1 as FF FF.
void put16(Bytes& b, size_t at, int v)
{
    b[at] = std::byte(v & 0xFF);
    b[at + 1] = std::byte(v >> 8 & 0xFF);
}
void put32(Bytes& b, size_t at, int32_t v)
{
    std::memcpy(b.data() + at, &v, 4);
}

// A 2 x 3 patch: column 0 a post of 3 pixels (10, 11, 12), column 1 one
// pixel (20) at row 1.
Bytes patch()
{
    // 8 bytes of header, two column offsets of 4 bytes, 8 bytes for column 0 and 5 for column 1
    // make 29; the 0xFF appended below is the 30th and ends column 1.
    Bytes p(8 + 8 + 8 + 5, std::byte{0});
    put16(p, 0, 2);
    put16(p, 2, 3);
    // Column offsets count from the start of the patch: 16 is just past the header and the offset
    // table, and 24 is 16 plus column 0's 8 bytes.
    put32(p, 8, 16);
    put32(p, 12, 24);
    // A post is its top row, its length, a padding byte, the pixels and another padding byte; 0xFF
    // in place of a top row ends the column.
    const uint8_t col0[] = {0, 3, 0, 10, 11, 12, 0, 0xFF};
    const uint8_t col1[] = {1, 1, 0, 20, 0};
    std::memcpy(p.data() + 16, col0, sizeof col0);
    std::memcpy(p.data() + 24, col1, sizeof col1);
    p.push_back(std::byte{0xFF});
    return p;
}

// A 4-byte count, then 8 bytes for each name, zero-filled when shorter. A name must not exceed 8
// characters, or it would run into the next slot or past the buffer.
Bytes pnames(const std::vector<std::string>& names)
{
    Bytes b(4 + 8 * names.size(), std::byte{0});
    put32(b, 0, static_cast<int32_t>(names.size()));
    for (size_t i = 0; i < names.size(); ++i)
        std::memcpy(b.data() + 4 + 8 * i, names[i].data(), names[i].size());
    return b;
}

// TEXTURE1 with one 4 x 4 texture "WALL" of patch 0 at (1, 0) and patch 1
// (which names no lump) at (0, 0).
Bytes texture1()
{
    // Count, one offset, a 22-byte texture header and two patch entries of 10 bytes: 50 in all.
    Bytes b(4 + 4 + 22 + 20, std::byte{0});
    put32(b, 0, 1);
    put32(b, 4, 8);
    std::memcpy(b.data() + 8, "WALL", 4);
    put16(b, 8 + 12, 4);
    put16(b, 8 + 14, 4);
    put16(b, 8 + 20, 2);
    // Patch entries start at 8 + 22 = 30, the second at 40. Each holds x at 0, y at 2 and the
    // index into PNAMES at 4; what is not set stays 0.
    put16(b, 30 + 0, 1); // patch 0 at x 1
    put16(b, 30 + 4, 0);
    put16(b, 40 + 4, 1); // patch 1, at (0, 0)
    return b;
}

class ResourcePicturesTest : public WadTest {};

TEST_F(ResourcePicturesTest, ATextureIsPutTogetherFromItsPatches)
{
    fixture::WadImage img = fixture::classic_wad();
    // 14 palettes of 256 colours, 3 bytes each. The fixture's own lump is empty and would give no
    // palette.
    img.lumps[0].data = Bytes(768 * 14, std::byte{0x40}); // PLAYPAL
    img.add("TEXTURE1", texture1());
    img.add("PNAMES", pnames({"PATCH1", "NOSUCH"}));
    img.add("PATCH1", patch());
    img.add("F_START");
    img.add("GREEN", Bytes(4096, std::byte{5}));
    img.add("F_END");
    img.add("OUTSIDE", Bytes(4096, std::byte{6}));
    ASSERT_EQ(open(img.bytes()).status, -1);
    const wad::Sources wads{&w};

    const wad::Picture t = wad::texture_picture(wads, "WALL");
    ASSERT_EQ(t.width, 4);
    ASSERT_EQ(t.height, 4);
    // Rows are y, columns x, and -1 is a pixel no patch covers. With the patch at x 1, its column
    // 0 fills x 1 in rows 0 to 2 and its column 1 puts 20 at (2, 1).
    const int16_t expect[4][4] = {
        {-1, 10, -1, -1}, {-1, 11, 20, -1}, {-1, 12, -1, -1}, {-1, -1, -1, -1}};
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x) EXPECT_EQ(t.at(x, y), expect[y][x]) << x << "," << y;
    EXPECT_TRUE(wad::texture_picture(wads, "NOWALL").empty());

    const wad::Picture f = wad::flat_picture(wads, "GREEN");
    ASSERT_EQ(f.width, 64);
    // The far corner is byte 63 * 64 + 63 = 4095, the flat's last.
    EXPECT_EQ(f.at(63, 63), 5);
    EXPECT_TRUE(wad::flat_picture(wads, "OUTSIDE").empty()) << "not between the markers";

    const auto pal = wad::palette_of(wads);
    ASSERT_TRUE(pal.has_value());
    EXPECT_EQ((*pal)[255][2], 0x40);
}

TEST_F(ResourcePicturesTest, DamagedLumpsGiveWhatTheyHold)
{
    fixture::WadImage img = fixture::classic_wad();
    Bytes bad_patch = patch();
    put32(bad_patch, 12, 5000); // column 1 lies outside
    // Column 0 starts at 16 and its pixels are bytes 19 to 21, so 22 bytes keep all three but lose
    // the padding and the end mark.
    bad_patch.resize(22);       // and column 0 is cut short
    Bytes bad_texture = texture1();
    put16(bad_texture, 8 + 20, 40); // 40 patches said, 2 held
    img.add("TEXTURE1", bad_texture);
    // With one name listed, the texture's second patch has an index past the end of PNAMES.
    img.add("PNAMES", pnames({"PATCH1"}));
    img.add("PATCH1", bad_patch);
    img.add("F_START");
    img.add("SHORT", Bytes(100, std::byte{5}));
    img.add("F_END");
    ASSERT_EQ(open(img.bytes()).status, -1);
    // The null entry must not keep the lookups from answering out of w.
    const wad::Sources wads{&w, nullptr};
    const wad::Picture t = wad::texture_picture(wads, "WALL");
    ASSERT_EQ(t.width, 4);
    EXPECT_EQ(t.at(1, 0), 10);
    // This pixel would be 20 had column 1 been readable.
    EXPECT_EQ(t.at(2, 1), -1);
    EXPECT_TRUE(wad::flat_picture(wads, "SHORT").empty());
    EXPECT_FALSE(wad::palette_of(wads).has_value()) << "the fixture's PLAYPAL is empty";
}

TEST_F(ResourcePicturesTest, Freedoom2sTexturesAndFlats)
{
    if (!fixture::have_freedoom2()) GTEST_SKIP() << "freedoom2.wad is not installed";
    ASSERT_EQ(open(fixture::read_file(KESTO_FREEDOOM2_WAD)).status, -1);
    const wad::Sources wads{&w};
    const wad::Picture t = wad::texture_picture(wads, "STARTAN3");
    EXPECT_EQ(t.width, 128);
    EXPECT_EQ(t.height, 128);
    // -1 marks an uncovered pixel, so a count of 0 means the patches leave no gap.
    EXPECT_EQ(std::count(t.pixels.begin(), t.pixels.end(), -1), 0) << "a wall texture is covered";
    EXPECT_EQ(wad::flat_picture(wads, "FLOOR4_8").width, 64);
    EXPECT_TRUE(wad::palette_of(wads).has_value());
}

} // namespace
