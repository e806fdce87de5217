// Files needed for a moment: a private folder that goes with everything in
// it, and whole files written and read through the checked layer, where a
// write that fails at any step leaves no file behind.
#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <string>

#include <sys/stat.h>

#include "fileio/io_faults.h"
#include "fileio/temporary_files.h"
#include "support/temp_files.h"

namespace {

using fileio::io_faults::Op;
using fixture::Bytes;

Bytes some_bytes(size_t n)
{
    Bytes b(n);
    for (size_t i = 0; i < n; ++i) b[i] = static_cast<std::byte>(i * 5 + 3);
    return b;
}

TEST(TemporaryFolder, IsPrivateAndGoesWithEverythingInIt)
{
    fixture::TempDir dir;
    std::string made;
    {
        fileio::TemporaryFolder folder;
        ASSERT_TRUE(folder.create(dir.path(), "kesto-nodes-").ok());
        made = folder.path();
        EXPECT_EQ(made.rfind(dir.file("kesto-nodes-"), 0), 0u) << made;
        struct stat st {};
        ASSERT_EQ(::stat(made.c_str(), &st), 0);
        EXPECT_TRUE(S_ISDIR(st.st_mode));
        EXPECT_EQ(st.st_mode & 0777, 0700u);
        fixture::write_file(folder.file("built.wad"), some_bytes(10));
        ASSERT_TRUE(fileio::write_new_file(folder.file("map.wad"), some_bytes(20)).ok());
    }
    EXPECT_FALSE(fixture::exists(made));

    fileio::TemporaryFolder nowhere;
    const fileio::Status refused = nowhere.create(dir.file("no such folder"), "kesto-nodes-");
    EXPECT_EQ(refused.kind(), fileio::ErrorKind::not_found);
    EXPECT_EQ(nowhere.path(), "");
    EXPECT_EQ(fileio::temporary_folder(""), "/tmp");
    EXPECT_EQ(fileio::temporary_folder(dir.path()), dir.path());
}

TEST(WholeFile, IsWrittenNewAndReadBack)
{
    fixture::TempDir dir;
    const std::string path = dir.file("map.wad");
    ASSERT_TRUE(fileio::write_new_file(path, some_bytes(3000)).ok());
    const fileio::Result<Bytes> read = fileio::read_whole_file(path);
    ASSERT_TRUE(read.ok()) << read.error();
    EXPECT_EQ(*read, some_bytes(3000));

    EXPECT_FALSE(fileio::write_new_file(path, some_bytes(4)).ok()) << "never over another file";
    EXPECT_EQ(fixture::read_file(path), some_bytes(3000));
    EXPECT_EQ(fileio::read_whole_file(dir.file("none.wad")).status().kind(),
              fileio::ErrorKind::not_found);
}

TEST(WholeFile, ThatCannotBeWrittenWhollyLeavesNothing)
{
    fixture::TempDir dir;
    const std::string path = dir.file("map.wad");
    const struct {
        Op op;
        int error;
        fileio::ErrorKind kind;
    } cases[] = {
        {Op::write, ENOSPC, fileio::ErrorKind::no_space},
        {Op::write, EIO, fileio::ErrorKind::io},
        {Op::close, EDQUOT, fileio::ErrorKind::no_space}, // a quota that tells only at close
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.op));
        fileio::io_faults::set_hook([&](Op op) { return op == c.op ? c.error : 0; });
        const fileio::Status s = fileio::write_new_file(path, some_bytes(100));
        fileio::io_faults::set_hook({});
        ASSERT_FALSE(s.ok());
        EXPECT_EQ(s.kind(), c.kind);
        EXPECT_FALSE(fixture::exists(path));
    }
}

} // namespace
