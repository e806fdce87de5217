// The checked file: reads and writes at an offset that move every byte or
// say why not, and the ways a file is opened.
#include <gtest/gtest.h>

#include <string>

#include "fileio/checked_file.h"
#include "support/fixture_wad.h"

namespace {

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

} // namespace
