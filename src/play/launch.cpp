#include "play/launch.h"

#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <ctime>
#include <random>

#include "fileio/checked_file.h"

extern char** environ;

namespace play {

namespace {

constexpr int kNameAttempts = 100;

std::string random_letters(std::mt19937_64& random)
{
    static constexpr char kLetters[] =
        "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    std::string out;
    for (int i = 0; i < 6; ++i) out += kLetters[random() % (sizeof kLetters - 1)];
    return out;
}

} // namespace

TemporaryPwad::~TemporaryPwad()
{
    if (!kept_) remove();
}

void TemporaryPwad::remove()
{
    if (path_.empty()) return;
    (void)fileio::remove_file(path_);
    path_.clear();
}

Status TemporaryPwad::create(const std::vector<std::byte>& bytes, const std::string& folder)
{
    remove();
    std::random_device seed;
    std::mt19937_64 random((uint64_t{seed()} << 32) ^ seed() ^ static_cast<uint64_t>(::getpid()));
    fileio::CheckedFile file;
    Status made;
    std::string path;
    for (int attempt = 0; attempt < kNameAttempts; ++attempt) {
        path = folder + "/kesto-play-" + random_letters(random) + ".wad";
        made = file.create_new(path);
        // Only a name taken already is worth another try.
        struct stat st {};
        if (made || ::lstat(path.c_str(), &st) != 0) break;
    }
    if (!made)
        return Status::failure("cannot make a temporary file in " + folder + ": " + made.error());
    path_ = path;
    if (Status written = bytes.empty() ? Status{} : file.write_at(0, bytes.data(), bytes.size());
        !written) {
        remove();
        return written;
    }
    if (Status closed = file.close_checked(); !closed) {
        remove();
        return closed;
    }
    return {};
}

Result<Engine> Engine::start(const std::vector<std::string>& args)
{
    if (args.empty()) return Status::failure("no engine to start");
    std::vector<char*> argv;
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    // The engine gets the signals' usual handling, not the program's.
    posix_spawnattr_t attr;
    posix_spawnattr_init(&attr);
    sigset_t none, all;
    sigemptyset(&none);
    sigfillset(&all);
    posix_spawnattr_setsigmask(&attr, &none);
    posix_spawnattr_setsigdefault(&attr, &all);
    posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);
    pid_t pid = -1;
    const int failed = ::posix_spawnp(&pid, argv[0], nullptr, &attr, argv.data(), environ);
    posix_spawnattr_destroy(&attr);
    if (failed) return Status::failure("cannot start " + args[0] + ": " + std::strerror(failed));
    return Engine(pid);
}

bool Engine::ended()
{
    if (ended_) return true;
    int status = 0;
    const pid_t got = ::waitpid(pid_, &status, WNOHANG);
    if (got == pid_ || (got < 0 && errno == ECHILD)) {
        ended_ = true;
        status_ = got == pid_ ? status : 0;
    }
    return ended_;
}

bool Engine::ended_within(int ms)
{
    constexpr long kStepNs = 10'000'000;
    for (int waited = 0; !ended(); waited += 10) {
        if (waited >= ms) return false;
        const timespec step{0, kStepNs};
        ::nanosleep(&step, nullptr);
    }
    return true;
}

void Engine::wait()
{
    while (!ended_) {
        int status = 0;
        const pid_t got = ::waitpid(pid_, &status, 0);
        if (got == pid_) {
            ended_ = true;
            status_ = status;
        } else if (got < 0 && errno != EINTR) {
            ended_ = true;
        }
    }
}

std::string Engine::outcome() const
{
    if (WIFEXITED(status_) && WEXITSTATUS(status_) != 0)
        return "the engine ended with status " + std::to_string(WEXITSTATUS(status_));
    if (WIFSIGNALED(status_))
        return "the engine was killed by signal " + std::to_string(WTERMSIG(status_));
    return "";
}

} // namespace play
