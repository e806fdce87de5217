// Applying patch files to a WAD on disk: what the dump writes goes back
// unchanged, edits land exactly where they say, and every kind of bad input
// is refused with its line, leaving the file as it was.
#include <gtest/gtest.h>

#include <sys/resource.h>

#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <fstream>
#include <numeric>
#include <set>
#include <string>
#include <vector>

#include "fileio/io_faults.h"
#include "odd_names.h"
#include "patch_files.h"

using namespace patch_test;

namespace {

uint32_t lump_adr(const fixture::Bytes& wad, const std::string& marker, const std::string& lump)
{
    const int i = fixture::find_map_lump(wad, marker, lump);
    EXPECT_GE(i, 0) << marker << " " << lump;
    return fixture::directory(wad)[static_cast<size_t>(i)].adr;
}

int16_t word_at(const fixture::Bytes& wad, size_t at)
{
    int16_t v;
    std::memcpy(&v, wad.data() + at, 2);
    return v;
}

// Positions where two files of the same size differ.
std::vector<size_t> differences(const fixture::Bytes& a, const fixture::Bytes& b)
{
    EXPECT_EQ(a.size(), b.size());
    std::vector<size_t> at;
    for (size_t i = 0; i < a.size() && i < b.size(); ++i)
        if (a[i] != b[i]) at.push_back(i);
    return at;
}

// Dumps every record lump of every map, applies the lot unchanged, and
// checks the file and the messages: one per non-empty lump, with its count.
// Blocks that change no byte cost no write and no sync.
void expect_round_trip(WadOnDisk& w)
{
    std::string text, expected;
    int maps = 0;
    for (int slot = 0; slot < wad::kMapSlots; ++slot) {
        if (!w.wad.present(wad::MapId{slot / 9, slot % 9})) continue;
        ++maps;
        const int ep = slot / 9, map = slot % 9;
        text += w.dump_of(ep, map, wad::MAPLUMP_ALL);
        for (int code = 1; code <= 8; ++code) {
            const uint32_t count = w.wad.entry(wad::MapId{slot / 9, slot % 9}, code).size /
                                   static_cast<uint32_t>(wad::kRecordSize[code]);
            if (count > 0)
                expected += std::to_string(count) + " " + wad::kLumpName[code] + " patched for E" +
                            std::to_string(ep + 1) + "M" + std::to_string(map + 1) + "\n";
        }
    }
    ASSERT_GT(maps, 0);
    const fixture::Bytes before = w.bytes();
    int writes = 0;
    fileio::io_faults::set_hook([&](fileio::io_faults::Op op) {
        if (op != fileio::io_faults::Op::close) ++writes;
        return 0;
    });
    const Applied a = w.apply(text);
    fileio::io_faults::set_hook({});
    EXPECT_TRUE(a.ok);
    EXPECT_EQ(a.err, expected);
    EXPECT_TRUE(w.bytes() == before) << "the file changed";
    EXPECT_EQ(writes, 0) << "an unchanged block was written";
}

TEST(DoPatch, UnchangedDumpOfEveryMapLeavesTheFixtureIdentical)
{
    WadOnDisk w;
    expect_round_trip(w);
}

TEST(DoPatch, UnchangedDumpOfEveryMapLeavesClassicFreedoomIdentical)
{
    if (!fixture::have_freedoom()) GTEST_SKIP() << "freedoom1.wad is not installed";
    fixture::TempDir tmp;
    WadOnDisk w(fixture::read_file(fixture::classic_freedoom(tmp)));
    expect_round_trip(w);
}

TEST(DoPatch, OneEditedFieldChangesOnlyItsBytes)
{
    if (!fixture::have_freedoom()) GTEST_SKIP() << "freedoom1.wad is not installed";
    WadOnDisk w(fixture::read_file(KESTO_FREEDOOM_WAD));
    std::string text = w.dump_of(0, 0, wad::MAPLUMP_THINGS);
    // Record 5's type field: the fifth token of the line "005 ...".
    const size_t line = text.find("\n005 ");
    ASSERT_NE(line, std::string::npos);
    const size_t type_at = line + 1 + 4 + 5 + 5 + text.substr(line + 15).find(' ') + 1;
    const std::string old_type = text.substr(type_at, 4);
    const std::string new_type = old_type == "0bbc" ? "0bb9" : "0bbc";
    text.replace(type_at, 4, new_type);

    const fixture::Bytes before = w.bytes();
    const Applied a = w.apply(text);
    EXPECT_TRUE(a.ok) << a.err;
    const fixture::Bytes after = w.bytes();
    const size_t field = lump_adr(after, "E1M1", "THINGS") + 5 * 10 + 6;
    EXPECT_EQ(static_cast<uint16_t>(word_at(after, field)), std::stoul(new_type, nullptr, 16));
    for (size_t at : differences(before, after))
        EXPECT_TRUE(at == field || at == field + 1) << "byte " << at << " changed";
}

TEST(DoPatch, BlockNamingOnlyRecord3)
{
    WadOnDisk w;
    const fixture::Bytes before = w.bytes();
    const Applied a = w.apply("0 0 1 0.11\n003 0010 ffe0 045 0bbc 03\n%\n");
    EXPECT_TRUE(a.ok);
    EXPECT_EQ(a.err, "1 THINGS patched for E1M1\n");
    const fixture::Bytes after = w.bytes();
    const size_t rec = lump_adr(after, "E1M1", "THINGS") + 3 * 10;
    EXPECT_EQ(word_at(after, rec), 0x10);
    EXPECT_EQ(word_at(after, rec + 2), -32);
    EXPECT_EQ(word_at(after, rec + 4), 45);
    EXPECT_EQ(word_at(after, rec + 6), 0xbbc);
    EXPECT_EQ(word_at(after, rec + 8), 3);
    for (size_t at : differences(before, after))
        EXPECT_TRUE(at >= rec && at < rec + 10) << "byte " << at << " changed";
}

TEST(DoPatch, HeaderMovesTheSelectionToItsMap)
{
    WadOnDisk w;
    const Applied a = w.apply("1 3 4 0.11\n000 0005 0006\n%\n");
    EXPECT_EQ(a.err, "1 VERTEXES patched for E2M4\n");
    EXPECT_EQ(w.selection.ep, 1);
    EXPECT_EQ(w.selection.map, 3);
    const fixture::Bytes after = w.bytes();
    EXPECT_EQ(word_at(after, lump_adr(after, "E2M4", "VERTEXES")), 5);
    EXPECT_EQ(word_at(after, lump_adr(after, "E1M1", "VERTEXES")), 0);
}

TEST(DoPatch, SecondBlockForALumpStartsFromTheFirst)
{
    WadOnDisk w;
    const Applied a = w.apply("0 0 4 0.11\n000 0001 0001\n%\n0 0 4 0.11\n001 0002 0002\n%\n");
    EXPECT_EQ(a.err, "1 VERTEXES patched for E1M1\n1 VERTEXES patched for E1M1\n");
    const fixture::Bytes after = w.bytes();
    const size_t v = lump_adr(after, "E1M1", "VERTEXES");
    EXPECT_EQ(word_at(after, v), 1);
    EXPECT_EQ(word_at(after, v + 4), 2);
}

TEST(DoPatch, IndexTokenIsAlwaysDecimal)
{
    fixture::WadImage img = fixture::classic_wad();
    for (fixture::Lump& l : img.lumps)
        if (l.name == "VERTEXES") {
            l.data = fixture::to_bytes(std::vector<wad::Vertex>(12, wad::Vertex{0, 0}));
            break;
        }
    WadOnDisk w(img.bytes());
    const Applied a = w.apply("0 0 4 0.11\n010 0001 0002\n%\n");
    EXPECT_EQ(a.err, "1 VERTEXES patched for E1M1\n");
    const fixture::Bytes after = w.bytes();
    const size_t v = lump_adr(after, "E1M1", "VERTEXES");
    EXPECT_EQ(word_at(after, v + 10 * 4), 1);
    EXPECT_EQ(word_at(after, v + 8 * 4), 0);
}

TEST(DoPatch, EmptyBlockRewritesTheLumpSilently)
{
    WadOnDisk w;
    const fixture::Bytes before = w.bytes();
    const Applied a = w.apply("0 0 2 0.11\n%\n");
    EXPECT_TRUE(a.ok);
    EXPECT_EQ(a.err, "");
    EXPECT_TRUE(w.bytes() == before);
}

TEST(DoPatch, NamesAreStoredAsTheDumpWritesThem)
{
    WadOnDisk w;
    const Applied a = w.apply("0 0 3 0.11\n000 0000 0000 STEP1 STEP1@@@ A~B 001\n%\n");
    EXPECT_EQ(a.err, "1 SIDEDEFS patched for E1M1\n");
    const fixture::Bytes after = w.bytes();
    const char* side =
        reinterpret_cast<const char*>(after.data() + lump_adr(after, "E1M1", "SIDEDEFS"));
    EXPECT_EQ(std::string(side + 4, 8), std::string("STEP1\0\0\0", 8));
    EXPECT_EQ(std::string(side + 12, 8), std::string("STEP1\0\0\0", 8));
    EXPECT_EQ(std::string(side + 20, 8), std::string("A B\0\0\0\0\0", 8));
}

// A name field is read as a name even when it begins with %: only a %
// where a record would begin, a % alone, or a % where a number is due ends
// the block.
TEST(DoPatch, NamesBeginningWithPercentAreNames)
{
    const struct {
        const char* text;
        const char* message;
        const char* lump; // where the name is checked, "" when refused
        size_t at;        // its offset in the lump
        std::string name;
    } kCases[] = {
        {"0 0 3 0.11\n000 0000 0000 %ABC - - 000\n%\n", "1 SIDEDEFS patched for E1M1\n", "SIDEDEFS",
         4, std::string("%ABC\0\0\0\0", 8)},
        {"0 0 3 0.11\n000 0000 0000 - - %@@@@@@@ 000\n%\n", "1 SIDEDEFS patched for E1M1\n",
         "SIDEDEFS", 20, std::string("%\0\0\0\0\0\0\0", 8)},
        {"0 0 8 0.11\n000 0000 0080 %FLAT %%%%%%%% 00a0 0000 0000\n%\n",
         "1 SECTORS patched for E1M1\n", "SECTORS", 12, std::string("%%%%%%%%", 8)},
        {"0 0 3 0.11\n000 0000 0000 STEP1\n%\n", "Line 3: record 0 has too few fields\n", "", 0,
         ""},
        {"0 0 3 0.11\n000 0000\n%\n", "Line 3: record 0 has too few fields\n", "", 0, ""},
        {"0 0 3 0.11\n000 0000 0000 - %\n", "Line 2: record 0 has too few fields\n", "", 0, ""},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.text);
        WadOnDisk w;
        const fixture::Bytes before = w.bytes();
        const Applied a = w.apply(c.text);
        EXPECT_EQ(a.err, c.message);
        const fixture::Bytes after = w.bytes();
        if (*c.lump) {
            EXPECT_TRUE(a.ok);
            const char* rec =
                reinterpret_cast<const char*>(after.data() + lump_adr(after, "E1M1", c.lump));
            EXPECT_EQ(std::string(rec + c.at, 8), c.name);
        } else {
            EXPECT_FALSE(a.ok);
            EXPECT_TRUE(after == before);
        }
    }
}

