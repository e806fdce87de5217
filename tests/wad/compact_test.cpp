// Compact WADs: a layout with gaps, stale copies of grown lumps, shared
// lumps and a directory anywhere becomes the header, the lumps one after
// another and the directory, every lump byte for byte as it was and every
// entry in its place; in place, through a file put over the WAD whole.
#include <pwd.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <functional>
#include <map>
#include <numeric>
#include <set>

#include "wad/compact.h"
#include "wad_fixture.h"

namespace {

using fixture::Bytes;

// A lump of `size` bytes counting up from `seed`.
Bytes counting(size_t size, int seed)
{
    Bytes out(size);
    for (size_t i = 0; i < size; ++i) out[i] = std::byte(static_cast<unsigned char>(seed + i));
    return out;
}

struct Placed {
    std::string name;
    Bytes data;
    size_t gap = 0;  // junk bytes before it
    int shares = -1; // the index of an earlier entry whose bytes it points at
};

// A WAD whose lumps lie as `lumps` says, the directory after `dir_gap` junk
// bytes, and `tail` junk bytes after the directory.
Bytes laid_out(const std::vector<Placed>& lumps, size_t dir_gap = 0, size_t tail = 0)
{
    Bytes image(12);
    std::vector<wad::DirEntry> dir;
    for (const Placed& p : lumps) {
        wad::DirEntry e{};
        std::memcpy(e.name, p.name.data(), std::min<size_t>(p.name.size(), 8));
        if (p.shares >= 0) {
            e.adr = dir[static_cast<size_t>(p.shares)].adr;
            e.size = dir[static_cast<size_t>(p.shares)].size;
        } else {
            image.insert(image.end(), p.gap, std::byte{0xEE});
            e.adr = static_cast<uint32_t>(image.size());
            e.size = static_cast<uint32_t>(p.data.size());
            image.insert(image.end(), p.data.begin(), p.data.end());
        }
        dir.push_back(e);
    }
    image.insert(image.end(), dir_gap, std::byte{0xEE});
    const wad::WadHeader header{{'P', 'W', 'A', 'D'},
                                static_cast<uint32_t>(dir.size()),
                                static_cast<uint32_t>(image.size())};
    std::memcpy(image.data(), &header, sizeof header);
    const auto* d = reinterpret_cast<const std::byte*>(dir.data());
    image.insert(image.end(), d, d + dir.size() * sizeof(wad::DirEntry));
    image.insert(image.end(), tail, std::byte{0xEE});
    return image;
}

Bytes bytes_of(const Bytes& image, const fixture::Entry& e)
{
    return Bytes(image.begin() + e.adr, image.begin() + e.adr + e.size);
}

// `after` is `before` compact: the same entries in the same order, each
// with its bytes, the lumps one after another from offset 12 (shared ones
// once), then the directory, and nothing else.
void expect_compact_of(const Bytes& before, const Bytes& after)
{
    const auto old_dir = fixture::directory(before);
    const auto new_dir = fixture::directory(after);
    ASSERT_EQ(old_dir.size(), new_dir.size());
    EXPECT_EQ(std::memcmp(before.data(), after.data(), 4), 0) << "the identification is kept";
    std::set<std::pair<uint32_t, uint32_t>> distinct;
    uint64_t expected_end = 12;
    std::map<std::pair<uint32_t, uint32_t>, uint32_t> moved;
    for (size_t i = 0; i < old_dir.size(); ++i) {
        const fixture::Entry& a = old_dir[i];
        const fixture::Entry& b = new_dir[i];
        EXPECT_EQ(a.name, b.name) << i;
        ASSERT_EQ(a.size, b.size) << a.name;
        EXPECT_EQ(bytes_of(before, a), bytes_of(after, b)) << a.name << " changed";
        if (a.size == 0) continue;
        const auto key = std::make_pair(a.adr, a.size);
        if (const auto m = moved.find(key); m != moved.end()) {
            EXPECT_EQ(b.adr, m->second) << a.name << " no longer shares its bytes";
            continue;
        }
        EXPECT_EQ(b.adr, expected_end) << a.name << " does not follow the lump before it";
        moved.emplace(key, b.adr);
        expected_end += b.size;
    }
    uint32_t dir_offset = 0;
    std::memcpy(&dir_offset, after.data() + 8, 4);
    EXPECT_EQ(dir_offset, expected_end) << "the directory follows the lumps";
    EXPECT_EQ(after.size(), expected_end + 16 * new_dir.size()) << "and ends the file";
}

TEST(CompactImage, EveryLayoutBecomesLumpsInOrderThenTheDirectory)
{
    const struct {
        const char* what;
        Bytes image;
    } cases[] = {
        {"compact already", laid_out({{"A", counting(5, 1)}, {"B", counting(7, 2)}})},
        {"gaps before lumps", laid_out({{"A", counting(5, 1), 3}, {"B", counting(9, 2), 4}})},
        {"junk before and after the directory",
         laid_out({{"A", counting(5, 1)}, {"B", counting(3, 4)}}, 17, 6)},
        {"markers and empty lumps", laid_out({{"MAP01", {}},
                                              {"THINGS", counting(20, 3), 2},
                                              {"EMPTY", {}, 5},
                                              {"LINEDEFS", counting(14, 9)}})},
        {"two entries of the same bytes",
         laid_out({{"A", counting(6, 1), 1}, {"B", counting(2, 5), 2}, {"C", {}, 0, 0}})},
        {"no lumps at all", laid_out({}, 9)},
        {"the classic fixture", fixture::classic_wad().bytes()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const wad::Result<std::vector<std::byte>> compact = wad::compact_image(c.image, "x.wad");
        ASSERT_TRUE(compact) << compact.error();
        expect_compact_of(c.image, *compact);
        // Compacting it again changes nothing.
        const wad::Result<std::vector<std::byte>> again = wad::compact_image(*compact, "x.wad");
        ASSERT_TRUE(again);
        EXPECT_EQ(*again, *compact);
    }
    // A file laid out compact is left byte for byte as it is.
    const Bytes compact = laid_out({{"A", counting(5, 1)}, {"B", counting(7, 2)}});
    EXPECT_EQ(*wad::compact_image(compact, "x.wad"), compact);
}

TEST(CompactImage, AFileThatDoesNotHoldItsLumpsIsRefused)
{
    const Bytes good = laid_out({{"A", counting(5, 1)}, {"THINGS", counting(10, 2)}});
    const struct {
        const char* what;
        Bytes image;
        std::string error;
    } cases[] = {
        {"too short", Bytes(good.begin(), good.begin() + 8), "x.wad is too short to be a WAD file"},
        {"a directory past the end", fixture::with_directory_past_end(good),
         "the directory of x.wad reaches past the end of the file"},
        {"a lump past the end",
         fixture::with_entry_offset(good, 1, static_cast<uint32_t>(good.size())),
         "lump THINGS (entry 1) of x.wad reaches past the end of the file"},
    };
    for (const auto& c : cases) {
        const wad::Result<std::vector<std::byte>> compact = wad::compact_image(c.image, "x.wad");
        EXPECT_FALSE(compact) << c.what;
        EXPECT_EQ(compact.error(), c.error) << c.what;
    }
}

void add_thing(wad::Map& m, const wad::Thing& t, wad::EditedFlags& edited)
{
    std::vector<std::byte> bytes = m.lump_bytes(wad::MAPLUMP_THINGS);
    const auto* p = reinterpret_cast<const std::byte*>(&t);
    bytes.insert(bytes.end(), p, p + sizeof t);
    m.set_lump(wad::MAPLUMP_THINGS, std::move(bytes));
    edited[wad::MAPLUMP_THINGS] = 1;
}

class CompactInPlace : public WadTest {
protected:
    // Three saves of a map whose THINGS grew each time, each going after
    // the end of the file with a new directory.
    void grow_three_times(wad::MapId id)
    {
        select(id.ep, id.map);
        sel = id;
        for (int i = 0; i < 3; ++i) {
            ASSERT_EQ(getmapmem(), "");
            add_thing(m, wad::Thing{static_cast<int16_t>(64 * i), 32, 90, 3004, 7}, edited);
            ASSERT_EQ(save_wad(), "");
            edited = {};
        }
    }
};

TEST_F(CompactInPlace, GrownSavesLeaveNothingBehindAndTheWadOpensWithItsEdits)
{
    const Bytes original = fixture::classic_wad().bytes();
    open(original);
    grow_three_times(wad::MapId{0, 0});
    const Bytes grown = fixture::read_file(path);
    ASSERT_GT(grown.size(), original.size() + 30) << "the saves left their old lumps behind";
    ASSERT_EQ(::chmod(path.c_str(), 0640), 0);

    const wad::Result<wad::CompactOutcome> done = wad::compact_in_place(w);
    ASSERT_TRUE(done) << done.error();
    EXPECT_TRUE(done->rewritten);
    EXPECT_EQ(done->before, grown.size());
    const Bytes compact = fixture::read_file(path);
    EXPECT_EQ(done->after, compact.size());
    expect_compact_of(grown, compact);
    // The classic fixture is compact: it is now 30 bytes larger, for three things.
    EXPECT_EQ(compact.size(), original.size() + 30);
    struct stat st {};
    ASSERT_EQ(::stat(path.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0640u) << "the permissions are kept";
    for (const auto& entry : std::filesystem::directory_iterator(dir.path()))
        EXPECT_EQ(entry.path().string().find(".kesto-"), std::string::npos)
            << "left behind: " << entry.path();

    // It opens again with the three new things; a second compact has
    // nothing to do and writes nothing.
    open_path(path);
    ASSERT_EQ(getmapmem(), "");
    EXPECT_EQ(m.things.count(), 4 + 3);
    EXPECT_EQ(m.things[6].x, 128);
    const wad::Result<wad::CompactOutcome> again = wad::compact_in_place(w);
    ASSERT_TRUE(again) << again.error();
    EXPECT_FALSE(again->rewritten);
    EXPECT_EQ(fixture::read_file(path), compact);
}

// A copy (Alt+A) of a WAD that grown saves left unused space in is
// compact, with the edits of the map saved into it; the WAD is untouched.
TEST_F(CompactInPlace, ACopyIsCompactWhateverTheWadLeftBehind)
{
    open(fixture::classic_wad().bytes());
    grow_three_times(wad::MapId{0, 0});
    const Bytes grown = fixture::read_file(path);
    ASSERT_EQ(getmapmem(), "");
    add_thing(m, wad::Thing{500, 500, 0, 2001, 7}, edited);
    const std::string copy = dir.file("copy.wad");
    ASSERT_EQ(w.save_copy(m, edited, copy).error(), "");
    EXPECT_EQ(fixture::read_file(path), grown);

    const Bytes copied = fixture::read_file(copy);
    const wad::Result<std::vector<std::byte>> again = wad::compact_image(copied, "copy.wad");
    ASSERT_TRUE(again) << again.error();
    EXPECT_EQ(*again, copied) << "compact already";
    const auto entries = fixture::directory(copied);
    const uint64_t lumps =
        std::accumulate(entries.begin(), entries.end(), uint64_t{0},
                        [](uint64_t n, const fixture::Entry& e) { return n + e.size; });
    EXPECT_EQ(copied.size(), 12 + lumps + 16 * entries.size());
    EXPECT_EQ(fixture::map_lump(copied, "E1M1", "THINGS").size(), (4 + 4) * sizeof(wad::Thing));
}

TEST_F(CompactInPlace, AWadThatCannotBeWrittenIsLeftAsItWas)
{
    open(laid_out({{"A", counting(5, 1), 4}}));
    const Bytes before = fixture::read_file(path);
    w.forbid_writes_for_tests();
    const wad::Result<wad::CompactOutcome> done = wad::compact_in_place(w);
    EXPECT_FALSE(done);
    EXPECT_EQ(done.error(), w.read_only_message());
    w.forbid_writes_for_tests(false);

    // Changed on disk since it was opened: not rewritten over the change.
    Bytes changed = before;
    changed.push_back(std::byte{1});
    fixture::write_file(path, changed);
    const wad::Result<wad::CompactOutcome> stale = wad::compact_in_place(w);
    EXPECT_FALSE(stale);
    EXPECT_NE(stale.error().find("changed on disk"), std::string::npos) << stale.error();
    EXPECT_EQ(fixture::read_file(path), changed);
}

// freedoom2.wad after three grown saves of MAP01, compacted, is no larger
// than the file as installed (which pads its lumps to four bytes), and
// holds every lump byte for byte.
TEST_F(CompactInPlace, Freedoom2AfterThreeGrownSavesIsAsSmallAsTheOriginal)
{
    if (!fixture::have_freedoom2()) GTEST_SKIP() << "freedoom2.wad is not installed";
    const std::string copy = fixture::copy_freedoom2(dir);
    const Bytes original = fixture::read_file(copy);
    ASSERT_EQ(open_path(copy).status, -1);
    grow_three_times(wad::MapId{0, 0, wad::Numbering::ByMap});
    const Bytes grown = fixture::read_file(copy);
    ASSERT_GT(grown.size(), original.size());

    const wad::Result<wad::CompactOutcome> done = wad::compact_in_place(w);
    ASSERT_TRUE(done) << done.error();
    const Bytes compact = fixture::read_file(copy);
    EXPECT_LE(compact.size(), original.size());
    expect_compact_of(grown, compact);
    // Every lump but MAP01's THINGS as installed.
    const auto installed = fixture::directory(original);
    const auto now = fixture::directory(compact);
    ASSERT_EQ(installed.size(), now.size());
    const int things = fixture::find_map_lump(original, "MAP01", "THINGS");
    for (size_t i = 0; i < now.size(); ++i) {
        if (static_cast<int>(i) == things) continue;
        ASSERT_EQ(bytes_of(original, installed[i]), bytes_of(compact, now[i])) << installed[i].name;
    }
    EXPECT_EQ(now[static_cast<size_t>(things)].size,
              installed[static_cast<size_t>(things)].size + 30);
}

// What --compact keeps of the file: a link stays a link to the file it
// leads to, which is the one compacted; the owner, group and bits stay;
// a file of several names is refused, as is one whose owner this user
// cannot give a new file.
class CompactKeepsTheFile : public CompactInPlace {
protected:
    void SetUp() override
    {
        open(laid_out({{"A", counting(5, 1), 4}, {"B", counting(9, 2), 7}}, 3), "real.wad");
        real = path;
        before = fixture::read_file(real);
        w.close();
    }
    std::vector<std::string> names() const
    {
        std::vector<std::string> out;
        for (const auto& e : std::filesystem::directory_iterator(dir.path()))
            out.push_back(e.path().filename().string());
        std::sort(out.begin(), out.end());
        return out;
    }
    static struct stat stat_of(const std::string& p)
    {
        struct stat st {};
        EXPECT_EQ(::lstat(p.c_str(), &st), 0) << p;
        return st;
    }

    std::string real;
    Bytes before;
};

TEST_F(CompactKeepsTheFile, ThroughALinkTheFileItLeadsToIsCompacted)
{
    const std::string link = dir.file("link.wad");
    ASSERT_EQ(::symlink("real.wad", link.c_str()), 0);
    ASSERT_EQ(::chmod(real.c_str(), 0640), 0);
    open_path(link);
    const wad::Result<wad::CompactOutcome> done = wad::compact_in_place(w);
    ASSERT_TRUE(done) << done.error();
    EXPECT_TRUE(done->rewritten);
    EXPECT_TRUE(S_ISLNK(stat_of(link).st_mode)) << "the link is still a link";
    const Bytes after = fixture::read_file(real);
    expect_compact_of(before, after);
    EXPECT_LT(after.size(), before.size());
    EXPECT_EQ(stat_of(real).st_mode & 07777, 0640u);
    EXPECT_EQ(names(), (std::vector<std::string>{"link.wad", "real.wad"}));
}

TEST_F(CompactKeepsTheFile, AFileOfSeveralNamesIsRefusedAndLeftAsItWas)
{
    const std::string other = dir.file("other.wad");
    ASSERT_EQ(::link(real.c_str(), other.c_str()), 0);
    open_path(real);
    const wad::Result<wad::CompactOutcome> done = wad::compact_in_place(w);
    ASSERT_FALSE(done);
    EXPECT_EQ(done.error(), "real.wad has 1 other name (hard links), which would keep the old "
                            "file: compact a copy instead (Alt+A in the map view saves one)");
    EXPECT_EQ(fixture::read_file(real), before);
    EXPECT_EQ(stat_of(real).st_ino, stat_of(other).st_ino) << "still one file";
    EXPECT_EQ(names(), (std::vector<std::string>{"other.wad", "real.wad"}));
}

TEST_F(CompactKeepsTheFile, AnotherUsersFileKeepsItsOwnerOrIsRefused)
{
    if (::geteuid() != 0) GTEST_SKIP() << "files of another user need root";
    const struct passwd* nobody = ::getpwnam("nobody");
    if (!nobody) GTEST_SKIP() << "no user nobody";
    // Root compacts nobody's private WAD: still nobody's, and nobody's to read.
    ASSERT_EQ(::chown(dir.path().c_str(), nobody->pw_uid, nobody->pw_gid), 0);
    ASSERT_EQ(::chown(real.c_str(), nobody->pw_uid, nobody->pw_gid), 0);
    ASSERT_EQ(::chmod(real.c_str(), 0600), 0);
    open_path(real);
    const wad::Result<wad::CompactOutcome> done = wad::compact_in_place(w);
    ASSERT_TRUE(done) << done.error();
    const struct stat st = stat_of(real);
    EXPECT_EQ(st.st_uid, nobody->pw_uid);
    EXPECT_EQ(st.st_gid, nobody->pw_gid);
    EXPECT_EQ(st.st_mode & 07777, 0600u);
    const Bytes compact = fixture::read_file(real);
    expect_compact_of(before, compact);
    const auto as_nobody = [&](const std::function<bool()>& check) {
        const pid_t child = ::fork();
        if (child == 0) {
            if (::setgid(nobody->pw_gid) != 0 || ::setuid(nobody->pw_uid) != 0) ::_exit(2);
            ::_exit(check() ? 0 : 1);
        }
        int status = 0;
        return ::waitpid(child, &status, 0) == child && WIFEXITED(status) &&
               WEXITSTATUS(status) == 0;
    };
    EXPECT_TRUE(as_nobody([&] { return ::access(real.c_str(), R_OK | W_OK) == 0; }));

    // Nobody compacts root's WAD that nobody's group may write: nobody
    // cannot give a new file to root, so it is refused, untouched.
    fixture::write_file(real, before);
    ASSERT_EQ(::chown(real.c_str(), 0, nobody->pw_gid), 0);
    ASSERT_EQ(::chmod(real.c_str(), 0664), 0);
    EXPECT_TRUE(as_nobody([&] {
        wad::Wad mine;
        if (!mine.open(real) || mine.read_only()) return false;
        const wad::Result<wad::CompactOutcome> refused = wad::compact_in_place(mine);
        return !refused && refused.error() == "real.wad belongs to user 0 and group " +
                                                  std::to_string(nobody->pw_gid) +
                                                  ", which this user cannot give a new file "
                                                  "(Operation not permitted)";
    }));
    EXPECT_EQ(fixture::read_file(real), before);
    EXPECT_EQ(stat_of(real).st_uid, 0u);
    EXPECT_EQ(names(), std::vector<std::string>{"real.wad"});
}

} // namespace
