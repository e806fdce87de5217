// Journals that are not provably ours, planted beside a WAD in a shared
// (sticky, world-writable) folder: another user's, one with the wrong
// permissions, a FIFO, a huge sparse file, a link, a second name of a valid
// one, one left by a save of a file since copied over; and a valid one.
// For each, what an open for writing and an open of a mode that only reads
// do with the WAD and the journal.
#include <gtest/gtest.h>

#include <cerrno>
#include <functional>
#include <string>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "support/fixture_wad.h"
#include "wad/journal.h"
#include "wad/journal_format.h"
#include "wad/wad.h"

namespace {

using fixture::Bytes;

constexpr uint32_t kAt = 200; // where the interrupted save wrote
constexpr size_t kLength = 8; // how many bytes
constexpr uid_t kNobody = 65534;

// The journal an interrupted save of kLength bytes at kAt would leave, the
// WAD holding the new bytes; the WAD's bytes before the save.
Bytes interrupt_a_save(const std::string& path, Bytes& journal)
{
    Bytes bytes = fixture::read_file(path);
    const Bytes before = bytes;
    struct stat st {};
    ::stat(path.c_str(), &st);
    const Bytes fresh(kLength, std::byte{0x7f});
    const wad::Journal j{{static_cast<uint64_t>(st.st_dev), static_cast<uint64_t>(st.st_ino),
                          static_cast<uint64_t>(st.st_size)},
                         {{kAt, Bytes(bytes.begin() + kAt, bytes.begin() + kAt + kLength),
                           wad::chunk_sums(kAt, fresh)}},
                         static_cast<uint64_t>(st.st_size)};
    journal = wad::encode_journal(j);
    std::copy(fresh.begin(), fresh.end(), bytes.begin() + kAt);
    fixture::write_file(path, bytes);
    return before;
}

void write_private(const std::string& path, const Bytes& bytes)
{
    fixture::write_file(path, bytes);
    ::chmod(path.c_str(), 0600);
}

// Writes `bytes` as a 0600 file of nobody's, from a child that has become
// nobody (group first, while it may still change it).
bool write_as_nobody(const std::string& path, const Bytes& bytes)
{
    const pid_t child = ::fork();
    if (child == 0) {
        if (::setgid(kNobody) != 0 || ::setuid(kNobody) != 0) ::_exit(2);
        const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL, 0600);
        if (fd < 0) ::_exit(3);
        const bool all =
            ::write(fd, bytes.data(), bytes.size()) == static_cast<ssize_t>(bytes.size());
        ::_exit(all && ::close(fd) == 0 ? 0 : 4);
    }
    int status = 0;
    return child > 0 && ::waitpid(child, &status, 0) == child && WIFEXITED(status) &&
           WEXITSTATUS(status) == 0;
}

struct Planted {
    const char* name;
    bool needs_root;
    // Puts the journal in place beside the WAD at `path` (a save of it was
    // interrupted: `journal` holds the journal it left).
    std::function<void(const std::string& path, const std::string& jpath, const Bytes& journal)>
        plant;
    // Whether an open for writing plays it back.
    bool played_back;
    // What that open says (with the WAD's name doom.wad).
    const char* notice;
};

const char* const kForeign = "doom.wad.kesto-journal is not a journal of doom.wad: left alone";
const char* const kWaits =
    "An interrupted save of doom.wad waits to be undone: doom.wad was read as it is";

