// The target a run's maps are made for: from --target, else the WAD's
// COMPLVL lump, else vanilla; named by --check's summary and the menu's
// WAD row, and kept in a PWAD's COMPLVL lump by the menu's T.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "program_run.h"
#include "wad/wad.h"

namespace {

using program::kesto;
using program::lines_of;

fixture::Bytes text_bytes(const std::string& text)
{
    fixture::Bytes b(text.size());
    for (size_t i = 0; i < text.size(); ++i) b[i] = static_cast<std::byte>(text[i]);
    return b;
}

// A PWAD of the classic fixture's E1M1, with its sector 0 of Boom's type
// "damage 10, secret" and, when given, a COMPLVL lump.
fixture::Bytes boom_pwad(const std::string& complvl)
{
    fixture::MapData map = fixture::sample_map(0, 0);
    for (wad::Sector& s : map.sects) s.special = 0x00C0;
    fixture::WadImage image = fixture::pwad_of({fixture::lumps_of("E1M1", map)});
    if (!complvl.empty()) image.add("COMPLVL", text_bytes(complvl));
    return image.bytes();
}

std::string summary(const support::RunResult& r)
{
    const std::vector<std::string> lines = lines_of(r.out);
    return lines.empty() ? "" : lines.back();
}

bool names_sector_type(const support::RunResult& r)
{
    return r.out.find("unknown-sector-type") != std::string::npos;
}

TEST(Target, TheOptionOverTheLumpOverVanilla)
{
    const struct {
        const char* complvl;
        std::vector<std::string> extra;
        const char* named; // in the summary, "" for vanilla
    } cases[] = {
        {"", {}, ""},
        {"mbf21\n", {}, "; for mbf21"},
        {"BOOM", {}, "; for boom"},
        {"prboom", {}, ""}, // no target's word: vanilla
        {"mbf21\n", {"--target", "vanilla"}, ""},
        {"", {"--target=mbf"}, "; for mbf"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.complvl);
        program::Wad w(boom_pwad(c.complvl), "boom.wad");
        std::vector<std::string> args{"-w", w.path, "--check"};
        args.insert(args.end(), c.extra.begin(), c.extra.end());
        const support::RunResult r = kesto(args);
        const bool vanilla = std::string(c.named).empty();
        EXPECT_EQ(names_sector_type(r), vanilla) << r.out;
        if (vanilla)
            EXPECT_EQ(summary(r).find("; for "), std::string::npos) << summary(r);
        else
            EXPECT_NE(summary(r).find(c.named), std::string::npos) << summary(r);
    }
    const support::RunResult bad = kesto({"-w", "x.wad", "--target", "zdoom", "--check"});
    EXPECT_NE(bad.out.find("Target zdoom is not vanilla, boom, mbf or mbf21"), std::string::npos);
}

TEST(Target, FreedoomsBoomSectorsAreKnownToBoom)
{
    if (!fixture::have_freedoom()) GTEST_SKIP();
    fixture::TempDir dir;
    const std::string path = fixture::copy_freedoom(dir);
    const auto e3m9 = [&](const std::vector<std::string>& more) {
        std::vector<std::string> args{"-w", path, "-e", "3", "-m", "9", "--check"};
        args.insert(args.end(), more.begin(), more.end());
        return kesto(args);
    };
    EXPECT_TRUE(names_sector_type(e3m9({})));
    EXPECT_FALSE(names_sector_type(e3m9({"--target", "boom"})));
}

// T steps the target; a PWAD is offered it as its COMPLVL lump, which the
// next run reads.  An IWAD is never offered it.
TEST(Target, TheMenuKeyKeepsItInAPwad)
{
    using pc::scan::Q;
    using pc::scan::T;
    using pc::scan::Y;
    program::Wad pwad(boom_pwad(""), "boom.wad");
    const program::Run r = program::run({"-w", pwad.path}, {{T}, {Y}, {Q}});
    ASSERT_TRUE(r.result.ok()) << r.result.failure;
    ASSERT_EQ(r.screens.size(), 3u);
    EXPECT_EQ(program::trimmed(r.screens[0], 23).find("Target"), std::string::npos);
    EXPECT_NE(r.screens[1].find("Write boom into the WAD's COMPLVL lump (Y/N)?"),
              std::string::npos);
    EXPECT_NE(program::trimmed(r.screens[2], 23).find("Target: boom"), std::string::npos);
    wad::Wad reopened;
    ASSERT_TRUE(reopened.open(pwad.path));
    const auto lump = reopened.named_lump("COMPLVL");
    ASSERT_TRUE(lump.has_value());
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(lump->data()), lump->size()), "boom\n");
    reopened.close();
    EXPECT_EQ(summary(kesto({"-w", pwad.path, "--check"})).find("; for boom") == std::string::npos,
              false);

    program::Wad iwad(fixture::classic_wad().bytes());
    const std::string before = program::slurp(iwad.path);
    const program::Run i = program::run({"-w", iwad.path}, {{T}, {Q}});
    ASSERT_TRUE(i.result.ok()) << i.result.failure;
    EXPECT_NE(program::trimmed(i.screens[1], 23).find("Target: boom"), std::string::npos);
    EXPECT_EQ(program::slurp(iwad.path), before);
}

// --lines names a linedef's special and flag bits as the target knows
// them, and a bit no engine of the target reads by its number.
TEST(Target, TheLinesListingNamesSpecialsAndFlags)
{
    fixture::MapData map = fixture::sample_map(0, 0);
    map.lines[1].special = 0x6080;
    map.lines[1].flag = static_cast<int16_t>(0x2001);
    program::Wad w(fixture::pwad_of({fixture::lumps_of("E1M1", map)}).bytes(), "lines.wad");
    const auto line1 = [&](const char* target) {
        const support::RunResult r = kesto({"-w", w.path, "--target", target, "--lines"});
        EXPECT_EQ(r.status, 0) << r.err;
        const std::vector<std::string> lines = lines_of(r.out);
        EXPECT_EQ(lines.size(), map.lines.size());
        return lines.size() > 1 ? lines[1] : "";
    };
    EXPECT_EQ(line1("mbf21"), "1 special 24704 Gen floor: W1 down to lowest neighbour floor, "
                              "slow, no change; flags 0x2001 impassable, blocks players");
    EXPECT_EQ(line1("vanilla"), "1 special 24704 unknown special; flags 0x2001 impassable, bit 13");
}

} // namespace
