// Which engine plays a map and the argument vector it gets: the command
// line of KESTO_ENGINE split into words (never through a shell), else the
// first known engine in the folders searched, and -warp as each numbering
// of maps wants it.
#include <gtest/gtest.h>

#include "fake_engine.h"
#include "play/engine.h"

namespace {

using Words = std::vector<std::string>;

TEST(SplitWords, AsAUserWouldTypeThem)
{
    // An empty pair of quotes inside a word adds nothing, so a''b is ab, but a pair standing alone
    // is a word of its own, an empty one. A line that is empty or all blanks gives no words, and
    // that is not an error.
    const struct {
        const char* line;
        Words words;
    } cases[] = {
        {"chocolate-doom", {"chocolate-doom"}},
        {"  woof   -nomusic\t-nosound ", {"woof", "-nomusic", "-nosound"}},
        {"'/opt/my games/doom' -config 'a b.cfg'", {"/opt/my games/doom", "-config", "a b.cfg"}},
        {R"("say \"hi\"" back\ slash)", {"say \"hi\"", "back slash"}},
        {"$HOME;rm -rf `x` | y", {"$HOME;rm", "-rf", "`x`", "|", "y"}},
        {"a''b \"\"", {"ab", ""}},
        {"", {}},
        {"   ", {}},
    };
    for (const auto& c : cases) {
        fileio::Result<Words> got = play::split_words(c.line);
        ASSERT_TRUE(got) << c.line;
        EXPECT_EQ(*got, c.words) << c.line;
    }
    // In the third line the backslash takes the second quote into the word, so the quote opened at
    // the start is never closed.
    for (const char* unclosed : {"doom 'a", "doom \"a", "\"a\\\""})
        EXPECT_FALSE(play::split_words(unclosed)) << unclosed;
}

// The digits are passed on as text, so the zero of MAP07 stays.
TEST(Warp, TakesEpisodeAndMapOrTheMapNumber)
{
    EXPECT_EQ(play::warp_of("E1M1"), (Words{"1", "1"}));
    EXPECT_EQ(play::warp_of("E4M9"), (Words{"4", "9"}));
    EXPECT_EQ(play::warp_of("MAP07"), (Words{"07"}));
    EXPECT_EQ(play::warp_of("MAP32"), (Words{"32"}));
    // A name of neither numbering gives an empty list rather than an error; E1M10 is refused for
    // its second map digit.
    EXPECT_EQ(play::warp_of("MAPXY"), Words{});
    EXPECT_EQ(play::warp_of("E1M10"), Words{});
}

TEST(PlayArguments, AreTheEngineThenIwadFileWarpAndSkill)
{
    // The engine's own options stay directly behind its name, before everything added here. No
    // compatibility level is given, so none is passed, though woof takes one.
    EXPECT_EQ(
        play::play_arguments({"woof", "-nomusic"}, "/g/freedoom2.wad", "/tmp/p.wad", "MAP07", 4),
        (Words{"woof", "-nomusic", "-iwad", "/g/freedoom2.wad", "-file", "/tmp/p.wad", "-warp",
               "07", "-skill", "4"}));
    EXPECT_EQ(
        play::play_arguments({"doom"}, "doom.wad", "p.wad", "E2M3", 1),
        (Words{"doom", "-iwad", "doom.wad", "-file", "p.wad", "-warp", "2", "3", "-skill", "1"}));
}

TEST(SearchFolders, AreThoseOfPathThenTheGamesFolder)
{
    EXPECT_EQ(play::search_folders("/a:/b"), (Words{"/a", "/b", "/usr/games"}));
    // An empty entry means the current folder, as in PATH: here one lies between the two colons
    // and one after the last. A wholly empty path, below, has no entries at all and so gives no
    // "."
    EXPECT_EQ(play::search_folders("/a::/b:"), (Words{"/a", ".", "/b", ".", "/usr/games"}));
    EXPECT_EQ(play::search_folders(""), (Words{"/usr/games"}));
}

class FindEngine : public testing::Test {
protected:
    fixture::TempDir dir;
    // The initialisers run in the order of declaration: the two paths need dir, and folders needs
    // both paths.
    std::string first = dir.file("first"), second = dir.file("second");
    Words folders{first, second};
};

TEST_F(FindEngine, IsTheFirstKnownNameFoundInListOrder)
{
    // gzdoom comes first in the folders, woof first in the list of names.
    fake_engine::install(first, "gzdoom");
    fake_engine::install(second, "woof");
    // A null first argument stands for KESTO_ENGINE not being set, which leaves the choice to the
    // search.
    fileio::Result<Words> got = play::find_engine(nullptr, folders);
    ASSERT_TRUE(got) << got.error();
    EXPECT_EQ(*got, Words{second + "/woof"});
}

TEST_F(FindEngine, TakesEachKnownName)
{
    for (const char* name : play::kEngineNames) {
        // Each name gets a fresh folder, so an engine installed in an earlier round cannot be
        // found in place of this one.
        fixture::TempDir own;
        const std::string path = fake_engine::install(own.file("bin"), name);
        fileio::Result<Words> got = play::find_engine(nullptr, {own.file("bin")});
        ASSERT_TRUE(got) << name << ": " << got.error();
        EXPECT_EQ(*got, Words{path});
    }
}

