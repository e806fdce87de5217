// Loading, freeing and saving lumps in place.
#include <cstring>

#include <unistd.h>

#include "fileio/io_faults.h"
#include "wad_fixture.h"

namespace {

using fixture::Bytes;

TEST_F(WadTest, LoadingAllLoadsTheEightRecordLumpsAndCountsThem)
{
    open(fixture::classic_wad().bytes());
    select(1, 2);
    ASSERT_EQ(wadread(wad::MAPLUMP_ALL), "");
    EXPECT_EQ(m.things.count(), 4);
    EXPECT_EQ(m.lines.count(), 7);
    EXPECT_EQ(m.sides.count(), 8);
    EXPECT_EQ(m.verts.count(), 6);
    EXPECT_EQ(m.segs.count(), 2);
    EXPECT_EQ(m.ssects.count(), 2);
    EXPECT_EQ(m.nodes.count(), 1);
    EXPECT_EQ(m.sects.count(), 2);
    EXPECT_EQ(m.lump_bytes(8),
              fixture::map_lump(fixture::classic_wad().bytes(), "E2M3", "SECTORS"));
    EXPECT_EQ(m.things[2].x, 64 + 11);
    EXPECT_EQ(m.sects[1].ceil_ht, 112);
    EXPECT_TRUE(m.lump_bytes(9).empty());
    EXPECT_TRUE(m.lump_bytes(10).empty());

    m.release(wad::MAPLUMP_ALL); // no cross references were built: no harm
    EXPECT_TRUE(m.things.empty());
    EXPECT_TRUE(m.sects.empty());
    EXPECT_TRUE(m.lump_bytes(1).empty());
    EXPECT_EQ(m.things.count(), 0); // a count is that of the records held
}

TEST_F(WadTest, LoadingTheMarkerEndsTheProgram)
{
    open(fixture::classic_wad().bytes());
    wad::Map marker(sel);
    const wad::Status loaded = w.load_lump(marker, wad::MAPLUMP_MARKER);
    EXPECT_TRUE(loaded.is_fatal());
    EXPECT_EQ(loaded.error(), "Far Malloc error for type: 0");
}

TEST_F(WadTest, EmptyLumpLoadsAsNoRecords)
{
    fixture::WadImage img = fixture::classic_wad();
    img.lumps[6 + 1].data.clear(); // E1M1 THINGS
    open(img.bytes());
    ASSERT_EQ(wadread(wad::MAPLUMP_THINGS), "");
    EXPECT_EQ(m.things.count(), 0);
}

// The trailing bytes of a lump that is not a whole number of records are
// kept and written back; a save writes only the flagged lumps, never the
// block map, and every later save writes them again.
TEST_F(WadTest, SaveWritesFlaggedLumpsInPlaceWholly)
{
    fixture::WadImage img = fixture::classic_wad();
    auto& things = img.lumps[6 + 1].data; // E1M1 THINGS: 4 records + 3 bytes
    things.push_back(std::byte{0xAA});
    things.push_back(std::byte{0xBB});
    things.push_back(std::byte{0xCC});
    const Bytes before = img.bytes();
    open(before);

    ASSERT_EQ(wadread(wad::MAPLUMP_ALL), "");
    ASSERT_EQ(wadread(wad::MAPLUMP_BLOCKMAP), "");
    EXPECT_EQ(m.things.count(), 4);
    EXPECT_EQ(save_wad(), ""); // nothing flagged
    EXPECT_EQ(fixture::read_file(path), before);

    m.things[3].x = -200;
    m.sects[0].floor_ht = 24;
    std::vector<std::byte> blockmap = m.lump_bytes(10);
    blockmap[0] = std::byte{0x55};
    m.set_lump(10, blockmap);
    edited[1] = edited[8] = edited[10] = 1;
    ASSERT_EQ(save_wad(), "");

    Bytes after = fixture::read_file(path);
    ASSERT_EQ(after.size(), before.size());
    Bytes want = before;
    const auto dir = fixture::directory(before);
    auto patch = [&](int index, size_t at, int16_t v) {
        std::memcpy(want.data() + dir[index].adr + at, &v, 2);
    };
    patch(6 + 1, 3 * 10, -200);
    patch(6 + 8, 0, 24);
    EXPECT_EQ(after, want);
    EXPECT_EQ(fixture::map_lump(after, "E1M1", "THINGS").back(), std::byte{0xCC});

    // The flags stay set: a later save rewrites the lumps from what is loaded.
    m.things[0].y = 7;
    ASSERT_EQ(save_wad(), "");
    EXPECT_EQ(fixture::map_lump(fixture::read_file(path), "E1M1", "THINGS")[2], std::byte{7});
}

TEST_F(WadTest, SaveRefusesFlaggedLumpsThatAreNotLoaded)
{
    const Bytes before = fixture::classic_wad().bytes();
    open(before);
    ASSERT_EQ(wadread(wad::MAPLUMP_THINGS), "");
    edited[1] = edited[2] = 1;
    EXPECT_EQ(save_wad(), "LINEDEFS of E1M1: not loaded, nothing was saved");
    EXPECT_EQ(fixture::read_file(path), before);
}

TEST_F(WadTest, ReadOnlyWadRefusesEverySave)
{
    const Bytes before = fixture::classic_wad().bytes();
    open(before, "freedoom1.wad");
    w.forbid_writes_for_tests(); // as if the file could not be opened for writing
    ASSERT_EQ(wadread(wad::MAPLUMP_THINGS), "");
    m.things[0].x = 1;
    edited[1] = 1;
    const std::string why = "freedoom1.wad is read-only: changes cannot be saved";
    EXPECT_EQ(w.read_only_message(), why);
    EXPECT_EQ(save_wad(), why);
    EXPECT_EQ(write_lump(wad::MAPLUMP_THINGS), why);
    EXPECT_EQ(fixture::read_file(path), before);
}

TEST_F(WadTest, WadThatCannotBeWrittenOpensReadOnly)
{
    const Bytes before = fixture::classic_wad().bytes();
    open(before);
    EXPECT_FALSE(w.read_only());
    w.close();
    if (!fixture::forbid_writes(path)) GTEST_SKIP() << "cannot make a file unwritable here";
    ASSERT_EQ(open_path(path).status, -1);
    EXPECT_TRUE(w.read_only());
    ASSERT_EQ(wadread(wad::MAPLUMP_THINGS), "");
    edited[1] = 1;
    EXPECT_EQ(save_wad(), "doom.wad is read-only: changes cannot be saved");
    fixture::allow_writes(path);
    EXPECT_EQ(fixture::read_file(path), before);
}

// Failed reads and writes are reported, never taken for success: a file
// cut short after it was opened, and one that stopped taking writes.
TEST_F(WadTest, ReadAndWriteErrorsAreReported)
{
    const Bytes before = fixture::classic_wad().bytes();
    open(before);
    const auto dir = fixture::directory(before);
    ASSERT_EQ(wadread(wad::MAPLUMP_THINGS), "");
    if (::geteuid() == 0 && fixture::forbid_writes(path)) {
        edited[1] = 1;
        EXPECT_EQ(save_wad(), "THINGS of E1M1: cannot write 40 bytes at offset " +
                                  std::to_string(dir[7].adr) +
                                  ": Operation not permitted; undone, doom.wad is as it was");
        fixture::allow_writes(path);
        EXPECT_EQ(fixture::read_file(path), before);
    }
    fixture::write_file(path, fixture::truncated(before, dir[7].adr + 20));
    m.release(wad::MAPLUMP_THINGS);
    EXPECT_EQ(wadread(wad::MAPLUMP_THINGS), "THINGS of E1M1: cannot read 40 bytes at offset " +
                                                std::to_string(dir[7].adr) +
                                                ": the file ends first");
    EXPECT_TRUE(m.things.empty());
    EXPECT_TRUE(m.lump_bytes(1).empty());
    EXPECT_NE(wadread(wad::MAPLUMP_ALL), "");
    EXPECT_TRUE(m.things.empty());
}

// What stops a save is told by its kind as well as its words: the view
// chooses what to say from the kind.
TEST_F(WadTest, SaveFailuresSayTheirKind)
{
    using fileio::ErrorKind;
    const Bytes before = fixture::classic_wad().bytes();
    open(before);
    ASSERT_EQ(wadread(wad::MAPLUMP_THINGS), "");
    m.things[0].x = 1;
    edited[1] = 1;

    fileio::io_faults::set_hook(
        [](fileio::io_faults::Op op) { return op == fileio::io_faults::Op::create ? EACCES : 0; });
    const wad::Status no_journal = w.save(m, edited);
    fileio::io_faults::set_hook({});
    EXPECT_EQ(no_journal.kind(), ErrorKind::folder_read_only);
    EXPECT_EQ(no_journal.error(),
              "cannot create the journal doom.wad.kesto-journal: Permission denied");
    EXPECT_EQ(no_journal.reason(), "Permission denied");

    wad::Wad second; // another program's open, as far as the lock knows
    ASSERT_TRUE(second.open(path).ok());
    const wad::Status locked = second.save(m, edited);
    EXPECT_EQ(locked.kind(), ErrorKind::locked);
    EXPECT_EQ(locked.error(), "doom.wad is in use by another program: changes cannot be saved");
    second.close();

    w.forbid_writes_for_tests();
    EXPECT_EQ(w.save(m, edited).kind(), ErrorKind::read_only);
    w.forbid_writes_for_tests(false);

    Bytes changed = before;
    changed.push_back(std::byte{0});
    fixture::write_file(path, changed);
    EXPECT_EQ(w.save(m, edited).kind(), ErrorKind::changed_on_disk);
    EXPECT_EQ(fixture::read_file(path), changed);

    wad::Wad missing;
    const wad::Status opened = missing.open(dir.file("nothing.wad"));
    EXPECT_EQ(opened.kind(), ErrorKind::not_found);
    EXPECT_EQ(opened.error(), "Error opening file " + dir.file("nothing.wad"));
}

TEST(WadMemory, ReportsAvailableBytes)
{
    EXPECT_GT(wad::mem_left(), 0);
}

} // namespace
