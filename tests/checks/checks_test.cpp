// The map checks on a small clean map of two rooms, and on copies of it
// each made wrong in one way: each problem is found with its code and the
// records it concerns, and the clean map has none.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "checks/checks.h"
#include "checks/listing.h"
#include "checks/shape_check.h"
#include "mapgeom/topology.h"
#include "support/fixture_wad.h"
#include "wad/map.h"
#include "wad/wad.h"

namespace {

using checks::Kind;
using checks::Object;
using checks::Severity;

void name(char (&field)[8], const char* text)
{
    std::memset(field, 0, sizeof field);
    std::memcpy(field, text, std::min(std::strlen(text), sizeof field));
}

wad::Sidedef side(int sector, const char* middle)
{
    wad::Sidedef s{};
    name(s.upper, "-");
    name(s.lower, "-");
    name(s.middle, middle);
    s.sect_idx = static_cast<uint16_t>(sector);
    return s;
}

wad::Sector sector(int16_t floor, int16_t ceiling)
{
    wad::Sector s{};
    s.floor_ht = floor;
    s.ceil_ht = ceiling;
    name(s.floor_desc, "FLOOR");
    name(s.ceil_desc, "CEIL");
    s.light = 160;
    return s;
}

wad::Linedef line(int from, int to, int front, int back = wad::kNoIndex)
{
    return {static_cast<uint16_t>(from),
            static_cast<uint16_t>(to),
            static_cast<int16_t>(back == wad::kNoIndex ? 0x0001 : 0x0004),
            0,
            0,
            static_cast<uint16_t>(front),
            static_cast<uint16_t>(back)};
}

wad::Linedef with_special(wad::Linedef l, int special)
{
    l.special = static_cast<int16_t>(special);
    return l;
}

constexpr int kExitSwitch = 11; // S1 Exit Level

// Room A (sector 0) from x 0 to 256, room B (sector 1) from 256 to 512,
// joined by the two-sided linedef 2; every line has its sector on its
// right.  A player 1 start in A, an imp in B, the exit switch on A's
// bottom wall (linedef 3).
struct TwoRooms {
    std::vector<wad::Vertex> verts{{0, 0}, {0, 256}, {256, 256}, {256, 0}, {512, 256}, {512, 0}};
    std::vector<wad::Linedef> lines{
        line(0, 1, 0), line(1, 2, 1), line(2, 3, 2, 3), with_special(line(3, 0, 4), kExitSwitch),
        line(2, 4, 5), line(4, 5, 6), line(5, 3, 7)};
    std::vector<wad::Sidedef> sides{side(0, "WALL"), side(0, "WALL"), side(0, "-"),
                                    side(1, "-"),    side(0, "WALL"), side(1, "WALL"),
                                    side(1, "WALL"), side(1, "WALL")};
    std::vector<wad::Sector> sects{sector(0, 128), sector(0, 128)};
    std::vector<wad::Thing> things{{64, 64, 0, 1, 7}, {384, 128, 180, 3001, 7}};
    std::vector<wad::Seg> segs;
    // The node lumps are loaded only with with_nodes(): without them the
    // map is checked as one loaded without its node lumps.
    bool node_lumps = false;
    std::vector<wad::Subsector> ssects;
    std::vector<wad::Node> nodes;
    std::string absent;
    bool rebuilt_on_save = false;
    checks::Resources names = defined();
    wad::MapId id{0, 0, wad::Numbering::ByMap};

    // Node lumps made by hand: one node on linedef 2 (from its top end
    // down, room A on its right), a subsector per room.
    TwoRooms& with_nodes()
    {
        node_lumps = true;
        // start, end, angle, linedef, side, offset
        segs = {{0, 1, 0x4000, 0, 0, 0},  {1, 2, 0, 1, 0, 0},      {2, 3, -0x4000, 2, 0, 0},
                {3, 0, -0x8000, 3, 0, 0}, {3, 2, 0x4000, 2, 1, 0}, {2, 4, 0, 4, 0, 0},
                {4, 5, -0x4000, 5, 0, 0}, {5, 3, -0x8000, 6, 0, 0}};
        ssects = {{4, 0}, {4, 4}};
        // x, y, dx, dy, right box (top, bottom, left, right), left box, children
        nodes = {{256,
                  256,
                  0,
                  -256,
                  {{256, 0, 0, 256}, {256, 0, 256, 512}},
                  {wad::kSubsectorBit | 0, wad::kSubsectorBit | 1}}};
        return *this;
    }

    static checks::Resources defined()
    {
        checks::Resources r;
        r.textures_known = r.flats_known = true;
        r.textures = {"WALL"};
        r.flats = {"FLOOR", "CEIL", "F_SKY1"};
        return r;
    }

