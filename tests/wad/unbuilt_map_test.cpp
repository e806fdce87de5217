// The maps people have: maps whose node lumps are not built yet, lumps of
// no bytes, lumps of other programs after a map, a map named twice, and a
// WAD holding maps of both numberings.
#include <vector>

#include "wad_fixture.h"

namespace {

using fixture::Lump;

// A PWAD of MAP01 made of the sample map without the lumps `left_out`, with
// `after` following it, then MAP02 whole.
fixture::WadImage pwad_without(const std::vector<std::string>& left_out,
                               const std::vector<Lump>& after = {})
{
    std::vector<Lump> first =
        fixture::without(fixture::lumps_of("MAP01", fixture::sample_map(0, 0)), left_out);
    first.insert(first.end(), after.begin(), after.end());
    return fixture::pwad_of({first, fixture::lumps_of("MAP02", fixture::sample_map(0, 1))});
}

wad::MapId map(int n)
{
    return wad::MapId{0, n - 1, wad::Numbering::ByMap};
}

TEST_F(WadTest, MapsLackingNodeLumpsAreMaps)
{
    const std::vector<std::vector<std::string>> cases = {
        fixture::kNodeLumps, {"BLOCKMAP"}, {"REJECT"}, {"SEGS", "NODES"}, {"REJECT", "BLOCKMAP"}};
    for (const auto& left_out : cases) {
        SCOPED_TRACE(left_out.front() + " and " + std::to_string(left_out.size() - 1) + " more");
        open(pwad_without(left_out).bytes(), "unbuilt.wad");
        sel = map(1);
        ASSERT_TRUE(w.present(sel)) << w.absent_map_message(sel);
        for (int code = wad::MAPLUMP_THINGS; code <= wad::MAPLUMP_BLOCKMAP; ++code) {
            const bool absent =
                std::find(left_out.begin(), left_out.end(), wad::kLumpName[code]) != left_out.end();
            EXPECT_EQ(w.has_lump(sel, code), !absent) << code;
            m = wad::Map(sel);
            EXPECT_EQ(wadread(code), absent ? "MAP01 in unbuilt.wad has no " +
                                                  std::string(wad::kLumpName[code]) + " lump"
                                            : "")
                << code;
        }
        // The view's load and a load of every record lump take what there is.
        ASSERT_EQ(getmapmem(), "");
        EXPECT_EQ(m.lines.count(), 7);
        EXPECT_EQ(m.sideline, (std::vector<int>{0, 1, 1, 2, 3, 4, 5, 6}));
        m = wad::Map(sel);
        EXPECT_EQ(wadread(wad::MAPLUMP_ALL), "");
        EXPECT_EQ(m.things.count(), 4);
        // The map after it is found as ever.
        EXPECT_TRUE(w.present(map(2)));
    }
    open(pwad_without(fixture::kNodeLumps).bytes(), "unbuilt.wad");
    EXPECT_EQ(w.at(map(1))->absent_lumps(), "SEGS, SSECTORS, NODES, REJECT and BLOCKMAP");
    EXPECT_EQ(w.at(map(2))->absent_lumps(), "");
}

// The five lumps no node builder makes must be there, in their order.
TEST_F(WadTest, MapsLackingTheirOwnLumpsAreDamaged)
{
    struct Case {
        std::vector<std::string> left_out;
        const char* problem;
    } cases[] = {
        {{"SECTORS"}, "REJECT stands where SECTORS should be"},
        {{"THINGS"}, "LINEDEFS stands where THINGS should be"},
        {{"VERTEXES", "SEGS", "SSECTORS", "NODES"}, "SECTORS stands where VERTEXES should be"},
    };
    for (const Case& c : cases) {
        open(pwad_without(c.left_out).bytes(), "x.wad");
        EXPECT_EQ(w.absent_map_message(map(1)),
                  std::string("MAP01 in x.wad is damaged: ") + c.problem);
    }
}

// A lump of no bytes is read from nowhere: its offset, even past the end of
// the file, means nothing.  One of some bytes past the end is damage.
TEST_F(WadTest, EmptyLumpsMayPointAnywhere)
{
    const fixture::WadImage img = pwad_without({});
    fixture::WadImage empty_reject = img;
    empty_reject.lumps[9].data.clear();
    const fixture::Bytes bytes = empty_reject.bytes();
    open(fixture::with_entry_offset(bytes, 9, static_cast<uint32_t>(bytes.size() + 4096)), "x.wad");
    sel = map(1);
    ASSERT_TRUE(w.present(sel)) << w.absent_map_message(sel);
    EXPECT_EQ(wadread(wad::MAPLUMP_REJECT), "");
    EXPECT_TRUE(m.reject.empty());
    // Saving it writes nothing there.
    ASSERT_EQ(getmapmem(), "");
    ASSERT_EQ(wadread(wad::MAPLUMP_REJECT), "");
    edited[wad::MAPLUMP_REJECT] = edited[wad::MAPLUMP_THINGS] = 1;
    EXPECT_EQ(save_wad(), "");
    EXPECT_EQ(fixture::read_file(path).size(), bytes.size());

    open(fixture::with_entry_offset(img.bytes(), 9, static_cast<uint32_t>(bytes.size() + 4096)),
         "x.wad");
    EXPECT_EQ(w.absent_map_message(map(1)),
              "MAP01 in x.wad is damaged: REJECT lies outside the file");
}

// GL nodes or an editor's lumps after a map are no part of it, and a save
// of the map leaves them as they are.
TEST_F(WadTest, LumpsAfterAMapAreNotItsOwn)
{
    const std::vector<Lump> gl = {{"GL_MAP01", {}},
                                  {"GL_VERT", fixture::Bytes(8, std::byte{7})},
                                  {"GL_SEGS", fixture::Bytes(10, std::byte{9})}};
    for (const auto& left_out : {std::vector<std::string>{}, fixture::kNodeLumps}) {
        const fixture::Bytes before = pwad_without(left_out, gl).bytes();
        open(before, "x.wad");
        sel = map(1);
        ASSERT_TRUE(w.present(sel)) << w.absent_map_message(sel);
        EXPECT_EQ(w.at(sel)->last, left_out.empty() ? 10u : 5u);
        ASSERT_EQ(getmapmem(), "");
        // One thing more: THINGS grows and moves to the end of the file.
        m.things.append_whole(m.things[0]);
        edited[wad::MAPLUMP_THINGS] = 1;
        ASSERT_EQ(save_wad(), "");
        const fixture::Bytes after = fixture::read_file(path);
        const auto dir = fixture::directory(after);
        ASSERT_EQ(dir.size(), fixture::directory(before).size()); // nothing built, nothing lost
        for (const std::string name : {"GL_VERT", "GL_SEGS"})
            EXPECT_EQ(fixture::map_lump(after, "GL_MAP01", name),
                      fixture::map_lump(before, "GL_MAP01", name));
        EXPECT_EQ(fixture::map_lump(after, "MAP01", "THINGS").size(), 5u * 10u);
        // The GL lumps still follow the map's last lump.
        EXPECT_EQ(dir[left_out.empty() ? 11 : 6].name, "GL_MAP01");
        ASSERT_TRUE(w.present(sel));
        EXPECT_EQ(w.has_lump(sel, wad::MAPLUMP_SEGS), left_out.empty());
    }
}

// Engines play the last entry of a name; so is it edited, and said once.
TEST_F(WadTest, AMapNamedTwiceIsItsLastEntry)
{
    fixture::MapData later = fixture::sample_map(0, 0);
    later.things.pop_back();
    const fixture::WadImage img = fixture::pwad_of(
        {fixture::lumps_of("MAP01", fixture::sample_map(0, 0)),
         fixture::lumps_of("MAP02", fixture::sample_map(0, 1)), fixture::lumps_of("MAP01", later)});
    open(img.bytes(), "twice.wad");
    sel = map(1);
    EXPECT_EQ(w.at(sel)->marker, 22u);
    EXPECT_EQ(w.at(sel)->entries, 2);
    EXPECT_EQ(w.maps().size(), 2u);
    ASSERT_EQ(getmapmem(), "");
    EXPECT_EQ(m.things.count(), 3);
    EXPECT_EQ(w.maps_notice(), "twice.wad holds 2 entries of MAP01: the last is used");

    open(pwad_without({}).bytes(), "once.wad");
    EXPECT_EQ(w.maps_notice(), "");
}

// A WAD of ExMy maps and MAPxx maps is episodic; the others are named.
TEST_F(WadTest, MapsOfTheOtherNumberingAreNamed)
{
    const fixture::WadImage img =
        fixture::pwad_of({fixture::lumps_of("MAP07", fixture::sample_map(0, 0)),
                          fixture::lumps_of("E1M2", fixture::sample_map(0, 1)),
                          fixture::lumps_of("MAP03", fixture::sample_map(0, 2))});
    open(img.bytes(), "mixed.wad");
    EXPECT_EQ(w.numbering(), wad::Numbering::Episodic);
    EXPECT_EQ(w.other_numbering(), (std::vector<std::string>{"MAP03", "MAP07"}));
    EXPECT_TRUE(w.present(wad::MapId{0, 1}));

    open(pwad_without({}).bytes(), "plain.wad");
    EXPECT_TRUE(w.other_numbering().empty());
    open(fixture::classic_wad().bytes());
    EXPECT_TRUE(w.other_numbering().empty());
    EXPECT_EQ(w.maps_notice(), "");
}

} // namespace
