// The rollback journal: its bytes, a write that is all or nothing whatever
// fails or wherever the program stops, and recovery at the next open.
#include <gtest/gtest.h>

#include <cerrno>
#include <optional>
#include <string>
#include <vector>

#include <sys/stat.h>
#include <unistd.h>

#include "fileio/checked_file.h"
#include "fileio/io_faults.h"
#include "support/fixture_wad.h"
#include "wad/journal.h"
#include "wad/journal_format.h"

namespace {

using fileio::io_faults::Op;
using fixture::Bytes;

// Seeds shift the whole sequence, so patterns of two seeds below 256 differ at the same index
// everywhere. Seed 1 begins 32, 45, 58; seed 0 begins 1, 14, 27.
Bytes pattern(size_t n, int seed)
{
    Bytes b(n);
    for (size_t i = 0; i < n; ++i) b[i] = static_cast<std::byte>((i * 13 + seed * 31 + 1) & 0xFF);
    return b;
}

// Reads an n-byte little-endian number at `at`. n may be at most 8, and the caller must have
// checked that b holds the bytes, as nothing here does.
uint64_t le(const Bytes& b, size_t at, size_t n)
{
    uint64_t v = 0;
    // The byte is widened to 64 bits before the shift: a shift by 32 or more on a plain int would
    // be undefined.
    for (size_t i = 0; i < n; ++i) v |= uint64_t{std::to_integer<uint8_t>(b[at + i])} << (8 * i);
    return v;
}

using fixture::exists;

// ---------------------------------------------------------------- format

wad::Journal sample_journal()
{
    // The old bytes and the new sums are made up and need not match, since encoding stores the
    // sums as given. The range at 12 has one sum, the three bytes from 4094 have two. The sizes
    // before (5000) and after (6000) differ, so that mixing them up would show.
    return {{0x0102030405060708u, 0x1122334455667788u, 5000},
            {{12, pattern(5, 1), {0xa1a2a3a4u}}, {4094, pattern(3, 2), {0xb1b2b3b4u, 0xc1c2c3c4u}}},
            6000};
}

TEST(JournalFormat, LaysOutTheHeaderRangesOldBytesAndChecksum)
{
    const Bytes b = wad::encode_journal(sample_journal());
    // The second range crosses a block boundary: two pieces, two checksums.
    ASSERT_EQ(b.size(), 56u + 2 * 16 + 5 + 3 + 3 * 4 + 4);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(b.data()), 8), "KESTOJNL");
    EXPECT_EQ(le(b, 8, 4), 2u);
    EXPECT_EQ(le(b, 12, 4), 2u);
    EXPECT_EQ(le(b, 16, 8), 0x0102030405060708u);
    EXPECT_EQ(le(b, 24, 8), 0x1122334455667788u);
    EXPECT_EQ(le(b, 32, 8), 5000u);
    EXPECT_EQ(le(b, 40, 8), 6000u);
    // The journal states its own length, the closing checksum included: 56 + 32 + 8 + 12 + 4 =
    // 112.
    EXPECT_EQ(le(b, 48, 8), b.size());
    // The range table starts right after the 56-byte header, 16 bytes a range: the offset, then
    // the length.
    EXPECT_EQ(le(b, 56, 8), 12u);
    EXPECT_EQ(le(b, 64, 8), 5u);
    EXPECT_EQ(le(b, 72, 8), 4094u);
    EXPECT_EQ(le(b, 80, 8), 3u);
    // The old bytes of all ranges follow the table at 56 + 2 * 16 = 88, packed without padding, so
    // the second range's bytes start at the odd offset 93.
    EXPECT_EQ(Bytes(b.begin() + 88, b.begin() + 93), pattern(5, 1));
    EXPECT_EQ(Bytes(b.begin() + 93, b.begin() + 96), pattern(3, 2));
    // The new sums come after all the old bytes, in range order: one for the first range, two for
    // the second. They end at 108, which leaves the last four bytes for the checksum of the
    // journal.
    EXPECT_EQ(le(b, 96, 4), 0xa1a2a3a4u);
    EXPECT_EQ(le(b, 100, 4), 0xb1b2b3b4u);
    EXPECT_EQ(le(b, 104, 4), 0xc1c2c3c4u);

    // Decoding has to give back what went in, including how the flat list of sums is divided among
    // the ranges.
    const std::optional<wad::Journal> back = wad::decode_journal(b);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->file, sample_journal().file);
    ASSERT_EQ(back->ranges.size(), 2u);
    EXPECT_EQ(back->ranges[1].offset, 4094u);
    EXPECT_EQ(back->ranges[1].bytes, pattern(3, 2));
    EXPECT_EQ(back->ranges[1].new_sums, sample_journal().ranges[1].new_sums);
    EXPECT_EQ(back->size_after, 6000u);
}