    template <typename T>
    static std::vector<std::byte> bytes(const std::vector<T>& records)
    {
        std::vector<std::byte> out(records.size() * sizeof(T));
        if (!out.empty()) std::memcpy(out.data(), records.data(), out.size());
        return out;
    }

    fixture::MapData data() const
    {
        fixture::MapData d;
        d.things = things;
        d.lines = lines;
        d.sides = sides;
        d.verts = verts;
        d.segs = segs;
        d.ssects = ssects;
        d.nodes = nodes;
        d.sects = sects;
        return d;
    }

    checks::Report check() const
    {
        wad::Map m(id);
        m.set_lump(wad::MAPLUMP_THINGS, bytes(things));
        m.set_lump(wad::MAPLUMP_LINES, bytes(lines));
        m.set_lump(wad::MAPLUMP_SIDES, bytes(sides));
        m.set_lump(wad::MAPLUMP_VERTS, bytes(verts));
        m.set_lump(wad::MAPLUMP_SECTS, bytes(sects));
        m.set_lump(wad::MAPLUMP_SEGS, bytes(segs));
        if (node_lumps) {
            m.set_lump(wad::MAPLUMP_SSECTS, bytes(ssects));
            m.set_lump(wad::MAPLUMP_NODES, bytes(nodes));
        }
        return checks::check_map(m, names, checks::Options{absent, rebuilt_on_save});
    }
};

std::string listed(const checks::Report& r)
{
    std::string text;
    for (const checks::Problem& p : r.problems) text += checks::problem_line("MAP01", p) + "\n";
    return text;
}

TEST(MapChecks, TheCleanMapHasNoProblem)
{
    const checks::Report r = TwoRooms().check();
    EXPECT_EQ(listed(r), "");
    EXPECT_TRUE(r.skipped.empty());
}

struct Case {
    const char* code;
    std::function<void(TwoRooms&)> spoil;
    std::vector<Object> objects; // among the problem's objects
    Severity severity;
    bool alone; // the only problem the map has
};

const Object L(int i)
{
    return {Kind::Linedef, i};
}
const Object S(int i)
{
    return {Kind::Sidedef, i};
}
const Object T(int i)
{
    return {Kind::Thing, i};
}
const Object V(int i)
{
    return {Kind::Vertex, i};
}
const Object Sec(int i)
{
    return {Kind::Sector, i};
}

// Four linedefs around the player start at (64, 64) in room A, a sector
// of no height inside them: what a mapper gets who draws a pillar there.
void pillar_around_start(TwoRooms& m)
{
    m.verts.insert(m.verts.end(), {{48, 48}, {48, 80}, {80, 80}, {80, 48}});
    m.sects.push_back(sector(0, 0));
    for (int i = 0; i < 4; ++i) {
        m.sides.push_back(side(2, "-"));
        m.sides.push_back(side(0, "-"));
        name(m.sides.back().upper, "WALL");
        const int s = static_cast<int>(m.sides.size());
        m.lines.push_back(line(6 + i, 6 + (i + 1) % 4, s - 2, s - 1));
    }
}

const Case kCases[] = {
    // references
    {"bad-vertex", [](TwoRooms& m) { m.lines[0].to = 99; }, {L(0)}, Severity::Error, false},
    {"bad-sidedef", [](TwoRooms& m) { m.lines[5].side_idx = 50; }, {L(5)}, Severity::Error, false},
    {"bad-sector", [](TwoRooms& m) { m.sides[6].sect_idx = 9; }, {S(6)}, Severity::Error, false},
    {"no-front-side",
     [](TwoRooms& m) { m.lines[5].side_idx = wad::kNoIndex; },
     {L(5)},
     Severity::Error,
     false},
    {"two-sided-no-back",
     [](TwoRooms& m) { m.lines[0].flag |= 0x0004; },
     {L(0)},
     Severity::Warning,
     true},
    {"back-not-two-sided",
     [](TwoRooms& m) { m.lines[2].flag &= ~0x0004; },
     {L(2)},
     Severity::Warning,
     true},
    {"shared-sidedef",
     [](TwoRooms& m) { m.lines[1].side_idx = 0; },
     {S(0), L(0), L(1)},
     Severity::Note,
     false},
    // geometry
    {"zero-length-line",
     [](TwoRooms& m) {
         m.sides.push_back(side(0, "WALL"));
         m.lines.push_back(line(0, 0, 8));
     },
     {L(7)},
     Severity::Warning,
     true},
    {"duplicate-line",
     [](TwoRooms& m) {
         m.sides.push_back(side(0, "WALL"));
         m.sides.push_back(side(0, "WALL"));
         m.lines.push_back(line(0, 1, 8, 9)); // on linedef 0, both sides in A: A stays closed
     },
     {L(0), L(7)},
     Severity::Warning,
     false},
    // Room B's top right corner pulled over room A: its right wall now
    // crosses A's top wall.
    {"crossing-lines",
     [](TwoRooms& m) {
         m.verts[4] = {200, 300};
     },
     {L(1), L(5)},
     Severity::Warning,
     false},
    {"unclosed-sector",
     [](TwoRooms& m) { m.lines.erase(m.lines.begin() + 1); },
     {Sec(0)},
     Severity::Error,
     false},
    {"wrong-side-sector",
     [](TwoRooms& m) { std::swap(m.lines[5].from, m.lines[5].to); },
     {L(5), S(6)},
     Severity::Warning,
     false},
    {"unused-vertex",
     [](TwoRooms& m) {
         m.verts.push_back({1000, 1000});
     },
     {V(6)},
     Severity::Note,
     true},
    {"unused-sidedef",
     [](TwoRooms& m) { m.sides.push_back(side(0, "WALL")); },
     {S(8)},
     Severity::Note,
     true},
    {"unused-sector",
     [](TwoRooms& m) { m.sects.push_back(sector(0, 128)); },
     {Sec(2)},
     Severity::Note,
     true},
    // things
    {"no-player-start", [](TwoRooms& m) { m.things[0].item = 2; }, {}, Severity::Error, true},
    {"duplicate-start",
     [](TwoRooms& m) {
         m.things.push_back({128, 128, 0, 1, 7});
     },
     {T(0), T(2)},
     Severity::Warning,
     true},
    {"thing-outside",
     [](TwoRooms& m) {
         m.things.push_back({-500, -500, 0, 2014, 7});
     },
     {T(2)},
     Severity::Warning,
     true},
    {"thing-stuck",
     [](TwoRooms& m) { m.things[1].x = 500; },
     {T(1), L(5)},
     Severity::Warning,
     true},
    // An engine stops at a type it does not know, unless no skill has it.
    {"unknown-thing-type",
     [](TwoRooms& m) { m.things[1].item = 9999; },
     {T(1)},
     Severity::Error,
     true},
    {"unknown-thing-type",
     [](TwoRooms& m) {
         m.things[1].item = 9999;
         m.things[1].flags = 0x0010; // multiplayer only, on no skill
     },
     {T(1)},
     Severity::Warning,
     false},
    {"no-skill", [](TwoRooms& m) { m.things[1].flags = 0x0008; }, {T(1)}, Severity::Warning, true},
    // A pillar (a sector of no height) drawn around the player start: the
    // player cannot move.  A monster in too low a sector cannot either.
    {"thing-no-room", pillar_around_start, {T(0), Sec(2)}, Severity::Error, true},
    {"thing-no-room",
     [](TwoRooms& m) {
         m.things[1].item = 3003; // a baron, 64 high
         m.sects[1].ceil_ht = 60;
         name(m.sides[2].upper, "WALL");
     },
     {T(1), Sec(1)},
     Severity::Warning,
     true},
    // specials
    {"unknown-line-special",
     [](TwoRooms& m) { m.lines[0].special = 200; },
     {L(0)},
     Severity::Warning,
     true},
    {"unknown-sector-type",
     [](TwoRooms& m) { m.sects[1].special = 15; },
     {Sec(1)},
     Severity::Error,
     true},
    {"missing-tag-sector",
     [](TwoRooms& m) {
         m.lines[2].special = 88;
         m.lines[2].tag = 5;
     },
     {L(2)},
     Severity::Warning,
     true},
    {"special-without-tag",
     [](TwoRooms& m) { m.lines[2].special = 88; },
     {L(2)},
     Severity::Warning,
     true},
    {"unused-tag", [](TwoRooms& m) { m.sects[1].tag = 3; }, {Sec(1)}, Severity::Note, true},
    {"teleport-no-destination",
     [](TwoRooms& m) {
         m.lines[2].special = 97;
         m.lines[2].tag = 1;
         m.sects[1].tag = 1;
     },
     {L(2)},
     Severity::Warning,
     true},
    {"key-not-in-map",
     [](TwoRooms& m) { m.lines[2].special = 26; },
     {L(2)},
     Severity::Warning,
     true},
    // A door linedef drawn the wrong way round: the closed door (room B)
    // at its front, so that from room A, which it faces, it cannot be
    // opened; a door on a one-sided linedef has nothing to open.
    {"door-facing",
     [](TwoRooms& m) {
         m.lines[2] = with_special(line(3, 2, 3, 2), 1);
         m.sects[1].ceil_ht = 0;
         name(m.sides[2].upper, "WALL");
         m.things[1].item = 2014; // a health bonus: no room needed
     },
     {L(2), Sec(1)},
     Severity::Warning,
     true},
    {"door-one-sided", [](TwoRooms& m) { m.lines[0].special = 1; }, {L(0)}, Severity::Error, true},
    {"no-exit", [](TwoRooms& m) { m.lines[3].special = 0; }, {}, Severity::Note, true},
    // textures
    {"missing-middle",
     [](TwoRooms& m) { name(m.sides[0].middle, "-"); },
     {L(0), S(0)},
     Severity::Warning,
     true},
    {"missing-upper",
     [](TwoRooms& m) { m.sects[1].ceil_ht = 96; },
     {L(2), S(2)},
     Severity::Warning,
     true},
    {"missing-lower",
     [](TwoRooms& m) { m.sects[1].floor_ht = 32; },
     {L(2), S(2)},
     Severity::Warning,
     true},
    {"unknown-texture",
     [](TwoRooms& m) { name(m.sides[0].middle, "NOSUCH"); },
     {S(0)},
     Severity::Error,
     true},
    {"unknown-flat",
     [](TwoRooms& m) { name(m.sects[0].floor_desc, "NOFLAT"); },
     {Sec(0)},
     Severity::Error,
     true},
    // nodes
    {"nodes-missing", [](TwoRooms& m) { m.absent = "SEGS and NODES"; }, {}, Severity::Error, true},
};

TEST(MapChecks, EachSpoiledMapHasItsProblem)
{
    // Every case runs, so that one broken check does not hide another.
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.code);
        TwoRooms m;
        c.spoil(m);
        const checks::Report r = m.check();
        const auto found =
            std::find_if(r.problems.begin(), r.problems.end(), [&](const checks::Problem& p) {
                if (p.code != c.code) return false;
                for (const Object& o : c.objects)
                    if (std::find(p.objects.begin(), p.objects.end(), o) == p.objects.end())
                        return false;
                return true;
            });
        if (found == r.problems.end()) {
            ADD_FAILURE() << c.code << " not found in:\n" << listed(r);
            continue;
        }
        EXPECT_EQ(found->severity, c.severity) << c.code;
        if (c.alone) {
            EXPECT_EQ(r.problems.size(), 1u) << c.code << ":\n" << listed(r);
        }
    }
}

