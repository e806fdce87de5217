// The full extents of a map, from the vertexes the WAD's loader gives.
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>

#include "mapgeom/extents.h"
#include "support/fixture_wad.h"
#include "wad/wad.h"

namespace {

// The extents of a map of these vertexes only, loaded as the view loads it.
geo::Extents extents_of(std::initializer_list<wad::Vertex> verts)
{
    fixture::MapData data;
    data.verts = verts;
    fixture::WadImage image;
    for (const char* name : {"PLAYPAL", "COLORMAP", "ENDOOM", "DEMO1", "DEMO2", "DEMO3"})
        image.add(name);
    image.add_map(0, 0, data);
    fixture::TempDir dir;
    const std::string path = dir.file("test.wad");
    fixture::write_file(path, image.bytes());
    wad::Wad w;
    EXPECT_TRUE(w.open(path).ok());
    wad::Result<wad::Map> loaded = w.load_map(wad::MapId{});
    EXPECT_TRUE(loaded.ok()) << loaded.error();
    return loaded.ok() ? geo::map_extents(*loaded) : geo::Extents{};
}

struct ExtentCase {
    const char* name;
    std::initializer_list<wad::Vertex> verts;
    int xmin, xmax, ymin, ymax;
};

TEST(Extents, WidenTheVertexBoxByTheMargin)
{
    const ExtentCase cases[] = {
        {"box", {{-100, 50}, {300, -20}, {0, 400}}, -180, 380, -100, 480},
        {"one x: 160 wide", {{10, 0}, {10, 50}}, -70, 90, -80, 130},
        // The minimum starts at 5000 and never rises above it; likewise the
        // maximum never falls below -5000.
        {"right of 5000", {{6000, 6000}, {7000, 7000}}, 4920, 7080, 4920, 7080},
        {"left of -5000", {{-7000, -7000}, {-6000, -6000}}, -7080, -4920, -7080, -4920},
        {"no vertexes: inverted", {}, 4920, -4920, 4920, -4920},
        {"extreme", {{-32768, -32768}, {32767, 32767}}, -32848, 32847, -32848, 32847},
    };
    for (const ExtentCase& c : cases) {
        SCOPED_TRACE(c.name);
        const geo::Extents e = extents_of(c.verts);
        EXPECT_EQ(e.xmin, c.xmin);
        EXPECT_EQ(e.xmax, c.xmax);
        EXPECT_EQ(e.ymin, c.ymin);
        EXPECT_EQ(e.ymax, c.ymax);
        EXPECT_EQ(e.window.sx, c.xmin);
        EXPECT_EQ(e.window.bx, c.xmax);
        EXPECT_EQ(e.window.sy, c.ymin);
        EXPECT_EQ(e.window.by, c.ymax);
        EXPECT_EQ(e.window.midx, (c.xmax - c.xmin) / 2.0f + c.xmin);
        EXPECT_EQ(e.window.midy, (c.ymax - c.ymin) / 2.0f + c.ymin);
        EXPECT_EQ(e.window.zoom, 1.0f);
    }
}

} // namespace
