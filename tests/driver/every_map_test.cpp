// The modes over every map take each map on its own: one that cannot be
// used is one line on the error stream and the others are written.  The
// whole-WAD text for git diff always lets the diff go on, and a WAD without
// maps says so in every mode.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include <zlib.h>

#include "program_run.h"

namespace {

using program::kesto;
using program::slurp;

namespace scan = pc::scan;

fixture::Bytes bytes_of(const std::string& text)
{
    return fixture::Bytes(reinterpret_cast<const std::byte*>(text.data()),
                          reinterpret_cast<const std::byte*>(text.data()) + text.size());
}

// The text without its comment lines and the blank lines that follow them.
std::string uncommented(const std::string& text)
{
    std::istringstream in(text);
    std::string out;
    for (std::string line; std::getline(in, line);)
        if (!line.empty() && line.rfind("#", 0) != 0) out += line + "\n";
    return out;
}

const fixture::Bytes& classic()
{
    static const fixture::Bytes bytes = fixture::classic_wad().bytes();
    return bytes;
}

// A PWAD with a Hexen MAP01 and a Doom MAP02 (the classic fixture's maps).
fixture::Bytes hexen_and_doom()
{
    return fixture::pwad_of({fixture::as_hexen_map(fixture::map_lumps(classic(), "E1M1", "MAP01")),
                             fixture::map_lumps(classic(), "E1M2", "MAP02")})
        .bytes();
}

const char* const kHexenLine = "MAP01 in foo.wad is in the Hexen format, which KESTO does not edit";

TEST(EveryMap, AHexenMapIsSaidAndTheDoomMapIsDumped)
{
    program::Wad w(hexen_and_doom(), "foo.wad");
    const support::RunResult map02 = kesto({"-w", w.path, "-m", "2", "-d", "all", "-"});
    ASSERT_EQ(map02.status, 0) << map02.err;
    ASSERT_EQ(map02.out.substr(0, 11), "0 1 1 0.11\n");

    const support::RunResult out = kesto({"-w", w.path, "--all-maps", "-d", "all", "-"});
    EXPECT_EQ(out.status, 1);
    EXPECT_EQ(out.err, std::string(kHexenLine) + "\n");
    EXPECT_EQ(out.out, map02.out);

    const std::string file = w.dir.file("all.pat");
    const support::RunResult to_file = kesto({"-w", w.path, "--all-maps", "-d", "things", file});
    EXPECT_EQ(to_file.status, 1);
    EXPECT_EQ(to_file.err, std::string(kHexenLine) + "\n");
    EXPECT_EQ(slurp(file), kesto({"-w", w.path, "-m", "2", "-d", "things", "-"}).out);
}

TEST(EveryMap, TextConvSaysTheHexenMapInTheTextAndEndsWithStatusZero)
{
    program::Wad w(hexen_and_doom(), "foo.wad");
    const support::RunResult r = kesto({"--textconv", w.path});
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.err, std::string(kHexenLine) + "\n");
    EXPECT_EQ(r.out.substr(0, r.out.find('\n') + 1), "# " + std::string(kHexenLine) + "\n");
    EXPECT_NE(r.out.find("# MAP02 THINGS\n\n\n0 1 1 0.11\n"), std::string::npos);
    EXPECT_EQ(uncommented(r.out), kesto({"-w", w.path, "-m", "2", "-d", "all", "-"}).out);

    // Still a patch file: applied, it changes nothing and refuses nothing.
    const std::string text = w.dir.file("text.pat");
    std::ofstream(text) << r.out;
    const fixture::Bytes before = fixture::read_file(w.path);
    const support::RunResult applied = kesto({"-w", w.path, "-p", text});
    EXPECT_EQ(applied.status, 0) << applied.err;
    EXPECT_TRUE(fixture::read_file(w.path) == before);
}

// The text goes out as it is made: a map that cannot be used between two
// that can is its comment line in place, with the blocks before it kept.
TEST(EveryMap, TextConvKeepsTheMapsBeforeAndAfterOneThatCannotBeUsed)
{
    const auto map = [](const char* from, const char* as) {
        return fixture::map_lumps(classic(), from, as);
    };
    const fixture::Bytes damaged = fixture::with_lump_past_end(
        fixture::pwad_of({map("E1M1", "MAP01"), map("E1M2", "MAP02"), map("E1M3", "MAP03")})
            .bytes(),
        "MAP02", "SIDEDEFS");
    program::Wad w(damaged, "mid.wad");
    const support::RunResult r = kesto({"--textconv", w.path});
    EXPECT_EQ(r.status, 0);
    ASSERT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
    EXPECT_NE(r.err.find("MAP02"), std::string::npos) << r.err;

    program::Wad first(fixture::pwad_of({map("E1M1", "MAP01")}).bytes(), "first.wad");
    program::Wad last(fixture::pwad_of({map("E1M3", "MAP03")}).bytes(), "last.wad");
    EXPECT_EQ(r.out, kesto({"--textconv", first.path}).out + "# " + r.err +
                         kesto({"--textconv", last.path}).out);
}