TEST(DoPatch, CrLfLinesAndAMissingLastTerminatorAreRead)
{
    WadOnDisk w;
    const Applied a = w.apply("0 0 4 0.11\r\n000 0007 0008\r\n%\r\n0 1 4 0.11\r\n000 0009 000a");
    EXPECT_TRUE(a.ok);
    EXPECT_EQ(a.err, "1 VERTEXES patched for E1M1\n1 VERTEXES patched for E1M2\n");
    const fixture::Bytes after = w.bytes();
    EXPECT_EQ(word_at(after, lump_adr(after, "E1M2", "VERTEXES") + 2), 10);
}

// The dump's warning says exactly which names do not come back: a sidedef
// holding each kind of name, dumped and applied back.
TEST(DoPatch, NamesTheDumpWarnsOfAreThoseThatDoNotComeBack)
{
    int n = 0;
    for (const NameCase& c : kNameCases) {
        SCOPED_TRACE(c.what);
        fixture::WadImage img = fixture::classic_wad();
        for (fixture::Lump& l : img.lumps)
            if (l.name == "SIDEDEFS") {
                // Sidedef 2, its low, high or full name in turn.
                std::memcpy(l.data.data() + 2 * 30 + 4 + 8 * (n++ % 3), c.name.data(), 8);
                break;
            }
        WadOnDisk w(img.bytes());
        std::string text, said;
        support::capture_output([&] { text = w.dump_of(0, 0, wad::MAPLUMP_SIDES); }, &said);
        const fixture::Bytes before = w.bytes();
        const Applied a = w.apply(text);
        const bool came_back = a.ok && w.bytes() == before;
        EXPECT_EQ(came_back, !c.changes) << a.err;
        EXPECT_EQ(said, c.changes ? "SIDEDEFS 2: names that do not apply back unchanged\n" : "");
    }
}

