// PWADs and maps numbered by map alone: the table is filled by name from
// whatever maps a WAD holds, Doom II's MAPxx as well as ExMy, and maps in
// other formats are named but refused.  The fixtures are built from maps
// taken out of freedoom1.wad and freedoom2.wad.
#include <cstring>

#include "wad_fixture.h"

namespace {

using fixture::Bytes;
using fixture::Lump;

wad::MapId by_map(int number)
{
    return wad::MapId{0, number - 1, wad::Numbering::ByMap};
}

class PwadTest : public WadTest {
protected:
    void SetUp() override
    {
        if (!fixture::have_freedoom() || !fixture::have_freedoom2())
            GTEST_SKIP() << "freedoom1.wad and freedoom2.wad are not installed";
        if (doom2().empty()) doom2() = fixture::read_file(KESTO_FREEDOOM2_WAD);
        if (doom1().empty()) doom1() = fixture::read_file(KESTO_FREEDOOM_WAD);
    }
    static Bytes& doom1()
    {
        static Bytes bytes;
        return bytes;
    }
    static Bytes& doom2()
    {
        static Bytes bytes;
        return bytes;
    }
    static std::vector<Lump> map2(const std::string& marker, const std::string& as = "")
    {
        return fixture::map_lumps(doom2(), marker, as);
    }
    // The map's lumps in the file are where its entries say, byte for byte.
    void expect_lumps_of(wad::MapId id, const std::vector<Lump>& lumps)
    {
        const Bytes file = fixture::read_file(path);
        for (int code = 1; code < wad::kLumpsPerMap; ++code) {
            const wad::DirEntry& e = w.entry(id, code);
            ASSERT_EQ(e.size, lumps[static_cast<size_t>(code)].data.size()) << code;
            EXPECT_TRUE(std::equal(lumps[static_cast<size_t>(code)].data.begin(),
                                   lumps[static_cast<size_t>(code)].data.end(),
                                   file.begin() + e.adr))
                << code;
        }
    }
};

TEST(MapNames, EachNumberingNamesItsMaps)
{
    const struct {
        wad::MapId id;
        const char* name;
        int slot;
    } cases[] = {
        {{0, 0}, "E1M1", 0},         {{2, 8}, "E3M9", 26},      {{8, 8}, "E9M9", 80},
        {by_map(1), "MAP01", 0},     {by_map(12), "MAP12", 11}, {by_map(99), "MAP99", 98},
        {by_map(100), "MAP100", 99},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.id.name(), c.name);
        EXPECT_EQ(c.id.slot(), c.slot) << c.name;
    }
    EXPECT_TRUE(by_map(99).in_table());
    EXPECT_FALSE(by_map(100).in_table());
    EXPECT_FALSE((wad::MapId{1, 0, wad::Numbering::ByMap}.in_table()));
    EXPECT_FALSE((wad::MapId{0, 9}.in_table()));
    EXPECT_NE(by_map(1), (wad::MapId{0, 0}));
}

TEST_F(PwadTest, FreedoomTwoIsNumberedByMapAlone)
{
    ASSERT_EQ(open(doom2(), "freedoom2.wad").status, -1);
    EXPECT_EQ(w.numbering(), wad::Numbering::ByMap);
    EXPECT_EQ(w.episodes(), 1);
    EXPECT_EQ(w.map_count(), 32);
    EXPECT_EQ(w.episode_limit(), 1);
    EXPECT_EQ(w.map_limit(), 99);
    ASSERT_EQ(w.maps().size(), 32u);
    for (int n = 1; n <= 32; ++n) EXPECT_TRUE(w.present(by_map(n))) << n;
    EXPECT_EQ(w.absent_map_message(by_map(33)), "MAP33 is not in freedoom2.wad");
    EXPECT_FALSE(w.present(wad::MapId{0, 0})); // E1M1: not a map of this WAD
    EXPECT_EQ(w.map_id(0, 11), by_map(12));
    ASSERT_NE(w.first_map(), nullptr);
    EXPECT_EQ(w.first_map()->name, "MAP01");
    sel = by_map(12);
    ASSERT_EQ(getmapmem(), "");
    EXPECT_GT(m.things.count(), 0);
    expect_lumps_of(sel, map2("MAP12"));
}