const Planted kPlanted[] = {
    {"another_users", true,
     [](const std::string&, const std::string& jpath, const Bytes& journal) {
         ASSERT_TRUE(write_as_nobody(jpath, journal));
     },
     false, kForeign},
    {"wrong_mode", false,
     [](const std::string&, const std::string& jpath, const Bytes& journal) {
         fixture::write_file(jpath, journal);
         ::chmod(jpath.c_str(), 0644);
     },
     false, kForeign},
    {"fifo", false,
     [](const std::string&, const std::string& jpath, const Bytes&) {
         ASSERT_EQ(::mkfifo(jpath.c_str(), 0600), 0);
     },
     false, kForeign},
    {"sparse_200_gb", false,
     [](const std::string&, const std::string& jpath, const Bytes& journal) {
         write_private(jpath, journal);
         ASSERT_EQ(::truncate(jpath.c_str(), off_t{200} << 30), 0);
     },
     false, kForeign},
    {"symlink", false,
     [](const std::string& path, const std::string& jpath, const Bytes& journal) {
         const std::string elsewhere = path + ".elsewhere";
         write_private(elsewhere, journal);
         ASSERT_EQ(::symlink(elsewhere.c_str(), jpath.c_str()), 0);
     },
     false, kForeign},
    {"hard_link", false,
     [](const std::string& path, const std::string& jpath, const Bytes& journal) {
         write_private(jpath, journal);
         ASSERT_EQ(::link(jpath.c_str(), (path + ".second-name").c_str()), 0);
     },
     false, kForeign},
    {"copied_over", false,
     [](const std::string& path, const std::string& jpath, const Bytes& journal) {
         write_private(jpath, journal);
         // cp of another WAD over it: the same inode, other bytes.
         Bytes other = fixture::read_file(path);
         for (size_t i = kAt - 16; i < kAt + kLength + 16; ++i) other[i] = std::byte{0x11};
         fixture::write_file(path, other);
     },
     false, "doom.wad.kesto-journal does not match doom.wad as it is now: left alone"},
    {"valid", false,
     [](const std::string&, const std::string& jpath, const Bytes& journal) {
         write_private(jpath, journal);
     },
     true, "An interrupted save of doom.wad was undone"},
};

void PrintTo(const Planted& p, std::ostream* os)
{
    *os << p.name;
}

class PlantedJournal : public testing::TestWithParam<Planted> {
protected:
    void SetUp() override
    {
        if (GetParam().needs_root && ::geteuid() != 0) GTEST_SKIP() << "needs root to be nobody";
        // A shared folder: anyone may put a file in it.
        ASSERT_EQ(::chmod(dir.path().c_str(), 01777), 0);
        path = dir.file("doom.wad");
        jpath = wad::journal_path(path);
    }

    // A fresh WAD with an interrupted save and the journal planted; the
    // bytes of the WAD and of the journal's name as they are then.
    void plant()
    {
        ::unlink(jpath.c_str());
        fixture::write_file(path, fixture::classic_wad().bytes());
        Bytes journal;
        before_save = interrupt_a_save(path, journal);
        GetParam().plant(path, jpath, journal);
        planted = fixture::read_file(path);
        struct stat st {};
        ASSERT_EQ(::lstat(jpath.c_str(), &st), 0);
        journal_stat = st;
    }

    void expect_journal_as_planted()
    {
        struct stat st {};
        ASSERT_EQ(::lstat(jpath.c_str(), &st), 0) << "the journal was removed";
        EXPECT_EQ(st.st_ino, journal_stat.st_ino);
        EXPECT_EQ(st.st_size, journal_stat.st_size);
        EXPECT_EQ(st.st_mode, journal_stat.st_mode);
    }

    fixture::TempDir dir;
    std::string path, jpath;
    Bytes before_save, planted;
    struct stat journal_stat {};
};

TEST_P(PlantedJournal, AnOpenForWritingPlaysBackOnlyAValidOne)
{
    const Planted& p = GetParam();
    plant();
    // A FIFO must not hold the open: a hang ends the test program.
    ::alarm(20);
    wad::Wad w;
    ASSERT_TRUE(w.open(path).ok());
    ::alarm(0);
    EXPECT_EQ(w.open_notice(), p.notice);
    if (p.played_back) {
        EXPECT_FALSE(w.read_only());
        EXPECT_TRUE(fixture::read_file(path) == before_save);
        EXPECT_FALSE(fixture::exists(jpath));
        return;
    }
    EXPECT_TRUE(w.read_only()) << "saving would write over what the journal may hold";
    EXPECT_EQ(w.read_only_message(),
              "doom.wad is read-only while doom.wad.kesto-journal is beside it: changes cannot "
              "be saved");
    EXPECT_TRUE(fixture::read_file(path) == planted) << "a foreign journal was played back";
    expect_journal_as_planted();
}

TEST_P(PlantedJournal, AModeThatOnlyReadsReadsTheFileAsItIs)
{
    plant();
    ::alarm(20);
    wad::Wad w;
    ASSERT_TRUE(w.open_file(path, true).ok());
    ASSERT_TRUE(w.read_tables().ok());
    ::alarm(0);
    EXPECT_EQ(w.open_notice(), kWaits);
    EXPECT_TRUE(fixture::read_file(path) == planted);
    expect_journal_as_planted();
}

INSTANTIATE_TEST_SUITE_P(Cases, PlantedJournal, testing::ValuesIn(kPlanted),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
