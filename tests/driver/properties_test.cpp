// U at the main menu: the selected map's properties, typed on a page and
// written into the WAD's UMAPINFO lump in place; --check notes a next map
// the WAD lacks.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "program_run.h"
#include "wad/wad.h"

namespace {

using program::kesto;
using program::Key;
using program::lines_of;
namespace scan = pc::scan;

// The two comments, the tab indents and the one-line MAP01 block are there to be kept, so an edit
// that reformatted the lump would show. The links serve the --check test as well: MAP01's next and
// MAP03's nextsecret name a map the WAD holds, while MAP03's next does not.
const std::string kOwnUmapinfo = "// kept as written\n"
                                 "MAP MAP01 { levelname = \"First\"  next = \"MAP02\" }\n"
                                 "\n"
                                 "MAP MAP02\n"
                                 "{\n"
                                 "  levelname = \"Second\" /* renamed below */\n"
                                 "  music = \"D_DM2TTL\"\n"
                                 "}\n"
                                 "MAP MAP03 {\n"
                                 "\tnext = \"MAP07\"   // not in the WAD\n"
                                 "\tnextsecret = \"MAP02\"\n"
                                 "}\n";

// The lump is exactly as long as the text, with no terminator added. Each char needs a cast
// because std::byte takes no implicit conversion.
fixture::Bytes text_bytes(const std::string& text)
{
    fixture::Bytes b(text.size());
    for (size_t i = 0; i < text.size(); ++i) b[i] = static_cast<std::byte>(text[i]);
    return b;
}

// The maps differ in name alone. An empty string leaves the UMAPINFO lump out altogether; it does
// not add an empty one.
fixture::Bytes three_maps(const std::string& umapinfo)
{
    const fixture::MapData map = fixture::sample_map(0, 0);
    fixture::WadImage image =
        fixture::pwad_of({fixture::lumps_of("MAP01", map), fixture::lumps_of("MAP02", map),
                          fixture::lumps_of("MAP03", map)});
    if (!umapinfo.empty()) image.add("UMAPINFO", text_bytes(umapinfo));
    return image.bytes();
}

// Opens the file afresh, so a test sees what reached the disk and not what the program held in
// memory. A file that does not open gives a text no lump here has, to keep it apart from a missing
// lump, which gives "".
std::string umapinfo_of(const std::string& path)
{
    wad::Wad w;
    if (!w.open(path)) return "(not opened)";
    const auto lump = w.named_lump("UMAPINFO");
    return lump ? std::string(reinterpret_cast<const char*>(lump->data()), lump->size()) : "";
}

// The keys that type `text`, then Enter.
std::vector<Key> typed(const std::string& text)
{
    std::vector<Key> keys;
    for (char c : text) {
        pc::KeyPress press;
        uint8_t shift = 0;
        // EXPECT and not ASSERT, because ASSERT can only be used in a function that returns void.
        // A character without a key fails the test by name, and the script goes on.
        EXPECT_TRUE(pc::key_for_char(c, press, shift)) << c;
        keys.push_back({press.scan, shift});
    }
    keys.push_back({scan::Enter});
    return keys;
}

// Chains menu keys and typed answers, in order, into the one script that program::run takes.
std::vector<Key> joined(std::initializer_list<std::vector<Key>> parts)
{
    std::vector<Key> all;
    for (const std::vector<Key>& p : parts) all.insert(all.end(), p.begin(), p.end());
    return all;
}

// MAP02 renamed and given a par time, and its music removed: the lump
// differs from the author's in those lines alone.
TEST(Properties, ThePageEditsTheWadsOwnUmapinfoInPlace)
{
    program::Wad w(three_maps(kOwnUmapinfo), "three.wad");
    const program::Run r =
        program::run({"-w", w.path}, joined({{{scan::M}, {scan::U}},
                                             typed("1Hall of Mirrors"),
                                             typed("5120"),
                                             typed("3-"),
                                             typed("5x"), // refused: stays 120
                                             {{scan::Esc}, {scan::Y}, {scan::Q}}}));
    ASSERT_TRUE(r.result.ok()) << r.result.failure;
    // A screen is kept before its key is pressed: 0 is the menu at M, 1 the menu at U, 2 the page
    // at the "1". So this is the page before any edit, with the author's values.
    const std::string& page = r.screens[2];
    EXPECT_EQ(program::trimmed(page, 3), "                        Properties of MAP02 (UMAPINFO)");
    EXPECT_EQ(program::trimmed(page, 6), "               1)  Level name       Second");
    EXPECT_EQ(program::trimmed(page, 8), "               3)  Music            D_DM2TTL");
    EXPECT_EQ(program::trimmed(page, 9), "               4)  Sky texture      -");
    bool refused = false;
    for (const std::string& m : r.messages)
        refused = refused || m.find("Par time is a whole number of seconds") != std::string::npos;
    EXPECT_TRUE(refused);
    // The last kept screen is the one Q answered, so the one before it is the question that Y
    // answered. This holds only if the program asked for every key of the script.
    EXPECT_NE(r.screens[r.screens.size() - 2].find("Write MAP02's properties into UMAPINFO (Y/N)?"),
              std::string::npos);
    // The new name goes between the old quotes and leaves the comment behind it alone. The par
    // time stands where the music line was, and it is 120 because the "x" was refused.
    const std::string expected = "// kept as written\n"
                                 "MAP MAP01 { levelname = \"First\"  next = \"MAP02\" }\n"
                                 "\n"
                                 "MAP MAP02\n"
                                 "{\n"
                                 "  levelname = \"Hall of Mirrors\" /* renamed below */\n"
                                 "  partime = 120\n"
                                 "}\n"
                                 "MAP MAP03 {\n"
                                 "\tnext = \"MAP07\"   // not in the WAD\n"
                                 "\tnextsecret = \"MAP02\"\n"
                                 "}\n";
    EXPECT_EQ(umapinfo_of(w.path), expected);
}

// A WAD without UMAPINFO is given one; an IWAD, and a lump that is not
// UMAPINFO, are shown and never written.
TEST(Properties, WritesANewLumpButNeverAnIwadNorABrokenLump)
{
    program::Wad fresh(three_maps(""), "fresh.wad");
    const program::Run made = program::run(
        {"-w", fresh.path},
        joined({{{scan::U}}, typed("2Someone"), {{scan::Enter}, {scan::Y}, {scan::Q}}}));
    ASSERT_TRUE(made.result.ok()) << made.result.failure;
    // The new lump has a block for the selected map alone, holding just the field that was given;
    // MAP02 and MAP03 are not mentioned.
    EXPECT_EQ(umapinfo_of(fresh.path), "MAP MAP01\n{\n    author = \"Someone\"\n}\n");

    // The classic menu has no U.
    program::Wad classic(three_maps(""), "classic.wad");
    const program::Run plain =
        program::run({"--classic", "-w", classic.path}, {{scan::U}, {scan::Q}});
    ASSERT_TRUE(plain.result.ok()) << plain.result.failure;
    // Screen 1 is what the program showed after U, when it asked for the next key.
    EXPECT_EQ(plain.screens[1].find("Properties of"), std::string::npos);

    program::Wad iwad(fixture::classic_wad().bytes());
    const std::string before = program::slurp(iwad.path);
    // No Y follows Esc here: with nothing to write there is no question, and Q goes to the menu.
    const program::Run shown = program::run(
        {"-w", iwad.path}, joined({{{scan::U}}, typed("1Hall"), {{scan::Esc}, {scan::Q}}}));
    ASSERT_TRUE(shown.result.ok()) << shown.result.failure;
    EXPECT_NE(shown.screens[1].find("Shown only: an IWAD is never written."), std::string::npos);
    EXPECT_EQ(program::slurp(iwad.path), before);

    // The '=' after levelname is left out, so the text cannot be parsed. U then brings up a timed
    // message and no page, which is why Q can follow at once and why the text is looked for in
    // messages.
    program::Wad broken(three_maps("MAP MAP01 { levelname \"x\" }"), "broken.wad");
    const std::string broken_before = program::slurp(broken.path);
    const program::Run refused = program::run({"-w", broken.path}, {{scan::U}, {scan::Q}});
    ASSERT_TRUE(refused.result.ok()) << refused.result.failure;
    bool said = false;
    for (const std::string& m : refused.messages)
        said = said || m.find("UMAPINFO cannot be read: line 1: expected '=' after levelname, "
                              "found a string") != std::string::npos;
    EXPECT_TRUE(said);
    EXPECT_EQ(program::slurp(broken.path), broken_before);
}

TEST(Properties, TheCheckNotesANextMapTheWadLacks)
{
    program::Wad w(three_maps(kOwnUmapinfo), "three.wad");
    program::Wad iwad(fixture::classic_wad().bytes()); // of ExMy maps alone
    // MAP03 has one next map that is absent and one that is present, so a single run shows both
    // outcomes. The IWAD has to lack MAP07 too, as a map found in either file counts.
    const support::RunResult r = kesto({"-w", w.path, "-i", iwad.path, "-m", "3", "--check"});
    EXPECT_NE(r.out.find("MAP03 note umapinfo-next-absent map at (0,0): UMAPINFO's next map "
                         "MAP07 is in neither the WAD nor its IWAD"),
              std::string::npos)
        << r.out;
    EXPECT_EQ(r.out.find("nextsecret"), std::string::npos) << "MAP02 is in the WAD";
    // Without -m the first map, MAP01, is the one checked.
    const support::RunResult map01 = kesto({"-w", w.path, "-i", iwad.path, "--check"});
    EXPECT_EQ(map01.out.find("umapinfo"), std::string::npos) << "MAP01's next is MAP02";

    program::Wad broken(three_maps("MAP MAP01 {"), "broken.wad");
    // Three maps are checked but the lump belongs to the WAD, so the warning must not be repeated
    // for each map.
    const support::RunResult b = kesto({"-w", broken.path, "--check", "--all-maps"});
    const std::string warning = "warning umapinfo-unreadable map at (0,0): the engines cannot read "
                                "the WAD's UMAPINFO: line 1: MAP MAP01 has no closing '}'";
    const size_t first = b.out.find(warning);
    EXPECT_NE(first, std::string::npos) << b.out;
    // Searching from one past the first hit finds a second one. If there was no first hit, npos +
    // 1 wraps to 0 and the search finds nothing again, so only the expectation above fails.
    EXPECT_EQ(b.out.find(warning, first + 1), std::string::npos) << "once a run";
}

} // namespace