// The node lumps as an engine walks them: missing, broken (naming what is
// not there), stale (made for another shape); not checked where a save
// builds them anew, or where a linedef's vertex is out of range.
TEST(MapChecks, NodeLumpsThatAreMissingBrokenOrStale)
{
    EXPECT_EQ(listed(TwoRooms().with_nodes().check()), "");
    struct NodeCase {
        const char* code; // "" for no problem of the nodes at all
        std::function<void(TwoRooms&)> spoil;
        std::vector<Object> objects;
        int count; // problems of the nodes
    };
    const NodeCase cases[] = {
        {"nodes-missing",
         [](TwoRooms& m) {
             m.segs.clear();
             m.ssects.clear();
             m.nodes.clear();
         },
         {},
         1},
        {"nodes-broken", [](TwoRooms& m) { m.segs[5].end = 99; }, {}, 1},
        {"nodes-broken", [](TwoRooms& m) { m.ssects[1].count = 9; }, {}, 1},
        {"nodes-broken", [](TwoRooms& m) { m.nodes[0].child[1] = wad::kSubsectorBit | 7; }, {}, 1},
        {"nodes-stale", [](TwoRooms& m) { m.segs[0].linedef = 1; }, {L(1)}, 1},
        // The partition turned round: each room's thing walks into the other.
        {"nodes-stale", [](TwoRooms& m) { m.nodes[0].dy = 256; }, {T(0)}, 2},
        // Room B widened with the nodes as they were: its box is too small.
        {"nodes-stale",
         [](TwoRooms& m) {
             m.verts[4].x = 600;
             m.verts[5].x = 600;
         },
         {},
         1},
        {"",
         [](TwoRooms& m) {
             m.segs[0].linedef = 1;
             m.rebuilt_on_save = true;
         },
         {},
         0},
        {"", [](TwoRooms& m) { m.lines[6].from = 99; }, {}, 0},
    };
    for (const NodeCase& c : cases) {
        SCOPED_TRACE(c.code);
        TwoRooms m;
        m.with_nodes();
        c.spoil(m);
        const checks::Report r = m.check();
        std::vector<checks::Problem> of_nodes;
        for (const checks::Problem& p : r.problems)
            if (p.code.rfind("nodes-", 0) == 0) of_nodes.push_back(p);
        if (static_cast<int>(of_nodes.size()) != c.count) {
            ADD_FAILURE() << c.count << " problems of the nodes expected:\n" << listed(r);
            continue;
        }
        for (const checks::Problem& p : of_nodes) {
            EXPECT_EQ(p.code, c.code) << listed(r);
            EXPECT_EQ(p.severity, Severity::Error) << p.code;
        }
        if (c.count > 0) {
            for (const Object& o : c.objects)
                EXPECT_NE(std::find(of_nodes[0].objects.begin(), of_nodes[0].objects.end(), o),
                          of_nodes[0].objects.end())
                    << listed(r);
        }
    }
}