// Comment lines stand between blocks; inside a block a # is no record.
TEST(EveryMap, PatchCommentLinesArePassedOverBetweenBlocks)
{
    program::Wad w(classic());
    const std::string file = w.dir.file("c.pat");
    fixture::write_file(file, bytes_of("# E1M1 THINGS, moved\n"
                                       "0 0 1 0.11\n000 0010 0020 090 0001 07\n%\n"
                                       "#another 1 2 3 0.11\n"
                                       "# 0 0 1 0.11\n"
                                       "0 0 1 0.11\n001 0030 0040 000 0bb9 0c\n%\n"));
    const support::RunResult r = kesto({"-w", w.path, "-p", file});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.err, "1 THINGS patched for E1M1\n1 THINGS patched for E1M1\n");
    const std::string things = kesto({"-w", w.path, "-d", "things", "-"}).out;
    EXPECT_NE(things.find("\n000 0010 0020 090 0001 07\n001 0030 0040 000 0bb9 0c\n"),
              std::string::npos)
        << things;

    const fixture::Bytes before = fixture::read_file(w.path);
    fixture::write_file(file, bytes_of("0 0 1 0.11\n# a note\n000 0010 0020 090 0001 07\n%\n"));
    const support::RunResult inside = kesto({"-w", w.path, "-p", file});
    EXPECT_EQ(inside.status, 1);
    EXPECT_EQ(inside.err.rfind("Line 2: ", 0), 0u) << inside.err;
    EXPECT_TRUE(fixture::read_file(w.path) == before);
}

// " (17 bytes, CRC-32 ...)": the size and checksum --textconv adds to the
// line of a file that is no readable WAD.
std::string facts(const fixture::Bytes& b)
{
    const auto crc = crc32(crc32(0, nullptr, 0), reinterpret_cast<const Bytef*>(b.data()),
                           static_cast<uInt>(b.size()));
    char hex[9];
    std::snprintf(hex, sizeof hex, "%08lx", crc);
    std::string count = std::to_string(b.size());
    for (size_t at = count.size(); at > 3; at -= 3) count.insert(at - 3, ",");
    return " (" + count + " bytes, CRC-32 " + hex + ")";
}

// A file that is not a WAD, or holds no map that can be shown, is one line
// on standard output saying what it is, so that the diff shows the change;
// one that is no WAD with its size and checksum, so that two versions of it
// differ.
TEST(EveryMap, TextConvSaysWhatAFileIs)
{
    fixture::WadImage no_map = fixture::pwad_of({});
    no_map.add("DEMO1", bytes_of("demo"));
    fixture::WadImage udmf =
        fixture::pwad_of({fixture::udmf_map("MAP01"), fixture::udmf_map("MAP02")});
    fixture::WadImage hexen =
        fixture::pwad_of({fixture::as_hexen_map(fixture::map_lumps(classic(), "E1M1", "MAP01"))});
    const fixture::Bytes with_damaged = fixture::with_lump_past_end(
        fixture::pwad_of(
            {fixture::udmf_map("MAP01"), fixture::map_lumps(classic(), "E1M1", "MAP02")})
            .bytes(),
        "MAP02", "THINGS");
    const struct {
        const char* what;
        fixture::Bytes bytes;
        std::string out;
        int err_lines;
    } cases[] = {
        {"empty", {}, "x.wad is an empty file\n", 0},
        {"text", bytes_of("Just some notes.\n"),
         "x.wad is not a WAD file" + facts(bytes_of("Just some notes.\n")) + "\n", 0},
        {"other text", bytes_of("Just some notes!\n"),
         "x.wad is not a WAD file" + facts(bytes_of("Just some notes!\n")) + "\n", 0},
        {"short", bytes_of("PWAD"), "x.wad is not a WAD file (4 bytes, CRC-32 1b691346)\n", 0},
        {"lower-case ident", fixture::with_lowercase_ident(classic()),
         "x.wad is not a WAD file" + facts(fixture::with_lowercase_ident(classic())) + "\n", 0},
        {"directory past the end", fixture::with_directory_past_end(classic()),
         "x.wad is a WAD file whose directory cannot be read" +
             facts(fixture::with_directory_past_end(classic())) + "\n",
         0},
        {"no map", no_map.bytes(), "x.wad holds no map\n", 0},
        {"UDMF only", udmf.bytes(), "x.wad holds only UDMF maps, which KESTO does not edit\n", 2},
        {"Hexen only", hexen.bytes(), "x.wad holds only Hexen maps, which KESTO does not edit\n",
         1},
        {"UDMF and damaged", with_damaged, "x.wad holds no map that KESTO can read\n", 2},
    };
    for (const auto& c : cases) {
        program::Wad w(c.bytes, "x.wad");
        const support::RunResult r = kesto({"--textconv", w.path});
        EXPECT_EQ(r.status, 0) << c.what;
        EXPECT_EQ(r.out, c.out) << c.what;
        EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), c.err_lines) << c.what << r.err;
    }
}

