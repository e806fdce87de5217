// Running an engine on a map: the map's PWAD in a private temporary file,
// the engine started as its own process from an argument vector, and the
// wait for it to end, which the caller does in steps so that its window
// stays alive meanwhile.
#pragma once

#include <sys/types.h>

#include <cstddef>
#include <string>
#include <vector>

#include "fileio/checked_file.h"
#include "fileio/result.h"

namespace play {

using fileio::Result;
using fileio::Status;

// A file only its owner can read, in a temporary folder, named
// "kesto-play-XXXXXX.wad" with six random characters (engines take -file
// by its ".wad"), made new (never one that exists, never through a link)
// and removed when dropped, unless kept, or when a signal ends the program.
// While it exists the program holds the writer's lock of it, which is how
// a later play tells one left by a program that no longer runs (killed
// with SIGKILL, or that left its engine running) and removes it.
class TemporaryPwad {
public:
    TemporaryPwad() = default;
    ~TemporaryPwad();
    TemporaryPwad(const TemporaryPwad&) = delete;
    TemporaryPwad& operator=(const TemporaryPwad&) = delete;

    // Writes `bytes` to a new such file in `folder`.
    Status create(const std::vector<std::byte>& bytes, const std::string& folder);
    const std::string& path() const { return path_; }
    // Leaves the file where it is: an engine still running may read it.
    void keep();
    // Removes it now.
    void remove();

private:
    // Makes the named file, already locked when the folder allows files
    // without a name (so that no other program ever sees it unlocked).
    Status make_locked(const std::string& folder, fileio::CheckedFile& file);

    std::string path_;
    fileio::CheckedFile held_; // open, and locked, while the file is ours
    bool kept_ = false;
};

// Removes the files of that name in `folder` that no program holds: this
// user's regular files only.  A file system without locks keeps them all,
// since there nothing tells a file in use.
void remove_stale_temporary_pwads(const std::string& folder);

// A started engine.
class Engine {
public:
    // Starts `args` (args[0] a path, or a name looked up on PATH) as a new
    // process, its standard streams the program's.  A program that cannot be
    // started is a failure naming it: "cannot start doom: No such file ...".
    static Result<Engine> start(const std::vector<std::string>& args);

    pid_t pid() const { return pid_; }
    // Without waiting: true once the engine has ended.
    bool ended();
    // Waits up to `ms` milliseconds for it to end; true once it has.
    bool ended_within(int ms);
    // Waits until it has ended.
    void wait();
    // Once ended: "" after status 0, else "the engine ended with status 3"
    // or "the engine was killed by signal 9".
    std::string outcome() const;

private:
    explicit Engine(pid_t pid) : pid_(pid) {}
    pid_t pid_ = -1;
    bool ended_ = false;
    int status_ = 0;
};

} // namespace play
