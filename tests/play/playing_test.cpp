// A play-test from start to end with a fake engine: the PWAD in a private
// temporary file that the engine gets with -file, the argument vector
// exactly as built whatever the file names hold, and the file gone once
// the engine has ended.
#include <gtest/gtest.h>

#include <dirent.h>
#include <stdlib.h>

#include "fake_engine.h"
#include "play/playing.h"
#include "support/temp_files.h"

namespace {

using Words = std::vector<std::string>;

// Names starting with a dot are left out, among them the folder's own "." and "..", so an empty
// folder gives an empty list. A folder that cannot be opened gives the same.
Words files_in(const std::string& folder)
{
    Words out;
    if (DIR* d = ::opendir(folder.c_str())) {
        while (const dirent* e = ::readdir(d))
            if (e->d_name[0] != '.') out.push_back(e->d_name);
        ::closedir(d);
    }
    return out;
}

class PlayingTest : public testing::Test {
protected:
    fixture::TempDir dir;
    // Names with blanks and the shell's characters: none may change the command.
    const std::string bin = dir.file("my engines; rm -rf $HOME");
    // The members build on one another in this order: the script is installed in bin as the
    // fixture is constructed, and env below needs its path.
    const std::string engine = fake_engine::install(bin, "fake doom's `engine`");
    const std::string tmp = dir.file("temp files \"here\"");
    // Splits into three words: the double quotes hold the path together with its blanks,
    // apostrophe and backquotes, and the single quotes make $(touch boom) one plain argument.
    play::EngineSearch env{'"' + engine + "\" -nomusic '$(touch boom)'", ""};
    play::PlayRequest request{
        {},
        fixture::Bytes{std::byte{'P'}, std::byte{'W'}, std::byte{'A'}, std::byte{'D'}},
        dir.file("it's a $HOME | wad.wad"),
        "MAP07",
        4,
        {}};

    void SetUp() override
    {
        ASSERT_EQ(::mkdir(tmp.c_str(), 0700), 0);
        fileio::Result<Words> found = play::environment_engine(env);
        ASSERT_TRUE(found) << found.error();
        // The request's first field was left empty until here; a test that changes env afterwards
        // has to fill it again.
        request.engine = *found;
    }
};

TEST_F(PlayingTest, StartsTheEngineWithTheWholeVectorAndRemovesTheFileAfter)
{
    play::Playing playing(tmp);
    const fileio::Status started = playing.start(request);
    ASSERT_TRUE(started) << started.error();
    EXPECT_EQ(playing.engine_name(), "fake doom's `engine`");
    playing.wait();
    EXPECT_TRUE(playing.ended());
    EXPECT_EQ(playing.outcome(), "");

    const Words args = fake_engine::lines_of(bin + "/args.txt");
    ASSERT_EQ(args.size(), 11u);
    // The script writes its own path first, so the engine's three words are 0 to 2, -iwad and its
    // file 3 and 4, -file 5 and the temporary file 6. Its name differs from run to run, so it is
    // taken from the list and checked by its start and end.
    const std::string pwad = args[6];
    EXPECT_EQ(args, (Words{engine, "-nomusic", "$(touch boom)", "-iwad", request.iwad, "-file",
                           pwad, "-warp", "07", "-skill", "4"}));
    EXPECT_EQ(pwad.rfind(tmp + "/kesto-play-", 0), 0u) << pwad;
    EXPECT_TRUE(pwad.ends_with(".wad")) << pwad;
    // Compared through the script's copy, since the file itself is gone by now.
    EXPECT_EQ(fixture::read_file(bin + "/pwad.wad"), request.pwad);
    EXPECT_EQ(fake_engine::lines_of(bin + "/mode.txt"), Words{"600"});
    EXPECT_EQ(files_in(tmp), Words{}) << "the temporary file is removed";
    // A shell running $(touch boom) would have left this file in the working folder.
    EXPECT_FALSE(fixture::exists("boom"));
}

TEST_F(PlayingTest, SaysHowTheEngineEnded)
{
    fixture::write_file(bin + "/status.txt", fixture::Bytes{std::byte{'3'}});
    play::Playing playing(tmp);
    ASSERT_TRUE(playing.start(request));
    playing.wait();
    EXPECT_EQ(playing.outcome(), "the engine ended with status 3");
}

TEST_F(PlayingTest, IsPolledWithoutWaitingAndCanBeLeftRunning)
{
    const std::string go = dir.file("go");
    // The script loops until the file named here exists, which keeps the engine running through
    // the checks below.
    std::ofstream(bin + "/wait-for") << go;
    std::string pwad;
    {
        play::Playing playing(tmp);
        ASSERT_TRUE(playing.start(request));
        EXPECT_FALSE(playing.ended());
        pwad = playing.arguments()[6];
        playing.leave_running();
    }
    EXPECT_TRUE(fixture::exists(pwad)) << "the running engine may still read it";
    // Creating the file, even empty, lets the script go on. Its end is seen by the marker it
    // leaves, as the Playing object is gone.
    fixture::write_file(go, {});
    ASSERT_TRUE(fake_engine::ended(bin));
    ::unlink((bin + "/ended").c_str());
    // The go file still exists, so this second engine does not wait.
    play::Playing again(tmp);
    ASSERT_TRUE(again.start(request));
    again.wait();
    EXPECT_TRUE(again.ended());
}

TEST_F(PlayingTest, AnEngineThatCannotBeStartedLeavesNothing)
{
    const std::string missing = dir.file("no such engine");
    env.kesto_engine = "'" + missing + "'";
    // Succeeds for a path that does not exist; the failure shows only in start().
    request.engine = *play::environment_engine(env);
    play::Playing playing(tmp);
    const fileio::Status started = playing.start(request);
    ASSERT_FALSE(started);
    EXPECT_EQ(started.error(), "cannot start " + missing + ": No such file or directory");
    EXPECT_TRUE(playing.ended());
    EXPECT_EQ(files_in(tmp), Words{});
}

} // namespace
