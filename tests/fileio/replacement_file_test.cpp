// A whole new file put in a path's place: permissions set on the new file
// itself, a copy of a private file kept private, nothing left beside the
// path whatever fails, stale leftovers of killed programs cleared, and a
// folder that cannot be synced said, not hidden.
#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <string>
#include <vector>

#include <dirent.h>
#include <pwd.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "fileio/io_faults.h"
#include "fileio/replacement_file.h"
#include "support/temp_files.h"

namespace {

using fileio::io_faults::Op;
using fixture::Bytes;

// Old and new contents differ in both length and fill, so a read back tells the old file, the new
// file and a half-written one apart.
const Bytes kOld(100, std::byte{1});
const Bytes kNew(5000, std::byte{2});

// Uses lstat, so a symbolic link reports its own mode and not its target's. The mask 07777 drops
// the file type bits, and a path that cannot be examined reads as 0.
uint32_t mode_of(const std::string& path)
{
    struct stat st {};
    return ::lstat(path.c_str(), &st) == 0 ? st.st_mode & 07777 : 0;
}

// Sorted because readdir promises no order and the tests compare whole lists. A folder that cannot
// be opened gives an empty list.
std::vector<std::string> names_in(const std::string& folder)
{
    std::vector<std::string> names;
    DIR* d = ::opendir(folder.c_str());
    // A null handle makes the condition null at once, so readdir is not called on it.
    while (const dirent* e = d ? ::readdir(d) : nullptr)
        if (std::string(e->d_name) != "." && std::string(e->d_name) != "..")
            names.push_back(e->d_name);
    if (d) ::closedir(d);
    std::sort(names.begin(), names.end());
    return names;
}

// Runs the whole sequence the class expects: limit the permissions, create, append, put in place,
// stopping at the first failure. The file object is gone by the time this returns, so a caller
// that lists the folder afterwards also sees what its destructor left. The note is filled in only
// when the last step was reached.
fileio::Status replace(const std::string& path, uint32_t within = 07777,
                       std::string* note = nullptr)
{
    fileio::ReplacementFile file(path);
    file.keep_within(within);
    if (fileio::Status s = file.create(); !s) return s;
    if (fileio::Status s = file.append(kNew.data(), kNew.size()); !s) return s;
    fileio::Status placed = file.put_in_place();
    if (note) *note = file.note();
    return placed;
}

// A pid that ran a moment ago and no longer does.
pid_t a_dead_pid()
{
    const pid_t child = ::fork();
    // _exit skips the exit handlers and stdio buffers inherited from the test process, which exit
    // would run and flush a second time.
    if (child == 0) ::_exit(0);
    int status = 0;
    ::waitpid(child, &status, 0);
    // By now waitpid has collected the child. Until then it would be a zombie, whose pid still
    // counts as existing.
    return child;
}

class ReplacementFileTest : public testing::Test {
protected:
    void SetUp() override
    {
        path = dir.file("copy.wad");
        fixture::write_file(path, kOld);
        // A fixed mask makes the usual mode 0666 & ~022 = 0644 whatever the shell running the
        // tests has set. The old mask is kept for TearDown.
        mask = ::umask(022);
    }
    void TearDown() override
    {
        // The hooks set by the tests capture locals by reference, so none may stay installed once
        // the test body has returned.
        fileio::io_faults::set_hook({});
        ::umask(mask);
    }

    fixture::TempDir dir;
    std::string path;
    mode_t mask = 0;
};

// A new file gets a new file's bits, a file saved over keeps its own, and
// either is kept within the bits of the file it was made from.
TEST_F(ReplacementFileTest, PermissionsAreTheReplacedFilesOrANewOnesWithinTheSources)
{
    const uint32_t kNone = 0; // nothing under the path before
    const struct {
        uint32_t before;
        uint32_t within;
        uint32_t expected;
    } cases[] = {
        {kNone, 07777, 0644}, {kNone, 0600, 0600}, {kNone, 0640, 0640}, {kNone, 0666, 0644},
        {kNone, 0400, 0400},  {0600, 07777, 0600}, {0640, 07777, 0640}, {0664, 07777, 0664},
        {0644, 0600, 0600},   {0600, 0644, 0600},  {0660, 0640, 0640},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.before) + " within " + std::to_string(c.within));
        ::unlink(path.c_str());
        if (c.before != kNone) {
            fixture::write_file(path, kOld);
            ASSERT_EQ(::chmod(path.c_str(), c.before), 0);
        }
        ASSERT_TRUE(replace(path, c.within).ok());
        EXPECT_EQ(mode_of(path), c.expected);
        EXPECT_EQ(fixture::read_file(path), kNew);
    }
    // A link under the path is replaced as it always was, by a new file.
    const std::string target = dir.file("target");
    fixture::write_file(target, kOld);
    ASSERT_EQ(::chmod(target.c_str(), 0600), 0);
    ::unlink(path.c_str());
    ASSERT_EQ(::symlink(target.c_str(), path.c_str()), 0);
    ASSERT_TRUE(replace(path).ok());
    EXPECT_EQ(mode_of(path), 0644u);
    EXPECT_EQ(fixture::read_file(target), kOld);
}

