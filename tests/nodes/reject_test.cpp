// The REJECT in full: a pair of sectors is rejected only where no line of
// sight can join them.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "nodes/check.h"
#include "nodes/nodes.h"
#include "nodes/time_limit.h"
#include "nodes_fixture.h"
#include "wad/wad.h"

namespace {

using nodes_fixture::map_of;
using nodes_fixture::side_of;

// Closed square rooms, 128 units a side, their fronts facing in; `open`
// leaves out the room's last wall.
struct Room {
    int16_t x;
    uint16_t sector;
    bool open = false;
};

fixture::MapData rooms(const std::vector<Room>& list, uint16_t sectors)
{
    fixture::MapData d = fixture::sample_map(0, 0);
    d.verts.clear(), d.lines.clear(), d.sides.clear(), d.segs.clear(), d.ssects.clear(),
        d.nodes.clear();
    d.things = {{static_cast<int16_t>(list[0].x + 64), 64, 90, 1, 7}};
    for (const Room& r : list) {
        const auto v = static_cast<uint16_t>(d.verts.size());
        const int16_t x1 = static_cast<int16_t>(r.x + 128);
        d.verts.insert(d.verts.end(), {{r.x, 0}, {r.x, 128}, {x1, 128}, {x1, 0}});
        for (uint16_t k = 0; k < (r.open ? 3 : 4); ++k) {
            d.lines.push_back({static_cast<uint16_t>(v + k), static_cast<uint16_t>(v + (k + 1) % 4),
                               1, 0, 0, static_cast<uint16_t>(d.sides.size()), wad::kNoIndex});
            d.sides.push_back(side_of(r.sector));
        }
    }
    d.sects.resize(sectors);
    return d;
}

// The two rooms of two_rooms(), joined by their two-sided linedef, and a
// third room apart (sector 2).
fixture::MapData joined_and_apart()
{
    fixture::MapData d = nodes_fixture::two_rooms();
    const fixture::MapData apart = rooms({{512, 2}}, 3);
    const auto v = static_cast<uint16_t>(d.verts.size()), s = static_cast<uint16_t>(d.sides.size());
    d.verts.insert(d.verts.end(), apart.verts.begin(), apart.verts.end());
    for (wad::Linedef l : apart.lines) {
        l.from = static_cast<uint16_t>(l.from + v), l.to = static_cast<uint16_t>(l.to + v);
        l.side_idx = static_cast<uint16_t>(l.side_idx + s);
        d.lines.push_back(l);
    }
    d.sides.insert(d.sides.end(), apart.sides.begin(), apart.sides.end());
    d.sects.resize(3);
    return d;
}

// A corridor of four sectors that turns back on itself: 0 (bottom left),
// 1 to its right, 2 above 1, 3 to the left of 2 and above 0, with void
// between 0 and 3.  A straight line from 0 would have to go right and then
// left to reach 3.
//   3 3 2 2
//   . . 2 2
//   0 0 1 1
fixture::MapData corridor_turning_back()
{
    fixture::MapData d = nodes_fixture::square_room();
    d.verts = {{0, 0},     {128, 0},   {256, 0}, {256, 128}, {256, 256}, {128, 256},
               {128, 192}, {128, 128}, {0, 128}, {0, 192},   {0, 256}};
    constexpr uint16_t none = wad::kNoIndex;
    // from, to, front sector, back sector (none: a wall)
    const uint16_t lines[][4] = {
        {0, 8, 0, none}, {8, 7, 0, none},  {7, 1, 0, 1},     {1, 0, 0, none}, {7, 3, 1, 2},
        {3, 2, 1, none}, {2, 1, 1, none},  {7, 6, 2, none},  {6, 5, 2, 3},    {5, 4, 2, none},
        {4, 3, 2, none}, {9, 10, 3, none}, {10, 5, 3, none}, {6, 9, 3, none}};
    d.lines.clear(), d.sides.clear();
    for (const auto& l : lines) {
        const auto side = static_cast<uint16_t>(d.sides.size());
        d.sides.push_back(side_of(l[2]));
        if (l[3] != none) d.sides.push_back(side_of(l[3]));
        d.lines.push_back({l[0], l[1], static_cast<int16_t>(l[3] == none ? 1 : 4), 0, 0, side,
                           l[3] == none ? none : static_cast<uint16_t>(side + 1)});
    }
    d.sects.resize(4);
    return d;
}

// The same with a line of sector 0 on both sides lying across the portal
// between 0 and 1: a subsector of 1 holds a seg of 0, so which of the two
// a place is in is anyone's guess.
fixture::MapData corridor_with_a_stray_line()
{
    fixture::MapData d = corridor_turning_back();
    const auto v = static_cast<uint16_t>(d.verts.size()), s = static_cast<uint16_t>(d.sides.size());
    d.verts.insert(d.verts.end(), {{100, 64}, {160, 64}});
    d.sides.insert(d.sides.end(), {side_of(0), side_of(0)});
    d.lines.push_back({v, static_cast<uint16_t>(v + 1), 4, 0, 0, s, static_cast<uint16_t>(s + 1)});
    return d;
}

// The rejected pairs of a REJECT over `n` sectors, "a-b" each.
std::vector<std::string> rejected(const std::vector<std::byte>& reject, size_t n)
{
    std::vector<std::string> out;
    for (size_t a = 0; a < n; ++a)
        for (size_t b = 0; b < n; ++b)
            if (const size_t bit = a * n + b;
                (reject[bit / 8] >> (bit % 8) & std::byte{1}) != std::byte{0})
                out.push_back(std::to_string(a) + "-" + std::to_string(b));
    return out;
}

struct Case {
    const char* name;
    fixture::MapData map;
    std::vector<std::string> rejected;
};

TEST(FullReject, RejectsOnlySectorsNoLineOfSightJoins)
{
    const Case cases[] = {
        {"two rooms apart", rooms({{0, 0}, {256, 1}}, 2), {"0-1", "1-0"}},
        {"two rooms joined by an opening", nodes_fixture::two_rooms(), {}},
        // A wall missing: the room is no room, it may see anything.
        {"two rooms apart, one open", rooms({{0, 0}, {256, 1, true}}, 2), {}},
        {"two joined, one apart", joined_and_apart(), {"0-2", "1-2", "2-0", "2-1"}},
        {"three apart, one open", rooms({{0, 0}, {256, 1}, {512, 2, true}}, 3), {"0-1", "1-0"}},
        // Two rooms of one sector: it sees itself.
        {"one sector in two rooms", rooms({{0, 0}, {256, 0}}, 1), {}},
        {"two rooms far apart", nodes_fixture::far_rooms(), {"0-1", "1-0"}},
        // Joined, and yet no straight line: the line of sight tells them apart.
        {"a corridor turning back", corridor_turning_back(), {"0-3", "3-0"}},
        {"the same with a stray line across a portal", corridor_with_a_stray_line(), {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        wad::Map m = map_of(c.map);
        const wad::Result<nodes::NodeLumps> zero = nodes::build(m);
        ASSERT_TRUE(zero) << zero.error();
        EXPECT_EQ(rejected(zero->reject, size_t(m.sects.count())), std::vector<std::string>{});
        wad::Result<nodes::NodeLumps> full = nodes::build(m, {.full_reject = true});
        ASSERT_TRUE(full) << full.error();
        const size_t n = size_t(m.sects.count());
        ASSERT_EQ(full->reject.size(), (n * n + 7) / 8);
        EXPECT_EQ(rejected(full->reject, n), c.rejected);
        wad::EditedFlags edited{};
        nodes::put(m, std::move(*full), edited);
        EXPECT_EQ(nodes::check(m), std::vector<std::string>{});
    }
}

// Whether the segment p-q crosses `l` where both pass each other (a
// touch at an end counts).
bool crosses(const wad::Vertex& p, const wad::Vertex& q, const wad::Vertex& a, const wad::Vertex& b)
{
    const auto side = [](const wad::Vertex& o, const wad::Vertex& d, const wad::Vertex& x) {
        const long long c =
            (long long)(d.x - o.x) * (x.y - o.y) - (long long)(d.y - o.y) * (x.x - o.x);
        return (c > 0) - (c < 0);
    };
    return side(p, q, a) * side(p, q, b) <= 0 && side(a, b, p) * side(a, b, q) <= 0;
}

// On every Freedoom map the REJECT has a bit for every pair of sectors,
// and it never rejects two things a straight line joins without crossing
// a one-sided linedef (the line of sight an engine would find).
TEST(FullReject, EveryFreedoomMapHasItsSizeAndHidesNoThingInSight)
{
    if (!fixture::have_freedoom() || !fixture::have_freedoom2()) GTEST_SKIP();
    size_t maps = 0, rejected_pairs = 0;
    for (const char* path : {KESTO_FREEDOOM_WAD, KESTO_FREEDOOM2_WAD, KESTO_FREEDM_WAD}) {
        if (!std::filesystem::exists(path)) continue; // FreeDM may be missing
        wad::Wad w;
        ASSERT_TRUE(w.open(path).ok());
        for (const wad::FoundMap& found : w.maps()) {
            SCOPED_TRACE(found.id.name());
            wad::Result<wad::Map> m = w.load_map(found.id);
            ASSERT_TRUE(m.ok()) << m.error();
            wad::Result<nodes::NodeLumps> built = nodes::build(*m, {.full_reject = true});
            ASSERT_TRUE(built) << built.error();
            const size_t n = size_t(m->sects.count());
            ASSERT_EQ(built->reject.size(), (n * n + 7) / 8);
            const std::vector<std::byte> reject = built->reject;
            wad::EditedFlags edited{};
            nodes::put(*m, std::move(*built), edited);
            ++maps;
            // Every 4th thing, to keep the pairs few.
            std::vector<std::pair<wad::Vertex, int>> seen;
            for (int i = 0; i < m->things.count(); i += 4) {
                const wad::Thing& t = m->things[i];
                if (const std::optional<int> s = nodes::bsp_sector_at(*m, t.x, t.y))
                    seen.push_back({{t.x, t.y}, *s});
            }
            for (size_t i = 0; i < seen.size(); ++i)
                for (size_t j = i + 1; j < seen.size(); ++j) {
                    const size_t bit = size_t(seen[i].second) * n + size_t(seen[j].second);
                    if ((reject[bit / 8] >> (bit % 8) & std::byte{1}) == std::byte{0}) continue;
                    ++rejected_pairs;
                    bool blocked = false;
                    for (const wad::Linedef& l : m->lines)
                        if (m->sidedef_on(l, 1) < 0 && crosses(seen[i].first, seen[j].first,
                                                               m->verts[l.from], m->verts[l.to])) {
                            blocked = true;
                            break;
                        }
                    EXPECT_TRUE(blocked)
                        << "things at " << seen[i].first.x << "," << seen[i].first.y << " and "
                        << seen[j].first.x << "," << seen[j].first.y;
                }
        }
    }
    EXPECT_GT(maps, 40u);
    EXPECT_GT(rejected_pairs, 0u) << "some things of some map are out of each other's sight";
}

// A build past its time limit fails as any failure does, and the next one
// is whole.
TEST(Build, PastItsTimeLimitFailsAndTheNextBuildHolds)
{
    const wad::Map m = map_of(joined_and_apart());
    const wad::Result<nodes::NodeLumps> late =
        nodes::build(m, {.full_reject = true, .time_limit = std::chrono::milliseconds(0)});
    ASSERT_FALSE(late);
    EXPECT_EQ(late.error(), "the node builder failed: it ran past its time limit of 0 s");
    wad::Result<nodes::NodeLumps> built = nodes::build(m, {.full_reject = true});
    ASSERT_TRUE(built) << built.error();
    EXPECT_EQ(rejected(built->reject, 3), (std::vector<std::string>{"0-2", "1-2", "2-0", "2-1"}));
    EXPECT_EQ(nodes::TimeLimit(std::chrono::milliseconds(1500)).failure(),
              "it ran past its time limit of 1500 ms");
}

} // namespace
