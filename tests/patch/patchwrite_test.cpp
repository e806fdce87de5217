// The dump writes exactly the patch format: the example block, the edge
// cases of the number and name conventions, and every record type against
// the printf formats that define it.
#include <gtest/gtest.h>

#include <cstdio>
#include <random>
#include <sstream>

#include "loaded_lumps.h"
#include "odd_names.h"
#include "patch_files.h"
#include "support/temp_files.h"

using namespace patch_test;

namespace {

// Checks the text patchwrite() produces by filling one shared in-memory map, dumping it to a
// string and comparing that with expected text. Small tests spell the text out, while the random
// and real-data tests build it with printf_line(), a second rendering of the record formats.
// Another group captures the error stream to see which records are reported for names that do not
// survive a round trip. Records must be in the map before dump() runs. The expected headers spell
// 0.11, so they hold only while kesto::kVersion, which dump() passes, is that text.
class PatchWrite : public ::testing::Test {
protected:
    // The map is a static that outlives each test, so a lump or map id left behind would show up
    // in the next test's dump. Clearing on both sides also covers a map filled by code outside
    // this fixture.
    void SetUp() override { patch_test::loaded_map() = wad::Map{}; }
    void TearDown() override { patch_test::loaded_map() = wad::Map{}; }
};

TEST_F(PatchWrite, ExampleThingsBlockByteForByte)
{
    // Coordinates, item and flags come out in hex as 16-bit two's complement: -512 is 65536 - 512
    // = fe00, -480 is fe20 and item 3001 is 0bb9. The angle alone stays decimal, so 90 is written
    // 090.
    put_records<wad::Thing>(wad::MAPLUMP_THINGS,
                            {{1024, -512, 90, 1, 7}, {0x440, -480, 0, 3001, 12}});
    EXPECT_EQ(dump(wad::MAPLUMP_THINGS), "0 0 1 0.11\n"
                                         "000 0400 fe00 090 0001 07\n"
                                         "001 0440 fe20 000 0bb9 0c\n"
                                         "%\n");
}

struct EdgeCase {
    const char* what;
    // A plain function pointer, so the lambdas in the table cannot capture anything. They run when
    // the test calls them, not when the table is built, which lets the test empty the map first.
    void (*load)();
    int dtype;
    std::string expected;
};

// Gives one sidedef whose three names cover a short name, a name with a blank and stray bytes, and
// an empty one. Several tests share it, and the edge case table spells out its dumped line, so a
// change here has to be made there too.
wad::Sidedef side_with_names()
{
    wad::Sidedef s{};
    s.xoff = -32;
    s.yoff = 8;
    name8(s.upper, "STEP1", 5);
    // Six bytes are copied, so x and y stay in the field behind the NUL. The dump must give all
    // eight bytes, A~B@xy@@, and not stop at the NUL as a C string would.
    name8(s.lower, "A B\0xy", 6); // a blank, and bytes after the first NUL
    // A length of 0 leaves the field all NUL, which is dumped as eight @ signs. The name column is
    // therefore never empty, and the fields after it keep their places.
    name8(s.middle, "", 0);
    s.sect_idx = 5;
    return s;
}

const EdgeCase kEdgeCases[] = {
    {"count 0", [] { put_records<wad::Thing>(wad::MAPLUMP_THINGS, {}); }, 1, "0 0 1 0.11\n%\n"},
    {"vertex -1 32767",
     [] {
         // The two ends of the sign handling: -1 must come out as ffff, four digits and not eight,
         // and 32767 as 7fff.
         put_records<wad::Vertex>(wad::MAPLUMP_VERTS, {{-1, 32767}});
     },
     4, "0 0 4 0.11\n000 ffff 7fff\n%\n"},
    {"angles 0 270 -90 -5 and wide flags",
     [] {
         // The widths are minimums. An angle of -5 becomes -05 because the sign counts towards the
         // three places, flags 0x107 take three digits although two is the usual width, and flags
         // of -1 take four.
         put_records<wad::Thing>(
             wad::MAPLUMP_THINGS,
             {{0, 0, 0, 1, 0}, {0, 0, 270, 1, 1}, {0, 0, -90, 1, 0x107}, {0, 0, -5, -1, -1}});
     },
     1,
     "0 0 1 0.11\n000 0000 0000 000 0001 00\n001 0000 0000 270 0001 01\n"
     "002 0000 0000 -90 0001 107\n003 0000 0000 -05 ffff ffff\n%\n"},
    {"names STEP1@@@ ~ @@@@@@@@",
     [] { put_records<wad::Sidedef>(wad::MAPLUMP_SIDES, {side_with_names()}); }, 3,
     "0 0 3 0.11\n000 ffe0 0008 STEP1@@@ A~B@xy@@ @@@@@@@@ 005\n%\n"},
    {"sector names and sect_idx width",
     [] {
         wad::Sector s{};
         s.floor_ht = -200;
         s.ceil_ht = 128;
         // This name fills all eight bytes and leaves no room for a NUL, so a writer that looked
         // for a terminator would run on into the next field.
         name8(s.floor_desc, "FLOOR4_8", 8);
         name8(s.ceil_desc, "-", 1);
         s.light = 255;
         s.special = 9;
         s.tag = 0;
         put_records<wad::Sector>(wad::MAPLUMP_SECTS, {s});
     },
     8, "0 0 8 0.11\n000 ff38 0080 FLOOR4_8 -@@@@@@@ 00ff 0009 0000\n%\n"},
    {"segs and nodes end with a blank",
     [] {
         // Each word of a seg is followed by a blank, the last one included, so the expected line
         // has a blank between fffa and the line end. Editors that strip trailing blanks do not
         // touch it here because it sits inside a string.
         put_records<wad::Seg>(wad::MAPLUMP_SEGS, {{{1, 2, 3, 4, 5, -6}}});
     },
     5, "0 0 5 0.11\n000 0001 0002 0003 0004 0005 fffa \n%\n"},
    {"trailing bytes are not dumped",
     [] {
         // Two 4-byte vertices and 3 spare bytes make a lump of 11 bytes. Only 11 / 4 = 2 whole
         // records may be written, with nothing for the remainder.
         put_records<wad::Vertex>(wad::MAPLUMP_VERTS, {{1, 2}, {3, 4}}, 3);
     },
     4, "0 0 4 0.11\n000 0001 0002\n001 0003 0004\n%\n"},
};

TEST_F(PatchWrite, FormatEdgeCases)
{
    for (const EdgeCase& c : kEdgeCases) {
        SCOPED_TRACE(c.what);
        // SetUp runs once for the whole table, so each row needs its own reset to start without
        // the lumps of the row before it.
        patch_test::loaded_map() = wad::Map{};
        c.load();
        EXPECT_EQ(dump(c.dtype), c.expected);
    }
}

TEST_F(PatchWrite, IndexOfThousandAndMoreKeepsAllDigits)
{
    // 1001 records are the fewest that reach index 1000, where the three-digit index column has to
    // grow. Index 7 is checked as well, since small indexes must still be padded to 007.
    std::vector<wad::Vertex> v(1001, wad::Vertex{7, 7});
    put_records(wad::MAPLUMP_VERTS, v);
    const std::string text = dump(wad::MAPLUMP_VERTS);
    EXPECT_NE(text.find("\n999 0007 0007\n1000 0007 0007\n%\n"), std::string::npos);
    EXPECT_NE(text.find("\n007 0007 0007\n"), std::string::npos);
}

TEST_F(PatchWrite, AllTypesOfEpisode2Map3AreEightBlocks)
{
    // Map ids count from 0, so episode 2 map 3 is {1, 2}, and the headers carry these zero-based
    // numbers.
    patch_test::loaded_map().id = wad::MapId{1, 2};
    put_records<wad::Thing>(wad::MAPLUMP_THINGS, {{1, 2, 3, 4, 5}});
    // Lines, segs, nodes and sectors are left empty on purpose for the check below: an empty lump
    // still gives a block, made of its header and the closing % line.
    put_records<wad::Linedef>(wad::MAPLUMP_LINES, {});
    put_records<wad::Sidedef>(wad::MAPLUMP_SIDES, {side_with_names()});
    put_records<wad::Vertex>(wad::MAPLUMP_VERTS, {{1, 1}, {2, 2}});
    put_records<wad::Seg>(wad::MAPLUMP_SEGS, {});
    put_records<wad::Subsector>(wad::MAPLUMP_SSECTS, {{3, 0}});
    put_records<wad::Node>(wad::MAPLUMP_NODES, {});
    put_records<wad::Sector>(wad::MAPLUMP_SECTS, {});

    std::string all;
    // Dumping everything must equal the eight single dumps joined in type order, with no separator
    // or extra header between them.
    for (int t = 1; t <= 8; ++t) all += dump(t);
    EXPECT_EQ(dump(wad::MAPLUMP_ALL), all);

    std::istringstream in(all);
    std::string line;
    std::vector<std::string> headers;
    // The first line is a header, and after that a header is whatever follows a line holding just
    // %. Record lines start with their index, so none of them can be taken for the end of a block.
    bool expect_header = true;
    while (std::getline(in, line)) {
        if (expect_header) headers.push_back(line);
        expect_header = line == "%";
    }
    EXPECT_EQ(headers,
              (std::vector<std::string>{"1 2 1 0.11", "1 2 2 0.11", "1 2 3 0.11", "1 2 4 0.11",
                                        "1 2 5 0.11", "1 2 6 0.11", "1 2 7 0.11", "1 2 8 0.11"}));
}

TEST_F(PatchWrite, SameTypeTwiceAppendsAnIdenticalBlock)
{
    put_records<wad::Vertex>(wad::MAPLUMP_VERTS, {{5, -5}});
    // The stream already holds text when patchwrite() starts, so this also shows that the writer
    // adds at the current position and leaves what is there alone.
    const std::string once = dump(wad::MAPLUMP_VERTS, "earlier text\n");
    EXPECT_EQ(once, "earlier text\n0 0 4 0.11\n000 0005 fffb\n%\n");
    // The whole first result goes in as the earlier text. The second block must match the first
    // exactly, so a repeated type is neither merged nor skipped.
    EXPECT_EQ(dump(wad::MAPLUMP_VERTS, once), once + "0 0 4 0.11\n000 0005 fffb\n%\n");
}

// The header's last field is the version the caller names, as given: the
// writer keeps no version of its own.
TEST_F(PatchWrite, HeaderNamesTheVersionItIsGiven)
{
    put_records<wad::Vertex>(wad::MAPLUMP_VERTS, {{5, -5}});
    for (const char* version : {"0.11", "2.50", "10.125"}) {
        // The stream is set up by hand here because dump() passes kesto::kVersion and offers no
        // way to name another version.
        char* buf = nullptr;
        size_t len = 0;
        std::FILE* fp = open_memstream(&buf, &len);
        patch::patchwrite(fp, patch_test::loaded_map(), wad::MAPLUMP_VERTS, version,
                          patch_test::ErrorLines());
        // The buffer pointer and length are only reliable once the stream has been flushed or
        // closed, so the close comes before the copy, and the free after it.
        std::fclose(fp);
        const std::string text(buf, len);
        std::free(buf);
        EXPECT_EQ(text, std::string("0 0 4 ") + version + "\n000 0005 fffb\n%\n");
    }
}

TEST_F(PatchWrite, NamesAreSubstitutedOnACopy)
{
    put_records<wad::Sidedef>(wad::MAPLUMP_SIDES, {side_with_names()});
    // The bytes are copied out before the dump. Writing @ and ~ straight into the record would
    // change the loaded map, and a later save or dump would then see the altered names.
    const std::vector<std::byte> before = patch_test::loaded_map().lump_bytes(wad::MAPLUMP_SIDES);
    dump(wad::MAPLUMP_SIDES);
    EXPECT_EQ(patch_test::loaded_map().lump_bytes(wad::MAPLUMP_SIDES), before);
}

// Names whose text is read back as other bytes are dumped as always, and
// the dump says which records hold them (one line per lump).
wad::Sidedef side_named(const std::string& name, int in)
{
    wad::Sidedef s{};
    name8(s.upper, "-", 1);
    name8(s.lower, "-", 1);
    name8(s.middle, "-", 1);
    // The caller's number picks the field modulo 3: 0 is upper, 1 lower, 2 middle, so 40 lands in
    // lower. A name that is not exactly 8 bytes long, such as the empty one, is ignored and leaves
    // a side with three plain "-" names.
    char* fields[] = {s.upper, s.lower, s.middle};
    if (name.size() == 8) std::memcpy(fields[in % 3], name.data(), 8);
    return s;
}

// Returns what the dump sent to the error stream and drops the dumped text. A reporter passed here
// has to write to that stream to be seen.
std::string said_by_dump(int dtype, const patch::Reporter& report = patch_test::ErrorLines())
{
    std::string err;
    support::capture_output([&] { dump(dtype, "", patch_test::loaded_map(), report); }, &err);
    return err;
}

TEST_F(PatchWrite, NamesThatDoNotApplyBackAreSaidByRecord)
{
    int n = 0;
    for (const NameCase& c : kNameCases) {
        SCOPED_TRACE(c.what);
        // Record 1 holds the name, in each of the three name fields in turn.
        put_records<wad::Sidedef>(wad::MAPLUMP_SIDES, {side_named("", 0), side_named(c.name, n++)});
        // Record 0 has plain names, so a correct message names record 1 alone. This catches a
        // writer that reports the wrong index or the lump as a whole.
        EXPECT_EQ(said_by_dump(wad::MAPLUMP_SIDES),
                  c.changes ? "SIDEDEFS 1: names that do not apply back unchanged\n" : "");
        wad::Sector sect{};
        // The counter was already raised above, so the first case goes to the floor name, the
        // second to the ceiling name, and so on. All 8 bytes are copied because some cases carry
        // bytes behind a NUL.
        std::memcpy(n % 2 ? sect.floor_desc : sect.ceil_desc, c.name.data(), 8);
        put_records<wad::Sector>(wad::MAPLUMP_SECTS, {sect});
        EXPECT_EQ(said_by_dump(wad::MAPLUMP_SECTS),
                  c.changes ? "SECTORS 0: names that do not apply back unchanged\n" : "");
    }
}

TEST_F(PatchWrite, NamesSaidAreTheFirstThreeAndACount)
{
    // Entry 6 is the name A@B, whose @ would be read back as a NUL. The expected line below
    // depends on this position, so new cases belong after it.
    const std::string odd = kNameCases[6].name;
    std::vector<wad::Sidedef> sides(1200, side_named("", 0));
    // Record 12 gets the name in its upper field and record 40 in its lower, since 12 % 3 is 0 and
    // 40 % 3 is 1.
    for (int r : {12, 40}) sides[static_cast<size_t>(r)] = side_named(odd, r);
    put_records(wad::MAPLUMP_SIDES, sides);
    const std::string text = dump(wad::MAPLUMP_SIDES);
    EXPECT_EQ(said_by_dump(wad::MAPLUMP_SIDES),
              "SIDEDEFS 12, 40: names that do not apply back unchanged\n");
    // The text itself is the dump as it always was.
    EXPECT_NE(text.find("\n012 0000 0000 A@B@@@@@ -@@@@@@@ -@@@@@@@ 000\n"), std::string::npos);

    // Now six records are odd: 12, 40, 41, 999, 1000 and 1199. Three are named and the other 6 - 3
    // = 3 are only counted.
    for (int r : {41, 999, 1000, 1199}) sides[static_cast<size_t>(r)] = side_named(odd, r);
    // The map holds its own copy of the records, so the changed vector has to be put in again.
    put_records(wad::MAPLUMP_SIDES, sides);
    put_records<wad::Sector>(wad::MAPLUMP_SECTS, {});
    EXPECT_EQ(said_by_dump(wad::MAPLUMP_ALL),
              "SIDEDEFS 12, 40, 41 and 3 more: names that do not apply back unchanged\n");
}

// The reference: each record type written with the printf formats that
// define the format, field by field from the record struct.
std::string printf_line(int type, int i, const std::byte* rec)
{
    char b[256];
    // Going through uint16_t first keeps negative values to four digits: -1 becomes 65535 and
    // prints ffff, where a direct widening would print ffffffff.
    auto u = [](int16_t v) { return static_cast<unsigned>(static_cast<uint16_t>(v)); };
    // Takes exactly 8 bytes, as the field need not end in a NUL. Each NUL has become @ by the time
    // the string is printed, so %-8.8s cannot stop early.
    auto nm = [](const char* n) {
        std::string s(n, 8);
        for (char& c : s) c = c == '\0' ? '@' : c == ' ' ? '~' : c;
        return s;
    };
    std::string out;
    switch (type) {
    case 1: {
        auto t = reinterpret_cast<const wad::Thing*>(rec);
        std::snprintf(b, sizeof b, "%03d %04x %04x %03d %04x %02x\n", i, u(t->x), u(t->y), t->ang,
                      u(t->item), u(t->flags));
        return b;
    }
    case 2: {
        auto l = reinterpret_cast<const wad::Linedef*>(rec);
        std::snprintf(b, sizeof b, "%03d %04x %04x %04x %04x %04x %04x %04x\n", i, u(l->from),
                      u(l->to), u(l->flag), u(l->special), u(l->tag), u(l->side_idx),
                      u(l->side2_idx));
        return b;
    }
    case 3: {
        auto s = reinterpret_cast<const wad::Sidedef*>(rec);
        std::snprintf(b, sizeof b, "%03d %04x %04x %-8.8s %-8.8s %-8.8s %03x\n", i, u(s->xoff),
                      u(s->yoff), nm(s->upper).c_str(), nm(s->lower).c_str(), nm(s->middle).c_str(),
                      u(s->sect_idx));
        return b;
    }
    case 4:
    case 6: {
        auto w = reinterpret_cast<const int16_t*>(rec);
        std::snprintf(b, sizeof b, "%03d %04x %04x\n", i, u(w[0]), u(w[1]));
        return b;
    }
    case 5:
    case 7: {
        auto w = reinterpret_cast<const int16_t*>(rec);
        std::snprintf(b, sizeof b, "%03d ", i);
        out = b;
        // A seg has 6 words and a node 14, each followed by its own blank, which leaves one at the
        // end of the line.
        for (int f = 0; f < (type == 5 ? 6 : 14); ++f) {
            std::snprintf(b, sizeof b, "%04x ", u(w[f]));
            out += b;
        }
        return out + "\n";
    }
    case 8: {
        auto s = reinterpret_cast<const wad::Sector*>(rec);
        std::snprintf(b, sizeof b, "%03d %04x %04x %-8.8s %-8.8s %04x %04x %04x\n", i,
                      u(s->floor_ht), u(s->ceil_ht), nm(s->floor_desc).c_str(),
                      nm(s->ceil_desc).c_str(), u(s->light), u(s->special), u(s->tag));
        return b;
    }
    }
    return "";
}

TEST_F(PatchWrite, EveryTypeMatchesItsPrintfFormats)
{
    // The fixed seed gives the same bytes on every run, so a failure can be repeated.
    std::mt19937 rng(4);
    const char kNameBytes[] = {'\0', '\0', ' ', 'A', 'Z', '0', '9', '_', '-', '[', 'x'};
    patch_test::loaded_map().id = wad::MapId{2, 8};
    for (int type = 1; type <= 8; ++type) {
        SCOPED_TRACE(type);
        const int size = wad::kRecordSize[type];
        std::vector<std::byte> bytes(static_cast<size_t>(size) * 1200);
        for (size_t k = 0; k < bytes.size(); ++k) {
            // Name bytes from a small alphabet (a record's names are where
            // its bytes are not 16-bit fields); words from every width.
            const int v =
                (rng() % 4 == 0) ? static_cast<int>(rng() % 16) : static_cast<int>(rng() & 0xff);
            bytes[k] = static_cast<std::byte>(v);
        }
        // Names start at byte 4, behind two 16-bit fields. Three names of 8 bytes end at 28 in a
        // sidedef, two end at 20 in a sector.
        if (type == 3 || type == 8) {
            for (size_t r = 0; r < 1200; ++r)
                for (int k = 4; k < (type == 3 ? 28 : 20); ++k)
                    bytes[r * size + k] =
                        static_cast<std::byte>(kNameBytes[rng() % sizeof kNameBytes]);
        }
        // The vector is passed as a copy and must not be moved from, because the loop below still
        // reads the records out of it.
        put_lump(type, bytes);
        std::string expected = "2 8 " + std::to_string(type) + " 0.11\n";
        for (int i = 0; i < 1200; ++i)
            expected += printf_line(type, i, bytes.data() + static_cast<size_t>(i) * size);
        expected += "%\n";
        EXPECT_EQ(dump(type), expected);
    }
}

// Real data: every record of every map of freedoom1.wad, against the
// printf formats.
TEST_F(PatchWrite, EveryFreedoomMapMatchesThePrintfFormats)
{
    if (!fixture::have_freedoom()) GTEST_SKIP() << "freedoom1.wad is not installed";
    WadOnDisk w(fixture::read_file(KESTO_FREEDOOM_WAD));
    int maps = 0;
    for (const wad::FoundMap& found : w.wad.maps()) {
        if (!found.present()) continue;
        ++maps;
        SCOPED_TRACE(found.id.name());
        wad::Result<wad::Map> loaded = w.wad.load(found.id, wad::MAPLUMP_ALL);
        ASSERT_TRUE(loaded.ok()) << loaded.error();
        std::string expected;
        for (int type = 1; type <= 8; ++type) {
            expected += std::to_string(found.id.ep) + " " + std::to_string(found.id.map) + " " +
                        std::to_string(type) + " 0.11\n";
            const std::vector<std::byte> bytes = loaded->lump_bytes(type);
            const size_t size = static_cast<size_t>(wad::kRecordSize[type]);
            // The division drops an incomplete record at the end of a lump, as the writer does.
            for (size_t i = 0; i < bytes.size() / size; ++i)
                expected += printf_line(type, static_cast<int>(i), bytes.data() + i * size);
            expected += "%\n";
        }
        // Compared as a plain condition so that a mismatch does not print two whole map dumps.
        EXPECT_TRUE(dump(wad::MAPLUMP_ALL, "", *loaded) == expected);
    }
    // Without this the test would pass if no map were found and the loop compared nothing.
    EXPECT_GT(maps, 0);
}

} // namespace