// Maps that look wrong to a simple check but are right.
TEST(MapChecks, WhatIsRightIsNotAProblem)
{
    const std::function<void(TwoRooms&)> right[] = {
        // a teleporter with its destination in the tagged sector
        [](TwoRooms& m) {
            m.lines[2].special = 97;
            m.lines[2].tag = 1;
            m.sects[1].tag = 1;
            m.things.push_back({400, 64, 0, 14, 7});
        },
        // a locked door with its key (the skull) in the map
        [](TwoRooms& m) {
            m.lines[2].special = 26;
            m.things.push_back({128, 200, 0, 40, 7});
        },
        // a lower ceiling between two skies needs no upper texture
        [](TwoRooms& m) {
            name(m.sects[0].ceil_desc, "F_SKY1");
            name(m.sects[1].ceil_desc, "F_SKY1");
            m.sects[1].ceil_ht = 96;
        },
        // the boss tags act with no linedef
        [](TwoRooms& m) { m.sects[1].tag = 666; },
        // a thing that only touches a wall is not held by it
        [](TwoRooms& m) { m.things[1].x = 492; },
        // lines that meet at a vertex do not cross, and a line inside one
        // sector (a trigger) crosses what it likes
        [](TwoRooms& m) {
            m.verts.push_back({-32, 128});
            m.verts.push_back({96, 128});
            m.sides.push_back(side(0, "-"));
            m.sides.push_back(side(0, "-"));
            m.lines.push_back(line(6, 7, 8, 9));
        },
        [](TwoRooms& m) {
            m.sides.push_back(side(0, "-"));
            m.sides.push_back(side(0, "-"));
            m.lines.push_back(line(0, 2, 8, 9));
        },
        // a door linedef with the door at its back, opened from the room
        // it faces
        [](TwoRooms& m) {
            m.lines[2].special = 1;
            m.sects[1].ceil_ht = 0;
            name(m.sides[2].upper, "WALL");
            m.things[1].item = 2014;
        },
        // a monster with room to spare, in a sector exactly its height
        [](TwoRooms& m) {
            m.things[1].item = 3003;
            m.sects[1].ceil_ht = 64;
            name(m.sides[2].upper, "WALL");
        },
        // a monster closet: the imp waits in a closed sector that a
        // linedef's special opens
        [](TwoRooms& m) {
            m.sects[1].ceil_ht = 0;
            m.sects[1].tag = 4;
            name(m.sides[2].upper, "WALL");
            m.lines[0].special = 2; // W1 Door Open Stay
            m.lines[0].tag = 4;
        },
        // the map ends when the boss brain dies, and the last map of an
        // episode needs no exit
        [](TwoRooms& m) {
            m.lines[3].special = 0;
            m.things.push_back({400, 200, 0, 88, 7});
        },
        [](TwoRooms& m) {
            m.lines[3].special = 0;
            m.id = wad::MapId{0, 29, wad::Numbering::ByMap};
        },
        // a vertex only a seg uses, as a node builder adds them
        [](TwoRooms& m) {
            m.verts.push_back({128, 0});
            m.segs.push_back({6, 3, 0, 4, 0, 0});
        },
    };
    int n = 0;
    for (const auto& make_right : right) {
        TwoRooms m;
        make_right(m);
        EXPECT_EQ(listed(m.check()), "") << "case " << n++;
    }
}

