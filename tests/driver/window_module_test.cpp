// The window host is a module the program loads only for its window: the
// program itself needs no SDL, the batch modes run where the module (or SDL
// behind it) cannot be loaded, and the interactive start-up then says why
// it has no window.  The program is run as a process, without a display.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "support/fixture_wad.h"

#if defined(KESTO_PROGRAM)

namespace {

struct Outcome {
    int status = -1;
    std::string out, err;
};

std::string text_of(const std::string& path)
{
    const fixture::Bytes bytes = fixture::read_file(path);
    return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
}

std::string first_line(const std::string& text)
{
    return text.substr(0, text.find('\n'));
}

// Runs `command` through the shell in `dir`, without a display and with
// `env` (NAME=value ...) before it; no standard input.
Outcome run(const fixture::TempDir& dir, const std::string& env, const std::string& command)
{
    const std::string line = "cd '" + dir.path() +
                             "' && env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER " + env +
                             " " + command + " </dev/null >run.out 2>run.err";
    const int raw = std::system(line.c_str());
    Outcome o;
    o.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    o.out = text_of(dir.file("run.out"));
    o.err = text_of(dir.file("run.err"));
    return o;
}

const std::string kProgram = std::string("'") + KESTO_PROGRAM + "'";
const std::string kNoModule = "KESTO_SDL_MODULE=/nonexistent/kesto-sdl.so";

TEST(WindowModule, ProgramNeedsNoSdlLibrary)
{
    fixture::TempDir dir;
    const Outcome o = run(dir, "", "ldd " + kProgram);
    ASSERT_EQ(o.status, 0) << o.err;
    EXPECT_NE(o.out.find("libc.so"), std::string::npos) << o.out;
    EXPECT_EQ(o.out.find("SDL"), std::string::npos) << o.out;
}

// Dump, apply the dump back, and the counters line: all without the module.
TEST(WindowModule, BatchModesWorkWithoutIt)
{
    fixture::TempDir dir;
    fixture::write_file(dir.file("doom.wad"), fixture::classic_wad().bytes());
    const fixture::Bytes before = fixture::read_file(dir.file("doom.wad"));

    Outcome o =
        run(dir, kNoModule + " KESTO_STATS=1", kProgram + " -w doom.wad -e 1 -m 1 -d all e1m1.pat");
    ASSERT_EQ(o.status, 0) << o.out << o.err;
    EXPECT_EQ(o.err, "frames: 0 presented, 0 uploaded, 0 inputs\n");
    EXPECT_NE(text_of(dir.file("e1m1.pat")).find("%"), std::string::npos);

    o = run(dir, kNoModule, kProgram + " -w doom.wad -p e1m1.pat");
    ASSERT_EQ(o.status, 0) << o.out << o.err;
    EXPECT_EQ(first_line(o.err), "4 THINGS patched for E1M1");
    EXPECT_EQ(fixture::read_file(dir.file("doom.wad")), before);
}

TEST(WindowModule, InteractiveStartWithoutItIsAGraphicsError)
{
    fixture::TempDir dir;
    fixture::write_file(dir.file("doom.wad"), fixture::classic_wad().bytes());
    const Outcome o = run(dir, kNoModule, kProgram + " -w doom.wad");
    EXPECT_EQ(o.status, 1);
    EXPECT_EQ(first_line(o.out), "Graphics Error: /nonexistent/kesto-sdl.so: cannot open shared "
                                 "object file: No such file or directory");
    EXPECT_NE(o.out.find("\nThe batch options -d and -p need no display.\n"), std::string::npos)
        << o.out;
}

// The installed program finds the installed module from its own place, so
// that without a display it fails at the display, not at the module.
TEST(WindowModule, InstalledProgramFindsItsModule)
{
    fixture::TempDir dir;
    Outcome o = run(dir, "",
                    std::string("cmake --install '") + KESTO_BINARY_DIR + "' --prefix '" +
                        dir.path() + "/tree'");
    ASSERT_EQ(o.status, 0) << o.out << o.err;
    fixture::write_file(dir.file("doom.wad"), fixture::classic_wad().bytes());
    o = run(dir, "", "tree/bin/kesto -w doom.wad");
    EXPECT_EQ(o.status, 1);
    EXPECT_EQ(first_line(o.out).rfind("Graphics Error: ", 0), 0u) << o.out;
    EXPECT_EQ(o.out.find("kesto-sdl.so"), std::string::npos) << o.out;
}

} // namespace

#endif
