// Maps made from nothing: the names a new map may take, and an empty map
// added to a PWAD as one journaled change that leaves every other lump
// where and as it was.
#include "wad/new_map.h"

#include <cstring>

#include "wad_fixture.h"

namespace {

using fixture::Bytes;

TEST(MapNamed, TakesExMyAndMapxxOnly)
{
    // `ep` and `map` count from zero, so E9M9 gives 8 and 8. A MAPxx name keeps `ep` at 0 and puts
    // its number less one in `map`: MAP99 gives 98.
    const struct {
        const char* name;
        bool valid;
        int ep, map;
        bool by_map;
    } kCases[] = {
        {"E1M1", true, 0, 0, false},   {"E9M9", true, 8, 8, false},   {"MAP01", true, 0, 0, true},
        {"MAP99", true, 0, 98, true},  {"MAP00", false, 0, 0, false}, {"E0M1", false, 0, 0, false},
        {"E1M0", false, 0, 0, false},  {"MAP1", false, 0, 0, false},  {"map01", false, 0, 0, false},
        {"E1M10", false, 0, 0, false}, {"", false, 0, 0, false},      {"MAPXY", false, 0, 0, false},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        const std::optional<wad::MapId> id = wad::map_named(c.name);
        ASSERT_EQ(id.has_value(), c.valid);
        // A refused name has no id to look into; the zeros in its row are only fillers.
        if (!id) continue;
        EXPECT_EQ(id->ep, c.ep);
        EXPECT_EQ(id->map, c.map);
        EXPECT_EQ(id->by_map(), c.by_map);
        // The id must turn back into the very name it came from, which ties map_named() and name()
        // together.
        EXPECT_EQ(id->name(), c.name);
    }
}

// `before` keeps the bytes of the PWAD as first written, so a test can tell what a change touched,
// or that a refusal touched nothing.
class AddEmptyMap : public WadTest {
protected:
    // A PWAD holding E2M5 of the fixture.
    void open_pwad()
    {
        fixture::WadImage img;
        img.ident = "PWAD";
        img.add_map(1, 4, fixture::sample_map(1, 4));
        before = img.bytes();
        ASSERT_EQ(open(before, "maps.wad").status, -1);
    }
    Bytes before;
};

TEST_F(AddEmptyMap, GrowsTheDirectoryAndLeavesEveryLumpAsItWas)
{
    open_pwad();
    ASSERT_EQ(wad::first_free_map(w)->name(), "E1M1");
    // E1M2 is added although E1M1 is the first free name, so that E1M1 must still be the answer at
    // the end.
    const wad::Status added = wad::add_empty_map(w, *wad::map_named("E1M2"));
    ASSERT_TRUE(added) << added.error();
    const Bytes after = fixture::read_file(path);
    ASSERT_GT(after.size(), before.size());
    // The first 12 bytes are left out because the header has to change: it holds the lump count
    // and the directory's offset. Everything behind it, the old directory included, must stay, so
    // the grown directory goes after the old end.
    EXPECT_EQ(std::memcmp(after.data() + 12, before.data() + 12, before.size() - 12), 0)
        << "the old lumps and directory keep their bytes and offsets";
    const std::vector<fixture::Entry> dir = fixture::directory(after);
    // Eleven entries of E2M5 come first, then eleven of the new map: its marker at 11 and its
    // lumps at 12 to 21.
    ASSERT_EQ(dir.size(), 22u);
    EXPECT_EQ(dir[11].name, "E1M2");
    for (size_t i = 11; i < 22; ++i) EXPECT_EQ(dir[i].size, 0u) << dir[i].name;
    for (size_t i = 0; i < 11; ++i) EXPECT_EQ(dir[i].name, fixture::directory(before)[i].name);

    // The open WAD has read its tables again: the new map is there, empty.
    ASSERT_TRUE(w.present(*wad::map_named("E1M2")));
    select(0, 1);
    ASSERT_EQ(getmapmem(), "");
    // Counts are not negative, so a sum of zero means that each of the four is zero.
    EXPECT_EQ(m.verts.count() + m.lines.count() + m.things.count() + m.sects.count(), 0);
    EXPECT_EQ(wad::first_free_map(w)->name(), "E1M1");
}

TEST_F(AddEmptyMap, RefusesAnIwadAndAMapOfTheSameName)
{
    open_pwad();
    const wad::Status taken = wad::add_empty_map(w, *wad::map_named("E2M5"));
    EXPECT_EQ(taken.error(), path + " already has a map E2M5");
    EXPECT_EQ(fixture::read_file(path), before);

    const Bytes iwad = fixture::classic_wad().bytes();
    ASSERT_EQ(open(iwad).status, -1);
    // MAP01 is not a name this WAD uses, so the refusal comes from the file being an IWAD and not
    // from a clash of names.
    const wad::Status refused = wad::add_empty_map(w, *wad::map_named("MAP01"));
    EXPECT_EQ(refused.error(), path + " is an IWAD: a new map goes into a PWAD of its own");
    EXPECT_EQ(fixture::read_file(path), iwad);
}

TEST(EmptyMapLumps, WriteAPwadOfTheMarkerAndTenEmptyLumps)
{
    fixture::TempDir dir;
    const std::string out = dir.file("new.wad");
    ASSERT_TRUE(wad::write_pwad(wad::empty_map_lumps(*wad::map_named("MAP07")), out));
    const Bytes file = fixture::read_file(out);
    // The header takes 12 bytes and each of the eleven entries 16, which makes 188: empty lumps
    // add nothing between them.
    EXPECT_EQ(file.size(), 12u + 11 * 16);
    const std::vector<fixture::Entry> dir_entries = fixture::directory(file);
    ASSERT_EQ(dir_entries.size(), 11u);
    EXPECT_EQ(dir_entries[0].name, "MAP07");
    EXPECT_EQ(dir_entries[10].name, "BLOCKMAP");
}

} // namespace
