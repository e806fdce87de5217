// A map written as a PWAD of its own: the header, the marker and the map's
// lumps in their usual order, laid out one after another, and the edits not
// yet saved in it; it opens again as a WAD holding that one map.
#include <cstring>

#include "wad/map_pwad.h"
#include "wad_fixture.h"

namespace {

using fixture::Bytes;

// Each test starts with E2M5 of a classic WAD already loaded into `m`. extracted() then takes the
// map from `m` through wad::map_lumps and wad::write_pwad to a file in the temporary folder, so an
// edit made to `m` before the call shows up in the bytes it returns.
class MapPwadTest : public WadTest {
protected:
    void SetUp() override
    {
        ASSERT_EQ(open(fixture::classic_wad().bytes()).status, -1);
        select(1, 4); // E2M5
        ASSERT_EQ(getmapmem(), "");
    }
    // The PWAD of the loaded map written to `name`, read back.
    Bytes extracted(const std::string& name = "e2m5.wad")
    {
        wad::Result<wad::MapLumps> lumps = wad::map_lumps(w, m);
        EXPECT_TRUE(lumps) << lumps.error();
        const std::string out = dir.file(name);
        const wad::Status written = wad::write_pwad(*lumps, out);
        EXPECT_TRUE(written) << written.error();
        return fixture::read_file(out);
    }
};

TEST_F(MapPwadTest, HoldsTheMarkerAndTheTenLumpsOneAfterAnother)
{
    const Bytes file = extracted();
    const fixture::MapData data = fixture::sample_map(1, 4);
    ASSERT_EQ(std::memcmp(file.data(), "PWAD", 4), 0);
    // This local `dir` is the lump directory of the written file; it hides the fixture's `dir`,
    // the temporary folder, for the rest of the test.
    const std::vector<fixture::Entry> dir = fixture::directory(file);
    ASSERT_EQ(dir.size(), 11u);
    EXPECT_EQ(dir[0].name, "E2M5");
    EXPECT_EQ(dir[0].size, 0u);
    // The order has to follow wad::kLumpName from code 1 on, because the loop compares lump `code`
    // with element `code - 1`. Code 0 is the marker, which has no bytes and so no row here.
    const Bytes expected[] = {fixture::to_bytes(data.things),
                              fixture::to_bytes(data.lines),
                              fixture::to_bytes(data.sides),
                              fixture::to_bytes(data.verts),
                              fixture::to_bytes(data.segs),
                              fixture::to_bytes(data.ssects),
                              fixture::to_bytes(data.nodes),
                              fixture::to_bytes(data.sects),
                              data.reject,
                              data.blockmap};
    // Compact: each lump right after the one before, the directory right
    // after the last, and nothing after the directory.
    uint32_t at = 12;
    // `at` is where the next lump must start: first 12, just behind the header, then moved on by
    // the size of each lump.
    for (int code = 1; code <= 10; ++code) {
        const fixture::Entry& e = dir[static_cast<size_t>(code)];
        EXPECT_EQ(e.name, wad::kLumpName[code]);
        EXPECT_EQ(e.adr, at) << e.name;
        EXPECT_EQ(Bytes(file.begin() + e.adr, file.begin() + e.adr + e.size), expected[code - 1])
            << e.name;
        at += e.size;
    }
    uint32_t dir_offset = 0;
    // Bytes 8 to 11 of the header hold the directory's offset. After the loop `at` is the end of
    // BLOCKMAP, so equality leaves no gap between the two.
    std::memcpy(&dir_offset, file.data() + 8, 4);
    EXPECT_EQ(dir_offset, at);
    EXPECT_EQ(file.size(), at + 11 * 16u);
}

TEST_F(MapPwadTest, CarriesTheEditsNotYetSavedAndOpensAgain)
{
    m.things[1].x = 777;
    // The map has four things, so this drops the last one and leaves the edited thing at index 1.
    m.things.erase(3); // a lump that shrank
    const Bytes before = fixture::read_file(path);
    const Bytes file = extracted();
    EXPECT_EQ(fixture::read_file(path), before) << "the WAD itself is not written";

    // A second Wad reads the file from scratch, so nothing held in `w` or `m` can make the check
    // pass.
    wad::Wad back;
    const wad::Status opened = back.open(dir.file("e2m5.wad"));
    ASSERT_TRUE(opened) << opened.error();
    ASSERT_EQ(back.maps().size(), 1u);
    const wad::MapId id{1, 4};
    ASSERT_TRUE(back.present(id));
    wad::Result<wad::Map> loaded = back.load_map(id);
    ASSERT_TRUE(loaded) << loaded.error();
    ASSERT_EQ(loaded->things.count(), 3);
    EXPECT_EQ(loaded->things[1].x, 777);
    EXPECT_EQ(loaded->lines.count(), m.lines.count());
}

TEST_F(MapPwadTest, LeavesOutTheLumpsTheMapLacks)
{
    fixture::WadImage image;
    image.ident = "PWAD";
    for (fixture::Lump& l : fixture::without(fixture::lumps_of("MAP03", fixture::sample_map(0, 2)),
                                             fixture::kNodeLumps))
        image.lumps.push_back(std::move(l));
    ASSERT_EQ(open(image.bytes(), "unbuilt.wad").status, -1);
    // ByMap numbering makes index 2 mean MAP03; the ExMy numbering of the other tests would make
    // the same pair E1M3.
    sel = wad::MapId{0, 2, wad::Numbering::ByMap};
    ASSERT_EQ(getmapmem(), "");
    const std::vector<fixture::Entry> dir = fixture::directory(extracted("map03.wad"));
    std::vector<std::string> names;
    for (const fixture::Entry& e : dir) names.push_back(e.name);
    // Lumps the map lacks get no entry at all, not an empty one, and the rest keep their order.
    EXPECT_EQ(names, (std::vector<std::string>{"MAP03", "THINGS", "LINEDEFS", "SIDEDEFS",
                                               "VERTEXES", "SECTORS"}));
}

TEST_F(MapPwadTest, AFolderThatIsNotThereIsAFailureNamingThePath)
{
    wad::Result<wad::MapLumps> lumps = wad::map_lumps(w, m);
    ASSERT_TRUE(lumps);
    const std::string out = dir.file("no/such/folder/x.wad");
    const wad::Status written = wad::write_pwad(*lumps, out);
    ASSERT_FALSE(written);
    // rfind from position 0 is a prefix test: it pins the path and leaves the reason after the
    // colon open.
    EXPECT_EQ(written.error().rfind("cannot create " + out + ": ", 0), 0u) << written.error();
}

} // namespace