TEST(MapChecks, AMapMadeCleanStaysCleanAfterASaveAndReopen)
{
    TwoRooms spoiled;
    spoiled.with_nodes();
    spoiled.lines[0].to = 99;
    fixture::TempDir dir;
    const std::string path = dir.file("rooms.wad");
    fixture::write_file(path,
                        fixture::pwad_of({fixture::lumps_of("MAP01", spoiled.data())}).bytes());
    const auto check_file = [&](const std::function<void(wad::Wad&, wad::Map&)>& then) {
        wad::Wad w;
        ASSERT_TRUE(w.open(path));
        const wad::FoundMap* found = w.find("MAP01");
        ASSERT_NE(found, nullptr);
        wad::Result<wad::Map> loaded = w.load(found->id, wad::MAPLUMP_ALL);
        ASSERT_TRUE(loaded);
        then(w, *loaded);
    };
    check_file([&](wad::Wad& w, wad::Map& m) {
        const checks::Report r = checks::check_map(m, TwoRooms::defined(), "");
        ASSERT_FALSE(r.problems.empty());
        EXPECT_EQ(r.problems.front().code, "bad-vertex");
        m.lines[0].to = 1;
        EXPECT_EQ(listed(checks::check_map(m, TwoRooms::defined(), "")), "");
        wad::EditedFlags edited{};
        edited[wad::MAPLUMP_LINES] = 1;
        ASSERT_TRUE(w.save(m, edited));
    });
    check_file([&](wad::Wad& w, wad::Map& m) {
        EXPECT_EQ(
            listed(checks::check_map(m, TwoRooms::defined(), w.find("MAP01")->absent_lumps())), "");
    });
}

