// The checked file layer's durability side: the identity of the file that
// was loaded, the writer's lock, files created beside the WAD, checked sync
// and close, and a file-size limit that is an error rather than a kill.
#include <gtest/gtest.h>

#include <cerrno>
#include <csignal>
#include <string>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "fileio/checked_file.h"
#include "fileio/io_faults.h"
#include "support/temp_files.h"

namespace {

using fixture::Bytes;

// Byte i is (i * 7 + seed) modulo 256, so byte 10 is 70 and byte 37 is 259 - 256 = 3. The same
// arguments give the same bytes, which lets a test check a file by building them again.
Bytes some_bytes(size_t n, int seed = 0)
{
    Bytes b(n);
    for (size_t i = 0; i < n; ++i) b[i] = static_cast<std::byte>((i * 7 + seed) & 0xFF);
    return b;
}

// Moves the file's modification time one second back, so that a change made
// now shows even on a file system with coarse timestamps.
void age(const std::string& path)
{
    struct stat st {};
    ASSERT_EQ(::stat(path.c_str(), &st), 0);
    // utimensat sets both times at once, access time first, so the access time is handed back as
    // it was.
    struct timespec times[2] = {st.st_atim, st.st_mtim};
    times[1].tv_sec -= 1;
    ASSERT_EQ(::utimensat(AT_FDCWD, path.c_str(), times, 0), 0);
}

class FileLayerTest : public testing::Test {
protected:
    void SetUp() override
    {
        path = dir.file("doom.wad");
        fixture::write_file(path, some_bytes(4096));
        age(path);
    }
    // Runs even when a fatal assertion ends the test early, so a fault hook cannot leak into the
    // next test.
    void TearDown() override { fileio::io_faults::set_hook({}); }