struct BadInput {
    const char* text;
    const char* message;
};

const BadInput kBadInputs[] = {
    {"0 0 1 0.11\n-01 0 0 0 1 0\n%\n", "Line 2: no record -1 in THINGS of E1M1 (4 records)"},
    {"0 0 1 0.11\n000 0 0 0 1 0\n004 0 0 0 1 0\n%\n",
     "Line 3: no record 4 in THINGS of E1M1 (4 records)"},
    {"0 0 1 0.11\n99999999999999999999 0 0 0 1 0\n%\n", "Line 2: no record "},
    {"0 0 1 0.11\nx1 0 0 0 1 0\n%\n", "Line 2: record index \"x1\" is not a decimal number"},
    {"0 0 1 0.11\n000 0400\nfe00 090 0bbz 07\n%\n",
     "Line 3: record 0: \"0bbz\" is not a hexadecimal number"},
    {"0 0 1 0.11\n000 10000 fe00 090 0001 07\n%\n",
     "Line 2: record 0: \"10000\" does not fit in 16 bits"},
    {"0 0 1 0.11\n000 0400 fe00 40000 0001 07\n%\n",
     "Line 2: record 0: angle \"40000\" is outside -32768 to 32767"},
    {"0 0 1 0.11\n000 0400 fe00 9x 0001 07\n%\n",
     "Line 2: record 0: angle \"9x\" is not a decimal number"},
    {"0 0 3 0.11\n000 0 0 ABCDEFGHI - - 0\n%\n",
     "Line 2: record 0: name \"ABCDEFGHI\" is longer than 8 characters"},
    {"0 0 x 0.11\n000 0 0 0 1 0\n%\n", "Line 1: header is not four numbers"},
    {"0 0 1 zero\n%\n", "Line 1: header is not four numbers"},
    {"\n0 0 1\n%\n", "Line 2: header is not four numbers"},
    {"0 0", "Line 1: header is not four numbers"},
    {"3 0 1 0.11\n000 0 0 0 1 0\n%\n", "Line 1: E4M1 is not in doom.wad"},
    {"7 0 1 0.11\n%\n", "Line 1: E8M1 is not in doom.wad"},
    {"0 -1 1 0.11\n%\n", "Line 1: map number 0 is out of range (1 to 9)"},
    {"0 9 1 0.11\n%\n", "Line 1: map number 10 is out of range (1 to 9)"},
    {"1 42 1 0.11\n%\n", "Line 1: map number 43 is out of range (1 to 9)"},
    {"0 99999999999999999999 1 0.11\n%\n",
     "Line 1: map number 9223372036854775807 is out of range (1 to 9)"},
    {"99999999999999999999 0 1 0.11\n%\n", "Line 1: E9223372036854775807M1 is not in doom.wad"},
    {"0 0 1 0.11\n000 0400 fe00", "Line 2: end of file inside record 0"},
    // Cut after a line end: still the record's last line, not one past the file.
    {"0 0 1 0.11\n000 0400 fe00\n\n", "Line 2: end of file inside record 0"},
    {"0 0 1 0.11\n000 0400 fe00\n%\n", "Line 3: record 0 has too few fields"},
};

