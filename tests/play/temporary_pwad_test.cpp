// The play-test's temporary file is not left in $TMPDIR: a signal that ends
// the program removes it first, and one that no program holds any more
// (its program killed outright) goes at the next play.  Each program is a
// forked child holding its file; the test sends the signals.
#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <cstring>
#include <string>
#include <vector>

#include <dirent.h>
#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "play/launch.h"
#include "support/temp_files.h"

namespace {

using Words = std::vector<std::string>;

const std::vector<std::byte> kPwad = {std::byte{'P'}, std::byte{'W'}, std::byte{'A'},
                                      std::byte{'D'}};

Words files_in(const std::string& folder)
{
    Words out;
    if (DIR* d = ::opendir(folder.c_str())) {
        while (const dirent* e = ::readdir(d))
            if (e->d_name[0] != '.') out.push_back(e->d_name);
        ::closedir(d);
    }
    std::sort(out.begin(), out.end());
    return out;
}

// A child that makes a temporary file in `folder`, says its path and waits for a
// signal (or, with `installed`, first takes SIGHUP as a program of its own
// would).  The path, or "" when it could not.
struct Child {
    pid_t pid = -1;
    std::string path;

    static Child start(const std::string& folder, bool installed = false)
    {
        int pipe_fds[2];
        if (::pipe(pipe_fds) != 0) return {};
        Child c;
        c.pid = ::fork();
        if (c.pid == 0) {
            ::close(pipe_fds[0]);
            if (installed) std::signal(SIGHUP, [](int) { ::_exit(42); });
            play::TemporaryPwad pwad;
            if (!pwad.create(kPwad, folder)) ::_exit(3);
            const std::string line = pwad.path() + "\n";
            if (::write(pipe_fds[1], line.data(), line.size()) < 0) ::_exit(4);
            for (;;) ::pause();
        }
        ::close(pipe_fds[1]);
        char buf[4096];
        std::string got;
        for (ssize_t n;
             got.find('\n') == std::string::npos && (n = ::read(pipe_fds[0], buf, sizeof buf)) > 0;)
            got.append(buf, static_cast<size_t>(n));
        ::close(pipe_fds[0]);
        if (!got.empty()) c.path = got.substr(0, got.find('\n'));
        return c;
    }
    // Sends `sig` and waits for the child to end; its wait status.
    int end_with(int sig) const
    {
        ::kill(pid, sig);
        int status = 0;
        ::waitpid(pid, &status, 0);
        return status;
    }
};

class TemporaryPwadTest : public testing::Test {
protected:
    void SetUp() override { ASSERT_EQ(::mkdir(tmp.c_str(), 0700), 0); }

    fixture::TempDir dir;
    const std::string tmp = dir.file("tmp");
};

TEST_F(TemporaryPwadTest, ASignalThatEndsTheProgramRemovesTheFileFirst)
{
    for (const int sig : {SIGTERM, SIGHUP, SIGINT, SIGQUIT, SIGPIPE}) {
        SCOPED_TRACE(strsignal(sig));
        const Child c = Child::start(tmp);
        ASSERT_FALSE(c.path.empty());
        EXPECT_EQ(fixture::read_file(c.path), kPwad);
        const int status = c.end_with(sig);
        EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == sig)
            << "ended as the signal ends it";
        EXPECT_EQ(files_in(tmp), Words{});
    }
    // A signal the program takes itself is its own business: the file
    // goes as the program ends it.
    const Child c = Child::start(tmp, true);
    ASSERT_FALSE(c.path.empty());
    const int status = c.end_with(SIGHUP);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 42) << status;
    EXPECT_TRUE(fixture::exists(c.path));
}

TEST_F(TemporaryPwadTest, OnesNoProgramHoldsGoAtTheNextPlayAndOthersStay)
{
    // Killed outright: nothing could remove its file then.
    const Child killed = Child::start(tmp);
    ASSERT_FALSE(killed.path.empty());
    killed.end_with(SIGKILL);
    ASSERT_TRUE(fixture::exists(killed.path));
    // Another program's, still running; and files not of that name, a link
    // of that name and another user's file of that name.
    const Child running = Child::start(tmp);
    ASSERT_FALSE(running.path.empty());
    const std::string other = tmp + "/kesto-play-other.txt";
    const std::string link = tmp + "/kesto-play-LINKED.wad";
    fixture::write_file(other, {});
    ASSERT_EQ(::symlink(other.c_str(), link.c_str()), 0);
    std::string foreign;
    if (const struct passwd* nobody = ::getpwnam("nobody"); nobody && ::geteuid() == 0) {
        foreign = tmp + "/kesto-play-NOBODY.wad";
        fixture::write_file(foreign, {});
        ASSERT_EQ(::chown(foreign.c_str(), nobody->pw_uid, nobody->pw_gid), 0);
    }

    play::TemporaryPwad next;
    ASSERT_TRUE(next.create(kPwad, tmp));
    EXPECT_FALSE(fixture::exists(killed.path));
    EXPECT_TRUE(fixture::exists(running.path));
    EXPECT_TRUE(fixture::exists(other));
    EXPECT_TRUE(fixture::exists(link));
    if (!foreign.empty()) {
        EXPECT_TRUE(fixture::exists(foreign));
    }
    EXPECT_EQ(fixture::read_file(next.path()), kPwad);
    running.end_with(SIGTERM);
    next.remove();
    Words left = {"kesto-play-LINKED.wad", "kesto-play-other.txt"};
    if (!foreign.empty()) left.insert(left.begin() + 1, "kesto-play-NOBODY.wad");
    EXPECT_EQ(files_in(tmp), left);
}

} // namespace
