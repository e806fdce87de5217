// The drawings of the shape tests, judged by the map checks: no sector a
// drawing closes is left open, and lines never cross; an open chain in the
// void is named as what it leaves open.
#include <gtest/gtest.h>

#include "checks/checks.h"
#include "draw_cases.h"
#include "mapedit/draw.h"
#include "nodes/check.h"
#include "nodes/nodes.h"
#include "wad/wad.h"

#include <algorithm>
#include <optional>

namespace {

int problems_with_code(const checks::Report& report, const std::string& code)
{
    int n = 0;
    for (const checks::Problem& p : report.problems) n += p.code == code;
    return n;
}

TEST(DrawnMaps, PassTheChecksForClosedSectors)
{
    for (const draw_cases::Case& c : draw_cases::all()) {
        wad::Map m = c.room();
        for (const shape::Drawing& d : c.drawings)
            ASSERT_TRUE(shape::draw(m, d, shape::drawing_defaults(m)).outcome);
        const checks::Report report = checks::check_map(m, checks::Resources{}, "");
        EXPECT_EQ(problems_with_code(report, "crossing-lines"), 0) << c.name;
        if (c.closed_after)
            EXPECT_EQ(problems_with_code(report, "unclosed-sector"), 0) << c.name;
        else
            EXPECT_GT(problems_with_code(report, "unclosed-sector"), 0) << c.name;
    }
}

} // namespace

namespace {

// freedoom2.wad's MAP01 with the three drawings a mapper would try first:
// a room in the void, a pillar in front of the player start and the start
// room split in two; then built as an engine needs it.
TEST(DrawnMaps, Map01KeepsItsChecksAndItsNodesFindTheNewSectors)
{
    wad::Wad w;
    if (!w.open_file(KESTO_FREEDOOM2_WAD, true).ok() || !w.read_tables().ok())
        GTEST_SKIP() << "no freedoom2.wad";
    wad::Result<wad::Map> loaded = w.load_map({0, 0, wad::Numbering::ByMap});
    ASSERT_TRUE(loaded.ok()) << loaded.error();
    wad::Map m = std::move(*loaded);
    const int unclosed =
        problems_with_code(checks::check_map(m, checks::Resources{}, ""), "unclosed-sector");
    const int sectors = m.sects.count();
    int right = -32768;
    for (const wad::Vertex& v : m.verts) right = std::max<int>(right, v.x);
    const int room_x = right + 256;

    const shape::Drawing drawings[] = {
        draw_cases::closed({{static_cast<int16_t>(room_x), 0},
                            {static_cast<int16_t>(room_x), 256},
                            {static_cast<int16_t>(room_x + 256), 256},
                            {static_cast<int16_t>(room_x + 256), 0}}),
        draw_cases::closed({{-128, -192}, {-128, -128}, {-64, -128}, {-64, -192}}),
        draw_cases::open({{-224, -224}, {-32, -224}}),
    };
    for (const shape::Drawing& d : drawings) {
        const shape::DrawResult r = shape::draw(m, d, shape::drawing_defaults(m));
        ASSERT_TRUE(r.outcome) << r.outcome.message;
    }
    ASSERT_EQ(m.sects.count(), sectors + 3);
    const checks::Report report = checks::check_map(m, checks::Resources{}, "");
    EXPECT_EQ(problems_with_code(report, "unclosed-sector"), unclosed);
    EXPECT_EQ(problems_with_code(report, "crossing-lines"),
              problems_with_code(checks::check_map(*w.load_map({0, 0, wad::Numbering::ByMap}),
                                                   checks::Resources{}, ""),
                                 "crossing-lines"));

    struct Expected {
        double x, y;
        int sector;
    };
    const Expected where[] = {
        {room_x + 128.5, 128.5, sectors}, // the room in the void
        {-95.5, -159.5, sectors + 1},     // the pillar
        {-127.5, -239.5, sectors + 2},    // the part of the start room cut off
        {-191.5, -159.5, -2},             // the rest of the start room: as before
    };
    const int start_room =
        *nodes::sector_at(*w.load_map({0, 0, wad::Numbering::ByMap}), -191.5, -159.5);
    for (const Expected& e : where) {
        const int want = e.sector == -2 ? start_room : e.sector;
        EXPECT_EQ(nodes::sector_at(m, e.x, e.y), std::optional<int>(want)) << e.x << "," << e.y;
    }
    if (!nodes::builder_available()) return;
    wad::Result<nodes::NodeLumps> built = nodes::build(m);
    ASSERT_TRUE(built.ok()) << built.error();
    wad::EditedFlags edited{};
    nodes::put(m, std::move(*built), edited);
    EXPECT_EQ(nodes::check(m), std::vector<std::string>{});
    for (const Expected& e : where) {
        const int want = e.sector == -2 ? start_room : e.sector;
        EXPECT_EQ(nodes::bsp_sector_at(m, static_cast<int>(e.x), static_cast<int>(e.y)),
                  std::optional<int>(want))
            << "the engine's walk at " << e.x << "," << e.y;
    }
}

} // namespace
