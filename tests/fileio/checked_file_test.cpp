// The checked file: reads and writes at an offset that move every byte or
// say why not, and the ways a file is opened.
#include <gtest/gtest.h>

#include <cerrno>
#include <string>

#include <sys/stat.h>
#include <unistd.h>

#include "fileio/checked_file.h"
#include "fileio/io_faults.h"
#include "support/temp_files.h"

namespace {

using fileio::Status;
using fixture::Bytes;

TEST(CheckedFile, ReadsAndWritesAllOrReportWhy)
{
    fixture::TempDir dir;
    const std::string path = dir.file("f.bin");
    fixture::write_file(path, Bytes(10, std::byte{1}));
    fileio::CheckedFile f;
    ASSERT_EQ(f.open(path).error(), "");
    EXPECT_EQ(f.size(), 10u);
    char buf[16];
    EXPECT_EQ(f.read_at(2, buf, 8).error(), "");
    EXPECT_EQ(f.read_at(3, buf, 8).error(), "cannot read 8 bytes at offset 3: the file ends first");
    EXPECT_TRUE(f.holds(2, 8));
    EXPECT_FALSE(f.holds(3, 8));
    EXPECT_FALSE(f.holds(11, 0));
    EXPECT_EQ(f.write_at(0, "ab", 2).error(), "");
    f.close();
    EXPECT_EQ(f.read_at(0, buf, 1).error(), "cannot read 1 bytes at offset 0: no file is open");
    EXPECT_EQ(f.open(dir.file("none")).error(), "No such file or directory");
    EXPECT_EQ(f.open(dir.path()).error(), "Is a directory");
}

TEST(CheckedFile, AnInterruptedWriteGoesOnUntilEveryByteIsWritten)
{
    fixture::TempDir dir;
    const std::string path = dir.file("f.bin");
    fixture::write_file(path, Bytes(4, std::byte{0}));
    fileio::CheckedFile f;
    ASSERT_EQ(f.open(path).error(), "");
    int interruptions = 2;
    fileio::io_faults::set_hook([&](fileio::io_faults::Op op) {
        return op == fileio::io_faults::Op::write && interruptions-- > 0 ? EINTR : 0;
    });
    const Status written = f.write_at(2, "abcdef", 6);
    fileio::io_faults::set_hook({});
    EXPECT_EQ(written.error(), "");
    EXPECT_EQ(interruptions, -1) << "each interrupted write is tried again";
    EXPECT_EQ(f.bytes_written(), 6u);
    EXPECT_EQ(f.size(), 8u);
    char back[8];
    ASSERT_EQ(f.read_at(0, back, 8).error(), "");
    EXPECT_EQ(std::string(back + 2, 6), "abcdef");

    fileio::io_faults::set_hook([](fileio::io_faults::Op) { return ENOSPC; });
    EXPECT_EQ(f.write_at(0, "x", 1).error(),
              "cannot write 1 bytes at offset 0: No space left on device");
    fileio::io_faults::set_hook({});
}

// A window's saved screen goes to a fixed name in the current folder, so
// whatever already stands under that name must be neither followed nor
// overwritten unless it is a plain file of this user's own.
TEST(CheckedFile, AScratchFileIsOnlyEverAPlainFileOfThisUsersOwn)
{
    struct Case {
        const char* what;
        void (*make)(const std::string& path, const std::string& other);
        const char* create_error; // "" when create_scratch takes the name
    };
    const Case cases[] = {
        {"nothing", [](const std::string&, const std::string&) {}, ""},
        {"an own file of an earlier run",
         [](const std::string& path, const std::string&) {
             fixture::write_file(path, Bytes(100, std::byte{7}));
         },
         ""},
        {"a symbolic link",
         [](const std::string& path, const std::string& other) {
             ASSERT_EQ(::symlink(other.c_str(), path.c_str()), 0);
         },
         "Too many levels of symbolic links"},
        {"a second name of another file",
         [](const std::string& path, const std::string& other) {
             ASSERT_EQ(::link(other.c_str(), path.c_str()), 0);
         },
         "not a file of this user's own"},
        {"a FIFO, which must not block the open",
         [](const std::string& path, const std::string&) {
             ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0);
         },
         "No such device or address"}, // no reader: refused at once
        {"a folder",
         [](const std::string& path, const std::string&) {
             ASSERT_EQ(::mkdir(path.c_str(), 0700), 0);
         },
         "Is a directory"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fixture::TempDir dir;
        const std::string path = dir.file("TMP10.IMG");
        const std::string other = dir.file("other");
        const Bytes kept(16, std::byte{3});
        fixture::write_file(other, kept);
        c.make(path, other);

        fileio::CheckedFile f;
        const Status created = f.create_scratch(path);
        EXPECT_EQ(created.error(), c.create_error);
        EXPECT_EQ(fixture::read_file(other), kept) << "nothing else is written to";
        if (!created) {
            EXPECT_FALSE(f.is_open());
            EXPECT_FALSE(f.open_scratch(path).ok());
            continue;
        }
        EXPECT_EQ(f.size(), 0u) << "an earlier run's bytes are gone";
        struct stat st {};
        ASSERT_EQ(::stat(path.c_str(), &st), 0);
        if (std::string(c.what) == "nothing") {
            EXPECT_EQ(st.st_mode & 0777, 0600u) << "only its owner reads it";
        }
        ASSERT_EQ(f.write_at(0, "rows", 4).error(), "");
        ASSERT_EQ(f.close_checked().error(), "");

        fileio::CheckedFile back;
        ASSERT_EQ(back.open_scratch(path).error(), "");
        EXPECT_TRUE(back.read_only());
        char text[4];
        ASSERT_EQ(back.read_at(0, text, 4).error(), "");
        EXPECT_EQ(std::string(text, 4), "rows");
    }
    fileio::CheckedFile none;
    fixture::TempDir dir;
    EXPECT_EQ(none.open_scratch(dir.file("TMP11.IMG")).error(), "No such file or directory");
}

} // namespace