TEST(DoPatch, BadInputIsRefusedWithItsLineAndChangesNothing)
{
    WadOnDisk w;
    const fixture::Bytes before = w.bytes();
    for (const BadInput& c : kBadInputs) {
        SCOPED_TRACE(c.text);
        const Applied a = w.apply(c.text);
        EXPECT_FALSE(a.ok);
        EXPECT_EQ(a.err.rfind(c.message, 0), 0u) << a.err;
        EXPECT_EQ(std::count(a.err.begin(), a.err.end(), '\n'), 1) << a.err;
        EXPECT_TRUE(w.bytes() == before) << "the file changed";
    }
}

// A control byte in a refused field is shown by its number: a NUL would
// end the message before the reason, an escape sequence would act on the
// terminal.  The quoted text stays at 20 bytes of the field.
TEST(DoPatch, ControlBytesInARefusedFieldAreShownEscaped)
{
    using namespace std::string_literals;
    struct Case {
        std::string text;
        const char* message;
    };
    const Case cases[] = {
        {"0 0 1 0.11\n000 04\0"s
         "00 fe00 090 0001 07\n%\n",
         "Line 2: record 0: \"04\\x0000\" is not a hexadecimal number\n"},
        {"0 0 1 0.11\n000 0400 fe00 9\x1b[2J 0001 07\n%\n",
         "Line 2: record 0: angle \"9\\x1b[2J\" is not a decimal number\n"},
        {"0 0 1 0.11\n0\x7f"
         "1 0 0 0 1 0\n%\n",
         "Line 2: record index \"0\\x7f1\" is not a decimal number\n"},
        {"0 0 3 0.11\n000 0 0 ABCD\0EFGHI - - 0\n%\n"s,
         "Line 2: record 0: name \"ABCD\\x00EFGHI\" is longer than 8 characters\n"},
        {"0 0 1 0.11\n000 \x01\x02\x03\x04\x05\x06\x07\x08\x0e\x0f"
         "\x10\x11\x12\x13\x14\x15\x16\x17\x18\x19\x1a 0 0 1 0\n%\n",
         "Line 2: record 0: \"\\x01\\x02\\x03\\x04\\x05\\x06\\x07\\x08\\x0e\\x0f\\x10\\x11\\x12"
         "\\x13\\x14\\x15\\x16\\x17\\x18\\x19...\" is not a hexadecimal number\n"},
    };
    WadOnDisk w;
    const fixture::Bytes before = w.bytes();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        const Applied a = w.apply(c.text);
        EXPECT_FALSE(a.ok);
        EXPECT_EQ(a.err, c.message);
        EXPECT_TRUE(w.bytes() == before) << "the file changed";
    }
}

