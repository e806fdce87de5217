// Saving a THINGS lump whose size changed, and saving a copy of the WAD: the
// file is a valid WAD after every single write, every other lump keeps its
// bytes and its offset, and the WAD opens again with the new things.
#include <algorithm>
#include <cstring>
#include <filesystem>
#include <functional>

#include <sys/stat.h>

#include "fileio/io_faults.h"
#include "wad/compact.h"
#include "wad_fixture.h"

namespace {

using fixture::Bytes;

const wad::Thing kNewThing{-300, 400, 0, 3004, 7};

void add_thing(wad::Map& m, const wad::Thing& t, wad::EditedFlags& edited)
{
    std::vector<std::byte> bytes = m.lump_bytes(wad::MAPLUMP_THINGS);
    const auto* p = reinterpret_cast<const std::byte*>(&t);
    bytes.insert(bytes.end(), p, p + sizeof t);
    m.set_lump(wad::MAPLUMP_THINGS, std::move(bytes));
    edited[wad::MAPLUMP_THINGS] = 1;
}

void drop_thing(wad::Map& m, int i, wad::EditedFlags& edited)
{
    std::vector<std::byte> bytes = m.lump_bytes(wad::MAPLUMP_THINGS);
    const auto at = bytes.begin() + i * static_cast<int>(sizeof(wad::Thing));
    bytes.erase(at, at + sizeof(wad::Thing));
    m.set_lump(wad::MAPLUMP_THINGS, std::move(bytes));
    edited[wad::MAPLUMP_THINGS] = 1;
}

// The lumps of the image that the directory names, with where they lie;
// empty when the header or the directory is not valid, or a lump lies
// outside the file.
std::vector<fixture::Entry> valid_directory(const Bytes& image)
{
    const std::vector<fixture::Entry> dir = fixture::directory(image);
    for (const fixture::Entry& e : dir)
        if (uint64_t{e.adr} + e.size > image.size()) return {};
    return dir;
}

// What a reader sees as E1M1's things in a file image.
std::vector<wad::Thing> things_in(const Bytes& image)
{
    const Bytes bytes = fixture::map_lump(image, "E1M1", "THINGS");
    std::vector<wad::Thing> out(bytes.size() / sizeof(wad::Thing));
    if (!out.empty()) std::memcpy(out.data(), bytes.data(), out.size() * sizeof(wad::Thing));
    return out;
}

bool same(const std::vector<wad::Thing>& a, const std::vector<wad::Thing>& b)
{
    return a.size() == b.size() &&
           (a.empty() || std::memcmp(a.data(), b.data(), a.size() * sizeof a[0]) == 0);
}

// Every lump but E1M1's THINGS has the same name, offset, size and bytes.
void expect_others_kept(const Bytes& before, const Bytes& after)
{
    const auto old_dir = fixture::directory(before);
    const auto new_dir = fixture::directory(after);
    ASSERT_EQ(old_dir.size(), new_dir.size());
    const int things = fixture::find_map_lump(before, "E1M1", "THINGS");
    for (size_t i = 0; i < old_dir.size(); ++i) {
        if (static_cast<int>(i) == things) continue;
        const fixture::Entry& a = old_dir[i];
        const fixture::Entry& b = new_dir[i];
        EXPECT_EQ(a.name, b.name) << i;
        EXPECT_EQ(a.adr, b.adr) << a.name << " moved";
        ASSERT_EQ(a.size, b.size) << a.name;
        EXPECT_TRUE(std::equal(before.begin() + a.adr, before.begin() + a.adr + a.size,
                               after.begin() + b.adr))
            << a.name << " changed";
    }
}

class Relayout : public WadTest {
protected:
    void SetUp() override
    {
        original = fixture::classic_wad().bytes();
        open(original);
        ASSERT_EQ(getmapmem(), "");
        old_things = things_in(original);
    }
    Bytes original;
    std::vector<wad::Thing> old_things;
};

TEST_F(Relayout, AGrownThingsLumpMovesWithTheDirectoryToTheEnd)
{
    add_thing(m, kNewThing, edited);
    ASSERT_EQ(save_wad(), "");
    const Bytes after = fixture::read_file(path);

    const auto dir = valid_directory(after);
    ASSERT_FALSE(dir.empty());
    const int i = fixture::find_map_lump(after, "E1M1", "THINGS");
    EXPECT_GE(dir[static_cast<size_t>(i)].adr, original.size()) << "after the old end of the file";
    std::vector<wad::Thing> want = old_things;
    want.push_back(kNewThing);
    EXPECT_TRUE(same(things_in(after), want));
    expect_others_kept(original, after);
    // The old bytes are all still there: only the header changed in place.
    EXPECT_TRUE(std::equal(original.begin() + 12, original.end(), after.begin() + 12));

    // The table follows the file: the next save is in place, and the WAD
    // opens again with the new thing.
    EXPECT_EQ(w.entry(sel, wad::MAPLUMP_THINGS).size, want.size() * 10);
    m.things[0].x = 5;
    ASSERT_EQ(save_wad(), "");
    EXPECT_EQ(fixture::read_file(path).size(), after.size());
    wad::Wad again;
    ASSERT_TRUE(again.open(path).ok());
    wad::Result<wad::Map> loaded = again.load_map(sel);
    ASSERT_TRUE(loaded.ok()) << loaded.error();
    EXPECT_EQ(loaded->things.count(), 5);
    EXPECT_EQ(loaded->things[4].item, 3004);
    EXPECT_EQ(loaded->things[0].x, 5);
}

TEST_F(Relayout, AShrunkThingsLumpStaysInPlaceWithItsEntrysSize)
{
    drop_thing(m, 1, edited);
    ASSERT_EQ(save_wad(), "");
    const Bytes after = fixture::read_file(path);
    ASSERT_EQ(after.size(), original.size());
    const int i = fixture::find_map_lump(after, "E1M1", "THINGS");
    const fixture::Entry old_entry = fixture::directory(original)[static_cast<size_t>(i)];
    const fixture::Entry e = fixture::directory(after)[static_cast<size_t>(i)];
    EXPECT_EQ(e.adr, old_entry.adr);
    EXPECT_EQ(e.size, old_entry.size - 10);
    std::vector<wad::Thing> want = old_things;
    want.erase(want.begin() + 1);
    EXPECT_TRUE(same(things_in(after), want));
    expect_others_kept(original, after);
    // Only the lump's bytes and its entry's size field changed.
    uint32_t dir_at = 0;
    std::memcpy(&dir_at, original.data() + 8, 4);
    const size_t size_field = dir_at + static_cast<size_t>(i) * 16 + 4;
    for (size_t k = 0; k < after.size(); ++k) {
        if (after[k] == original[k]) continue;
        const bool in_lump = k >= old_entry.adr && k < old_entry.adr + old_entry.size;
        const bool in_size = k >= size_field && k < size_field + 4;
        EXPECT_TRUE(in_lump || in_size) << "byte " << k << " changed";
    }
}

// A crash may stop a save after any write: the file must then be a valid
// WAD.  A lump that grew is switched to in one write, so it holds the old
// things or the new ones; a lump that shrank in place holds, between its
// two writes, the new things followed by the old lump's last bytes.
TEST_F(Relayout, EveryWriteLeavesAValidWadWithTheOldOrTheNewThings)
{
    struct Case {
        const char* what;
        std::function<void(wad::Map&)> edit;
    };
    const Case cases[] = {
        {"grown", [this](wad::Map& map) { add_thing(map, kNewThing, edited); }},
        {"grown by two, one moved",
         [this](wad::Map& map) {
             add_thing(map, kNewThing, edited);
             add_thing(map, kNewThing, edited);
             map.things[0].y = 77;
         }},
        {"shrunk", [this](wad::Map& map) { drop_thing(map, 0, edited); }},
        {"emptied",
         [this](wad::Map& map) {
             for (int k = map.things.count() - 1; k >= 0; --k) drop_thing(map, k, edited);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        open(original);
        ASSERT_EQ(getmapmem(), "");
        c.edit(m);
        const std::vector<wad::Thing> want(m.things.begin(), m.things.end());
        wad::Result<wad::SavePlan> plan = w.save_writes(m, edited);
        ASSERT_TRUE(plan.ok()) << plan.error();
        const std::vector<wad::Write>& writes = plan->writes;
        Bytes image = original;
        for (size_t k = 0; k < writes.size(); ++k) {
            const wad::Write& fw = writes[k];
            if (image.size() < fw.offset + fw.bytes.size())
                image.resize(fw.offset + fw.bytes.size());
            if (!fw.bytes.empty())
                if (!fw.bytes.empty())
                    std::memcpy(image.data() + fw.offset, fw.bytes.data(), fw.bytes.size());
            ASSERT_FALSE(valid_directory(image).empty()) << "after write " << k;
            const auto seen = things_in(image);
            const bool last = k + 1 == writes.size();
            if (last)
                EXPECT_TRUE(same(seen, want)) << "after the last write";
            else
                EXPECT_TRUE(
                    same(seen, old_things) || same(seen, want) ||
                    (seen.size() == old_things.size() &&
                     same(std::vector<wad::Thing>(seen.begin(), seen.begin() + want.size()), want)))
                    << "after write " << k;
        }
        ASSERT_EQ(w.commit(writes).error(), "");
        EXPECT_EQ(fixture::read_file(path), image);
    }
}

// The same through the file layer, as a save from the map view runs: the
// program stopping before any of its operations, then the WAD opened
// again, leaves the old things or the new ones; an error at any operation
// leaves the old ones at once.
TEST_F(Relayout, AResizedSaveStoppedOrFailingAnywhereIsOldOrNewAfterTheNextOpen)
{
    struct Stop {};
    using fileio::io_faults::Op;
    const std::function<void(wad::Map&)> edits[] = {
        [this](wad::Map& map) { add_thing(map, kNewThing, edited); },
        [this](wad::Map& map) { drop_thing(map, 2, edited); },
    };
    for (const auto& edit : edits) {
        open(original);
        ASSERT_EQ(getmapmem(), "");
        edit(m);
        const std::vector<wad::Thing> want(m.things.begin(), m.things.end());
        int operations = 0;
        fileio::io_faults::set_hook([&](Op) { return ++operations, 0; });
        ASSERT_EQ(save_wad(), "");
        fileio::io_faults::set_hook({});
        const Bytes saved = fixture::read_file(path);
        ASSERT_GE(operations, 5);

        for (int k = 1; k <= operations; ++k) {
            SCOPED_TRACE("operation " + std::to_string(k) + " of " + std::to_string(operations));
            for (const bool stop : {true, false}) {
                w.close();
                open(original);
                ASSERT_EQ(getmapmem(), "");
                edit(m);
                int n = 0;
                fileio::io_faults::set_hook(
                    [&](Op) { return ++n == k ? (stop ? throw Stop{} : EIO) : 0; });
                if (stop) {
                    EXPECT_THROW((void)w.save(m, edited), Stop);
                } else if (k == operations) {
                    // The folder sync after the journal's removal: committed.
                    EXPECT_EQ(save_wad(), "");
                } else {
                    EXPECT_NE(save_wad(), "");
                }
                fileio::io_faults::set_hook({});
                w.close();
                wad::Wad again;
                ASSERT_TRUE(again.open(path).ok());
                const Bytes now = fixture::read_file(path);
                if (!stop && k < operations) {
                    EXPECT_EQ(now, original) << "an error puts the old bytes back";
                }
                EXPECT_TRUE(now == original || now == saved);
                wad::Result<wad::Map> loaded = again.load_map(sel);
                ASSERT_TRUE(loaded.ok()) << loaded.error();
                const std::vector<wad::Thing> seen(loaded->things.begin(), loaded->things.end());
                EXPECT_TRUE(same(seen, old_things) || same(seen, want));
            }
        }
    }
}

// A double fault: an error at one operation of a grown save, and the
// program stopped (as a crash would) one to three operations later, while
// it puts the old bytes back.  The next open finds the old or the new
// state, and nothing the save made is left beside the WAD.  (A copy gives
// up on an error without another operation that could fail: a crash then
// leaves at most its named new file, which the next save into the folder
// removes.)
TEST_F(Relayout, AnErrorFollowedByAStopLeavesTheOldOrTheNewState)
{
    struct Stop {};
    using fileio::io_faults::Op;
    add_thing(m, kNewThing, edited);
    int operations = 0;
    fileio::io_faults::set_hook([&](Op) { return ++operations, 0; });
    ASSERT_EQ(save_wad(), "");
    fileio::io_faults::set_hook({});
    const Bytes saved = fixture::read_file(path);
    ASSERT_GE(operations, 5);

    int stops = 0;
    for (int k = 1; k <= operations; ++k) {
        for (int later = 1; later <= 3; ++later) {
            SCOPED_TRACE("error at operation " + std::to_string(k) + ", stop " +
                         std::to_string(later) + " later");
            w.close();
            open(original);
            ASSERT_EQ(getmapmem(), "");
            add_thing(m, kNewThing, edited);
            int n = 0;
            bool stopped = false;
            fileio::io_faults::set_hook([&](Op) {
                if (++n == k + later) {
                    stopped = true;
                    throw Stop{};
                }
                return n == k ? EIO : 0;
            });
            try {
                (void)save_wad();
            } catch (const Stop&) {
            }
            fileio::io_faults::set_hook({});
            if (!stopped) continue; // the save ended before the stop
            ++stops;
            w.close();
            wad::Wad again;
            ASSERT_TRUE(again.open(path).ok());
            const Bytes now = fixture::read_file(path);
            EXPECT_TRUE(now == original || now == saved);
            for (const auto& entry : std::filesystem::directory_iterator(dir.path()))
                EXPECT_EQ(entry.path().filename().string(), "doom.wad") << "left behind";
        }
    }
    EXPECT_GE(stops, operations / 2) << "most errors are followed by more operations";
}

TEST_F(Relayout, ACopyHoldsTheEditsAndTheFileStaysAsItWas)
{
    add_thing(m, kNewThing, edited);
    m.lines[0].flag = 0x20;
    edited[wad::MAPLUMP_LINES] = 1;
    const std::string copy = dir.file("copy.wad");
    ASSERT_EQ(w.save_copy(m, edited, copy).error(), "");
    EXPECT_EQ(fixture::read_file(path), original) << "the WAD itself is untouched";

    // The copy is what saving into the file would have made of it, laid
    // out compact: the grown lump's old bytes are not copied.
    ASSERT_EQ(save_wad(), "");
    const Bytes saved = fixture::read_file(path);
    const wad::Result<std::vector<std::byte>> compact = wad::compact_image(saved, "doom.wad");
    ASSERT_TRUE(compact) << compact.error();
    EXPECT_EQ(fixture::read_file(copy), *compact);
    EXPECT_LT(compact->size(), saved.size());
    for (const auto& entry : std::filesystem::directory_iterator(dir.path()))
        EXPECT_EQ(entry.path().string().find(".kesto-"), std::string::npos)
            << "left behind: " << entry.path();
}

TEST_F(Relayout, ACopyOfAPrivateWadIsPrivate)
{
    add_thing(m, kNewThing, edited);
    const mode_t mask = ::umask(022);
    for (const unsigned mode : {0600u, 0644u, 0640u}) {
        SCOPED_TRACE(mode);
        ASSERT_EQ(::chmod(path.c_str(), mode), 0);
        const std::string copy = dir.file("copy.wad");
        ::unlink(copy.c_str()); // a new copy each time: one saved over keeps its own bits
        ASSERT_EQ(w.save_copy(m, edited, copy).error(), "");
        struct stat st {};
        ASSERT_EQ(::stat(copy.c_str(), &st), 0);
        EXPECT_EQ(st.st_mode & 07777, mode);
    }
    ::umask(mask);
}

TEST_F(Relayout, ACopyThatCannotBeWrittenChangesNothing)
{
    add_thing(m, kNewThing, edited);
    const std::string existing = dir.file("old.wad");
    fixture::write_file(existing, Bytes(3, std::byte{7}));
    std::filesystem::create_directory(dir.file("sub"));
    // A directory in the way of the rename, and a folder that does not exist.
    EXPECT_NE(w.save_copy(m, edited, dir.file("sub")).error(), "");
    EXPECT_NE(w.save_copy(m, edited, dir.file("none/x.wad")).error(), "");
    EXPECT_TRUE(std::filesystem::is_directory(dir.file("sub")));
    EXPECT_EQ(fixture::read_file(path), original);
    for (const auto& entry : std::filesystem::directory_iterator(dir.path()))
        EXPECT_EQ(entry.path().string().find(".kesto-"), std::string::npos)
            << "left behind: " << entry.path();
}

TEST_F(Relayout, AReadOnlyWadCanStillBeSavedAsACopy)
{
    add_thing(m, kNewThing, edited);
    w.forbid_writes_for_tests();
    EXPECT_NE(save_wad(), "");
    const std::string copy = dir.file("copy.wad");
    ASSERT_EQ(w.save_copy(m, edited, copy).error(), "");
    std::vector<wad::Thing> want = old_things;
    want.push_back(kNewThing);
    EXPECT_TRUE(same(things_in(fixture::read_file(copy)), want));
    EXPECT_EQ(fixture::read_file(path), original);
}

} // namespace

namespace {

// Every lump but those of E1M1 named in `changed` has the same name,
// offset, size and bytes.
void expect_others_kept(const Bytes& before, const Bytes& after,
                        std::initializer_list<const char*> changed)
{
    const auto old_dir = fixture::directory(before);
    const auto new_dir = fixture::directory(after);
    ASSERT_EQ(old_dir.size(), new_dir.size());
    std::vector<int> skip;
    for (const char* lump : changed) skip.push_back(fixture::find_map_lump(before, "E1M1", lump));
    for (size_t i = 0; i < old_dir.size(); ++i) {
        if (std::find(skip.begin(), skip.end(), static_cast<int>(i)) != skip.end()) continue;
        const fixture::Entry& a = old_dir[i];
        const fixture::Entry& b = new_dir[i];
        EXPECT_EQ(a.name, b.name) << i;
        EXPECT_EQ(a.adr, b.adr) << a.name << " moved";
        ASSERT_EQ(a.size, b.size) << a.name;
        EXPECT_TRUE(std::equal(before.begin() + a.adr, before.begin() + a.adr + a.size,
                               after.begin() + b.adr))
            << a.name << " changed";
    }
}

} // namespace

// Any record lump may change its size, not only THINGS: a linedef added
// moves LINEDEFS and the directory to the end, a vertex removed leaves
// VERTEXES in place with a shorter entry, and both at once still write the
// header last.  The file then reads back with the new records and every
// other lump as it was.
TEST_F(Relayout, GrownAndShrunkLumpsOfAnyKindRoundTrip)
{
    const wad::Linedef new_line{0, 1, 1, 0, 0, 0, wad::kNoIndex};
    const struct Case {
        const char* what;
        bool grown, shrunk; // LINEDEFS gains a linedef, VERTEXES loses its last vertex
    } cases[] = {
        {"LINEDEFS grown", true, false},
        {"VERTEXES shrunk", false, true},
        {"one grown, one shrunk", true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        open(original);
        ASSERT_EQ(getmapmem(), "");
        std::vector<const char*> changed;
        if (c.grown) {
            m.lines.insert(2, new_line);
            edited[wad::MAPLUMP_LINES] = 1;
            changed.push_back("LINEDEFS");
        }
        if (c.shrunk) {
            m.verts.erase(m.verts.count() - 1);
            edited[wad::MAPLUMP_VERTS] = 1;
            changed.push_back("VERTEXES");
        }
        const Bytes lines = m.lump_bytes(wad::MAPLUMP_LINES);
        const Bytes verts = m.lump_bytes(wad::MAPLUMP_VERTS);
        ASSERT_EQ(save_wad(), "");
        const Bytes after = fixture::read_file(path);

        ASSERT_FALSE(valid_directory(after).empty());
        EXPECT_EQ(fixture::map_lump(after, "E1M1", "LINEDEFS"), lines);
        EXPECT_EQ(fixture::map_lump(after, "E1M1", "VERTEXES"), verts);
        if (changed.size() == 2)
            expect_others_kept(original, after, {"LINEDEFS", "VERTEXES"});
        else
            expect_others_kept(original, after, {changed[0]});
        const auto old_dir = fixture::directory(original), new_dir = fixture::directory(after);
        const auto at = [&](const char* lump) {
            return static_cast<size_t>(fixture::find_map_lump(original, "E1M1", lump));
        };
        if (c.grown) {
            EXPECT_GE(new_dir[at("LINEDEFS")].adr, original.size()) << "after the old end";
            // Only the header changed in place.
            EXPECT_TRUE(std::equal(original.begin() + 12, original.end(), after.begin() + 12));
        } else {
            EXPECT_EQ(after.size(), original.size());
        }
        if (c.shrunk) {
            EXPECT_EQ(new_dir[at("VERTEXES")].adr, old_dir[at("VERTEXES")].adr) << "in place";
            EXPECT_EQ(new_dir[at("VERTEXES")].size, old_dir[at("VERTEXES")].size - 4);
        }

        // The table follows the file, and another open reads the new lumps.
        EXPECT_EQ(w.entry(sel, wad::MAPLUMP_LINES).size, lines.size());
        EXPECT_EQ(w.entry(sel, wad::MAPLUMP_VERTS).size, verts.size());
        wad::Wad again;
        ASSERT_TRUE(again.open(path).ok());
        for (const int code : {wad::MAPLUMP_LINES, wad::MAPLUMP_VERTS}) {
            wad::Result<wad::Map> back = again.load(sel, code);
            ASSERT_TRUE(back.ok()) << back.error();
            EXPECT_EQ(back->lump_bytes(code), code == wad::MAPLUMP_LINES ? lines : verts);
        }
        w.close();
    }
}
