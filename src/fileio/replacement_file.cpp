#include "fileio/replacement_file.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <mutex>
#include <set>
#include <utility>

namespace fileio {

namespace {

constexpr char kMark[] = ".kesto-new-";

std::string folder_of(const std::string& path)
{
    const size_t slash = path.find_last_of('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

// The named new files this process has now: its own pid in a name does not
// make a file its own, since pids come round again (in a container, soon).
std::set<std::string>& names_in_use()
{
    static std::set<std::string> names;
    return names;
}

// Pictures may be written from more than one thread.
std::mutex& names_lock()
{
    static std::mutex lock;
    return lock;
}

bool register_name(const std::string& name)
{
    const std::lock_guard<std::mutex> held(names_lock());
    return names_in_use().insert(name).second;
}

bool in_use(const std::string& name)
{
    const std::lock_guard<std::mutex> held(names_lock());
    return names_in_use().count(name) != 0;
}

// The pid in a name ending in ".kesto-new-<pid>", or 0.
pid_t pid_in(const std::string& name)
{
    const size_t at = name.rfind(kMark);
    if (at == std::string::npos) return 0;
    const std::string digits = name.substr(at + sizeof kMark - 1);
    if (digits.empty() || digits.size() > 9 ||
        digits.find_first_not_of("0123456789") != std::string::npos)
        return 0;
    return static_cast<pid_t>(std::stol(digits));
}

bool runs(pid_t pid)
{
    if (pid == ::getpid()) return false; // none of ours unless in names_in_use
    return ::kill(pid, 0) == 0 || errno != ESRCH;
}

// Whether the new file `name` (in the folder `dir`) owned by `owner` was
// this user's to make: made by this user, or given the owner of the file
// it was to replace (a compact keeps the WAD's owner).
bool ours_to_remove(int dir, const std::string& name, uid_t owner)
{
    if (owner == ::geteuid()) return true;
    const std::string replaced = name.substr(0, name.rfind(kMark));
    struct stat st {};
    return ::fstatat(dir, replaced.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0 && S_ISREG(st.st_mode) &&
           st.st_uid == owner;
}

// Removes the named new files in `folder` left by programs that no longer
// run (killed while writing one): only regular files that were this
// user's to make, never a name that another program still writes.
void remove_stale_in(const std::string& folder)
{
    DIR* dir = ::opendir(folder.c_str());
    if (!dir) return;
    const std::string lead = folder == "/" ? "/" : folder + "/";
    while (const dirent* entry = ::readdir(dir)) {
        const std::string name = entry->d_name;
        const pid_t pid = pid_in(name);
        if (pid <= 0 || in_use(lead + name) || runs(pid)) continue;
        struct stat st {};
        if (::fstatat(::dirfd(dir), name.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0 ||
            !S_ISREG(st.st_mode) || !ours_to_remove(::dirfd(dir), name, st.st_uid))
            continue;
        (void)remove_file(lead + name);
    }
    ::closedir(dir);
}

// The owner a new file could not be given, and why: the system's reason.
Status refused_owner(const std::string& path, uint32_t owner, uint32_t group, const Status& why)
{
    return Status::failure(file_name_of(path) + " belongs to user " + std::to_string(owner) +
                               " and group " + std::to_string(group) +
                               ", which this user cannot give a new file (" + why.reason() + ")",
                           why.kind());
}

} // namespace

void remove_stale_beside(const std::string& path)
{
    remove_stale_in(folder_of(path));
}

std::string ReplacementFile::temporary_name(const std::string& path)
{
    return path + kMark + std::to_string(::getpid());
}

ReplacementFile::ReplacementFile(std::string path)
    : path_(std::move(path)), temp_(temporary_name(path_))
{
}

ReplacementFile::~ReplacementFile()
{
    if (file_.is_open()) file_.close();
    if (owns_name_ && !in_place_) ::unlink(temp_.c_str());
    if (registered_) {
        const std::lock_guard<std::mutex> held(names_lock());
        names_in_use().erase(temp_);
    }
}

Status ReplacementFile::create()
{
    remove_stale_in(folder_of(path_));
    struct stat old {};
    replaces_file_ = ::lstat(path_.c_str(), &old) == 0 && S_ISREG(old.st_mode);
    replaced_mode_ = replaces_file_ ? old.st_mode & 07777 : 0;
    bool unsupported = false;
    Status made = file_.create_unnamed(folder_of(path_), unsupported);
    unnamed_ = made.ok();
    if (!made && unsupported) {
        registered_ = register_name(temp_);
        made = file_.create_new(temp_);
        owns_name_ = made.ok();
    }
    if (!made || !keep_owner_) return made;
    if (const auto now = file_.ownership(); now && now->owner == owner_ && now->group == group_)
        return made;
    // Given before a byte is written, so that a file whose owner cannot be
    // kept costs nothing; the file is still this process's to write.
    if (Status given = file_.set_owner(owner_, group_); !given) {
        file_.close();
        if (owns_name_) ::unlink(temp_.c_str());
        owns_name_ = false;
        owner_refused_ = true;
        return refused_owner(path_, owner_, group_, given);
    }
    return made;
}

Status ReplacementFile::append(const void* bytes, size_t n)
{
    if (Status written = file_.write_at(size_, bytes, n); !written) return written;
    size_ += n;
    return {};
}

Status ReplacementFile::put_in_place()
{
    const auto give_up = [&](Status why) {
        if (file_.is_open()) file_.close();
        if (owns_name_) ::unlink(temp_.c_str());
        owns_name_ = false;
        return why;
    };
    if (Status synced = file_.sync(); !synced) return give_up(synced);
    const mode_t mask = ::umask(0);
    ::umask(mask);
    const uint32_t usual = replaces_file_ ? replaced_mode_ : 0666 & ~mask;
    if (Status set = file_.set_permissions(usual & allowed_); !set) return give_up(set);
    // An unnamed file takes the path's place through a name of its own for
    // a moment: a name cannot be linked over another one.
    if (unnamed_) {
        if (!registered_) registered_ = register_name(temp_);
        if (Status named = file_.link_as(temp_); !named)
            return give_up(named.led_by("cannot put " + path_ + " in place: "));
        owns_name_ = true;
    }
    if (Status closed = file_.close_checked(); !closed) return give_up(closed);
    if (std::rename(temp_.c_str(), path_.c_str()) != 0)
        return give_up(Status::from_errno("cannot put " + path_ + " in place", errno));
    in_place_ = true;
    // The rename is done: what fails now cannot be undone, only said.
    if (Status synced = sync_directory_of(path_); !synced)
        note_ = "saved, but the folder could not be synced: " + synced.reason();
    return {};
}

Status replace_whole(const std::string& path, std::span<const std::byte> bytes,
                     const std::string& what, uint32_t mode, std::string* note)
{
    ReplacementFile file(path);
    file.keep_within(mode);
    if (Status created = file.create(); !created)
        return created.led_by("cannot create " + what + ": ");
    if (Status written = file.append(bytes.data(), bytes.size()); !written) return written;
    if (Status placed = file.put_in_place(); !placed) return placed;
    if (note) *note = file.note();
    return {};
}

} // namespace fileio