TEST(DoPatch, DamagedBlockBetweenTwoGoodOnesRejectsOnlyItself)
{
    WadOnDisk w;
    const fixture::Bytes before = w.bytes();
    const Applied a = w.apply("0 0 4 0.11\n000 0001 0001\n%\n"
                              "0 1 1 0.11\n000 0001 0001 000 0001 07\n001 0001 0001 zzz 0001 07\n"
                              "0 2 4 0.11\n000 0001 0001\n%\n"
                              "0 2 4 0.11\n001 0003 0003\n%\n");
    EXPECT_FALSE(a.ok);
    EXPECT_EQ(a.err, "1 VERTEXES patched for E1M1\n"
                     "Line 6: record 1: angle \"zzz\" is not a decimal number\n"
                     "1 VERTEXES patched for E1M3\n");
    const fixture::Bytes after = w.bytes();
    EXPECT_EQ(word_at(after, lump_adr(after, "E1M1", "VERTEXES")), 1);
    // The damaged block's lines, headers look-alikes included, are passed
    // over up to its % line: E1M3's record 0 is untouched.
    EXPECT_EQ(word_at(after, lump_adr(after, "E1M3", "VERTEXES")), 0);
    EXPECT_EQ(word_at(after, lump_adr(after, "E1M3", "VERTEXES") + 4), 3);
    const size_t things = lump_adr(after, "E1M2", "THINGS");
    EXPECT_TRUE(
        std::equal(after.begin() + things, after.begin() + things + 40, before.begin() + things));
}

TEST(DoPatch, UnsupportedTypesArePassedOverToTheirTerminator)
{
    for (const char* type : {"0", "9", "10", "11", "-1", "200", "4294967297"}) {
        SCOPED_TRACE(type);
        WadOnDisk w;
        const fixture::Bytes before = w.bytes();
        const Applied a = w.apply(std::string("0 0 ") + type + " 0.11\n000 1 2 3\n0 0 1 0.11\n%\n" +
                                  "0 0 4 0.11\n000 0001 0001\n%\n");
        EXPECT_FALSE(a.ok);
        EXPECT_EQ(a.err, "Type Not Valid (or not supported)\n1 VERTEXES patched for E1M1\n");
        EXPECT_EQ(differences(before, w.bytes()).size(), 2u);
    }
}

