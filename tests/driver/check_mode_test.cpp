// kesto --check: the problems of one map or of every map on standard
// output, errors first, a summary line, and the status a CI job reads.
#include <gtest/gtest.h>

#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "program_run.h"

namespace {

using program::kesto;
using program::lines_of;

// The severity word of each problem line: errors first, then warnings,
// then notes.
bool sorted_by_severity(const std::vector<std::string>& lines)
{
    int last = 0;
    for (size_t i = 0; i + 1 < lines.size(); ++i) {
        std::istringstream in(lines[i]);
        std::string map, severity;
        in >> map >> severity;
        const int rank = severity == "error" ? 0 : severity == "warning" ? 1 : 2;
        if (rank < last) return false;
        last = rank;
    }
    return true;
}

TEST(CheckMode, TheSelectedMapAsLinesThenTheSummary)
{
    program::Wad w(fixture::classic_wad().bytes());
    const support::RunResult r = kesto({"-w", w.path, "-e", "2", "-m", "3", "--check"});
    EXPECT_EQ(r.status, 1) << r.out;
    EXPECT_EQ(r.err, "");
    const std::vector<std::string> lines = lines_of(r.out);
    ASSERT_GE(lines.size(), 3u);
    // The fixture's node lumps are a few known words, not nodes made for
    // its rooms: the one error, listed first.
    EXPECT_EQ(lines[0], "E2M3 error nodes-stale map at (128,0): NODES 0 left box does not contain "
                        "SSECTORS 1: the nodes do not fit the map, build them again");
    // The fixture's player start lies outside its two rooms.
    EXPECT_NE(
        r.out.find(
            "E2M3 warning thing-outside thing 0 at (1024,-512): the thing is outside every sector\n"),
        std::string::npos);
    EXPECT_TRUE(sorted_by_severity(lines)) << r.out;
    // Its rooms have no exit: the one note, listed last.
    EXPECT_EQ(lines[lines.size() - 2].rfind("E2M3 note no-exit map at (0,0): ", 0), 0u);
    EXPECT_EQ(lines.back(),
              "1 map checked: 1 error, " + std::to_string(lines.size() - 3) +
                  " warnings, 1 note; texture names not checked: the WAD has no TEXTURE1 "
                  "lump; flat names not checked: the WAD has no F_START ... F_END flats");

    // The same problems as JSON, one object per line, and --format before
    // --check as well as after it.
    for (const auto& args : {std::vector<std::string>{"-w", w.path, "-e", "2", "-m", "3", "--check",
                                                      "--format", "json"},
                             std::vector<std::string>{"-w", w.path, "-e", "2", "-m", "3",
                                                      "--format=json", "--check"}}) {
        const support::RunResult j = kesto(args);
        EXPECT_EQ(j.status, 1);
        const std::vector<std::string> objects = lines_of(j.out);
        ASSERT_EQ(objects.size(), lines.size());
        for (const std::string& o : objects) EXPECT_EQ(o.front(), '{') << o;
        EXPECT_EQ(objects[0].rfind("{\"map\":\"E2M3\",\"severity\":", 0), 0u) << objects[0];
        EXPECT_EQ(
            objects.back().rfind("{\"summary\":{\"maps\":1,\"unreadable\":0,\"errors\":1,", 0), 0u);
    }
}

TEST(CheckMode, AnErrorMakesTheStatusOne)
{
    fixture::WadImage image;
    image.add_map(0, 0, fixture::with_bad_vertex(fixture::sample_map(0, 0), 2, 77));
    program::Wad w(image.bytes());
    // A map the view would refuse for its bad reference is checked as it is.
    const support::RunResult r = kesto({"-w", w.path, "--check"});
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(
        r.out.rfind(
            "E1M1 error bad-vertex linedef 2 at (128,128): vertex 77 is not in the map (6 vertexes)\n",
            0),
        0u)
        << r.out;
    // The line without its end leaves its sector open as well.
    EXPECT_NE(r.out.find("E1M1 error unclosed-sector sector 0"), std::string::npos) << r.out;
    EXPECT_EQ(lines_of(r.out).back().rfind("1 map checked: 2 errors, ", 0), 0u) << r.out;
}

// --check takes the whole command line before it runs, so that a CI job
// may name the WAD after it; nothing that runs may follow it.
TEST(CheckMode, TheOptionsAfterCheckCountAndNoModeMayFollowIt)
{
    program::Wad w(fixture::classic_wad().bytes());
    const support::RunResult one =
        kesto({"--check", "-w", w.path, "-e", "2", "-m", "3", "--format=json"});
    EXPECT_EQ(one.status, 1) << one.out;
    EXPECT_EQ(one.out.rfind("{\"map\":\"E2M3\",\"severity\":\"error\",\"code\":\"nodes-stale\"", 0),
              0u)
        << one.out;
    const support::RunResult every = kesto({"--all-maps", "--check", "-w", w.path});
    EXPECT_EQ(lines_of(every.out).back().rfind("27 maps checked: 27 errors, ", 0), 0u) << every.out;
    for (const auto& [args, said] :
         {std::pair{std::vector<std::string>{"--check", "-w", w.path, "-d", "all", "x.pat"},
                    "Option -d cannot follow --check\n"},
          std::pair{std::vector<std::string>{"--check", "--list"},
                    "Option --list cannot follow --check\n"}}) {
        const support::RunResult r = kesto(args);
        EXPECT_EQ(r.status, 1);
        EXPECT_EQ(r.out.rfind(said, 0), 0u) << r.out;
    }
}

TEST(CheckMode, RefusesAFormatItDoesNotKnow)
{
    const support::RunResult r = kesto({"--check", "--format", "xml"});
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.out.rfind("Format xml is not text or json\n", 0), 0u) << r.out;
}