// Given the replaced file's owner, the new file has it, or is refused
// before a byte is written when this process may not give it.
TEST_F(ReplacementFileTest, TheOwnerKeptIsGivenOrTheFileRefused)
{
    if (::geteuid() != 0) GTEST_SKIP() << "giving a file to another user needs root";
    const struct passwd* nobody = ::getpwnam("nobody");
    if (!nobody) GTEST_SKIP() << "no user nobody";
    {
        fileio::ReplacementFile file(path);
        file.keep_owner(nobody->pw_uid, nobody->pw_gid);
        ASSERT_TRUE(file.create().ok());
        ASSERT_TRUE(file.append(kNew.data(), kNew.size()).ok());
        ASSERT_TRUE(file.put_in_place().ok());
        struct stat st {};
        ASSERT_EQ(::stat(path.c_str(), &st), 0);
        EXPECT_EQ(st.st_uid, nobody->pw_uid);
        EXPECT_EQ(st.st_gid, nobody->pw_gid);
        EXPECT_EQ(fixture::read_file(path), kNew);
    }
    // The same as nobody, who may not give a file to root.
    fixture::write_file(path, kOld);
    ASSERT_EQ(::chown(dir.path().c_str(), nobody->pw_uid, nobody->pw_gid), 0);
    const pid_t child = ::fork();
    if (child == 0) {
        if (::setgid(nobody->pw_gid) != 0 || ::setuid(nobody->pw_uid) != 0) ::_exit(2);
        fileio::ReplacementFile file(path);
        file.keep_owner(0, 0);
        const fileio::Status made = file.create();
        const bool said = !made && file.owner_refused() &&
                          made.error() == "copy.wad belongs to user 0 and group 0, which this "
                                          "user cannot give a new file (Operation not permitted)";
        ::_exit(said ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    EXPECT_EQ(fixture::read_file(path), kOld);
    EXPECT_EQ(names_in(dir.path()), std::vector<std::string>{"copy.wad"});
}

TEST_F(ReplacementFileTest, WhileItIsWrittenThePathsFolderHoldsNothingNew)
{
    fileio::ReplacementFile file(path);
    ASSERT_TRUE(file.create().ok());
    ASSERT_TRUE(file.append(kNew.data(), kNew.size()).ok());
    // Where the file system has unnamed files a crash now leaves nothing;
    // elsewhere the one named new file, removed at the next save.
    const std::vector<std::string> names = names_in(dir.path());
    EXPECT_TRUE(names == std::vector<std::string>{"copy.wad"} ||
                names == (std::vector<std::string>{
                             "copy.wad",
                             fileio::file_name_of(fileio::ReplacementFile::temporary_name(path))}));
    ASSERT_TRUE(file.put_in_place().ok());
    EXPECT_EQ(names_in(dir.path()), std::vector<std::string>{"copy.wad"});
    EXPECT_EQ(file.note(), "");
}

TEST_F(ReplacementFileTest, AFileSystemWithoutUnnamedFilesGetsANamedOne)
{
    bool first = true;
    // The hook returns an errno to make a call fail, or 0 to let it run. Only the first create is
    // refused, so the second attempt, with a name, goes through.
    fileio::io_faults::set_hook([&](Op op) {
        if (op != Op::create || !first) return 0;
        first = false;
        return EOPNOTSUPP;
    });
    fileio::ReplacementFile file(path);
    ASSERT_TRUE(file.create().ok());
    const std::string named = fileio::ReplacementFile::temporary_name(path);
    EXPECT_TRUE(fixture::exists(named));
    // While it has a visible name and is still being written, the file is open to its owner alone,
    // although the finished file may end up as 0644.
    EXPECT_EQ(mode_of(named), 0600u);
    ASSERT_TRUE(file.append(kNew.data(), kNew.size()).ok());
    ASSERT_TRUE(file.put_in_place().ok());
    EXPECT_EQ(names_in(dir.path()), std::vector<std::string>{"copy.wad"});
    EXPECT_EQ(fixture::read_file(path), kNew);
}

TEST_F(ReplacementFileTest, ANameSwappedInIsNeverFollowedNorItsTargetChanged)
{
    // Another user's link where the named new file goes, at a file of
    // someone else's: refused, the target untouched.
    const std::string target = dir.file("target");
    fixture::write_file(target, kOld);
    ::chmod(target.c_str(), 0600);
    const std::string named = fileio::ReplacementFile::temporary_name(path);
    ASSERT_EQ(::symlink(target.c_str(), named.c_str()), 0);
    for (const bool unnamed : {true, false}) {
        SCOPED_TRACE(unnamed ? "unnamed" : "named");
        fileio::io_faults::set_hook(
            [&](Op op) { return !unnamed && op == Op::create ? EOPNOTSUPP : 0; });
        EXPECT_FALSE(replace(path).ok());
        EXPECT_EQ(mode_of(target), 0600u);
        EXPECT_EQ(fixture::read_file(target), kOld);
        EXPECT_EQ(fixture::read_file(path), kOld);
        EXPECT_TRUE(fixture::exists(named)) << "not ours to remove";
    }
}

TEST_F(ReplacementFileTest, AFailureAtAnyStepLeavesThePathAsItWasAndNothingBesideIt)
{
    for (const bool unnamed : {true, false}) {
        // Fails the first call, then the second, and so on. The loop ends at the first n larger
        // than the number of counted calls, when nothing fails and the save succeeds.
        for (int n = 1;; ++n) {
            SCOPED_TRACE((unnamed ? "unnamed, failure at call " : "named, failure at call ") +
                         std::to_string(n));
            // The unnamed pass ends with the new contents in place, so the named pass needs the
            // old file written again before its first round.
            fixture::write_file(path, kOld);
            int calls = 0;
            bool failed = false;
            fileio::io_faults::set_hook([&](Op op) {
                if (!unnamed && op == Op::create && calls == 0) {
                    ++calls; // the unnamed file refused, not counted
                    return EOPNOTSUPP;
                }
                // Counting this call would break the checks below, because its failure leaves the
                // new file in place with an ok status.
                if (op == Op::sync_directory) return 0; // after the rename: a note
                // In the named pass the refused create has already made calls 1, so the target
                // moves up by one: for n = 1 the next call makes it 2 and fails. In the unnamed
                // pass n = 1 fails the very first call.
                if (++calls != n + (unnamed ? 0 : 1)) return 0;
                failed = true;
                return EIO;
            });
            const fileio::Status s = replace(path);
            fileio::io_faults::set_hook({});
            EXPECT_EQ(names_in(dir.path()), std::vector<std::string>{"copy.wad"});
            if (!failed) {
                EXPECT_TRUE(s.ok());
                EXPECT_EQ(fixture::read_file(path), kNew);
                // Reaching success at n means n - 1 calls were each made to fail once. At least
                // three are required, so the test cannot pass with a hook that is hardly
                // consulted.
                EXPECT_GT(n, 3);
                break;
            }
            EXPECT_FALSE(s.ok());
            EXPECT_NE(s.error().find("Input/output error"), std::string::npos) << s.error();
            EXPECT_EQ(fixture::read_file(path), kOld);
        }
    }
}

TEST_F(ReplacementFileTest, AFolderThatCannotBeSyncedIsSaidOnceTheFileIsInPlace)
{
    fileio::io_faults::set_hook([](Op op) { return op == Op::sync_directory ? EIO : 0; });
    std::string note;
    ASSERT_TRUE(replace(path, 07777, &note).ok());
    // The status stays ok because the new contents are already under the path; the trouble with
    // the folder travels in the note alone.
    EXPECT_EQ(note, "saved, but the folder could not be synced: Input/output error");
    EXPECT_EQ(fixture::read_file(path), kNew);
}

TEST_F(ReplacementFileTest, LeftoversOfProgramsThatNoLongerRunGoAtTheNextSave)
{
    const std::string dead = dir.file("other.wad.kesto-new-" + std::to_string(a_dead_pid()));
    const std::string own = fileio::ReplacementFile::temporary_name(dir.file("old.wad"));
    const std::string running = dir.file("other.wad.kesto-new-1"); // init runs
    const std::string not_a_pid = dir.file("other.wad.kesto-new-x1");
    const std::string dead_link = dir.file("link.wad.kesto-new-" + std::to_string(a_dead_pid()));
    for (const std::string& f : {dead, own, running, not_a_pid}) fixture::write_file(f, kOld);
    ASSERT_EQ(::symlink(path.c_str(), dead_link.c_str()), 0);

    // Another user's new files: one given the owner of the file it was to
    // replace (a compact of that user's WAD) was this user's to make.
    std::string given, strangers;
    if (const struct passwd* nobody = ::getpwnam("nobody"); nobody && ::geteuid() == 0) {
        const std::string pid = std::to_string(a_dead_pid());
        given = dir.file("given.wad.kesto-new-" + pid);
        strangers = dir.file("mine.wad.kesto-new-" + pid);
        for (const std::string& f : {given, strangers, dir.file("given.wad"), dir.file("mine.wad")})
            fixture::write_file(f, kOld);
        for (const std::string& f : {given, strangers, dir.file("given.wad")})
            ASSERT_EQ(::chown(f.c_str(), nobody->pw_uid, nobody->pw_gid), 0);
    }

    ASSERT_TRUE(replace(path).ok());
    EXPECT_FALSE(fixture::exists(dead));
    EXPECT_FALSE(fixture::exists(own)) << "this process made none of that name";
    EXPECT_TRUE(fixture::exists(running));
    EXPECT_TRUE(fixture::exists(not_a_pid));
    EXPECT_TRUE(fixture::exists(dead_link)) << "only regular files are removed";
    if (!given.empty()) {
        EXPECT_FALSE(fixture::exists(given));
        EXPECT_TRUE(fixture::exists(strangers)) << "another user's, beside a file of this one";
    }
}

} // namespace
