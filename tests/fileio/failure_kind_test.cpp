// The kind a failure of the file layer carries beside its text: set from
// the system's answer where the failure is made, so that the screens above
// can tell a full disk from a read-only folder without reading the words.
#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <functional>
#include <string>

#include "fileio/checked_file.h"
#include "fileio/io_faults.h"
#include "support/temp_files.h"

namespace {

using fileio::ErrorKind;
using fileio::io_faults::Op;

// Each test starts with its own folder holding a 64-byte doom.wad, already open in `file`. The
// fault hook is set through a free function and not held by the fixture, so TearDown clears it for
// the tests that follow, even when an ASSERT ends a test early.
class FailureKind : public testing::Test {
protected:
    void SetUp() override
    {
        path = dir.file("doom.wad");
        fixture::write_file(path, fixture::Bytes(64));
        ASSERT_TRUE(file.open(path).ok());
    }
    void TearDown() override { fileio::io_faults::set_hook({}); }

    // What `call` answers while every operation `op` fails with `error`.
    fileio::Status failing(Op op, int error, const std::function<fileio::Status()>& call)
    {
        // The hook is asked with the operation about to run: an errno makes that operation fail, 0
        // lets it through. Only `op` fails, so anything else `call` does runs for real.
        fileio::io_faults::set_hook([=](Op at) { return at == op ? error : 0; });
        fileio::Status s = call();
        fileio::io_faults::set_hook({});
        return s;
    }

    fixture::TempDir dir;
    std::string path;
    fileio::CheckedFile file;
};

TEST_F(FailureKind, ComesFromTheSystemsAnswerWhereTheFailureIsMade)
{
    const auto write = [&] { return file.write_at(0, "x", 1); };
    const auto sync = [&] { return file.sync(); };
    // Uses a CheckedFile of its own, so the fixture's open file plays no part in the create cases.
    const auto make_new = [&] {
        fileio::CheckedFile made;
        return made.create_new(dir.file("doom.wad.kesto-journal"));
    };
    // The kind depends on the operation as well as the errno: EROFS is read_only from a write but
    // folder_read_only from a create, while EPERM is read_only from both. EFBIG has no kind of its
    // own and comes out as general.
    const struct {
        const char* what;
        Op op;
        int error;
        std::function<fileio::Status()> call;
        ErrorKind kind;
    } cases[] = {
        {"a full disk", Op::write, ENOSPC, write, ErrorKind::no_space},
        {"a full quota", Op::write, EDQUOT, write, ErrorKind::no_space},
        {"a failing disk", Op::sync, EIO, sync, ErrorKind::io},
        {"a file remounted read-only", Op::write, EROFS, write, ErrorKind::read_only},
        {"a file made immutable", Op::write, EPERM, write, ErrorKind::read_only},
        {"a busy file", Op::write, ETXTBSY, write, ErrorKind::in_use},
        {"a file too large", Op::write, EFBIG, write, ErrorKind::general},
        {"a folder without write permission", Op::create, EACCES, make_new,
         ErrorKind::folder_read_only},
        {"a folder on a read-only mount", Op::create, EROFS, make_new, ErrorKind::folder_read_only},
        {"a folder made immutable", Op::create, EPERM, make_new, ErrorKind::read_only},
        {"a folder that is gone", Op::create, ENOENT, make_new, ErrorKind::not_found},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const fileio::Status s = failing(c.op, c.error, c.call);
        ASSERT_FALSE(s.ok());
        EXPECT_EQ(s.kind(), c.kind);
        EXPECT_EQ(s.reason(), std::strerror(c.error));
        // The write and sync texts may put words before the system's, but the reason has to close
        // the text.
        EXPECT_TRUE(s.error().ends_with(s.reason())) << s.error();
    }
}

TEST_F(FailureKind, NamesWhatTheLayerFindsItself)
{
    // One byte more than the 64 the file had when SetUp opened it.
    fixture::write_file(path, fixture::Bytes(65)); // another program wrote it
    const fileio::Status drifted = file.check_unchanged(path);
    EXPECT_EQ(drifted.kind(), ErrorKind::changed_on_disk);
    EXPECT_EQ(drifted.error(), "doom.wad was changed on disk since it was loaded: not saved");

    fileio::CheckedFile missing;
    const fileio::Status opened = missing.open(dir.file("nothing.wad"));
    EXPECT_EQ(opened.kind(), ErrorKind::not_found);
    EXPECT_EQ(opened.error(), std::strerror(ENOENT));

    fileio::CheckedFile reader;
    ASSERT_TRUE(reader.open_read_only(path).ok());
    // No hook is set here: the refusal comes from how the file was opened.
    EXPECT_EQ(reader.write_at(0, "x", 1).kind(), ErrorKind::read_only);
}

// A layer that puts its words around a failure keeps what it is.
TEST(FailureKindWords, AreKeptAroundTheFailure)
{
    // from_errno joins its words and the system's with ": ". Once followed_by adds its tail the
    // text no longer ends with the reason, so reason() cannot be cut from the end of error().
    const fileio::Status s =
        fileio::Status::from_errno("cannot write 20 bytes at offset 12", ENOSPC)
            .led_by("THINGS of E1M1: ")
            .followed_by("; undone, doom.wad is as it was");
    EXPECT_EQ(s.error(), "THINGS of E1M1: cannot write 20 bytes at offset 12: No space left on "
                         "device; undone, doom.wad is as it was");
    EXPECT_EQ(s.kind(), ErrorKind::no_space);
    EXPECT_EQ(s.reason(), "No space left on device");
    EXPECT_EQ(fileio::Status().kind(), ErrorKind::general);
    // Without an errno behind it, the whole text given is the reason.
    EXPECT_EQ(fileio::Status::failure("E4M1 is not in doom.wad").reason(),
              "E4M1 is not in doom.wad");
}

} // namespace