// The patch code only names what happened; the sink the program supplies
// decides how it is shown.  A sink that writes down each call sees every
// message as what it is, in the order of the file.
class RecordingReport final : public patch::Reporter {
public:
    void say(const std::string& text) const override { calls.push_back("say: " + text); }
    void refused(const std::string& text) const override { calls.push_back("refused: " + text); }
    void refused_type() const override { calls.push_back("refused type"); }
    mutable std::vector<std::string> calls;
};

TEST(DoPatch, EachMessageReachesTheSinkAsWhatItIs)
{
    WadOnDisk w;
    const std::string file = w.dir().file("mixed.pat");
    {
        std::ofstream(file) << "0 0 9 0.11\n%\n"
                            << "0 0 4 0.11\n099 0001 0002\n%\n"
                            << "0 2 4 0.11\n000 0005 0006\n%\n"
                            << "0 1 4 0.11\n000 0005 0006" << std::string(70000, '6') << "\n%\n";
    }
    std::FILE* fp = std::fopen(file.c_str(), "r");
    ASSERT_NE(fp, nullptr);
    const RecordingReport report;
    const wad::Result<bool> applied = patch::dopatch(fp, w.wad, w.selection, report);
    std::fclose(fp);
    ASSERT_TRUE(applied.ok()) << applied.error();
    EXPECT_FALSE(*applied);
    EXPECT_EQ(report.calls,
              (std::vector<std::string>{
                  "refused type", "refused: Line 4: no record 99 in VERTEXES of E1M1 (6 records)",
                  "say: 1 VERTEXES patched for E1M3",
                  "say: Line 10: word too long (more than 4096 characters)"}));
}

TEST(DoPatch, ReadOnlyWadIsNotTouched)
{
    WadOnDisk w;
    w.wad.forbid_writes_for_tests();
    const fixture::Bytes before = w.bytes();
    const Applied a = w.apply("0 0 4 0.11\n000 0001 0001\n%\n");
    EXPECT_FALSE(a.ok);
    EXPECT_EQ(a.err, "doom.wad is read-only\n");
    EXPECT_TRUE(w.bytes() == before);
}

// A write that fails (here: the file may not grow past the lump's offset)
// is reported, and the block is not reported as patched.
using fixture::exists;

TEST(DoPatch, FailedWriteIsReported)
{
    WadOnDisk w;
    const fixture::Bytes before = w.bytes();
    const uint32_t adr = lump_adr(before, "E1M1", "VERTEXES");
    ASSERT_GT(adr, 200u); // room for the messages in the captured output
    rlimit old{};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &old), 0);
    rlimit small = old;
    small.rlim_cur = adr;
    const auto old_handler = std::signal(SIGXFSZ, SIG_IGN);
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    // The block after the failed one is not tried: the file stays the
    // original with some first blocks applied.
    const Applied a = w.apply("0 0 4 0.11\n000 0001 0001\n%\n0 1 4 0.11\n000 0001 0001\n%\n");
    ::setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, old_handler);
    EXPECT_FALSE(a.ok);
    EXPECT_EQ(a.err.rfind("Not patched: VERTEXES of E1M1: ", 0), 0u) << a.err;
    EXPECT_NE(a.err.find("File too large; undone, doom.wad is as it was\n"), std::string::npos)
        << a.err;
    EXPECT_EQ(std::count(a.err.begin(), a.err.end(), '\n'), 1) << a.err;
    EXPECT_TRUE(w.bytes() == before);
    EXPECT_FALSE(exists(w.path() + ".kesto-journal"));
}

} // namespace

namespace {

// The messages of a run that may be stopped: kept as they come.
class Said : public patch::Reporter {
public:
    void say(const std::string& text) const override { lines += text + "\n"; }
    void refused(const std::string& text) const override { say(text); }
    void refused_type() const override { say("Type Not Valid (or not supported)"); }
    mutable std::string lines;
};

} // namespace