// The crossing check looks lines up in a grid of cells, testing each pair
// that shares a cell once: long lines over many cells, short ones inside
// one, and lines far apart (the grid's cells then grow) find the same
// crossings as a test of every pair.
TEST(MapChecks, TheGridFindsEveryCrossingATestOfEveryPairFinds)
{
    uint32_t seed = 12345;
    const auto next = [&seed](int range) {
        seed = seed * 1103515245u + 12345u;
        return static_cast<int>((seed >> 8) % static_cast<uint32_t>(range));
    };
    for (const int spread : {512, 8192, 60000}) {
        TwoRooms m;
        m.verts.clear();
        m.lines.clear();
        m.sides = {side(0, "WALL")};
        m.sects = {sector(0, 128)};
        for (int i = 0; i < 150; ++i) {
            const int x = next(spread) - spread / 2, y = next(spread) - spread / 2;
            const int len = i % 3 == 0 ? spread / 2 : 64;
            const int x2 = std::clamp(x + next(2 * len) - len, -32768, 32767);
            const int y2 = std::clamp(y + next(2 * len) - len, -32768, 32767);
            m.verts.push_back({static_cast<int16_t>(x), static_cast<int16_t>(y)});
            m.verts.push_back({static_cast<int16_t>(x2), static_cast<int16_t>(y2)});
            m.lines.push_back(line(2 * i, 2 * i + 1, 0));
        }
        std::vector<std::pair<int, int>> expected;
        const auto orient = [&](int a, int b, int c) {
            const wad::Vertex &p = m.verts[static_cast<size_t>(a)],
                              &q = m.verts[static_cast<size_t>(b)],
                              &r = m.verts[static_cast<size_t>(c)];
            const int64_t o = int64_t{q.x - p.x} * (r.y - p.y) - int64_t{q.y - p.y} * (r.x - p.x);
            return (o > 0) - (o < 0);
        };
        for (int a = 0; a < 150; ++a)
            for (int b = a + 1; b < 150; ++b) {
                const int a1 = 2 * a, a2 = 2 * a + 1, b1 = 2 * b, b2 = 2 * b + 1;
                if (orient(a1, a2, b1) * orient(a1, a2, b2) < 0 &&
                    orient(b1, b2, a1) * orient(b1, b2, a2) < 0)
                    expected.push_back({a, b});
            }
        // The first hundred listed in order, the rest counted.
        const checks::Report r = m.check();
        std::vector<std::pair<int, int>> crossing;
        for (const checks::Problem& p : r.problems)
            if (p.code == "crossing-lines")
                crossing.push_back({p.objects[0].index, p.objects[1].index});
        long long unlisted = 0;
        for (const checks::Unlisted& u : r.unlisted)
            if (u.code == "crossing-lines") unlisted = u.count;
        EXPECT_GT(expected.size(), 5u) << spread;
        EXPECT_EQ(static_cast<long long>(crossing.size()) + unlisted,
                  static_cast<long long>(expected.size()))
            << spread;
        if (expected.size() > crossing.size()) expected.resize(crossing.size());
        EXPECT_EQ(crossing, expected) << "lines spread over " << spread;
    }
}