// One map, several out of order, maps not starting at 1: each is found by
// its name, wherever it stands, and the first in the directory is the one
// to start on.
TEST_F(PwadTest, MapsAreFoundByNameInAnyOrder)
{
    const struct {
        const char* what;
        std::vector<std::vector<Lump>> maps;
        wad::Numbering numbering;
        int episodes, map_count;
        const char* first;
    } cases[] = {
        {"one Doom II map", {map2("MAP07")}, wad::Numbering::ByMap, 1, 7, "MAP07"},
        {"out of order",
         {map2("MAP09"), map2("MAP02"), map2("MAP05")},
         wad::Numbering::ByMap,
         1,
         9,
         "MAP09"},
        {"not from 1",
         {fixture::map_lumps(doom1(), "E2M4"), fixture::map_lumps(doom1(), "E2M6")},
         wad::Numbering::Episodic,
         3,
         9,
         "E2M4"},
        {"a fifth episode",
         {fixture::map_lumps(doom1(), "E1M1", "E5M2")},
         wad::Numbering::Episodic,
         5,
         9,
         "E5M2"},
        // Any ExMy map makes the WAD episodic: its MAPxx entries are not maps.
        {"both numberings",
         {map2("MAP01"), fixture::map_lumps(doom1(), "E1M2")},
         wad::Numbering::Episodic,
         3,
         9,
         "E1M2"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_EQ(open(fixture::pwad_of(c.maps).bytes(), "pwad.wad").status, -1);
        EXPECT_EQ(w.numbering(), c.numbering);
        EXPECT_EQ(w.episodes(), c.episodes);
        EXPECT_EQ(w.map_count(), c.map_count);
        ASSERT_NE(w.first_map(), nullptr);
        EXPECT_EQ(w.first_map()->name, c.first);
        int found = 0;
        for (const auto& map : c.maps) {
            const wad::FoundMap* f = w.find(map[0].name);
            if (!f) continue;
            ++found;
            EXPECT_TRUE(f->present()) << f->name;
            expect_lumps_of(f->id, map);
            sel = f->id;
            EXPECT_EQ(getmapmem(), "") << f->name;
        }
        EXPECT_EQ(found, static_cast<int>(w.maps().size()));
    }
    EXPECT_EQ(w.find("MAP01"), nullptr);
    EXPECT_EQ(w.absent_map_message(wad::MapId{0, 0}), "E1M1 is not in pwad.wad");
}

TEST_F(PwadTest, HexenAndUdmfMapsAreRefusedBesideDoomMaps)
{
    ASSERT_EQ(open(fixture::pwad_of({fixture::as_hexen_map(map2("MAP01")), map2("MAP02"),
                                     fixture::udmf_map("MAP03")})
                       .bytes(),
                   "foo.wad")
                  .status,
              -1);
    EXPECT_EQ(w.numbering(), wad::Numbering::ByMap);
    EXPECT_EQ(w.map_count(), 3);
    const struct {
        int number;
        const char* message;
        wad::MapFormat format;
    } refused[] = {
        {1, "MAP01 in foo.wad is in the Hexen format, which KESTO does not edit",
         wad::MapFormat::Hexen},
        {3, "MAP03 in foo.wad is a UDMF map, which KESTO does not edit", wad::MapFormat::Udmf},
    };
    for (const auto& r : refused) {
        sel = by_map(r.number);
        EXPECT_FALSE(w.present(sel));
        ASSERT_NE(w.at(sel), nullptr);
        EXPECT_EQ(w.at(sel)->format, r.format);
        EXPECT_EQ(w.absent_map_message(sel), r.message);
        EXPECT_EQ(wadread(wad::MAPLUMP_THINGS), r.message);
        EXPECT_EQ(getmapmem(), r.message);
        EXPECT_EQ(w.entry(sel, wad::MAPLUMP_THINGS).size, 0u);
    }
    // The Doom map beside them works, and is the one to start on.
    EXPECT_EQ(w.first_map()->name, "MAP02");
    sel = by_map(2);
    ASSERT_EQ(getmapmem(), "");
    expect_lumps_of(sel, map2("MAP02"));
}

} // namespace
