/*
 * Puts a map's bytes into a temporary file under a random name and runs an engine as a child
 * process. Making the file follows a fixed order: drop the former one, name and lock the new one,
 * arm its removal on a signal, write and sync it, and only then sweep the folder for stale ones.
 * The child is polled or waited for with waitpid, and the first answer that it is gone is kept, so
 * later calls do not ask the system again.
 */
#include "play/launch.h"

#include <dirent.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <random>

#include "play/removed_on_signal.h"

extern char** environ;

namespace play {

namespace {

constexpr int kNameAttempts = 100;
constexpr char kLead[] = "kesto-play-";
constexpr char kTail[] = ".wad";

// "kesto-play-" six letters or digits ".wad": a name this program makes.
bool temporary_pwad_name(const std::string& name)
{
    // sizeof counts the terminating null, hence the - 1: 11 + 6 + 4 makes 21 the one length
    // accepted. The length is tested first, which keeps the offsets below within the name.
    const size_t lead = sizeof kLead - 1, tail = sizeof kTail - 1;
    if (name.size() != lead + 6 + tail || name.compare(0, lead, kLead) != 0 ||
        name.compare(lead + 6, tail, kTail) != 0)
        return false;
    // isalnum is undefined for negative values, which a plain char above 127 may be, hence the
    // cast.
    for (size_t i = lead; i < lead + 6; ++i)
        if (!std::isalnum(static_cast<unsigned char>(name[i]))) return false;
    return true;
}

std::string random_letters(std::mt19937_64& random)
{
    static constexpr char kLetters[] =
        "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    std::string out;
    // The terminating null is left out of the range, so the index runs from 0 to 61.
    for (int i = 0; i < 6; ++i) out += kLetters[random() % (sizeof kLetters - 1)];
    return out;
}

} // namespace

TemporaryPwad::~TemporaryPwad()
{
    if (!kept_) remove();
}

void TemporaryPwad::keep()
{
    kept_ = true;
    // With the handlers left in place, a signal ending this program would still take the file from
    // the running engine.
    keep_on_signal();
}

void TemporaryPwad::remove()
{
    if (path_.empty()) return;
    // Disarmed first, so that a later signal cannot unlink another file that has since been given
    // this name.
    keep_on_signal();
    (void)fileio::remove_file(path_);
    // Closed after the removal: as long as the name can be seen, the lock marks it as in use.
    held_.close();
    path_.clear();
}

void remove_stale_temporary_pwads(const std::string& folder)
{
    DIR* dir = ::opendir(folder.c_str());
    if (!dir) return;
    while (const dirent* entry = ::readdir(dir)) {
        const std::string name = entry->d_name;
        if (!temporary_pwad_name(name)) continue;
        struct stat st {};
        // A matching name is not enough: links, folders and other users' files are passed over.
        // AT_SYMLINK_NOFOLLOW makes a link count as itself, not as its target.
        if (::fstatat(::dirfd(dir), name.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0 ||
            !S_ISREG(st.st_mode) || st.st_uid != ::geteuid())
            continue;
        // Never a link, never waiting on a FIFO; a file that its program
        // holds is that program's.
        fileio::CheckedFile file;
        const std::string path = folder + "/" + name;
        if (!file.open_for_reading(path) || file.lock_holder() == fileio::LockState::held_by_other)
            continue;
        (void)fileio::remove_file(path);
    }
    ::closedir(dir);
}

Status TemporaryPwad::make_locked(const std::string& folder, fileio::CheckedFile& file)
{
    std::random_device seed;
    std::mt19937_64 random((uint64_t{seed()} << 32) ^ seed() ^ static_cast<uint64_t>(::getpid()));
    bool unsupported = false;
    const bool unnamed = file.create_unnamed(folder, unsupported).ok();
    // An unnamed file that cannot be locked has no advantage. Closing it makes the loop below use
    // create_new, and `unnamed` stays true, so the lock is not tried a second time.
    if (unnamed && file.lock() != fileio::LockState::held) file.close();
    Status made = Status::failure("no name was free");
    for (int attempt = 0; attempt < kNameAttempts; ++attempt) {
        const std::string path = folder + "/" + kLead + random_letters(random) + kTail;
        made = file.is_open() ? file.link_as(path) : file.create_new(path);
        if (made) {
            path_ = path;
            break;
        }
        // Only a name taken already is worth another try.
        struct stat st {};
        // lstat counts a dangling link as a taken name too. If nothing bears the name, the failure
        // has another cause that a new name would not cure, so it is returned.
        if (::lstat(path.c_str(), &st) != 0) break;
    }
    if (!made) return made;
    if (!unnamed) (void)file.lock(); // unlocked for a moment: the folder has no unnamed files
    return {};
}

Status TemporaryPwad::create(const std::vector<std::byte>& bytes, const std::string& folder)
{
    remove();
    if (Status made = make_locked(folder, held_); !made) {
        held_.close();
        return made.led_by("cannot make a temporary file in " + folder + ": ");
    }
    // Armed before the first byte is written, so a signal during a slow write or sync removes the
    // partial file.
    remove_on_signal(path_);
    // The bytes are on the disk (or the failure is said) before the engine
    // reads them; the descriptor stays open, and the lock held, meanwhile.
    Status written = bytes.empty() ? Status{} : held_.write_at(0, bytes.data(), bytes.size());
    if (written) written = held_.sync();
    if (!written) {
        remove();
        return written;
    }
    // Others' files are looked at only where a lock shows: this one's own,
    // seen through another open of it, must read as held.
    fileio::CheckedFile seen;
    if (seen.open_for_reading(path_) && seen.lock_holder() == fileio::LockState::held_by_other)
        remove_stale_temporary_pwads(folder);
    return {};
}

Result<Engine> Engine::start(const std::vector<std::string>& args)
{
    if (args.empty()) return Status::failure("no engine to start");
    std::vector<char*> argv;
    // The pointers borrow the strings of `args`, which must stay unchanged until the spawn
    // returns.
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    // The engine gets the signals' usual handling, not the program's.
    posix_spawnattr_t attr;
    posix_spawnattr_init(&attr);
    sigset_t none, all;
    sigemptyset(&none);
    sigfillset(&all);
    // An ignored or blocked signal stays so across exec, so both the mask and the dispositions are
    // reset; each takes effect only through its flag below.
    posix_spawnattr_setsigmask(&attr, &none);
    posix_spawnattr_setsigdefault(&attr, &all);
    posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);
    pid_t pid = -1;
    const int failed = ::posix_spawnp(&pid, argv[0], nullptr, &attr, argv.data(), environ);
    posix_spawnattr_destroy(&attr);
    // posix_spawnp returns the error number instead of setting errno.
    if (failed) return Status::failure("cannot start " + args[0] + ": " + std::strerror(failed));
    return Engine(pid);
}

bool Engine::ended()
{
    if (ended_) return true;
    int status = 0;
    const pid_t got = ::waitpid(pid_, &status, WNOHANG);
    // waitpid gives 0 while the engine still runs. ECHILD means there is no such child left to ask
    // about; its status is then taken as 0, for which outcome() gives "".
    if (got == pid_ || (got < 0 && errno == ECHILD)) {
        ended_ = true;
        status_ = got == pid_ ? status : 0;
    }
    return ended_;
}

// Polls in steps of 10 ms, checking before each sleep, so an `ms` of 0 is a single check. With 25
// it checks at 0, 10, 20 and 30, then gives up: the wait is rounded up to a whole step.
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
            // An interrupted wait is tried again; any other error would repeat for ever, so the
            // engine counts as ended and status_ stays 0.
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