// The shape's checks kept from one run to the next, as the view keeps them:
// after each move of vertexes (near and far, onto another vertex's place,
// back again) and after a change of a linedef, the same problems in the
// same order as the whole shape checked afresh.
TEST(MapChecks, TheKeptShapeCheckAgreesWithTheWholeAfterEveryMove)
{
    if (!fixture::have_freedoom2()) GTEST_SKIP() << "no freedoom2.wad";
    wad::Wad w;
    ASSERT_TRUE(w.open(KESTO_FREEDOOM2_WAD));
    wad::Result<wad::Map> loaded = w.load_map(w.find("MAP01")->id);
    ASSERT_TRUE(loaded);
    wad::Map& m = *loaded;
    geo::Topology topology(m);
    checks::ShapeCheck kept;
    const auto lines = [](const checks::Report& r) {
        std::string text;
        for (const checks::Problem& p : r.problems) text += checks::problem_line("MAP01", p) + "\n";
        for (const checks::Unlisted& u : r.unlisted)
            text += checks::unlisted_line("MAP01", u) + "\n";
        return text;
    };
    EXPECT_EQ(lines(kept.check(m, topology)), lines(checks::check_shape(m)));
    uint32_t seed = 2027;
    const auto next = [&seed](int range) {
        seed = seed * 1103515245u + 12345u;
        return static_cast<int>((seed >> 8) % static_cast<uint32_t>(range));
    };
    const int n = m.verts.count();
    bool crossed = false, faced = false, doubled = false;
    for (int step = 0; step < 40; ++step) {
        SCOPED_TRACE(step);
        // One vertex or a few, by a little or across the map, or onto
        // another vertex.
        const int moves = step % 5 == 4 ? 3 : 1;
        for (int i = 0; i < moves; ++i) {
            const int v = next(n);
            const wad::Vertex was = m.verts[v];
            if (step % 4 == 1) {
                m.verts[v] = m.verts[next(n)];
            } else {
                const int reach = step % 4 == 3 ? 2048 : 48;
                m.verts[v].x = static_cast<int16_t>(was.x + next(2 * reach) - reach);
                m.verts[v].y = static_cast<int16_t>(was.y + next(2 * reach) - reach);
            }
            topology.vertex_moved(m, v, was);
        }
        // Linedef 10's ends onto linedef 200's: 200, not moved, becomes a
        // duplicate of 10.
        if (step == 30) {
            const wad::Linedef a = m.lines[10], b = m.lines[200];
            for (const auto& [v, onto] : {std::pair{a.from, b.from}, std::pair{a.to, b.to}}) {
                const wad::Vertex was = m.verts[v];
                m.verts[v] = m.verts[onto];
                topology.vertex_moved(m, v, was);
            }
        }
        if (step == 20) {
            const wad::Linedef was = m.lines[5];
            m.lines[5].to = m.lines[9].to;
            topology.line_changed(m, 5, was);
        }
        const std::string whole = lines(checks::check_shape(m));
        ASSERT_EQ(lines(kept.check(m, topology)), whole);
        crossed = crossed || whole.find(" crossing-lines ") != std::string::npos;
        faced = faced || whole.find(" wrong-side-sector ") != std::string::npos;
        doubled =
            doubled || whole.find("duplicate-line linedef 10, linedef 200 ") != std::string::npos;
    }
    EXPECT_TRUE(crossed && faced && doubled);
}

// Maps no editor would make: the checks say what is wrong and end.
TEST(MapChecks, OddMapsAreCheckedToTheEnd)
{
    TwoRooms empty;
    empty.verts.clear();
    empty.lines.clear();
    empty.sides.clear();
    empty.sects.clear();
    empty.things.clear();
    const checks::Report none = empty.check();
    ASSERT_EQ(none.problems.size(), 1u);
    EXPECT_EQ(none.problems[0].code, "no-player-start");

    // The far corners of the map's numbers, a line across all of it, and
    // references of every kind out of range.
    TwoRooms far;
    far.verts.push_back({-32768, -32000});
    far.verts.push_back({32767, 32000});
    far.sides.push_back(side(0, "WALL"));
    far.lines.push_back(line(6, 7, 8));
    far.lines.push_back({wad::kNoIndex, 32767, 0, 0, 0, 0xFFFE, 32767});
    far.sides.push_back(side(-5, "WALL"));
    far.things.push_back({32767, -32768, 0, -1, 0});
    const checks::Report r = far.check();
    for (const char* code : {"bad-vertex", "bad-sidedef", "bad-sector", "crossing-lines",
                             "unclosed-sector", "thing-outside", "unknown-thing-type", "no-skill"})
        EXPECT_TRUE(std::any_of(r.problems.begin(), r.problems.end(),
                                [&](const checks::Problem& p) { return p.code == code; }))
            << code << " not in:\n"
            << listed(r);
}

