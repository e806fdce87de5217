// What the name lists hold: the names of the WAD joined with those of its
// IWAD, "-" first among the textures, and the record's own name
// highlighted when it is among them.
#include <gtest/gtest.h>

#include "mapview/name_list.h"
#include "view_fixture.h"
#include "wad/wad.h"

namespace {

class NameListTest : public mvtest::ViewTest {
protected:
    // A PWAD of the sample map with one flat of its own, and an IWAD with
    // textures and flats, both opened; the view is on the PWAD.
    void open_both()
    {
        fixture::WadImage pwad;
        pwad.ident = "PWAD";
        pwad.add_map(0, 0, fixture::sample_map(0, 0));
        pwad.add("FF_START");
        pwad.add("MYFLAT", fixture::Bytes(4096, std::byte{1}));
        pwad.add("FF_END");
        dir.emplace();
        ASSERT_TRUE(write_and_open(w, "pwad.wad", pwad));
        ASSERT_TRUE(write_and_open(
            iwad, "doom.wad",
            fixture::wad_with_names({"STARTAN3", "BIGDOOR1"}, {"FLOOR4_8", "CEIL3_5"})));
        wad::Result<wad::Map> loaded = w.load_map(w.map_id(0, 0));
        ASSERT_TRUE(loaded.ok()) << loaded.error();
        v = mv::View(w, std::move(*loaded));
    }
    bool write_and_open(wad::Wad& into, const std::string& name, const fixture::WadImage& img)
    {
        const std::string path = dir->file(name);
        fixture::write_file(path, img.bytes());
        return into.open(path).ok();
    }
    wad::Wad iwad;
};

TEST_F(NameListTest, ThePwadsNamesJoinTheIwads)
{
    open_both();
    v.iwad = &iwad;
    v.sel.cnum = 0; // floor FLOOR4_8, ceiling CEIL3_5
    mv::open_name_list(v, mv::NameField::Floor);
    EXPECT_TRUE(v.names.known);
    EXPECT_EQ(v.names.names, (std::vector<std::string>{"CEIL3_5", "FLOOR4_8", "MYFLAT"}));
    EXPECT_EQ(v.names.cursor, 1) << "the sector's own floor";
    mv::open_name_list(v, mv::NameField::Middle);
    EXPECT_TRUE(v.names.known);
    EXPECT_EQ(v.names.names, (std::vector<std::string>{"-", "BIGDOOR1", "STARTAN3"}));
    EXPECT_EQ(v.names.cursor, 2);
    EXPECT_EQ(v.names.typed, "");
}

TEST_F(NameListTest, WithoutTheIwadOnlyThePwadsOwnNamesAreKnown)
{
    open_both();
    mv::open_name_list(v, mv::NameField::Ceil);
    EXPECT_EQ(v.names.names, std::vector<std::string>{"MYFLAT"});
    EXPECT_EQ(v.names.cursor, 0) << "CEIL3_5 is not among them";
    mv::open_name_list(v, mv::NameField::Upper);
    EXPECT_FALSE(v.names.known);
    EXPECT_EQ(v.names.names, std::vector<std::string>{"-"});
}

TEST_F(NameListTest, AViewWithoutAWadListsNoNames)
{
    mv::View none;
    mv::open_name_list(none, mv::NameField::Lower);
    EXPECT_FALSE(none.names.known);
    EXPECT_EQ(none.names.names, std::vector<std::string>{"-"});
    EXPECT_EQ(mv::name_field(none, mv::NameField::Lower), nullptr) << "no sidedef to set";
}

} // namespace
