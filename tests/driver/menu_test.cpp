// The main menu: its screen, its keys, the lump summary, quitting.
#include <cstdio>

#include "driver/startup.h"
#include "host/host.h"
#include "program_run.h"

namespace {

using program::ctrl;
using program::Key;
using program::row;
using program::trimmed;
namespace scan = pc::scan;

std::string selection(const std::string& screen)
{
    return row(screen, 25).substr(0, 18);
}

TEST(MainMenu, DrawsItsScreen)
{
    program::Wad w(fixture::classic_wad().bytes());
    support::Session s;
    std::string argv0 = "kesto", opt = "-w", path = w.path;
    char* argv[] = {argv0.data(), opt.data(), path.data(), nullptr};
    std::string screen;
    uint8_t kesto_attr = 0, menu_attr = 0;
    s.host().on_wait([&](host::HeadlessHost& h) {
        if (!screen.empty()) return;
        screen = h.text_screen();
        kesto_attr = h.text_attr(37, 3);
        menu_attr = h.text_attr(32, 8);
        h.key(scan::Q);
    });
    support::RunResult r = s.run([&] { return drv::kesto_main(3, argv, s.factory()); });
    ASSERT_TRUE(r.ok()) << r.failure;
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(trimmed(screen, 3), std::string(36, ' ') + "KESTO");
    EXPECT_EQ(trimmed(screen, 4), std::string(15, ' ') + "   DOOM WAD map viewer and editor");
    const char* items[] = {"e)  Set episode number", "m)  Set map number", "d)  Dump Things",
                           "p)  Patch from file",    "v)  View Map",       "l)  List things",
                           "o)  Sorted List"};
    for (int i = 0; i < 7; ++i) EXPECT_EQ(trimmed(screen, 8 + i), std::string(31, ' ') + items[i]);
    EXPECT_EQ(row(screen, 23).substr(0, 9 + path.size() + 2), "WADfile: " + path + "  ");
    const std::string bottom = row(screen, 25);
    EXPECT_EQ(bottom.substr(0, 18), "Episode: 1  Map: 1");
    EXPECT_EQ(bottom.substr(32, 10), "Mem Left: ");
    EXPECT_GT(std::stol(bottom.substr(42)), 0);
    EXPECT_EQ(bottom.substr(69, 9), "Ver: 0.11");
    EXPECT_EQ(kesto_attr, 0x1E); // yellow on blue
    EXPECT_EQ(menu_attr, 0x17);  // light grey on blue
    EXPECT_EQ(r.out, drv::farewell_box());
}

TEST(MainMenu, ShortWadNameIsPaddedToTwelve)
{
    fixture::TempDir dir;
    fixture::write_file(dir.file("doom.wad"), fixture::classic_wad().bytes());
    // A relative name, from the directory it is in.
    char cwd[4096];
    ASSERT_NE(getcwd(cwd, sizeof cwd), nullptr);
    ASSERT_EQ(chdir(dir.path().c_str()), 0);
    program::Run r = program::run({}, {Key{scan::Q}});
    ASSERT_EQ(chdir(cwd), 0);
    ASSERT_TRUE(r.result.ok()) << r.result.failure;
    EXPECT_EQ(row(r.screens[0], 23).substr(0, 23), "WADfile:     doom.wad  ");
}

// E and M step and wrap; keys held with Ctrl, Space and unknown keys only
// redraw the menu.
TEST(MainMenu, KeysStepTheSelection)
{
    program::Wad w(fixture::classic_wad().bytes());
    const std::vector<Key> keys = {
        {scan::E},     {scan::E},     {scan::E}, // 2, 3, back to 1
        {scan::E},     {scan::E},                // episode 3
        {scan::E},                               // from 3 to 1
        {scan::M},     {scan::M},     {scan::M},     {scan::M},
        {scan::M},     {scan::M},     {scan::M},     {scan::M}, // map 9
        {scan::M},                                              // back to 1
        ctrl(scan::E), ctrl(scan::M), ctrl(scan::Q), {scan::Space},
        {scan::F10},   {scan::X},     {scan::Q}, // F1 has a page of its own
    };
    program::Run r = program::run({"-w", w.path}, keys);
    ASSERT_TRUE(r.result.ok()) << r.result.failure;
    EXPECT_EQ(r.result.status, 0);
    const char* want[] = {
        "Episode: 1  Map: 1", "Episode: 2  Map: 1", "Episode: 3  Map: 1", "Episode: 1  Map: 1",
        "Episode: 2  Map: 1", "Episode: 3  Map: 1", "Episode: 1  Map: 1", "Episode: 1  Map: 2",
        "Episode: 1  Map: 3", "Episode: 1  Map: 4", "Episode: 1  Map: 5", "Episode: 1  Map: 6",
        "Episode: 1  Map: 7", "Episode: 1  Map: 8", "Episode: 1  Map: 9", "Episode: 1  Map: 1",
        "Episode: 1  Map: 1", "Episode: 1  Map: 1", "Episode: 1  Map: 1", "Episode: 1  Map: 1",
        "Episode: 1  Map: 1", "Episode: 1  Map: 1",
    };
    ASSERT_EQ(r.screens.size(), std::size(want));
    for (size_t i = 0; i < r.screens.size(); ++i) EXPECT_EQ(selection(r.screens[i]), want[i]) << i;
}

// Ctrl-Break clears the screen and the program goes on; the menu draws
// itself again at once, and its keys work as before.
TEST(MainMenu, BreakBringsTheMenuBackAtOnce)
{
    program::Wad w(fixture::classic_wad().bytes());
    const uint64_t breaks = host::breaks_handled();
    program::Run r = program::run({"-w", w.path}, {program::ctrl_break(), {scan::M}, {scan::Q}});
    ASSERT_TRUE(r.result.ok()) << r.result.failure;
    EXPECT_EQ(host::breaks_handled(), breaks + 1) << "the handler ran";
    ASSERT_EQ(r.screens.size(), 3u);
    // The free memory is measured again as the menu is drawn; all else is
    // the same screen.
    for (int line = 1; line <= 24; ++line)
        EXPECT_EQ(row(r.screens[1], line), row(r.screens[0], line));
    EXPECT_EQ(selection(r.screens[1]), "Episode: 1  Map: 1");
    EXPECT_EQ(row(r.screens[1], 25).substr(32, 10), "Mem Left: ");
    EXPECT_EQ(row(r.screens[1], 25).substr(69), row(r.screens[0], 25).substr(69));
    EXPECT_EQ(selection(r.screens[2]), "Episode: 1  Map: 2");
    EXPECT_EQ(r.result.status, 0);
}

TEST(MainMenu, EscQuitsAndSoDoesClosingTheWindow)
{
    program::Wad w(fixture::classic_wad().bytes());
    for (Key k : {Key{scan::Esc}, program::close_window()}) {
        program::Run r = program::run({"-w", w.path}, {k});
        ASSERT_TRUE(r.result.ok()) << r.result.failure;
        EXPECT_EQ(r.result.status, 0);
        EXPECT_EQ(r.result.out, drv::farewell_box());
    }
    // Closed while a listing is up: back to the menu, which quits.
    program::Run r = program::run({"-w", w.path}, {{scan::L}, program::close_window()});
    ASSERT_TRUE(r.result.ok()) << r.result.failure;
    EXPECT_EQ(r.result.out, drv::farewell_box());
}

// Freedoom holds four episodes: E steps through all four.
TEST(MainMenu, FourEpisodesWhenTheWadHasThem)
{
    if (!fixture::have_freedoom()) GTEST_SKIP() << "freedoom1.wad is not installed";
    fixture::TempDir dir;
    const std::string copy = fixture::copy_freedoom(dir);
    program::Run r = program::run({"-w", copy, "-e", "4"},
                                  {{scan::E}, {scan::E}, {scan::E}, {scan::E}, {scan::Q}});
    ASSERT_TRUE(r.result.ok()) << r.result.failure;
    const char* want[] = {"Episode: 4  Map: 1", "Episode: 1  Map: 1", "Episode: 2  Map: 1",
                          "Episode: 3  Map: 1", "Episode: 4  Map: 1"};
    for (size_t i = 0; i < std::size(want); ++i) EXPECT_EQ(selection(r.screens[i]), want[i]) << i;
}

TEST(LumpSummary, ShowsWhereEachLumpLies)
{
    fixture::WadImage img = fixture::classic_wad();
    const size_t e1m2 = 6 + 11;
    img.lumps[e1m2 + 9].data.assign(65535, std::byte{0});  // REJECT: 65535 units
    img.lumps[e1m2 + 10].data.assign(70000, std::byte{0}); // BLOCKMAP: 70000 = 0x11170
    img.lumps[e1m2 + 1].data.resize(43);                   // THINGS: 4 records and 3 bytes
    const fixture::Bytes bytes = img.bytes();
    program::Wad w(bytes);
    program::Run r = program::run({"-w", w.path, "-m", "2"}, {{scan::H}, {scan::Space}, {scan::Q}});
    ASSERT_TRUE(r.result.ok()) << r.result.failure;
    ASSERT_EQ(r.screens.size(), 3u);
    const std::string& screen = r.screens[1];
    const auto dir = fixture::directory(bytes);
    auto hex8 = [](uint32_t v) {
        char t[16];
        std::snprintf(t, sizeof t, "%08x", v);
        return std::string(t);
    };
    const struct {
        const char* label;
        const char* units;
        int size;
    } want[] = {
        {"Things:    ", "0004(0004)", 10}, {"Lines:     ", "0007(0007)", 14},
        {"Sides:     ", "0008(0008)", 30}, {"Vertexes:  ", "0006(0006)", 4},
        {"Segs:      ", "0002(0002)", 12}, {"S_Sects:   ", "0002(0002)", 4},
        {"Nodes:     ", "0001(0001)", 28}, {"Sects:     ", "0002(0002)", 26},
        {"Rejects:   ", "ffff(-001)", 1},  {"Blkmaps:   ", "1170(4464)", 1},
    };
    for (int code = 1; code <= 10; ++code) {
        const auto& e = dir[e1m2 + static_cast<size_t>(code)];
        const auto& x = want[code - 1];
        EXPECT_EQ(trimmed(screen, code), std::string(x.label) + hex8(e.adr) + ", " + hex8(e.size) +
                                             " bytes, " + x.units +
                                             " units of size: " + std::to_string(x.size));
    }
    EXPECT_EQ(trimmed(screen, 11), "");
}

// Every command on a map the WAD does not hold says so over the menu and
// loads nothing; stepping onto such a map is allowed.
TEST(AbsentMaps, EveryCommandSaysSo)
{
    program::Wad w(fixture::classic_wad().bytes());
    for (uint8_t k : {scan::H, scan::L, scan::O, scan::V, scan::D}) {
        program::Run r = program::run({"-w", w.path, "-e", "4"}, {{k}, {scan::Q}});
        ASSERT_TRUE(r.result.ok()) << r.result.failure;
        ASSERT_EQ(r.messages.size(), 1u) << int(k);
        EXPECT_EQ(row(r.messages[0], 20).substr(19, 23), "E4M1 is not in doom.wad") << int(k);
        EXPECT_EQ(trimmed(r.messages[0], 3), std::string(36, ' ') + "KESTO") << int(k);
    }
}

TEST(AbsentMaps, BadReferencesKeepTheViewShut)
{
    fixture::WadImage img = fixture::classic_wad();
    img.lumps[6 + 2].data =
        fixture::to_bytes(fixture::with_bad_vertex(fixture::sample_map(0, 0), 3, 9999).lines);
    program::Wad w(img.bytes());
    program::Run r = program::run({"-w", w.path}, {{scan::V}, {scan::L}, {scan::Q}, {scan::Q}});
    ASSERT_TRUE(r.result.ok()) << r.result.failure;
    ASSERT_EQ(r.messages.size(), 1u);
    EXPECT_EQ(trimmed(r.messages[0], 20),
              std::string(19, ' ') +
                  "E1M1 in doom.wad: LINEDEFS 3 names vertex 9999, the map has 6");
    // The listing still works on such a map.
    EXPECT_EQ(trimmed(r.screens[2], 1), "List of all 4 items in Map Level 1");
}

} // namespace