TEST(CheckMode, EveryMapOfAWadWithAMapItCannotRead)
{
    fixture::WadImage image;
    image.add_map(0, 0, fixture::sample_map(0, 0));
    image.lumps.push_back({"E1M2", {}});
    for (const fixture::Lump& l :
         fixture::as_hexen_map(fixture::lumps_of("E1M3", fixture::sample_map(0, 2))))
        image.lumps.push_back(l);
    program::Wad w(image.bytes());
    const support::RunResult r = kesto({"-w", w.path, "--all-maps", "--check"});
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find("E1M3"), std::string::npos) << r.err;
    const std::string last = lines_of(r.out).back();
    // The one map read has the fixture's stale nodes.
    EXPECT_NE(last.find("1 map checked: 1 error,"), std::string::npos) << last;
    EXPECT_NE(last.find("could not be read"), std::string::npos) << last;
}

// Freedoom's maps play: on freedoom2.wad no error but MAP26's two door
// jambs that carry the door's special on one-sided linedefs (the engine
// stops when a player with the yellow key presses one); on freedoom1.wad
// only E3M9's three sectors of types the engine does not know (it stops
// when a player stands in one).
TEST(CheckMode, FreedoomMapsHaveNoErrorButTheKnownOnes)
{
    if (!fixture::have_freedoom() || !fixture::have_freedoom2()) GTEST_SKIP() << "no Freedoom";
    const support::RunResult two = kesto({"-w", KESTO_FREEDOOM2_WAD, "--all-maps", "--check"});
    EXPECT_EQ(two.status, 1);
    EXPECT_EQ(lines_of(two.out).back().rfind("32 maps checked: 2 errors, ", 0), 0u)
        << lines_of(two.out).back();
    EXPECT_EQ(lines_of(two.out)[0].substr(0, 46), "MAP26 error door-one-sided linedef 949 at (475");
    EXPECT_EQ(lines_of(two.out)[1].substr(0, 46), "MAP26 error door-one-sided linedef 951 at (488");
    EXPECT_TRUE(sorted_by_severity(lines_of(two.out)));

    const support::RunResult one = kesto({"-w", KESTO_FREEDOOM_WAD, "--all-maps", "--check"});
    EXPECT_EQ(one.status, 1);
    std::vector<std::string> errors;
    for (const std::string& line : lines_of(one.out))
        if (line.find(" error ") != std::string::npos)
            errors.push_back(line.substr(0, line.find(" at ")));
    EXPECT_EQ(errors, (std::vector<std::string>{"E3M9 error unknown-sector-type sector 308",
                                                "E3M9 error unknown-sector-type sector 544",
                                                "E3M9 error unknown-sector-type sector 547"}));
}

} // namespace
