// Opening the WAD: identification, directory checks, finding the maps.
#include <cstring>
#include <string>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "wad_fixture.h"

namespace {

using fixture::Bytes;

// Compares an entry as the program read it with the one the fixture decoded from the raw bytes. A
// name of eight characters fills its field with no terminating zero, so strnlen stops at 8 instead
// of running on.
void expect_entry(const wad::DirEntry& got, const fixture::Entry& want)
{
    EXPECT_EQ(got.adr, want.adr);
    EXPECT_EQ(got.size, want.size);
    EXPECT_EQ(std::string(got.name, strnlen(got.name, 8)), want.name);
}

TEST_F(WadTest, ClassicLayoutFillsTheTableByPosition)
{
    const Bytes bytes = fixture::classic_wad().bytes();
    ASSERT_EQ(open(bytes).status, -1);
    const auto dir = fixture::directory(bytes);
    // A slot numbers the maps through all episodes, nine to each: slot 13 is episode 1, map 4
    // counted from zero, which is E2M5.
    for (int slot = 0; slot < 27; ++slot) {
        ASSERT_TRUE(w.present(wad::MapId{slot / 9, slot % 9})) << slot;
        // Six other lumps stand before the first map and each map takes eleven entries, marker
        // included. Slot 26 with code 10 is thus entry 6 + 286 + 10 = 302.
        for (int code = 0; code < wad::kLumpsPerMap; ++code)
            expect_entry(w.entry(wad::MapId{slot / 9, slot % 9}, code),
                         dir[static_cast<size_t>(6 + slot * 11 + code)]);
    }
    for (int i = 0; i < 6; ++i) expect_entry(w.directory()[i], dir[static_cast<size_t>(i)]);
    for (int slot = 27; slot < wad::kMapSlots; ++slot)
        EXPECT_FALSE(w.present(wad::MapId{slot / 9, slot % 9}));
    EXPECT_EQ(w.episodes(), 3);
    EXPECT_FALSE(w.read_only());

    select(2, 8); // slot 26
    ASSERT_EQ(wadread(wad::MAPLUMP_THINGS), "");
    // The fixture puts the slot into this coordinate, so 90 shows that the THINGS came from slot
    // 26 and not from another map.
    EXPECT_EQ(m.things[2].x, 64 + 26);
}

TEST_F(WadTest, OpeningAgainClearsEditedFlagsAndKeepsTheSelection)
{
    open(fixture::classic_wad().bytes());
    // The flag and a selection other than the first map are set between the two opens, so the test
    // can tell what the second one resets from what it keeps.
    edited[1] = 1;
    select(1, 4);
    open_path(path);
    EXPECT_EQ(edited[1], 0);
    EXPECT_EQ(sel.ep, 1);
    EXPECT_EQ(sel.map, 4);
}

TEST_F(WadTest, RefusesFilesThatAreNotAnIwad)
{
    const Bytes good = fixture::classic_wad().bytes();
    // Only the four signature bytes differ from the good file, so nothing else can be the cause of
    // the refusal.
    Bytes other = good;
    std::memcpy(other.data(), "ZWAD", 4);
    const struct {
        const char* what;
        Bytes bytes;
    } cases[] = {
        {"lower-case identification", fixture::with_lowercase_ident(good)},
        {"another signature", other},
        {"shorter than a header", fixture::truncated(good, 11)},
        {"empty", Bytes{}},
        {"directory past the end", fixture::with_directory_past_end(good)},
        {"cut inside the directory", fixture::truncated(good, good.size() - 1)},
    };
    // Each kind of damage ends in the same message and exit status 1; `what` tells the cases apart
    // when one fails.
    for (const auto& c : cases) {
        Outcome o = open(c.bytes);
        EXPECT_EQ(o.out, "Error! Not a valid WAD file\n") << c.what;
        EXPECT_EQ(o.status, 1) << c.what;
    }
}

// A pid that ran a moment ago and no longer does.
pid_t a_dead_pid()
{
    const pid_t child = ::fork();
    // _exit leaves at once, without running the exit handlers or flushing the buffers the child
    // inherited from the test program.
    if (child == 0) ::_exit(0);
    int status = 0;
    ::waitpid(child, &status, 0);
    // The child has been waited for by now. Until then it would stay a zombie, and its pid would
    // still count as one in use.
    return child;
}

// A program killed after it named its new file (a compact, a copy, an
// extracted map) and before it renamed it left "X.kesto-new-PID": the next
// open of the WAD for writing removes it, beside the name and beside the
// file a link leads to.  A mode that only reads touches nothing, and a
// program that still runs keeps its own.
TEST_F(WadTest, AnOpenForWritingRemovesTheNewFilesOfProgramsKilledWhileWritingThem)
{
    const Bytes bytes = fixture::classic_wad().bytes();
    // The WAD lies in a folder of its own and the link outside it, so "beside the link" and
    // "beside the file" are two different places to clean.
    const std::string sub = dir.file("real");
    ASSERT_EQ(::mkdir(sub.c_str(), 0700), 0);
    const std::string real = sub + "/doom.wad";
    fixture::write_file(real, bytes);
    const std::string link = dir.file("link.wad");
    ASSERT_EQ(::symlink(real.c_str(), link.c_str()), 0);
    const std::string dead = std::to_string(a_dead_pid());
    const std::string beside_real = real + ".kesto-new-" + dead;
    // This leftover belongs to copy.wad, not to the WAD being opened: the cleaning covers the
    // folder, whatever name the new file was meant to get.
    const std::string beside_link = dir.file("copy.wad.kesto-new-" + dead);
    const std::string running = real + ".kesto-new-1"; // init runs
    for (const std::string& f : {beside_real, beside_link, running}) fixture::write_file(f, bytes);

    // The open that only reads has to come first, while the leftovers are still there; after the
    // open for writing there would be nothing left to show that it spares them.
    ASSERT_TRUE(w.open_file(link, true).ok());
    EXPECT_TRUE(fixture::exists(beside_real)) << "a mode that only reads removes nothing";
    EXPECT_TRUE(fixture::exists(beside_link));
    w.close();
    ASSERT_EQ(open_path(link).status, -1);
    EXPECT_FALSE(w.read_only());
    EXPECT_FALSE(fixture::exists(beside_real));
    EXPECT_FALSE(fixture::exists(beside_link));
    EXPECT_TRUE(fixture::exists(running));
    EXPECT_EQ(fixture::read_file(real), bytes);
}

// The program follows this failure with the usage text (tests/driver).
TEST_F(WadTest, MissingFileIsRefusedAsAFileThatCannotBeOpened)
{
    const wad::Status opened = w.open_file(dir.file("nosuch.wad"));
    EXPECT_EQ(opened.error(), "Error opening file " + dir.file("nosuch.wad"));
    EXPECT_FALSE(opened.is_fatal());
    // The same failure seen from the program: the message printed with a newline, and exit status
    // 1.
    Outcome o = open_path(dir.file("nosuch.wad"));
    EXPECT_EQ(o.out, "Error opening file " + dir.file("nosuch.wad") + "\n");
    EXPECT_EQ(o.status, 1);
}

TEST_F(WadTest, DamagedOrMissingMapsAreAbsentAndLoadNothing)
{
    // Three maps are damaged in three ways and E4M1 was never there, so each row below has its own
    // reason to be absent. The first two changes are made to the lumps before the image becomes
    // bytes, the third to an entry in the finished bytes.
    fixture::WadImage img = fixture::classic_wad();
    // E1M2's marker renamed: that map is simply not there.
    img.lumps[6 + 1 * 11].name = "XXXX";
    // E1M3 has its SIDEDEFS and VERTEXES swapped.
    std::swap(img.lumps[6 + 2 * 11 + 3], img.lumps[6 + 2 * 11 + 4]);
    Bytes bytes = fixture::with_lump_past_end(img.bytes(), "E2M3", "SIDEDEFS");
    ASSERT_EQ(open(bytes).status, -1);

    struct {
        int ep, map;
        const char* message;
    } cases[] = {
        {0, 1, "E1M2 is not in doom.wad"},
        {0, 2, "E1M3 in doom.wad is damaged: VERTEXES stands where SIDEDEFS should be"},
        {1, 2, "E2M3 in doom.wad is damaged: SIDEDEFS lies outside the file"},
        {3, 0, "E4M1 is not in doom.wad"},
    };
    // Loading one lump, loading the whole map and saving must all refuse with the text
    // absent_map_message() gives, and no things may be left in `m`.
    for (const auto& c : cases) {
        select(c.ep, c.map);
        EXPECT_FALSE(w.present(sel));
        EXPECT_EQ(w.absent_map_message(sel), c.message);
        EXPECT_EQ(wadread(wad::MAPLUMP_ALL), c.message);
        EXPECT_EQ(getmapmem(), c.message);
        EXPECT_TRUE(m.things.empty());
        EXPECT_EQ(save_wad(), c.message);
    }
    // The damage stays with the maps it hit: E1M1 and E2M4, right beside damaged ones, can still
    // be used.
    select(0, 0);
    EXPECT_TRUE(w.present(sel));
    select(1, 3);
    EXPECT_TRUE(w.present(sel));
}

TEST_F(WadTest, FourthEpisodeCountsOnlyWhenTheWadHasOne)
{
    fixture::WadImage img = fixture::classic_wad();
    // E4M7 alone is enough to make the count four, while E4M1 stays absent: the count of episodes
    // does not promise that each of their maps is there.
    img.add_map(3, 6, fixture::sample_map(3, 6));
    open(img.bytes());
    EXPECT_EQ(w.episodes(), 4);
    EXPECT_TRUE(w.present(wad::MapId{(3 * 9 + 6) / 9, (3 * 9 + 6) % 9}));
    EXPECT_FALSE(w.present(wad::MapId{(3 * 9 + 0) / 9, (3 * 9 + 0) % 9}));
}

// Freedoom's own layout starts with E1M1 and holds four episodes; every map
// is found by its name, and the big lumps load whole.
TEST_F(WadTest, FreedoomMapsAreFoundByName)
{
    if (!fixture::have_freedoom()) GTEST_SKIP() << "freedoom1.wad is not installed";
    const std::string copy = fixture::copy_freedoom(dir);
    ASSERT_EQ(open_path(copy).status, -1);
    EXPECT_EQ(w.episodes(), 4);
    const Bytes bytes = fixture::read_file(copy);
    const auto entries = fixture::directory(bytes);
    for (int slot = 0; slot < w.episodes() * wad::kMapsPerEpisode; ++slot) {
        ASSERT_TRUE(w.present(wad::MapId{slot / 9, slot % 9})) << slot;
        // The name counts from one where the slot counts from zero, hence the two additions: slot
        // 35 gives E4M9.
        const std::string marker =
            "E" + std::to_string(slot / 9 + 1) + "M" + std::to_string(slot % 9 + 1);
        // Starts at 1 because code 0 is the marker, the very name the other lumps are looked up
        // by.
        for (int code = 1; code < wad::kLumpsPerMap; ++code) {
            int i = fixture::find_map_lump(bytes, marker, wad::kLumpName[code]);
            expect_entry(w.entry(wad::MapId{slot / 9, slot % 9}, code),
                         entries[static_cast<size_t>(i)]);
        }
    }
    // The largest sidedefs lump of the file.
    int biggest = 0;
    // Code 3 is SIDEDEFS. The strict comparison keeps the earlier slot when two are the same size.
    for (int slot = 0; slot < w.episodes() * wad::kMapsPerEpisode; ++slot)
        if (w.entry(wad::MapId{slot / 9, slot % 9}, 3).size >
            w.entry(wad::MapId{biggest / 9, biggest % 9}, 3).size)
            biggest = slot;
    EXPECT_EQ(w.entry(wad::MapId{biggest / 9, biggest % 9}, 3).size, 294930u);
    select(biggest / 9, biggest % 9);
    ASSERT_EQ(wadread(wad::MAPLUMP_SIDES), "");
    // A sidedef takes 30 bytes, so the lump holds 9831 of them with no bytes left over.
    EXPECT_EQ(m.sides.count(), 294930 / 30);
    EXPECT_EQ(m.lump_bytes(3).size(), 294930u);
    const std::string marker =
        "E" + std::to_string(biggest / 9 + 1) + "M" + std::to_string(biggest % 9 + 1);
    // The bytes given back by the loaded map must equal those in the file, so no field is lost or
    // changed on the way through memory.
    EXPECT_TRUE(std::memcmp(m.lump_bytes(3).data(),
                            fixture::map_lump(bytes, marker, "SIDEDEFS").data(), 294930) == 0);
}

TEST_F(WadTest, ClassicCopyOfFreedoomReadsByPosition)
{
    if (!fixture::have_freedoom()) GTEST_SKIP() << "freedoom1.wad is not installed";
    const std::string copy = fixture::classic_freedoom(dir);
    ASSERT_EQ(open_path(copy).status, -1);
    EXPECT_EQ(w.episodes(), 3);
    const auto entries = fixture::directory(fixture::read_file(copy));
    // Six lumps and 27 maps of eleven make 303 entries. The check comes before the loop because
    // the loop indexes up to entry 302.
    ASSERT_EQ(entries.size(), 6u + 27 * 11);
    for (int slot = 0; slot < 27; ++slot)
        for (int code = 0; code < wad::kLumpsPerMap; ++code)
            expect_entry(w.entry(wad::MapId{slot / 9, slot % 9}, code),
                         entries[static_cast<size_t>(6 + slot * 11 + code)]);
}

} // namespace
