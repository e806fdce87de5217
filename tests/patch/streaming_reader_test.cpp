// The patch reader takes its file in one pass, a chunk at a time: line
// numbers of every kind of line end, lines of any length, the bound on a
// word's length, endless input, and a read error in the middle of a file.
#include <gtest/gtest.h>

#include <sys/types.h>

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "patch_files.h"

using namespace patch_test;

namespace {

constexpr size_t kMaxToken = 4096;

// Every kind of line end counts once: the refusal names the fourth line
// (header, record, an empty line, the bad record).
TEST(StreamingReader, LineEndsOfEveryKindCountOnce)
{
    const struct {
        const char* what;
        std::string end;
    } kEnds[] = {{"LF", "\n"}, {"CR LF", "\r\n"}, {"CR alone", "\r"}};
    for (const auto& e : kEnds) {
        SCOPED_TRACE(e.what);
        WadOnDisk w;
        const Applied a = w.apply("0 0 4 0.11" + e.end + "000 0001 0002" + e.end + e.end +
                                  "000 zz 1" + e.end + "%" + e.end);
        EXPECT_FALSE(a.ok);
        EXPECT_EQ(a.err, "Line 4: record 0: \"zz\" is not a hexadecimal number\n");
    }
    // LF CR is two line ends; CR CR LF is two as well.
    WadOnDisk w;
    EXPECT_EQ(w.apply("0 0 4 0.11\n\r000 zz 1\n%\n").err,
              "Line 3: record 0: \"zz\" is not a hexadecimal number\n");
    EXPECT_EQ(w.apply("0 0 4 0.11\r\r\n000 zz 1\n%\n").err,
              "Line 3: record 0: \"zz\" is not a hexadecimal number\n");
    // A CR alone ends the header's line in a block that applies.
    const Applied a = w.apply("0 0 4 0.11\r000 0007 0008\r%\r");
    EXPECT_TRUE(a.ok);
    EXPECT_EQ(a.err, "1 VERTEXES patched for E1M1\n");
}

// A line of any length is read; a word of kMaxToken bytes is read, one
// byte more ends the run with its line: the block it is in is not written,
// the blocks before it stay.
TEST(StreamingReader, LinesOfAnyLengthAndTheLongestWord)
{
    const std::string first = "0 1 4 0.11\n000 0003 0004\n%\n"; // lines 1-3
    const std::string record = "000 0001 0002";
    const struct {
        const char* what;
        std::string line; // line 5, in the second block
        bool applies;
    } kLines[] = {
        {"blanks far past a chunk", record + std::string(200 * 1024, ' '), true},
        {"tabs far past a chunk", record + std::string(3 * 64 * 1024, '\t'), true},
        {"one word to the bound", "000 0001 " + std::string(kMaxToken - 1, '0') + "2", true},
        {"one word past the bound", "000 0001 " + std::string(kMaxToken, '0') + "2", false},
        {"a name past the bound", "000 0001 " + std::string(kMaxToken + 1, 'A'), false},
    };
    for (const auto& c : kLines) {
        SCOPED_TRACE(c.what);
        WadOnDisk w;
        const fixture::Bytes before = w.bytes();
        const Applied a =
            w.apply(first + "0 0 4 0.11\n" + c.line + "\n%\n" + "0 2 4 0.11\n000 0005 0006\n%\n");
        const fixture::Bytes after = w.bytes();
        const auto vertex0 = [&](const fixture::Bytes& f, const char* marker) {
            return fixture::map_lump(f, marker, "VERTEXES")[0];
        };
        EXPECT_EQ(vertex0(after, "E1M2"), std::byte{3}) << "the block before it is applied";
        if (c.applies) {
            EXPECT_TRUE(a.ok);
            EXPECT_EQ(a.err, "1 VERTEXES patched for E1M2\n1 VERTEXES patched for E1M1\n"
                             "1 VERTEXES patched for E1M3\n");
            EXPECT_EQ(vertex0(after, "E1M1"), std::byte{1});
        } else {
            EXPECT_FALSE(a.ok);
            EXPECT_EQ(a.err, "1 VERTEXES patched for E1M2\n"
                             "Line 5: word too long (more than 4096 characters)\n");
            EXPECT_EQ(vertex0(after, "E1M1"), vertex0(before, "E1M1")) << "the cut block";
            EXPECT_EQ(vertex0(after, "E1M3"), vertex0(before, "E1M3")) << "a block after it";
        }
    }
}

// A whole dump joined onto one line (line ends are white space like any
// other) applies every block, however long the line: the dump of all the
// lumps of a map, repeated past 256 KB, its line ends made blanks, gives
// the messages it gives as it was written.
TEST(StreamingReader, DumpJoinedOnOneLineAppliesEveryBlock)
{
    WadOnDisk w;
    const std::string once = w.dump_of(0, 0, wad::MAPLUMP_ALL);
    ASSERT_FALSE(once.empty());
    std::string dump;
    while (dump.size() < 256 * 1024) dump += once;
    std::string joined = dump;
    std::replace(joined.begin(), joined.end(), '\n', ' ');
    const Applied lines = w.apply(dump);
    const Applied one = w.apply(joined);
    EXPECT_TRUE(lines.ok) << lines.err;
    EXPECT_TRUE(one.ok) << one.err;
    EXPECT_EQ(one.err, lines.err);
    EXPECT_NE(one.err.find("VERTEXES patched for E1M1"), std::string::npos);
}

// A stream without end (here /dev/zero: one endless word) ends after its
// first kMaxToken bytes and a chunk, not when memory runs out.
TEST(StreamingReader, EndlessInputEndsWithWordTooLong)
{
    WadOnDisk w;
    std::FILE* fp = std::fopen("/dev/zero", "r");
    ASSERT_NE(fp, nullptr);
    std::string err;
    wad::Result<bool> applied = false;
    support::capture_output(
        [&] { applied = patch::dopatch(fp, w.wad, w.selection, patch_test::ErrorLines()); }, &err);
    EXPECT_LE(std::ftell(fp), 4 * 64 * 1024L) << "read far beyond the word";
    std::fclose(fp);
    ASSERT_TRUE(applied.ok());
    EXPECT_FALSE(*applied);
    EXPECT_EQ(err, "Line 1: word too long (more than 4096 characters)\n");
}

// A stream that hands out `text` in pieces of `piece` bytes, then fails.
struct FailingStream {
    std::string text;
    size_t piece = 0;
    size_t at = 0;