// The blocks of a run go in as a few journaled changes: held until a
// message of another kind (a refusal), a second block for a held lump or
// the end.  Stopped before any file operation, or with that operation
// failing, the WAD (once opened again) is the original with some first
// blocks applied, and exactly those blocks were said to be patched.
TEST(DoPatch, AStopOrAFailureAnywhereLeavesSomeFirstBlocks)
{
    using fileio::io_faults::Op;
    const std::vector<std::string> blocks = {
        "0 0 1 0.11\n000 0011 0022 090 0001 07\n%\n",
        "0 0 4 0.11\n000 0005 0006\n001 0007 0008\n%\n",
        "0 0 1 0.11\n000 0033 0044 090 0001 07\n%\n", // the first block's lump again
        "0 0 4 0.11\n000 zzzz 0001\n%\n",             // refused, and applies nothing
        "0 1 4 0.11\n000 0009 0009\n%\n",
    };
    const std::vector<int> changes = {1, 1, 1, 0, 1}; // blocks that change a lump
    std::string patch;
    for (const std::string& b : blocks) patch += b;

    // The file after each first k blocks, applied one at a time.
    std::vector<fixture::Bytes> states;
    {
        WadOnDisk w;
        states.push_back(w.bytes());
        for (const std::string& b : blocks) {
            w.apply(b);
            states.push_back(w.bytes());
        }
    }
    const auto state_of = [&](const fixture::Bytes& bytes) {
        for (size_t k = 0; k < states.size(); ++k)
            if (states[k] == bytes) return static_cast<int>(k);
        return -1;
    };
    const auto said_patched = [](const std::string& lines) {
        int n = 0;
        for (size_t at = 0; (at = lines.find(" patched for ", at)) != std::string::npos; ++at) ++n;
        return n;
    };
    const auto patched_in = [&](int k) {
        return std::accumulate(changes.begin(), changes.begin() + k, 0);
    };

    int operations = 0, syncs = 0;
    {
        WadOnDisk w;
        fileio::io_faults::set_hook([&](Op op) {
            syncs += op == Op::sync || op == Op::sync_directory;
            return ++operations, 0;
        });
        const Applied a = w.apply(patch);
        fileio::io_faults::set_hook({});
        EXPECT_FALSE(a.ok);
        EXPECT_EQ(a.err, "1 THINGS patched for E1M1\n2 VERTEXES patched for E1M1\n"
                         "1 THINGS patched for E1M1\n"
                         "Line 12: record 0: \"zzzz\" is not a hexadecimal number\n"
                         "1 VERTEXES patched for E1M2\n");
        EXPECT_EQ(state_of(w.bytes()), 5);
    }
    // Three changes (the third block holds the first one's lump, the fourth
    // is refused) of four syncs each, not one change a block.
    EXPECT_EQ(syncs, 3 * 4);

    struct Stop {};
    std::set<int> stopped_states;
    for (int k = 1; k <= operations; ++k) {
        for (const bool fail : {false, true}) {
            SCOPED_TRACE((fail ? "failing operation " : "stopped at operation ") +
                         std::to_string(k));
            WadOnDisk w;
            const std::string file = w.dir().file("in.pat");
            std::ofstream(file) << patch;
            Said said;
            int n = 0;
            fileio::io_faults::set_hook([&](Op) {
                if (++n != k) return 0;
                if (!fail) throw Stop{};
                return EIO;
            });
            std::FILE* fp = std::fopen(file.c_str(), "r");
            bool threw = false;
            try {
                (void)patch::dopatch(fp, w.wad, w.selection, said);
            } catch (const Stop&) {
                threw = true;
            }
            fileio::io_faults::set_hook({});
            std::fclose(fp);
            EXPECT_EQ(threw, !fail);
            w.wad.close();
            w.open();
            const int state = state_of(w.bytes());
            ASSERT_GE(state, 0) << said.lines;
            EXPECT_FALSE(fixture::exists(w.path() + ".kesto-journal"));
            // A failure after the commit point still has its blocks in.
            if (fail && said.lines.find("Not patched: ") == std::string::npos) {
                EXPECT_EQ(state, 5) << said.lines;
            } else if (fail) {
                EXPECT_EQ(said_patched(said.lines), patched_in(state)) << said.lines;
            }
            if (!fail) stopped_states.insert(state);
        }
    }
    // The run was more than one change: stops left the WAD in three states
    // or more (before the first, between them, after the last).
    EXPECT_GE(stopped_states.size(), 3u);
}
