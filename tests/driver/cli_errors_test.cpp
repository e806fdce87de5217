// Every way the program refuses something, tried from the command line as a
// user would: the built program run as a process, with no display and no
// standard input.  Each refusal must show one clear line first, end with
// the right status, never crash or hang, and leave every file as it was.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "support/fixture_wad.h"

#ifdef KESTO_PROGRAM

namespace {

namespace fs = std::filesystem;

struct Outcome {
    bool ended = false; // exited by itself in time
    bool crashed = false;
    int status = -1;
    std::string out, err;
};

// Runs the program in `dir` with `args`, no display and /dev/null as its
// input; killed after 20 seconds.
Outcome run_program(const std::string& dir, const std::vector<std::string>& args,
                    bool leaks_are_the_system_s)
{
    int out_pipe[2], err_pipe[2];
    if (::pipe(out_pipe) != 0 || ::pipe(err_pipe) != 0) return {};
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::setpgid(0, 0);
        ::dup2(out_pipe[1], 1);
        ::dup2(err_pipe[1], 2);
        const int null = ::open("/dev/null", O_RDONLY);
        ::dup2(null, 0);
        ::close(out_pipe[0]);
        ::close(err_pipe[0]);
        if (::chdir(dir.c_str()) != 0) ::_exit(126);
        ::unsetenv("DISPLAY");
        ::unsetenv("WAYLAND_DISPLAY");
        ::unsetenv("SDL_VIDEODRIVER");
        if (leaks_are_the_system_s) {
            // The video system's libraries leak at exit; that is not the program's.
            std::string asan = std::getenv("ASAN_OPTIONS") ? std::getenv("ASAN_OPTIONS") : "";
            ::setenv("ASAN_OPTIONS", (asan + (asan.empty() ? "" : ":") + "detect_leaks=0").c_str(),
                     1);
        }
        std::vector<char*> argv{const_cast<char*>(KESTO_PROGRAM)};
        for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        ::execv(KESTO_PROGRAM, argv.data());
        ::_exit(127);
    }
    ::close(out_pipe[1]);
    ::close(err_pipe[1]);

    Outcome o;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    pollfd fds[2] = {{out_pipe[0], POLLIN, 0}, {err_pipe[0], POLLIN, 0}};
    std::string* sinks[2] = {&o.out, &o.err};
    int open_fds = 2;
    while (open_fds > 0) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0) break;
        if (::poll(fds, 2, static_cast<int>(left.count())) <= 0) continue;
        for (int i = 0; i < 2; ++i) {
            if (fds[i].fd < 0 || !(fds[i].revents & (POLLIN | POLLHUP))) continue;
            char buf[4096];
            const ssize_t n = ::read(fds[i].fd, buf, sizeof buf);
            if (n > 0) {
                sinks[i]->append(buf, static_cast<size_t>(n));
            } else {
                ::close(fds[i].fd);
                fds[i].fd = -1;
                --open_fds;
            }
        }
    }
    int wstatus = 0;
    pid_t done = ::waitpid(pid, &wstatus, WNOHANG);
    for (int i = 0; done == 0 && i < 100; ++i) {
        ::usleep(10000);
        done = ::waitpid(pid, &wstatus, WNOHANG);
    }
    if (done == 0) {
        ::kill(-pid, SIGKILL);
        ::waitpid(pid, &wstatus, 0);
    } else {
        o.ended = WIFEXITED(wstatus);
        o.crashed = WIFSIGNALED(wstatus);
        if (o.ended) o.status = WEXITSTATUS(wstatus);
    }
    for (pollfd& f : fds)
        if (f.fd >= 0) ::close(f.fd);
    return o;
}

std::string first_line(const std::string& text)
{
    return text.substr(0, text.find('\n'));
}

// Every file of a directory with its bytes.
std::map<std::string, fixture::Bytes> snapshot(const std::string& dir)
{
    std::map<std::string, fixture::Bytes> files;
    for (const auto& e : fs::directory_iterator(dir))
        if (e.is_regular_file())
            files[e.path().filename().string()] = fixture::read_file(e.path().string());
    return files;
}

enum class Stream { Out, Err };
enum class Wad { Classic, NotIwad, Short, DirectoryPastEnd, DamagedE1M3, ReadOnly, Directory };