// A name the WAD lacks is said once a map, at its first record, with how
// many records use it: a prefab's placeholder on every wall is one line.
TEST(MapChecks, AMissingNameIsListedOnceWithItsCount)
{
    TwoRooms m;
    for (const int s : {1, 5, 6}) name(m.sides[s].middle, "_WALL");
    name(m.sides[7].middle, "NOSUCH");
    name(m.sects[0].ceil_desc, "_NOTHING");
    name(m.sects[1].floor_desc, "_NOTHING");
    name(m.sects[1].ceil_desc, "_NOTHING");
    const checks::Report r = m.check();
    EXPECT_EQ(listed(r),
              "MAP01 error unknown-texture sidedef 1, linedef 1 at (128,256): texture \"_WALL\" is "
              "not defined in the WAD: on 3 sidedefs, the first 1\n"
              "MAP01 error unknown-texture sidedef 7, linedef 6 at (384,0): texture \"NOSUCH\" is "
              "not defined in the WAD\n"
              "MAP01 error unknown-flat sector 0 at (0,128): flat \"_NOTHING\" is not defined in "
              "the WAD: on 2 sectors, the first 0\n");
}

TEST(MapChecks, NamesAreNotCheckedWithoutTheLumpsThatDefineThem)
{
    TwoRooms m;
    m.names = {};
    name(m.sides[0].middle, "NOSUCH");
    const checks::Report r = m.check();
    EXPECT_EQ(listed(r), "");
    EXPECT_EQ(r.skipped, (std::vector<std::string>{
                             "texture names not checked: the WAD has no TEXTURE1 lump",
                             "flat names not checked: the WAD has no F_START ... F_END flats"}));
}

// A special is named in its problem's message, so that the line says what
// the linedef does without a table at hand.
TEST(MapChecks, ASpecialIsNamedInItsMessage)
{
    TwoRooms m;
    m.lines[2].special = 88;
    const checks::Report r = m.check();
    ASSERT_EQ(r.problems.size(), 1u);
    EXPECT_EQ(r.problems[0].message,
              "special 88 WR Lift Lower Wait Raise acts on tagged sectors but its tag is 0");
}

TEST(MapChecks, ListedErrorsFirstAsLinesAndAsJson)
{
    TwoRooms m;
    m.things[0].item = 2;             // error
    m.verts.push_back({1000, -1000}); // note
    m.lines[0].special = 200;         // warning
    checks::Report r = m.check();
    checks::sort_by_severity(r.problems);
    EXPECT_EQ(
        listed(r),
        "MAP01 error no-player-start map at (0,0): the map has no player 1 start\n"
        "MAP01 warning unknown-line-special linedef 0 at (0,128): special 200 is not a Doom or "
        "Doom II special\n"
        "MAP01 note unused-vertex vertex 6 at (1000,-1000): no linedef uses the vertex\n");
    EXPECT_EQ(checks::problem_json("MAP01", r.problems[1]),
              "{\"map\":\"MAP01\",\"severity\":\"warning\",\"code\":\"unknown-line-special\","
              "\"objects\":[{\"kind\":\"linedef\",\"index\":0}],\"x\":0,\"y\":128,"
              "\"message\":\"special 200 is not a Doom or Doom II special\"}");

    checks::Tally t;
    t.maps = 1;
    for (const checks::Problem& p : r.problems) t.count(p);
    t.not_checked = {"texture names not checked: the \"x\""};
    EXPECT_EQ(checks::summary_line(t),
              "1 map checked: 1 error, 1 warning, 1 note; texture names not checked: the \"x\"");
    EXPECT_EQ(checks::summary_json(t),
              "{\"summary\":{\"maps\":1,\"unreadable\":0,\"errors\":1,\"warnings\":1,\"notes\":1,"
              "\"not_checked\":[\"texture names not checked: the \\\"x\\\"\"]}}");
}

TEST(MapChecks, NamesFromTheFileAreShownPrintable)
{
    TwoRooms m;
    name(m.sides[0].middle, "A\"\x07\xe9");
    const checks::Report r = m.check();
    ASSERT_EQ(r.problems.size(), 1u);
    EXPECT_EQ(
        checks::problem_line("MAP01", r.problems[0]),
        "MAP01 error unknown-texture sidedef 0, linedef 0 at (0,128): texture \"A\"\\x07\\xe9\" is not "
        "defined in the WAD");
    EXPECT_NE(checks::problem_json("MAP01", r.problems[0]).find("A\\\"\\u0007\\u00e9"),
              std::string::npos);
}

} // namespace