    fixture::TempDir dir;
    std::string path;
};

TEST_F(FileLayerTest, TellsHowThePathsFileDiffersFromTheOneLoaded)
{
    struct Case {
        const char* what;
        // A plain function pointer takes only lambdas that capture nothing, hence the path and
        // directory as arguments.
        void (*change)(const std::string& path, const std::string& dir);
        fileio::Drift want;
    };
    const Case cases[] = {
        {"untouched", [](const std::string&, const std::string&) {}, fileio::Drift::none},
        {"deleted", [](const std::string& p, const std::string&) { ::unlink(p.c_str()); },
         fileio::Drift::deleted},
        {"renamed over",
         [](const std::string& p, const std::string& d) {
             fixture::write_file(d + "/other.wad", some_bytes(4096));
             ::rename((d + "/other.wad").c_str(), p.c_str());
         },
         fileio::Drift::replaced},
        {"copied over with the same bytes",
         [](const std::string& p, const std::string&) {
             ::unlink(p.c_str());
             // The checked file still holds the unlinked one open, so its inode cannot be reused:
             // the new file differs in identity though its bytes are equal.
             fixture::write_file(p, some_bytes(4096));
         },
         fileio::Drift::replaced},
        {"truncated",
         [](const std::string& p, const std::string&) { (void)::truncate(p.c_str(), 100); },
         fileio::Drift::truncated},
        {"grown",
         [](const std::string& p, const std::string&) { (void)::truncate(p.c_str(), 5000); },
         fileio::Drift::modified},
        {"written in place",
         [](const std::string& p, const std::string&) {
             // One byte changes and the size stays 4096, so the size cannot give this away; the
             // modification time can, which is why the file was aged.
             const int fd = ::open(p.c_str(), O_WRONLY);
             (void)::pwrite(fd, "x", 1, 10);
             ::close(fd);
         },
         fileio::Drift::modified},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The case before may have removed, replaced or resized the file. It is aged after the
        // write, since writing sets the time anew.
        fixture::write_file(path, some_bytes(4096));
        age(path);
        fileio::CheckedFile f;
        ASSERT_TRUE(f.open(path).ok());
        c.change(path, dir.path());
        EXPECT_EQ(f.drift(path), c.want);
        const fileio::Status s = f.check_unchanged(path);
        if (c.want == fileio::Drift::none) {
            EXPECT_TRUE(s.ok());
        } else {
            // The message is the same for each kind of drift, and names the file without its
            // directory.
            EXPECT_EQ(s.error(), "doom.wad was changed on disk since it was loaded: not saved");
        }
    }
}

TEST_F(FileLayerTest, OwnWritesAreTakenIntoTheIdentity)
{
    fileio::CheckedFile f;
    ASSERT_TRUE(f.open(path).ok());
    ASSERT_TRUE(f.write_at(100, "abcd", 4).ok());
    ASSERT_TRUE(f.sync().ok());
    // The write moved the modification time, which would count as drift; taking the identity again
    // makes the file's present state the one compared with.
    ASSERT_TRUE(f.refresh_identity().ok());
    EXPECT_EQ(f.drift(path), fileio::Drift::none);
    EXPECT_EQ(f.identity().size, 4096u);
}

TEST_F(FileLayerTest, OneWriterHoldsTheLockUntilItCloses)
{
    fileio::CheckedFile first, second;
    ASSERT_TRUE(first.open(path).ok());
    ASSERT_TRUE(second.open(path).ok());
    ASSERT_EQ(first.lock(), fileio::LockState::held);
    // Both are open in one process, so the lock has to tell apart two opens of the file, not just
    // two processes.
    EXPECT_EQ(second.lock(), fileio::LockState::held_by_other);

    // Another program sees it too.
    const pid_t child = ::fork();
    // The child opens the file for itself, as the objects it inherited share the parent's open
    // files. It leaves by _exit, so that it runs neither their destructors nor the rest of the
    // tests.
    if (child == 0) {
        fileio::CheckedFile mine;
        const bool refused =
            mine.open(path).ok() && mine.lock() == fileio::LockState::held_by_other;
        ::_exit(refused ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);

    // The child has been waited for, so no inherited descriptor of the first file is still open
    // when the lock is let go.
    ASSERT_TRUE(first.close_checked().ok());
    EXPECT_EQ(second.lock(), fileio::LockState::held);
}

TEST_F(FileLayerTest, NewFilesAreTheOwnersAndNeverReplaceANameOrFollowALink)
{
    const std::string fresh = dir.file("fresh");
    {
        fileio::CheckedFile f;
        ASSERT_TRUE(f.create_new(fresh).ok());
        EXPECT_FALSE(f.read_only());
        struct stat st {};
        ASSERT_EQ(::stat(fresh.c_str(), &st), 0);
        // The mask drops the file type and keeps the permission bits: read and write for the owner
        // alone.
        EXPECT_EQ(st.st_mode & 07777, 0600u);
    }
    const std::string target = dir.file("target");
    fixture::write_file(target, some_bytes(10));
    ASSERT_EQ(::symlink(target.c_str(), dir.file("link").c_str()), 0);
    // Creating through this link would make "nowhere"; the access check below shows that it did
    // not appear.
    ASSERT_EQ(::symlink(dir.file("nowhere").c_str(), dir.file("dangling").c_str()), 0);
    for (const char* name : {"fresh", "link", "dangling"}) {
        SCOPED_TRACE(name);
        fileio::CheckedFile f;
        EXPECT_FALSE(f.create_new(dir.file(name)).ok());
    }
    EXPECT_EQ(fixture::read_file(target), some_bytes(10));
    EXPECT_EQ(::access(dir.file("nowhere").c_str(), F_OK), -1);

    fileio::CheckedFile r;
    EXPECT_FALSE(r.open_for_reading(dir.file("link")).ok());
    ASSERT_TRUE(r.open_for_reading(target).ok());
    EXPECT_TRUE(r.read_only());
    EXPECT_FALSE(r.write_at(0, "x", 1).ok());
}

TEST_F(FileLayerTest, FailuresOfSyncCloseAndWriteAreReported)
{
    fileio::CheckedFile f;
    ASSERT_TRUE(f.open(path).ok());
    // Each operation that asks the hook now fails with EIO, so the calls below can run in turn on
    // one file.
    fileio::io_faults::set_hook([](fileio::io_faults::Op) { return EIO; });
    EXPECT_NE(f.write_at(0, "x", 1).error().find("Input/output error"), std::string::npos);
    EXPECT_NE(f.sync().error().find("Input/output error"), std::string::npos);
    EXPECT_NE(fileio::sync_directory_of(path).error().find("Input/output error"),
              std::string::npos);
    EXPECT_NE(fileio::remove_file(path).error().find("Input/output error"), std::string::npos);
    EXPECT_NE(f.close_checked().error().find("Input/output error"), std::string::npos);
    // A close that reports failure still leaves the object without an open file.
    EXPECT_FALSE(f.is_open());
    fileio::io_faults::set_hook({});
    // The failed write and removal left no trace: the name is still there with its first bytes.
    EXPECT_EQ(fixture::read_file(path), some_bytes(4096));
    EXPECT_TRUE(fileio::remove_file(path).ok());
    EXPECT_TRUE(fileio::remove_file(path).ok()) << "a name already gone is no failure";
}

// In a child: a file-size limit of 1 KiB and a write past it.  Exits 0 when
// the write failed with EFBIG.
[[noreturn]] void write_past_the_limit(const std::string& file, bool ignore_signal)
{
    if (ignore_signal) fileio::ignore_file_size_signal();
    // Soft and hard limit alike, which an ordinary process cannot raise again, so this belongs in
    // a child. The 4096 bytes from offset 0 cross the 1024 allowed.
    const struct rlimit limit = {1024, 1024};
    ::setrlimit(RLIMIT_FSIZE, &limit);
    fileio::CheckedFile f;
    // Exit 2 tells a failed create from 3, a write that did not fail as expected.
    if (!f.create_new(file).ok()) ::_exit(2);
    const Bytes big = some_bytes(4096);
    const std::string err = f.write_at(0, big.data(), big.size()).error();
    ::_exit(err.find("File too large") != std::string::npos ? 0 : 3);
}

TEST_F(FileLayerTest, AFileSizeLimitIsAnErrorOnceTheSignalIsIgnored)
{
    // The signal is ignored only inside the first child, so the second still starts with the
    // default action.
    for (const bool ignore : {true, false}) {
        SCOPED_TRACE(ignore ? "ignored" : "default");
        // Each child needs its own name, because create_new refuses one that exists.
        const std::string file = dir.file(ignore ? "big1" : "big2");
        const pid_t child = ::fork();
        if (child == 0) write_past_the_limit(file, ignore);
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        if (ignore) {
            EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
        } else {
            // By default SIGXFSZ ends the process during the write, before it can return an error.
            EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGXFSZ) << status;
        }
    }
}

} // namespace