namespace {

// A WAD that can be read but not written opens read-only; the first menu
// says so once.
TEST(MainMenu, ReadOnlyWadIsNotedOnce)
{
    program::Wad w(fixture::classic_wad().bytes(), "freedoom1.wad");
    if (!fixture::forbid_writes(w.path)) GTEST_SKIP() << "cannot make a file unwritable here";
    program::Run r = program::run({"-w", w.path}, {{pc::scan::M}, {pc::scan::Q}});
    fixture::allow_writes(w.path);
    ASSERT_TRUE(r.result.ok()) << r.result.failure;
    ASSERT_EQ(r.messages.size(), 1u);
    EXPECT_EQ(program::trimmed(r.messages[0], 20),
              std::string(19, ' ') + "freedoom1.wad is read-only: changes cannot be saved");
    EXPECT_EQ(program::trimmed(r.messages[0], 8), std::string(31, ' ') + "e)  Set episode number");
    EXPECT_EQ(program::trimmed(r.screens[0], 20), "");
}

} // namespace

// The menu reads keys with the classic BIOS call, which reports the keypad's
// grey Enter as Enter: it opens the view like the main Enter key.
TEST(MainMenu, KeypadEnterOpensTheView)
{
    program::Wad w(fixture::classic_wad().bytes());
    support::Session s;
    std::string argv0 = "kesto", opt = "-w", path = w.path;
    char* argv[] = {argv0.data(), opt.data(), path.data(), nullptr};
    int step = 0;
    bool view_shown = false;
    s.host().on_wait([&](host::HeadlessHost& h) {
        switch (step++) {
        case 0: h.grey_key(scan::Enter); break;
        case 1:
            view_shown = !h.text_mode();
            h.key(scan::Esc);
            break;
        default: h.key(scan::Q); break;
        }
    });
    support::RunResult r = s.run([&] { return drv::kesto_main(3, argv, s.factory()); });
    ASSERT_TRUE(r.ok()) << r.failure;
    EXPECT_TRUE(view_shown);
    EXPECT_EQ(r.status, 0);
}