    static ssize_t read(void* cookie, char* buf, size_t size)
    {
        auto* s = static_cast<FailingStream*>(cookie);
        if (s->at == s->text.size()) {
            errno = EIO;
            return -1;
        }
        const size_t n = std::min({size, s->piece, s->text.size() - s->at});
        std::memcpy(buf, s->text.data() + s->at, n);
        s->at += n;
        return static_cast<ssize_t>(n);
    }
};

// The file is applied as it is read: the blocks before a read error are
// written, the block it cuts is not, and the run says so.
TEST(StreamingReader, ReadErrorCutsTheRunAtItsBlock)
{
    WadOnDisk w;
    const fixture::Bytes before = w.bytes();
    FailingStream s;
    s.text = "0 1 4 0.11\n000 0003 0004\n%\n0 0 4 0.11\n000 0001 0002\n";
    s.piece = 7; // tokens cut between reads, too
    std::FILE* fp = fopencookie(&s, "r", cookie_io_functions_t{&FailingStream::read, {}, {}, {}});
    ASSERT_NE(fp, nullptr);
    std::string err;
    wad::Result<bool> applied = true;
    support::capture_output(
        [&] { applied = patch::dopatch(fp, w.wad, w.selection, patch_test::ErrorLines()); }, &err);
    std::fclose(fp);
    ASSERT_TRUE(applied.ok());
    EXPECT_FALSE(*applied);
    EXPECT_EQ(err, "1 VERTEXES patched for E1M2\nThe patch file could not be read\n");
    const fixture::Bytes after = w.bytes();
    EXPECT_EQ(fixture::map_lump(after, "E1M2", "VERTEXES")[0], std::byte{3});
    EXPECT_TRUE(fixture::map_lump(after, "E1M1", "VERTEXES") ==
                fixture::map_lump(before, "E1M1", "VERTEXES"));
}

// Tokens that straddle the reader's chunks: a file of many blocks, far
// larger than a chunk, with lines of every length up to the bound.
TEST(StreamingReader, TokensAcrossChunksReadAsInOnePiece)
{
    WadOnDisk w;
    std::string text, expected;
    for (int b = 0; b < 40; ++b) {
        const std::string pad(static_cast<size_t>(b) * 1637 % 30000, b % 2 ? ' ' : '\t');
        const std::string index = "00" + std::to_string(b % 6);
        const std::string x = "0" + std::to_string(b % 10) + "0";
        const std::string y = std::string(static_cast<size_t>(b) * 977 % 2000, '0') + "7";
        text += "0 0 4 0.11\n" + pad + index + " " + x + pad + " " + y + "\n%\n";
        expected += "1 VERTEXES patched for E1M1\n";
    }
    const Applied a = w.apply(text);
    EXPECT_TRUE(a.ok);
    EXPECT_EQ(a.err, expected);
    // Block 39 was the last to write vertex 3: x is 0x090, y 7.
    const fixture::Bytes v = fixture::map_lump(w.bytes(), "E1M1", "VERTEXES");
    EXPECT_EQ(v[3 * 4], std::byte{0x90});
    EXPECT_EQ(v[3 * 4 + 2], std::byte{7});
}

} // namespace