struct Case {
    const char* name;
    Wad wad;
    std::vector<std::string> args; // run in the directory of doom.wad
    const char* patch_text;        // written to fix.pat when not null
    int status;
    Stream stream;                 // where the first line must be
    const char* line;              // the first line starts with this
    unsigned flags = 0;            // kUsage, kDisplay
    const char* creates = nullptr; // the one file the run may add
};

constexpr unsigned kUsage = 1;   // the usage text follows the first line
constexpr unsigned kDisplay = 2; // the run asks for a window

const char* const kUsageTitle = "v1.00   DOOM WAD map viewer and editor";

const Case kCases[] = {
    // The command line.
    {"unknown_option", Wad::Classic, {"-x"}, nullptr, 1, Stream::Out, "Unknown option -x", kUsage},
    {"capital_letter",
     Wad::Classic,
     {"-D", "lines", "l.pat"},
     nullptr,
     1,
     Stream::Out,
     "Unknown option -D",
     kUsage},
    {"not_an_option", Wad::Classic, {"foo"}, nullptr, 1, Stream::Out, kUsageTitle, kUsage},
    {"lone_minus", Wad::Classic, {"-"}, nullptr, 1, Stream::Out, kUsageTitle, kUsage},
    {"missing_value",
     Wad::Classic,
     {"-w"},
     nullptr,
     1,
     Stream::Out,
     "Option -w needs a value",
     kUsage},
    {"dump_one_value",
     Wad::Classic,
     {"-d", "things"},
     nullptr,
     1,
     Stream::Out,
     "Option -d needs a descriptor and a file name",
     kUsage},
    {"episode_too_high",
     Wad::Classic,
     {"-e", "5", "-d", "all", "o.pat"},
     nullptr,
     1,
     Stream::Err,
     "Episode number 5 is not between 1 and 4",
     kUsage},
    {"map_zero",
     Wad::Classic,
     {"-m", "0", "-d", "all", "o.pat"},
     nullptr,
     1,
     Stream::Err,
     "Map number 0 is not between 1 and 9",
     kUsage},
    {"map_not_a_number",
     Wad::Classic,
     {"-m", "x", "-d", "all", "o.pat"},
     nullptr,
     1,
     Stream::Err,
     "Map number x is not between 1 and 9",
     kUsage},
    // The WAD.
    {"missing_wad_dump",
     Wad::Classic,
     {"-w", "nosuch.wad", "-d", "all", "o.pat"},
     nullptr,
     1,
     Stream::Err,
     "Error opening file nosuch.wad",
     kUsage},
    {"missing_wad_patch",
     Wad::Classic,
     {"-w", "nosuch.wad", "-p", "fix.pat"},
     "0 0 1 0.11\n%\n",
     1,
     Stream::Err,
     "Error opening file nosuch.wad",
     kUsage},
    {"wad_is_a_directory",
     Wad::Directory,
     {"-w", "sub", "-d", "all", "o.pat"},
     nullptr,
     1,
     Stream::Err,
     "Error opening file sub",
     kUsage},
    {"not_an_iwad",
     Wad::NotIwad,
     {"-w", "doom.wad", "-d", "all", "o.pat"},
     nullptr,
     1,
     Stream::Err,
     "Error! Not a valid WAD file"},
    {"too_short",
     Wad::Short,
     {"-w", "doom.wad", "-p", "fix.pat"},
     "0 0 1 0.11\n%\n",
     1,
     Stream::Err,
     "Error! Not a valid WAD file"},
    {"directory_past_end",
     Wad::DirectoryPastEnd,
     {"-w", "doom.wad", "-d", "all", "o.pat"},
     nullptr,
     1,
     Stream::Err,
     "Error! Not a valid WAD file"},
    // The map.
    {"absent_map",
     Wad::Classic,
     {"-e", "4", "-d", "things", "o.pat"},
     nullptr,
     1,
     Stream::Err,
     "E4M1 is not in doom.wad"},
    {"damaged_map",
     Wad::DamagedE1M3,
     {"-m", "3", "-d", "all", "o.pat"},
     nullptr,
     1,
     Stream::Err,
     "E1M3 in doom.wad is damaged: SEGS lies outside the file"},
    // The dump and patch files.
    {"dump_file_in_missing_directory",
     Wad::Classic,
     {"-d", "all", "no/such/dir.pat"},
     nullptr,
     1,
     Stream::Err,
     "Error opening no/such/dir.pat as an output file"},
    {"dump_file_full",
     Wad::Classic,
     {"-d", "all", "/dev/full"},
     nullptr,
     1,
     Stream::Err,
     "Error writing /dev/full"},
    {"missing_patch_file",
     Wad::Classic,
     {"-p", "missing.pat"},
     nullptr,
     1,
     Stream::Err,
     "Error opening missing.pat as a patch file"},
    // A patch file that is there but cannot be read: its name and the
    // system's reason, and nothing of it applied.
    {"patch_file_is_a_directory",
     Wad::Directory,
     {"-p", "sub"},
     nullptr,
     1,
     Stream::Err,
     "Cannot read sub: Is a directory"},
    {"patch_file_read_fails",
     Wad::Classic,
     {"-p", "/proc/self/mem"},
     nullptr,
     1,
     Stream::Err,
     "Cannot read /proc/self/mem: Input/output error"},
    // Read-only WADs: dumps work and, only reading, say nothing of saving;
    // patches are refused.
    {"read_only_dump_works",
     Wad::ReadOnly,
     {"-d", "things", "o.pat"},
     nullptr,
     0,
     Stream::Err,
     "",
     0,
     "o.pat"},
    {"read_only_patch",
     Wad::ReadOnly,
     {"-p", "fix.pat"},
     "0 0 1 0.11\n000 0400 fe00 090 0001 07\n%\n",
     1,
     Stream::Err,
     "doom.wad is read-only"},
    // Bad patch input: the line and the reason; nothing written.
    {"patch_bad_hex",
     Wad::Classic,
     {"-p", "fix.pat"},
     "0 0 1 0.11\n000 04g0 fe00 090 0001 07\n%\n",
     1,
     Stream::Err,
     "Line 2: "},
    {"patch_no_such_record",
     Wad::Classic,
     {"-p", "fix.pat"},
     "0 0 1 0.11\n\n099 0 0 0 1 7\n%\n",
     1,
     Stream::Err,
     "Line 3: no record 99 in THINGS of E1M1 (4 records)"},
    {"patch_absent_map",
     Wad::Classic,
     {"-p", "fix.pat"},
     "3 0 1 0.11\n000 0 0 0 1 7\n%\n",
     1,
     Stream::Err,
     "Line 1: E4M1 is not in doom.wad"},
    {"patch_damaged_map",
     Wad::DamagedE1M3,
     {"-p", "fix.pat"},
     "0 2 1 0.11\n000 0 0 0 1 7\n%\n",
     1,
     Stream::Err,
     "Line 1: E1M3 in doom.wad is damaged"},
    {"patch_header_not_numbers",
     Wad::Classic,
     {"-p", "fix.pat"},
     "0 zero 1 0.11\n000 0 0 0 1 7\n%\n",
     1,
     Stream::Err,
     "Line 1: header is not four numbers"},
    {"patch_type_not_valid",
     Wad::Classic,
     {"-p", "fix.pat"},
     "0 0 9 0.11\n%\n",
     1,
     Stream::Err,
     "Type Not Valid (or not supported)"},
    {"patch_record_cut_short",
     Wad::Classic,
     {"-p", "fix.pat"},
     "0 0 4 0.11\n001 0010\n%\n",
     1,
     Stream::Err,
     "Line 3: record 1 has too few fields"},
    {"patch_name_too_long",
     Wad::Classic,
     {"-p", "fix.pat"},
     "0 0 3 0.11\n000 0 0 STARTAN33 - - 000\n%\n",
     1,
     Stream::Err,
     "Line 2: record 0: name \"STARTAN33\" is longer than 8 characters"},
    // The interactive program needs a display; without one it says so.
    {"no_display",
     Wad::Classic,
     {"-w", "doom.wad"},
     nullptr,
     1,
     Stream::Out,
     "Graphics Error: ",
     kDisplay},
};

