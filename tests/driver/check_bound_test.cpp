// kesto --check of a map no editor would make, 3,000 linedefs that all
// cross each other: 4,498,500 crossings, of which 100 are listed and the
// rest counted, in memory bounded by the map's size.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include "program_run.h"

namespace {

constexpr int kLines = 3000;

// Linedef i runs from (2i, 0) to (6000 - 2i, 6000): every two of them
// cross at (3000, 3000), inside both.
fixture::MapData all_crossing()
{
    fixture::MapData d;
    wad::Sidedef side{};
    side.upper[0] = side.lower[0] = side.middle[0] = '-';
    wad::Sector sector{};
    sector.ceil_ht = 128;
    d.sects.push_back(sector);
    for (int i = 0; i < kLines; ++i) {
        d.verts.push_back({static_cast<int16_t>(2 * i), 0});
        d.verts.push_back({static_cast<int16_t>(6000 - 2 * i), 6000});
        d.sides.push_back(side);
        d.lines.push_back({static_cast<uint16_t>(2 * i), static_cast<uint16_t>(2 * i + 1), 1, 0, 0,
                           static_cast<uint16_t>(i), wad::kNoIndex});
    }
    d.things.push_back({3000, 100, 90, 1, 7});
    return d;
}

struct Child {
    std::string out;
    long peak_kib = 0;
};

// The program run as a process of its own, so that its peak memory is its
// own alone.
Child run_alone(const std::vector<std::string>& args)
{
    int out[2];
    if (::pipe(out) != 0) return {};
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::dup2(out[1], 1);
        ::close(out[0]);
        std::vector<char*> argv{const_cast<char*>(KESTO_PROGRAM)};
        for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        ::execv(KESTO_PROGRAM, argv.data());
        ::_exit(127);
    }
    ::close(out[1]);
    Child c;
    char buffer[65536];
    for (ssize_t n; (n = ::read(out[0], buffer, sizeof buffer)) > 0;)
        c.out.append(buffer, static_cast<size_t>(n));
    ::close(out[0]);
    int status = 0;
    rusage usage{};
    ::wait4(pid, &status, 0, &usage);
    c.peak_kib = usage.ru_maxrss;
    return c;
}

TEST(CheckBound, AHundredOfACodeAreListedAndTheRestCounted)
{
    program::Wad w(fixture::pwad_of({fixture::lumps_of("MAP01", all_crossing())}).bytes(),
                   "crossing.wad");
    const Child c = run_alone({"-w", w.path, "--check"});
    int crossing = 0;
    std::string more;
    for (const std::string& line : program::lines_of(c.out)) {
        if (line.rfind("MAP01 warning crossing-lines linedef ", 0) == 0) ++crossing;
        if (line.rfind("MAP01 warning crossing-lines and ", 0) == 0) more = line;
    }
    EXPECT_EQ(crossing, 100);
    EXPECT_EQ(more, "MAP01 warning crossing-lines and 4,498,400 more crossing-lines");
    // The summary counts every problem, listed or not.
    const std::string summary = program::lines_of(c.out).back();
    ASSERT_EQ(summary.rfind("1 map checked: ", 0), 0u) << summary;
    const size_t warnings = summary.find(" warnings");
    ASSERT_NE(warnings, std::string::npos) << summary;
    EXPECT_GE(std::stoll(summary.substr(summary.rfind(' ', warnings - 1) + 1)), 4498500LL)
        << summary;
    EXPECT_LT(c.peak_kib, 64 * 1024) << "peak " << c.peak_kib << " KiB";

    // The same in JSON: a line with the count.
    const Child json = run_alone({"-w", w.path, "--check", "--format", "json"});
    EXPECT_NE(
        json.out.find("{\"map\":\"MAP01\",\"severity\":\"warning\",\"code\":\"crossing-lines\","
                      "\"more\":4498400}\n"),
        std::string::npos);
}

} // namespace
