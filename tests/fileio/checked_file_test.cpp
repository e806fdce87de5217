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
    // Offset 3 plus 8 bytes ends at 11, one past the 10 in the file, so the call fails; the read
    // at 2 ends exactly at 10 and passes.
    EXPECT_EQ(f.read_at(3, buf, 8).error(), "cannot read 8 bytes at offset 3: the file ends first");
    EXPECT_TRUE(f.holds(2, 8));
    EXPECT_FALSE(f.holds(3, 8));
    // A range of no bytes is still refused when it starts past the end.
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
    // The hook's result is the errno the call fails with, and 0 lets it through. The counter is
    // seen as 2, 1, 0: two writes get EINTR, the third goes through and leaves it at -1.
    fileio::io_faults::set_hook([&](fileio::io_faults::Op op) {
        return op == fileio::io_faults::Op::write && interruptions-- > 0 ? EINTR : 0;
    });
    const Status written = f.write_at(2, "abcdef", 6);
    // The hook holds a reference to a local of this test, so it is taken out before an assertion
    // can return early.
    fileio::io_faults::set_hook({});
    EXPECT_EQ(written.error(), "");
    EXPECT_EQ(interruptions, -1) << "each interrupted write is tried again";
    EXPECT_EQ(f.bytes_written(), 6u);
    // Six bytes from offset 2 end at 8, so the 4-byte file has grown and size() follows.
    EXPECT_EQ(f.size(), 8u);
    char back[8];
    ASSERT_EQ(f.read_at(0, back, 8).error(), "");
    EXPECT_EQ(std::string(back + 2, 6), "abcdef");

    fileio::io_faults::set_hook([](fileio::io_faults::Op) { return ENOSPC; });
    EXPECT_EQ(f.write_at(0, "x", 1).error(),
              "cannot write 1 bytes at offset 0: No space left on device");
    fileio::io_faults::set_hook({});
}

} // namespace