namespace {

// F1 shows the menu's keys, those without a menu line among them, in the
// menu's colours; any key returns to the menu, as it was.  The window's
// title says F1 is there to be found.
TEST(MainMenu, F1ShowsTheKeysOfTheMenu)
{
    program::Wad w(fixture::classic_wad().bytes());
    support::Session s;
    std::string argv0 = "kesto", opt = "-w", path = w.path;
    char* argv[] = {argv0.data(), opt.data(), path.data(), nullptr};
    std::vector<std::string> screens;
    std::string title;
    uint8_t heading_attr = 0, key_attr = 0;
    s.host().on_wait([&](host::HeadlessHost& h) {
        screens.push_back(h.text_screen());
        switch (screens.size()) {
        case 1:
            title = h.title();
            h.key(scan::F1);
            break;
        case 2:
            heading_attr = h.text_attr(29, 3);
            key_attr = h.text_attr(16, 6);
            h.key(scan::X);
            break;
        default: h.key(scan::Q); break;
        }
    });
    support::RunResult r = s.run([&] { return drv::kesto_main(3, argv, s.factory()); });
    ASSERT_TRUE(r.ok()) << r.failure;
    ASSERT_EQ(screens.size(), 3u);
    EXPECT_EQ(title, "KESTO - doom.wad - F1 for the keys");
    const std::string& page = screens[1];
    EXPECT_EQ(trimmed(page, 3), std::string(28, ' ') + "The keys of the main menu");
    const struct {
        const char* key;
        const char* does;
    } kKeys[] = {
        {"E", "next episode"},    {"M", "next map"},
        {"H", "where the lumps"}, {"D", "dump lumps"},
        {"P", "apply a patch"},   {"V, Enter", "view and edit the map"},
        {"L", "list the things"}, {"O", "count the things"},
        {"T", "next target"},     {"U", "the map's properties"},
        {"N", "a new empty map"}, {"Q, Esc", "quit KESTO"},
        {"F1", "this page"},
    };
    for (int i = 0; i < static_cast<int>(std::size(kKeys)); ++i) {
        SCOPED_TRACE(kKeys[i].key);
        const std::string line = row(page, 6 + i);
        std::string key = line.substr(15, 14);
        key.erase(key.find_last_not_of(' ') + 1);
        EXPECT_EQ(key, kKeys[i].key);
        EXPECT_EQ(line.substr(29, std::string(kKeys[i].does).size()), kKeys[i].does);
    }
    EXPECT_EQ(trimmed(page, 23), std::string(15, ' ') + "Press any key to return to the menu.");
    EXPECT_EQ(heading_attr, 0x1E); // yellow on blue, as the menu's KESTO
    EXPECT_EQ(key_attr, 0x17);     // light grey on blue
    // The free memory the menu shows is the machine's, and moves on its own.
    const auto without_mem_left = [](std::string screen) {
        const size_t at = screen.find("Mem Left: ");
        if (at == std::string::npos) return screen;
        for (size_t i = at + 10;
             i < screen.size() && std::isdigit(static_cast<unsigned char>(screen[i])); ++i)
            screen[i] = '#';
        return screen;
    };
    EXPECT_EQ(without_mem_left(screens[2]), without_mem_left(screens[0]))
        << "any key: the menu again";
}

// The episode line of a WAD numbered by map alone says it has none; the
// classic IWAD's line is the classic one (DrawsItsScreen).
TEST(MainMenu, EpisodeLineOfAWadWithoutEpisodes)
{
    fixture::WadImage img =
        fixture::pwad_of({fixture::lumps_of("MAP01", fixture::sample_map(0, 0)),
                          fixture::lumps_of("MAP02", fixture::sample_map(0, 1))});
    program::Wad w(img.bytes());
    program::Run r = program::run({"-w", w.path}, {Key{scan::F1}, Key{scan::Esc}, Key{scan::Q}});
    ASSERT_TRUE(r.result.ok()) << r.result.failure;
    ASSERT_EQ(r.screens.size(), 3u);
    EXPECT_EQ(trimmed(r.screens[0], 8),
              std::string(31, ' ') + "e)  Set episode number (this WAD has none)");
    EXPECT_EQ(row(r.screens[1], 6).substr(29, 33), "nothing: this WAD has no episodes");
}

} // namespace