void PrintTo(const Case& c, std::ostream* os)
{
    *os << c.name;
}

class CommandLineRefusal : public ::testing::TestWithParam<Case> {};

TEST_P(CommandLineRefusal, OneClearLineRightStatusNothingChanged)
{
    const Case& c = GetParam();
    fixture::TempDir dir;
    const std::string wad = dir.file("doom.wad");
    fixture::Bytes image = fixture::classic_wad().bytes();
    switch (c.wad) {
    case Wad::NotIwad: {
        // PWADs open as IWADs do; another signature is no WAD.
        fixture::WadImage other = fixture::classic_wad();
        other.ident = "ZWAD";
        image = other.bytes();
        break;
    }
    case Wad::Short: image = fixture::truncated(image, 11); break;
    case Wad::DirectoryPastEnd: image = fixture::with_directory_past_end(image); break;
    case Wad::DamagedE1M3: image = fixture::with_lump_past_end(image, "E1M3", "SEGS"); break;
    case Wad::Directory: fs::create_directory(dir.file("sub")); break;
    default: break;
    }
    fixture::write_file(wad, image);
    if (c.patch_text)
        fixture::write_file(dir.file("fix.pat"), {reinterpret_cast<const std::byte*>(c.patch_text),
                                                  reinterpret_cast<const std::byte*>(c.patch_text) +
                                                      std::strlen(c.patch_text)});
    if (c.wad == Wad::ReadOnly && !fixture::forbid_writes(wad))
        GTEST_SKIP() << "a file that cannot be written cannot be had here";
    const auto before = snapshot(dir.path());

    const Outcome o = run_program(dir.path(), c.args, (c.flags & kDisplay) != 0);

    ASSERT_TRUE(o.ended) << (o.crashed ? "the program crashed"
                                       : "the program did not end within 20 s")
                         << "\nstdout: " << o.out << "\nstderr: " << o.err;
    EXPECT_EQ(o.status, c.status) << "stdout: " << o.out << "\nstderr: " << o.err;
    const std::string& text = c.stream == Stream::Out ? o.out : o.err;
    EXPECT_EQ(first_line(text).rfind(c.line, 0), 0u)
        << "first line: " << first_line(text) << "\nexpected it to start with: " << c.line;
    if (c.flags & kUsage) {
        EXPECT_NE(text.find("Usage: kesto [options]"), std::string::npos) << text;
    }
    // A batch mode's data stream holds nothing but its data.
    if (c.stream == Stream::Err && c.status != 0) {
        EXPECT_EQ(o.out, "") << o.out;
    }

    auto after = snapshot(dir.path());
    if (c.creates) {
        EXPECT_EQ(after.count(c.creates), 1u) << c.creates << " was not written";
        after.erase(c.creates);
    }
    EXPECT_TRUE(after == before) << "the run changed, added or removed a file";
}