TEST(JournalFormat, AJournalCutShortOrWithAnyByteChangedIsNoJournal)
{
    const Bytes whole = wad::encode_journal(sample_journal());
    // The loop stops one short of the full size, as the whole journal does decode. A cut at 0 is
    // the empty file left when a program stops right after creating the journal.
    for (size_t n = 0; n < whole.size(); ++n)
        EXPECT_FALSE(wad::decode_journal(std::span(whole).first(n))) << "cut at " << n;
    for (size_t i = 0; i < whole.size(); ++i) {
        Bytes bad = whole;
        // One flipped bit in a fresh copy, so each round tests a single damaged byte, be it in the
        // header, the table, the data or the checksum itself.
        bad[i] ^= std::byte{0x01};
        EXPECT_FALSE(wad::decode_journal(bad)) << "byte " << i;
    }
    // Extra bytes after a valid journal are refused too: the length must match exactly.
    Bytes longer = whole;
    longer.push_back(std::byte{0});
    EXPECT_FALSE(wad::decode_journal(longer));
}

// ---------------------------------------------------------------- writes

class JournalTest : public testing::Test {
protected:
    static constexpr size_t kSize = 8192;

    void SetUp() override
    {
        path = dir.file("doom.wad");
        journal = path + ".kesto-journal";
        original = pattern(kSize, 0);
        fixture::write_file(path, original);
        a = pattern(100, 1);
        b = pattern(300, 2);
        c = pattern(50, 3);
        // The order matters where ranges overlap: a covers 1000 to 1099 and c covers 1050 to 1099,
        // so the later c wins there and a survives only in its first 50 bytes.
        writes = {{1000, a}, {5000, b}, {1050, c}}; // c lies over a's end
        make_changed();
        // Opened only after the file is written, so that the identity the open file remembers is
        // that of the finished file.
        ASSERT_TRUE(wad.open(path).ok());
    }
    // What the file holds once `writes` are written.
    void make_changed()
    {
        // Starts over from the original each time, so a derived fixture can replace `writes` and
        // call this again.
        changed = original;
        for (const wad::Write& w : writes) {
            if (w.offset + w.bytes.size() > changed.size())
                changed.resize(w.offset + w.bytes.size());
            // Applied in list order, a later write covering an earlier one. The resize above must
            // come first, or the copy would run past the end of the vector.
            std::copy(w.bytes.begin(), w.bytes.end(),
                      changed.begin() + static_cast<long>(w.offset));
        }
    }
    // The hook is global and outlives the test object. An ASSERT that returns early would
    // otherwise leave its faults on for the next test.
    void TearDown() override { fileio::io_faults::set_hook({}); }

    wad::Status write() { return wad::journaled_write(wad, path, writes); }
    void expect_every_failure_undone();
    void expect_every_stop_recovered();