// "holds no map" in place of "E1M1 is not in", in every mode.
TEST(EveryMap, AWadWithoutMapsSaysSoInEveryMode)
{
    fixture::WadImage image = fixture::pwad_of({});
    image.add("DEMO1", bytes_of("demo"));
    program::Wad w(image.bytes(), "tex.wad");
    const std::string line = "tex.wad holds no map";
    const std::string patch = w.dir.file("p.pat");
    fixture::write_file(patch, bytes_of("0 0 1 0.11\n000 0 0 0 1 7\n%\n1 0 1 0.11\n%\n"));
    const struct {
        std::vector<std::string> args;
        std::string err;
    } batch[] = {
        {{"-d", "things", "-"}, line + "\n"},
        {{"--all-maps", "-d", "all", "-"}, line + "\n"},
        {{"--list"}, line + "\n"},
        {{"--census"}, line + "\n"},
        {{"--lumps"}, line + "\n"},
        {{"--png", w.dir.file("m.png")}, line + "\n"},
        {{"--svg", w.dir.file("m.svg")}, line + "\n"},
        {{"-p", patch}, "Line 1: " + line + "\nLine 4: " + line + "\n"},
    };
    for (const auto& c : batch) {
        std::vector<std::string> args = {"-w", w.path};
        args.insert(args.end(), c.args.begin(), c.args.end());
        const support::RunResult r = kesto(args);
        EXPECT_EQ(r.status, 1) << c.args[0];
        EXPECT_EQ(r.out, "") << c.args[0];
        EXPECT_EQ(r.err, c.err) << c.args[0];
    }
    EXPECT_FALSE(fixture::exists(w.dir.file("m.png")));
    for (uint8_t k : {scan::H, scan::L, scan::O, scan::V, scan::D}) {
        program::Run r = program::run({"-w", w.path}, {{k}, {scan::Q}});
        ASSERT_TRUE(r.result.ok()) << r.result.failure;
        ASSERT_EQ(r.messages.size(), 1u) << int(k);
        EXPECT_EQ(program::trimmed(r.messages[0], 20).substr(19), line) << int(k);
    }
}

// An empty file is named in every mode, as --textconv names it; the
// classic mode keeps the classic text.
TEST(EveryMap, AnEmptyFileIsNamedInEveryMode)
{
    program::Wad w(fixture::Bytes{}, "empty.wad");
    const std::string line = "empty.wad is an empty file\n";
    const std::string patch = w.dir.file("p.pat");
    fixture::write_file(patch, bytes_of("0 0 1 0.11\n%\n"));
    const struct {
        std::vector<std::string> args;
        std::string err;
    } cases[] = {
        {{"-d", "things", "-"}, line}, {{"-p", patch}, line}, {{"--check"}, line},
        {{"--lumps"}, line},           {{"--list"}, line},
    };
    for (const auto& c : cases) {
        std::vector<std::string> args = {"-w", w.path};
        args.insert(args.end(), c.args.begin(), c.args.end());
        const support::RunResult r = kesto(args);
        EXPECT_EQ(r.status, 1) << c.args[0];
        EXPECT_EQ(r.err, c.err) << c.args[0];
    }
    const support::RunResult classic = kesto({"--classic", "-w", w.path, "-d", "things", "-"});
    EXPECT_EQ(classic.out, "Error! Not a valid WAD file\n");
    EXPECT_EQ(classic.err, "");
    EXPECT_EQ(kesto({"--textconv", w.path}).out, line);
}

