// The vanilla engine's limits on record numbers and BLOCKMAP offsets: each
// an error for a vanilla target and a note for the engines that lift it,
// one line a map however many records pass it.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "checks/checks.h"
#include "checks/listing.h"
#include "wad/map.h"

namespace {

using cat::Target;

template <typename T>
std::vector<std::byte> bytes(const std::vector<T>& records)
{
    std::vector<std::byte> out(records.size() * sizeof(T));
    if (!out.empty()) std::memcpy(out.data(), records.data(), out.size());
    return out;
}

// A square room of four one-sided walls, its node lumps a subsector of
// four segs and a BLOCKMAP of one block; the records a case adds past the
// limits are as many as it takes and no more.
struct Room {
    std::vector<wad::Vertex> verts{{0, 0}, {0, 128}, {128, 128}, {128, 0}};
    std::vector<wad::Linedef> lines{{0, 1, 1, 0, 0, 0, wad::kNoIndex},
                                    {1, 2, 1, 0, 0, 1, wad::kNoIndex},
                                    {2, 3, 1, 0, 0, 2, wad::kNoIndex},
                                    {3, 0, 1, 0, 0, 3, wad::kNoIndex}};
    std::vector<wad::Sidedef> sides = std::vector<wad::Sidedef>(4, wad::Sidedef{});
    std::vector<wad::Sector> sects{wad::Sector{}};
    std::vector<wad::Seg> segs{
        {0, 1, 0, 0, 0, 0}, {1, 2, 0, 1, 0, 0}, {2, 3, 0, 2, 0, 0}, {3, 0, 0, 3, 0, 0}};
    std::vector<wad::Subsector> ssects{{4, 0}};
    std::vector<wad::Node> nodes;
    // x, y, columns, rows, the block's offset; its list: 0, the four lines, -1.
    std::vector<uint16_t> blockmap{0, 0, 1, 1, 5, 0, 0, 1, 2, 3, 0xFFFF};

    checks::Report check(Target target, const checks::Options& options = {}) const
    {
        wad::Map m(wad::MapId{0, 0, wad::Numbering::ByMap});
        m.set_lump(wad::MAPLUMP_VERTS, bytes(verts));
        m.set_lump(wad::MAPLUMP_LINES, bytes(lines));
        m.set_lump(wad::MAPLUMP_SIDES, bytes(sides));
        m.set_lump(wad::MAPLUMP_SECTS, bytes(sects));
        m.set_lump(wad::MAPLUMP_SEGS, bytes(segs));
        m.set_lump(wad::MAPLUMP_SSECTS, bytes(ssects));
        m.set_lump(wad::MAPLUMP_NODES, bytes(nodes));
        m.set_lump(wad::MAPLUMP_BLOCKMAP, bytes(blockmap));
        checks::Resources names;
        names.target = target;
        return checks::check_map(m, names, options);
    }
};

std::vector<std::string> limit_lines(const checks::Report& r)
{
    std::vector<std::string> lines;
    for (const checks::Problem& p : r.problems)
        if (p.code == "vanilla-limit") lines.push_back(checks::problem_line("MAP01", p));
    return lines;
}

TEST(VanillaLimits, AnErrorForVanillaANoteForTheOthers)
{
    constexpr int kPast = 32768; // the first number a signed 16-bit field cannot hold
    const struct {
        const char* what;
        std::function<void(Room&)> spoil;
        const char* says;
    } cases[] = {
        {"segs", [](Room& r) { r.segs.resize(kPast + 1, r.segs[0]); },
         "the map has 32769 SEGS, more than 32767 (extended nodes are needed)"},
        {"nodes",
         [](Room& r) {
             r.nodes.resize(kPast, {0, 0, 0, 128, {}, {wad::kSubsectorBit, wad::kSubsectorBit}});
         },
         "the map has 32768 NODES, more than 32767"},
        {"seg vertexes",
         [](Room& r) {
             r.verts.resize(kPast + 1, r.verts[0]);
             r.segs[1].end = r.segs[2].start = kPast;
         },
         "2 segs name a vertex past 32767, the first SEGS 1"},
        {"sidedefs",
         [](Room& r) {
             r.sides.resize(kPast + 2);
             r.lines[2].side_idx = kPast + 1;
         },
         "linedef 2 at (128,64): 1 linedef names a sidedef past 32767, the first linedef 2"},
        {"blockmap offsets", [](Room& r) { r.blockmap[4] = 0x8000; },
         "the BLOCKMAP's lists lie past word 32767"},
        {"blockmap size", [](Room& r) { r.blockmap.resize(65537, 0xFFFF); },
         "the BLOCKMAP is 131074 bytes, past what 16-bit offsets reach"},
        {"blockmap left empty", [](Room& r) { r.blockmap.clear(); },
         "the BLOCKMAP is empty, as for a map past what 16-bit offsets reach"},
    };
    EXPECT_EQ(limit_lines(Room().check(Target::Vanilla)), std::vector<std::string>{});
    for (const auto& c : cases) {
        Room room;
        c.spoil(room);
        for (const Target target : {Target::Vanilla, Target::Boom, Target::Mbf, Target::Mbf21}) {
            const std::vector<std::string> lines = limit_lines(room.check(target));
            ASSERT_EQ(lines.size(), 1u) << c.what << " for " << cat::target_name(target);
            const std::string severity = target == Target::Vanilla ? "error" : "note";
            EXPECT_EQ(lines[0].rfind("MAP01 " + severity + " vanilla-limit ", 0), 0u) << lines[0];
            EXPECT_NE(lines[0].find(c.says), std::string::npos) << lines[0];
            EXPECT_NE(lines[0].find("vanilla engines cannot load the map"), std::string::npos);
        }
    }
}

// The limits of the node lumps are not held against nodes the next save
// builds anew.
TEST(VanillaLimits, NodeLumpsBuiltAnewOnSaveAreNotCounted)
{
    Room room;
    room.segs.resize(40000, room.segs[0]);
    room.sides.resize(40000);
    room.lines[0].side_idx = 39999;
    checks::Options options;
    options.nodes_rebuilt_on_save = true;
    const std::vector<std::string> lines = limit_lines(room.check(Target::Vanilla, options));
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("names a sidedef past 32767"), std::string::npos) << lines[0];
}

} // namespace