    // The number of file-changing operations of a clean write.
    int count_operations()
    {
        // Makes a real write with a hook that counts and returns 0, which means no error, then
        // puts everything back so that the caller starts from the original file.
        int n = 0;
        fileio::io_faults::set_hook([&n](Op) { return ++n, 0; });
        EXPECT_TRUE(write().ok());
        fileio::io_faults::set_hook({});
        fixture::write_file(path, original);
        // Rewriting the file behind the open `wad` makes it look changed on disk, and the next
        // write would be refused. Opening it again takes the new identity.
        wad.close();
        EXPECT_TRUE(wad.open(path).ok());
        return n;
    }

    fixture::TempDir dir;
    std::string path, journal;
    Bytes original, changed, a, b, c;
    std::vector<wad::Write> writes;
    fileio::CheckedFile wad;
};

TEST_F(JournalTest, AWriteChangesTheRangesOnlyAndLeavesNoJournal)
{
    ASSERT_TRUE(write().ok());
    EXPECT_EQ(fixture::read_file(path), changed);
    EXPECT_FALSE(exists(journal));
    EXPECT_TRUE(wad.check_unchanged(path).ok()) << "the own write is not a change by others";
    // An empty list of writes is a success, not an error.
    EXPECT_TRUE(wad::journaled_write(wad, path, {}).ok());
}