INSTANTIATE_TEST_SUITE_P(Cases, CommandLineRefusal, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<Case>& info) {
                             return std::string(info.param.name);
                         });

// Without a display, KESTO's two lines are all the user reads: the video
// libraries SDL tries on the way (Wayland without a session among them)
// keep their own complaints to SDL's log, which is quiet unless asked for.
TEST(NoDisplay, OnlyTheProgramsOwnLinesAreShown)
{
    fixture::TempDir dir;
    fixture::write_file(dir.file("doom.wad"), fixture::classic_wad().bytes());
    // As on a console with no desktop session: where Wayland's library
    // complains the loudest.
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    const std::string saved = runtime ? runtime : "";
    ::unsetenv("XDG_RUNTIME_DIR");
    ::unsetenv("KESTO_SDL_LOG");
    const Outcome o = run_program(dir.path(), {"-w", "doom.wad"}, true);
    if (runtime) ::setenv("XDG_RUNTIME_DIR", saved.c_str(), 1);
    ASSERT_TRUE(o.ended) << "stdout: " << o.out << "\nstderr: " << o.err;
    EXPECT_EQ(o.status, 1);
    EXPECT_EQ(o.out, "Graphics Error: no display to show the window on\n"
                     "The batch options -d and -p need no display.\n");
    EXPECT_EQ(o.err, "");
}

} // namespace

#endif // KESTO_PROGRAM