TEST_F(FindEngine, SkipsAFileThatCannotBeRun)
{
    // This name is looked for before prboom-plus, as the last test of this file shows, so only the
    // missing execute bit set below makes the search pass over it.
    fake_engine::install(first, "chocolate-doom");
    ::chmod((first + "/chocolate-doom").c_str(), 0600);
    fake_engine::install(second, "prboom-plus");
    fileio::Result<Words> got = play::find_engine(nullptr, folders);
    ASSERT_TRUE(got) << got.error();
    EXPECT_EQ(*got, Words{second + "/prboom-plus"});
}

TEST_F(FindEngine, NoneFoundNamesTheVariable)
{
    ::mkdir(first.c_str(), 0700);
    fileio::Result<Words> got = play::find_engine(nullptr, folders);
    ASSERT_FALSE(got);
    EXPECT_EQ(got.error(), "No DOOM engine found: set KESTO_ENGINE to one");
    // Blanks alone are as good as unset.
    EXPECT_EQ(play::find_engine("  ", folders).error(), got.error());
}

TEST_F(FindEngine, KestoEngineComesFirstAsWords)
{
    fake_engine::install(first, "chocolate-doom");
    // The words come back as they were split, without a look into the folders, where
    // chocolate-doom would be found.
    fileio::Result<Words> got = play::find_engine("'/opt/a b/doom' -nosound", folders);
    ASSERT_TRUE(got) << got.error();
    EXPECT_EQ(*got, (Words{"/opt/a b/doom", "-nosound"}));
    // A value that cannot be split ends in an error; it does not fall back to the search, which
    // would succeed here.
    fileio::Result<Words> bad = play::find_engine("doom 'oops", folders);
    ASSERT_FALSE(bad);
    EXPECT_EQ(bad.error(), "KESTO_ENGINE cannot be read: a ' is not closed");
}

TEST_F(FindEngine, TheEngineSettingComesAfterKestoEngineAndBeforeTheSearch)
{
    fake_engine::install(first, "chocolate-doom");
    // The third argument is the setting. It is split into words like KESTO_ENGINE, wins over the
    // installed engine, and loses to KESTO_ENGINE in the next line. Blanks alone count as no
    // setting, and a bad quote is reported under the setting's own name.
    EXPECT_EQ(*play::find_engine(nullptr, folders, "woof -nomusic"), (Words{"woof", "-nomusic"}));
    EXPECT_EQ(*play::find_engine("gzdoom", folders, "woof"), Words{"gzdoom"});
    EXPECT_EQ(*play::find_engine(nullptr, folders, "  "), Words{first + "/chocolate-doom"});
    EXPECT_EQ(play::find_engine(nullptr, folders, "\"woof").error(),
              "The engine setting cannot be read: a \" is not closed");
}

} // namespace

// A map made for Boom or later is played at its level by an engine that
// takes one; an engine that plays only Doom's maps is asked no level.
TEST(PlayArguments, TheCompatibilityLevelWhereTheEngineTakesOne)
{
    // The engine is recognised with or without a folder before its name. Level 0 asks for nothing,
    // even from dsda-doom, which takes a level.
    const struct {
        const char* engine;
        int complevel;
        bool passed;
    } cases[] = {
        {"/usr/games/dsda-doom", 21, true},      {"prboom-plus", 9, true}, {"woof", 11, true},
        {"/usr/games/chocolate-doom", 9, false}, {"dsda-doom", 0, false},
    };
    for (const auto& c : cases) {
        const Words args =
            play::play_arguments({c.engine}, "doom2.wad", "p.wad", "MAP01", 3, {c.complevel});
        // A level is added at the very end. Without one the last two words are -skill and 3, so
        // the comparison is false, and the count is 9: the engine, then two words each for -iwad,
        // -file, -warp and -skill. The level makes it 11.
        const Words tail(args.end() - 2, args.end());
        EXPECT_EQ(tail == (Words{"-complevel", std::to_string(c.complevel)}), c.passed) << c.engine;
        EXPECT_EQ(args.size(), c.passed ? 11u : 9u) << c.engine;
    }
}

TEST_F(FindEngine, ABoomMapLooksForTheEnginesThatPlayItFirst)
{
    fake_engine::install(first, "chocolate-doom");
    fake_engine::install(second, "prboom-plus");
    fake_engine::install(second, "woof");
    const fileio::Result<Words> vanilla = play::find_engine(nullptr, folders);
    ASSERT_TRUE(vanilla) << vanilla.error();
    EXPECT_EQ(*vanilla, Words{first + "/chocolate-doom"});
    // With level 9 woof wins although chocolate-doom lies in the earlier folder, and it wins over
    // prboom-plus in its own folder, so the order of names decides. The empty string leaves the
    // engine setting unset.
    const fileio::Result<Words> boom = play::find_engine(nullptr, folders, "", {9});
    ASSERT_TRUE(boom) << boom.error();
    EXPECT_EQ(*boom, Words{second + "/woof"});
    // KESTO_ENGINE still decides.
    const fileio::Result<Words> named = play::find_engine("crispy-doom", folders, "", {9});
    ASSERT_TRUE(named) << named.error();
    EXPECT_EQ(*named, Words{"crispy-doom"});
}
