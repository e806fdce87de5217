// The IWAD search: which folders are looked in, in which order, and which
// file is taken, on a made-up file system.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "driver/iwad_search.h"

namespace {

using wad::Numbering;

// Each case gives the two variables' values, nullptr standing for an unset one, and the folder
// list expected back. The lists are compared as vectors, so a right set of folders in the wrong
// order fails too. For example ":/a::/b:" splits into five parts, three of them empty, and leaves
// just /a and /b ahead of the usual places.
TEST(IwadSearch, FoldersFromTheVariablesThenTheUsualPlaces)
{
    // The usual places are passed in as an argument, so the cases need no more than these two; the
    // built-in list is checked by itself after the loop.
    const std::vector<std::string> usual = {"/usr/share/games/doom", "/usr/share/doom"};
    const struct {
        const char* what;
        const char* doomwadpath;
        const char* doomwaddir;
        std::vector<std::string> folders;
    } cases[] = {
        {"neither set", nullptr, nullptr, usual},
        {"DOOMWADDIR", nullptr, "/games", {"/games", "/usr/share/games/doom", "/usr/share/doom"}},
        {"DOOMWADPATH before DOOMWADDIR",
         "/a:/b",
         "/games",
         {"/a", "/b", "/games", "/usr/share/games/doom", "/usr/share/doom"}},
        {"empty parts skipped",
         ":/a::/b:",
         nullptr,
         {"/a", "/b", "/usr/share/games/doom", "/usr/share/doom"}},
        {"both empty", "", "", usual},
    };
    for (const auto& c : cases)
        EXPECT_EQ(drv::iwad_folders(c.doomwadpath, c.doomwaddir, usual), c.folders) << c.what;
    EXPECT_EQ(drv::usual_iwad_places(),
              (std::vector<std::string>{"/usr/share/games/doom", "/usr/share/doom",
                                        "/usr/local/share/games/doom", "/usr/local/share/doom"}));
}

// The file system is the set of paths in `files`, so a name matches only in the exact case it is
// asked in: the DOOM2.WAD case passes because the search asks for the capitals too. The folder
// "/b/" must give "/b/doomu.wad", with no doubled slash.
TEST(IwadSearch, TheFirstFolderWithAnIwadOfTheGameWins)
{
    const struct {
        const char* what;
        std::vector<std::string> folders;
        Numbering numbering;
        std::set<std::string> files;
        std::string found;
    } cases[] = {
        {"none anywhere", {"/a", "/b"}, Numbering::ByMap, {}, ""},
        {"only the other game's",
         {"/a"},
         Numbering::ByMap,
         {"/a/doom.wad", "/a/freedoom1.wad"},
         ""},
        {"Doom II's for MAPxx",
         {"/a"},
         Numbering::ByMap,
         {"/a/doom.wad", "/a/doom2.wad"},
         "/a/doom2.wad"},
        {"Doom's for ExMy",
         {"/a"},
         Numbering::Episodic,
         {"/a/doom.wad", "/a/doom2.wad"},
         "/a/doom.wad"},
        {"the list's order within a folder",
         {"/a"},
         Numbering::ByMap,
         {"/a/freedoom2.wad", "/a/tnt.wad", "/a/plutonia.wad"},
         "/a/plutonia.wad"},
        {"Freedoom when that is all",
         {"/a"},
         Numbering::Episodic,
         {"/a/freedoom1.wad"},
         "/a/freedoom1.wad"},
        {"an earlier folder before a likelier name",
         {"/a", "/b"},
         Numbering::ByMap,
         {"/a/freedoom2.wad", "/b/doom2.wad"},
         "/a/freedoom2.wad"},
        {"a later folder when the first has none",
         {"/a", "/b/"},
         Numbering::Episodic,
         {"/a/doom2.wad", "/b/doomu.wad"},
         "/b/doomu.wad"},
        {"capitals, as DOS left them", {"/a"}, Numbering::ByMap, {"/a/DOOM2.WAD"}, "/a/DOOM2.WAD"},
        {"the shareware Doom", {"/a"}, Numbering::Episodic, {"/a/doom1.wad"}, "/a/doom1.wad"},
    };
    for (const auto& c : cases) {
        // Made afresh for each case, so that its last entry is the last path this search asked
        // about.
        std::vector<std::string> asked;
        const std::string found =
            drv::find_iwad(c.folders, c.numbering, [&](const std::string& path) {
                asked.push_back(path);
                return c.files.count(path) > 0;
            });
        // With /a/freedoom2.wad and /b/doom2.wad present, the answer is the file in /a, and it
        // must also be the last path asked, so /b is not tried after it. A search that finds
        // nothing ends on a refused path, hence the condition below.
        EXPECT_EQ(found, c.found) << c.what;
        // The search stops at what it finds.
        if (!found.empty()) {
            EXPECT_EQ(asked.back(), found) << c.what;
        }
    }
}

TEST(IwadSearch, EachGameListsItsIwads)
{
    const std::vector<std::string>& doom2 = drv::iwad_names(Numbering::ByMap);
    const std::vector<std::string>& doom = drv::iwad_names(Numbering::Episodic);
    // The front of each list is the name preferred within a folder. The names in the loops need
    // only be present, at whatever position.
    EXPECT_EQ(doom2.front(), "doom2.wad");
    EXPECT_EQ(doom.front(), "doom.wad");
    for (const char* name : {"plutonia.wad", "tnt.wad", "freedoom2.wad"})
        EXPECT_NE(std::find(doom2.begin(), doom2.end(), name), doom2.end()) << name;
    for (const char* name : {"doomu.wad", "doom1.wad", "freedoom1.wad"})
        EXPECT_NE(std::find(doom.begin(), doom.end(), name), doom.end()) << name;
}

} // namespace