// A map not built yet is written by --textconv with the lumps it has, as
// -d all writes it, and the text applies back with -p.
TEST(EveryMap, TextConvOfAMapWithoutNodeLumpsIsAPatch)
{
    fixture::WadImage image = fixture::pwad_of(
        {fixture::without(fixture::map_lumps(classic(), "E1M1", "MAP01"), fixture::kNodeLumps)});
    program::Wad w(image.bytes(), "x.wad");
    const support::RunResult r = kesto({"--textconv", w.path});
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.err, "");
    EXPECT_NE(r.out.find("# MAP01 SECTORS\n"), std::string::npos);
    for (const char* absent : {"SEGS", "SSECTORS", "NODES"})
        EXPECT_EQ(r.out.find(std::string("# MAP01 ") + absent), std::string::npos) << absent;
    const std::string text = w.dir.file("text.pat");
    fixture::write_file(text, bytes_of(r.out));
    const fixture::Bytes before = fixture::read_file(w.path);
    const support::RunResult applied = kesto({"-w", w.path, "-p", text});
    EXPECT_EQ(applied.status, 0) << applied.err;
    EXPECT_TRUE(fixture::read_file(w.path) == before);
}

#ifdef KESTO_PROGRAM
using program::quoted;
using program::shell;

// Two WADs under git, one with a Hexen map, both changed: git diff shows
// both changes, names the map and lump in each hunk header and ends with
// status 0.
TEST(EveryMap, GitDiffShowsEveryWadBesideAnUnusableMap)
{
    if (shell("git --version >/dev/null 2>&1") != 0) GTEST_SKIP() << "git is not installed";
    fixture::TempDir dir;
    const std::string repo = dir.file("repo");
    const std::string git = "git -C " + quoted(repo) + " ";
    ASSERT_EQ(shell("git init -q " + quoted(repo)), 0);
    ASSERT_EQ(shell(git + "config user.email kesto@example.org"), 0);
    ASSERT_EQ(shell(git + "config user.name KESTO"), 0);
    ASSERT_EQ(shell(git + "config diff.wad.textconv " +
                    quoted(std::string(KESTO_PROGRAM) + " --textconv")),
              0);
    // The pattern the manual gives.
    ASSERT_EQ(shell(git + "config diff.wad.xfuncname '^# ([A-Z0-9]+ [A-Z]+)$'"), 0);
    std::ofstream(repo + "/.gitattributes") << "*.wad diff=wad\n";
    fixture::write_file(repo + "/doom.wad", classic());
    fixture::write_file(repo + "/foo.wad", hexen_and_doom());
    ASSERT_EQ(shell(git + "add .gitattributes doom.wad foo.wad"), 0);
    ASSERT_EQ(shell(git + "commit -q -m wads"), 0);

    // Thing 3 of E1M2 in doom.wad and of MAP02 in foo.wad moved.
    const std::string move = dir.file("move.pat");
    fixture::write_file(move, bytes_of("0 1 1 0.11\n003 0100 0040 180 07d1 01\n%\n"));
    ASSERT_EQ(kesto({"-w", repo + "/doom.wad", "-p", move}).status, 0);
    ASSERT_EQ(kesto({"-w", repo + "/foo.wad", "-p", move}).status, 0);

    const std::string diff_file = dir.file("diff.txt"), err_file = dir.file("err.txt");
    ASSERT_EQ(shell(git + "diff >" + quoted(diff_file) + " 2>" + quoted(err_file)), 0);
    const std::string diff = slurp(diff_file);
    for (const char* name : {"doom.wad", "foo.wad"})
        EXPECT_NE(diff.find(std::string("diff --git a/") + name), std::string::npos) << diff;
    EXPECT_NE(diff.find("@@ E1M2 THINGS\n"), std::string::npos) << diff;
    EXPECT_NE(diff.find("@@ MAP02 THINGS\n"), std::string::npos) << diff;
    // One record line out and one in for each WAD, and nothing else.
    std::istringstream lines(diff);
    int removed = 0, added = 0;
    for (std::string line; std::getline(lines, line);) {
        if (line.rfind("---", 0) == 0 || line.rfind("+++", 0) == 0) continue;
        removed += line.rfind("-003 ", 0) == 0;
        added += line.rfind("+003 0100 0040 180 07d1 01", 0) == 0;
        EXPECT_TRUE((line[0] != '-' && line[0] != '+') || line.substr(1, 4) == "003 ") << line;
    }
    EXPECT_EQ(removed, 2);
    EXPECT_EQ(added, 2);
    // The Hexen map is said once per side of foo.wad's diff.
    EXPECT_NE(slurp(err_file).find(kHexenLine), std::string::npos);
}
#endif

} // namespace