TEST_F(JournalTest, NothingIsWrittenWhenTheWriteCannotStart)
{
    // `prepare` is a plain function pointer, so the lambdas below cannot capture and get both
    // paths as arguments. It runs after the file is opened, as a change by another program would.
    struct Case {
        const char* what;
        void (*prepare)(const std::string& path, const std::string& journal);
        const char* message;
    };
    const Case cases[] = {
        {"the WAD was deleted",
         [](const std::string& p, const std::string&) { ::unlink(p.c_str()); },
         "doom.wad was changed on disk since it was loaded: not saved"},
        {"the WAD was truncated",
         [](const std::string& p, const std::string&) { (void)::truncate(p.c_str(), 10); },
         "doom.wad was changed on disk since it was loaded: not saved"},
        {"a journal is in the way",
         [](const std::string&, const std::string& j) { fixture::write_file(j, pattern(7, 9)); },
         "cannot create the journal doom.wad.kesto-journal: File exists"},
        {"a link is in the way",
         [](const std::string& p, const std::string& j) {
             (void)::symlink((p + ".target").c_str(), j.c_str());
         },
         "cannot create the journal doom.wad.kesto-journal: File exists"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        fixture::TempDir here;
        const std::string p = here.file("doom.wad"), j = p + ".kesto-journal";
        fixture::write_file(p, original);
        fileio::CheckedFile f;
        ASSERT_TRUE(f.open(p).ok());
        k.prepare(p, j);
        // Taken after `prepare`, since that may itself have cut or deleted the WAD: the refused
        // write must keep what it found, not bring back the original.
        const Bytes wad_before = exists(p) ? fixture::read_file(p) : Bytes{};
        const bool in_the_way = exists(j);
        EXPECT_EQ(wad::journaled_write(f, p, writes).error(), k.message);
        if (exists(p)) {
            EXPECT_EQ(fixture::read_file(p), wad_before);
        }
        EXPECT_EQ(exists(j), in_the_way);
        struct stat st {};
        // lstat looks at the link itself, so only the case with a regular file compares contents;
        // the link's target does not exist and cannot be read.
        if (in_the_way && ::lstat(j.c_str(), &st) == 0 && S_ISREG(st.st_mode)) {
            EXPECT_EQ(fixture::read_file(j), pattern(7, 9)) << "what was in the way stays";
        }
        // Creating the journal through the dangling link would have made this target file.
        EXPECT_FALSE(exists(p + ".target"));
    }

    // The first range is valid and the second is not. The file must still equal the original, so
    // the ranges have to be checked before the first one is written.
    std::vector<wad::Write> outside = {{10, a}, {kSize + 10, b}}; // a gap after the end
    EXPECT_FALSE(wad::journaled_write(wad, path, outside).ok());
    EXPECT_EQ(fixture::read_file(path), original);
    EXPECT_FALSE(exists(journal));
}

// Every operation of the write failing in turn, with each kind of error a
// disk gives: the WAD is as before, no journal stays, the message says why.
void JournalTest::expect_every_failure_undone()
{
    const int operations = count_operations();
    // Guards against an empty run: if the operations did not reach the hook, the loops below would
    // pass without testing anything.
    ASSERT_GE(operations, 9);
    for (const int error : {EIO, ENOSPC, EFBIG}) {
        for (int k = 1; k <= operations; ++k) {
            SCOPED_TRACE("error " + std::to_string(error) + " at operation " + std::to_string(k));
            int n = 0;
            // Only the k-th operation fails. The count goes on past k, so the operations that undo
            // the write succeed.
            fileio::io_faults::set_hook([&](Op) { return ++n == k ? error : 0; });
            std::string note;
            const wad::Status s = wad::journaled_write(wad, path, writes, &note);
            fileio::io_faults::set_hook({});
            if (k == operations) {
                // The folder sync after the journal's removal: the write is
                // committed, whole, and says that it may not be for good.
                ASSERT_TRUE(s.ok()) << s.error();
                EXPECT_EQ(note, std::string("saved, but the folder could not be synced: ") +
                                    std::strerror(error));
                EXPECT_EQ(fixture::read_file(path), changed);
                EXPECT_FALSE(exists(journal));
                // This round did change the WAD, unlike the others, so the file and the open
                // handle are reset for the next kind of error.
                fixture::write_file(path, original);
                wad.close();
                ASSERT_TRUE(wad.open(path).ok());
                continue;
            }
            ASSERT_FALSE(s.ok());
            EXPECT_NE(s.error().find(std::strerror(error)), std::string::npos) << s.error();
            // What the journal says around it does not hide what it was.
            EXPECT_EQ(s.kind(), fileio::kind_of_errno(error));
            EXPECT_EQ(fixture::read_file(path), original);
            EXPECT_FALSE(exists(journal));
            // The undo must also leave the handle's remembered identity up to date, as the next
            // round writes through the same `wad` without opening it again.
            EXPECT_TRUE(wad.check_unchanged(path).ok());
        }
    }
}

// The program stopping before each operation in turn (the hook throws, so
// nothing after it runs), then opened again: recovery makes the WAD either
// as before or as written, the write counting as done only once the
// journal's removal was reached, and no journal stays.
void JournalTest::expect_every_stop_recovered()
{
    // A type of its own, so that EXPECT_THROW accepts only the stop made by the hook and no other
    // exception.
    struct Stop {};
    const int operations = count_operations();
    int removal = 0, n = 0;
    fileio::io_faults::set_hook([&](Op op) {
        ++n;
        // Keeps the number of the first remove operation, the point where the write becomes final.
        if (op == Op::remove && !removal) removal = n;
        return 0;
    });
    ASSERT_TRUE(write().ok());
    fileio::io_faults::set_hook({});

    bool played_back = false, discarded = false;
    for (int k = 1; k <= operations; ++k) {
        SCOPED_TRACE("stopped at operation " + std::to_string(k));
        // Each round starts clean: the counting write above, or the round before, may have left
        // the new contents or a journal. A fresh handle is opened since `wad` no longer matches
        // the file.
        fixture::write_file(path, original);
        ::unlink(journal.c_str());
        fileio::CheckedFile f;
        ASSERT_TRUE(f.open(path).ok());
        n = 0;
        // The hook runs before the operation it is told of, so a throw at k means that operations
        // 1 to k - 1 were done and k was not.
        fileio::io_faults::set_hook([&](Op) { return ++n == k ? throw Stop{} : 0; });
        EXPECT_THROW((void)wad::journaled_write(f, path, writes), Stop);
        fileio::io_faults::set_hook({});
        // Closed before the next open, as the end of a program would do, so that recovery does not
        // meet a file still held by the stopped writer.
        f.close();

        fileio::CheckedFile again;
        ASSERT_TRUE(again.open(path).ok());
        const wad::Result<wad::RecoveryOutcome> r = wad::recover(path, again);
        ASSERT_TRUE(r.ok()) << r.error();
        EXPECT_FALSE(exists(journal));
        // A stop at the removal itself still leaves the journal, hence <= and not <. If the
        // removal were operation 8 of 9, stops 1 to 8 would give the original and stop 9 the
        // changed file.
        EXPECT_EQ(fixture::read_file(path), k <= removal ? original : changed);
        if (r->what == wad::Recovery::undone)
            EXPECT_EQ(r->message, "An interrupted save of doom.wad was undone");
        else
            EXPECT_TRUE(r->what == wad::Recovery::discarded || r->what == wad::Recovery::nothing);
        // Collected over all rounds, because which stop leaves which kind of journal depends on
        // the order of operations. The checks after the loop make sure that neither kind went
        // untested.
        played_back |= r->what == wad::Recovery::undone;
        discarded |= r->what == wad::Recovery::discarded;
    }
    // Both kinds of leftover journal were met, a whole one and a partial one.
    EXPECT_TRUE(played_back);
    EXPECT_TRUE(discarded);
}

TEST_F(JournalTest, AFailureAnywhereLeavesTheWadAsItWas)
{
    expect_every_failure_undone();
}

TEST_F(JournalTest, AStopAnywhereIsUndoneOrDoneAtTheNextOpen)
{
    expect_every_stop_recovered();
}

// A lump and a new directory added after the end, then the header pointed
// at them: the file grows, and undoing it cuts it back to its old size.
class GrowingJournalTest : public JournalTest {
protected:
    void SetUp() override
    {
        JournalTest::SetUp();
        lump = pattern(700, 4);
        directory = pattern(160, 5);
        header = pattern(12, 6);
        // The second range starts at 8892, where the first one ends, so it is valid only because
        // the ranges are taken in order. The header comes last and lies inside the old file.
        writes = {{kSize, lump}, {kSize + lump.size(), directory}, {0, header}};
        make_changed();
    }
    Bytes lump, directory, header;
};

TEST_F(GrowingJournalTest, AWriteMayAddBytesAfterTheEnd)
{
    ASSERT_TRUE(write().ok());
    EXPECT_EQ(fixture::read_file(path), changed);
    // 700 bytes of lump and 160 of directory; the open handle must know the new size as well.
    EXPECT_EQ(wad.size(), kSize + 860);
    EXPECT_FALSE(exists(journal));
    EXPECT_TRUE(wad.check_unchanged(path).ok());

    // A range may start only where the file (as the ranges before it leave
    // it) ends, never beyond.
    ASSERT_TRUE(wad.truncate(kSize).ok());
    // Without this the truncation would count as a change on disk, and the write below could be
    // refused for that instead of for the gap.
    ASSERT_TRUE(wad.refresh_identity().ok());
    // One byte past the end is already too far; a range at kSize itself would be accepted.
    const std::vector<wad::Write> gap = {{kSize + 1, lump}};
    EXPECT_EQ(wad::journaled_write(wad, path, gap).error(),
              "a write lies outside doom.wad: nothing was written");
    EXPECT_EQ(fixture::read_file(path).size(), kSize);
}

TEST_F(GrowingJournalTest, AFailureAnywhereLeavesTheWadAsItWasAndAsLong)
{
    expect_every_failure_undone();
}

TEST_F(GrowingJournalTest, AStopAnywhereIsUndoneOrDoneAtTheNextOpen)
{
    expect_every_stop_recovered();
}

// ---------------------------------------------------------------- recovery

class RecoveryTest : public JournalTest {
protected:
    // The journal a write of `writes` makes, and the WAD half written: the
    // first range new, the others old.  The writer merges a and c, which
    // overlap, into one range.
    void interrupted(const wad::JournaledFile& names)
    {
        // The caller chooses the identity, so the same leftover can be made to belong to this file
        // or to another. The size after the write is that of `changed`.
        wad::Journal j{names, {}, changed.size()};
        for (const auto& [offset, length] : {std::pair<size_t, size_t>{1000, 100}, {5000, 300}}) {
            const auto at = static_cast<long>(offset), end = static_cast<long>(offset + length);
            // Each range pairs the old bytes, which playback puts back, with the sums of the new
            // bytes, taken from `changed`.
            j.ranges.push_back(
                {offset, Bytes(original.begin() + at, original.begin() + end),
                 wad::chunk_sums(offset, Bytes(changed.begin() + at, changed.begin() + end))});
        }
        write_journal(wad::encode_journal(j));
        Bytes half = original;
        std::copy(changed.begin() + 1000, changed.begin() + 1100, half.begin() + 1000);
        // Relies on write_file keeping the inode: a replaced file would no longer match the
        // identity in the journal, and recovery would call it foreign.
        fixture::write_file(path, half);
    }
    void write_journal(const Bytes& bytes)
    {
        fixture::write_file(journal, bytes);
        ::chmod(journal.c_str(), 0600);
    }
    wad::JournaledFile this_file() const
    {
        return {wad.identity().device, wad.identity().inode, wad.identity().size};
    }
    wad::Result<wad::RecoveryOutcome> reopen_and_recover()
    {
        // The handle still has the identity from before the half-written contents were put in
        // place, so it is opened again, as at a new start of the program.
        wad.close();
        EXPECT_TRUE(wad.open(path).ok());
        return wad::recover(path, wad);
    }
};

TEST_F(RecoveryTest, NoJournalNothingToDo)
{
    const auto r = wad::recover(path, wad);
    ASSERT_TRUE(r.ok());
    EXPECT_EQ(r->what, wad::Recovery::nothing);
    EXPECT_EQ(r->message, "");
}

TEST_F(RecoveryTest, AWholeJournalOfThisFileIsPlayedBackAndRemoved)
{
    interrupted(this_file());
    const auto r = reopen_and_recover();
    ASSERT_TRUE(r.ok()) << r.error();
    EXPECT_EQ(r->what, wad::Recovery::undone);
    EXPECT_EQ(r->message, "An interrupted save of doom.wad was undone");
    EXPECT_EQ(fixture::read_file(path), original);
    EXPECT_FALSE(exists(journal));
    EXPECT_TRUE(wad.check_unchanged(path).ok());
}

TEST_F(RecoveryTest, APartialJournalIsRemovedAndTheWadLeftAlone)
{
    // A valid journal before it is cut, naming this very file, so that only the missing bytes can
    // be the reason to discard it.
    const Bytes whole =
        wad::encode_journal({this_file(), {{1000, a, wad::chunk_sums(1000, a)}}, kSize});
    // An empty file, a cut inside the 56-byte header, and a journal lacking just the last byte of
    // its checksum.
    for (const size_t cut : {size_t{0}, size_t{20}, whole.size() - 1}) {
        SCOPED_TRACE(cut);
        write_journal(Bytes(whole.begin(), whole.begin() + static_cast<long>(cut)));
        const auto r = wad::recover(path, wad);
        ASSERT_TRUE(r.ok()) << r.error();
        EXPECT_EQ(r->what, wad::Recovery::discarded);
        EXPECT_EQ(r->message, "");
        EXPECT_FALSE(exists(journal));
        EXPECT_EQ(fixture::read_file(path), original);
    }
}

TEST_F(RecoveryTest, AJournalOfAnotherFileIsLeftAloneAndSaid)
{
    const wad::JournaledFile mine = this_file();
    // Each differs from this file in one value only, so a match of the inode alone or of the
    // device alone must not be enough.
    const wad::JournaledFile others[] = {
        {mine.device, mine.inode + 1, mine.size},
        {mine.device + 1, mine.inode, mine.size},
    };
    for (const wad::JournaledFile& other : others) {
        interrupted(other);
        const Bytes wad_before = fixture::read_file(path),
                    journal_before = fixture::read_file(journal);
        const auto r = reopen_and_recover();
        ASSERT_TRUE(r.ok()) << r.error();
        EXPECT_EQ(r->what, wad::Recovery::foreign);
        EXPECT_EQ(r->message, "doom.wad.kesto-journal is not a journal of doom.wad: left alone");
        EXPECT_EQ(fixture::read_file(path), wad_before);
        EXPECT_EQ(fixture::read_file(journal), journal_before);
    }
    // Nor is anything followed through a link.
    ::unlink(journal.c_str());
    // The link leads to the WAD itself, so following it would read the WAD as a journal, and a
    // removal or write through it would hit the wrong file.
    ASSERT_EQ(::symlink(path.c_str(), journal.c_str()), 0);
    const auto r = wad::recover(path, wad);
    ASSERT_TRUE(r.ok());
    EXPECT_EQ(r->what, wad::Recovery::foreign);
    EXPECT_TRUE(exists(journal));
}

TEST_F(RecoveryTest, AReadOnlyOpenOnlySaysThatAJournalWaits)
{
    interrupted(this_file());
    const Bytes half = fixture::read_file(path);
    fileio::CheckedFile ro;
    ASSERT_TRUE(ro.open_for_reading(path).ok());
    const auto r = wad::recover(path, ro);
    // A waiting journal is not an error: the open goes on, and the outcome carries the message to
    // show.
    ASSERT_TRUE(r.ok());
    EXPECT_EQ(r->what, wad::Recovery::waiting);
    EXPECT_EQ(r->message,
              "An interrupted save of doom.wad waits to be undone: doom.wad was read as it is");
    EXPECT_EQ(fixture::read_file(path), half);
    EXPECT_TRUE(exists(journal));

    // A file nobody here may write is said to be so: no open of this user's
    // can undo the save.
    ro.close();
    if (!fixture::forbid_writes(path)) GTEST_SKIP() << "no way to make the file unwritable";
    // An ordinary open of an unwritable file succeeds but falls back to read-only. That is told
    // apart from a chosen read-only open by the message alone.
    ASSERT_TRUE(ro.open(path).ok());
    ASSERT_TRUE(ro.read_only());
    const auto locked = wad::recover(path, ro);
    ASSERT_TRUE(locked.ok());
    EXPECT_EQ(locked->message,
              "An interrupted save of doom.wad waits to be undone: doom.wad is read-only");
    fixture::allow_writes(path);
}

TEST_F(RecoveryTest, APlaybackThatFailsKeepsTheJournalForTheNextOpen)
{
    interrupted(this_file());
    wad.close();
    ASSERT_TRUE(wad.open(path).ok());
    // Only writes fail, so recovery can still read and accept the journal and breaks off while
    // putting the old bytes back.
    fileio::io_faults::set_hook([](Op op) { return op == Op::write ? EIO : 0; });
    const auto failed = wad::recover(path, wad);
    fileio::io_faults::set_hook({});
    ASSERT_FALSE(failed.ok());
    EXPECT_NE(failed.error().find("cannot undo the interrupted save of doom.wad"),
              std::string::npos);
    // The journal holds the only copy of the old bytes, so it may go only after a playback that
    // succeeded.
    EXPECT_TRUE(exists(journal));

    // Playback can be repeated: it writes the same old bytes at the same offsets, whatever the
    // failed attempt got done.
    const auto r = reopen_and_recover();
    ASSERT_TRUE(r.ok()) << r.error();
    EXPECT_EQ(r->what, wad::Recovery::undone);
    EXPECT_EQ(fixture::read_file(path), original);
}

} // namespace
