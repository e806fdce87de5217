// The SVG text itself, byte for byte: its numbers are formatted by hand
// for speed, so every document is checked against the bytes the printf
// formats of the drawing made (a size and a 64-bit FNV-1a hash, which
// tell a single changed digit).
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>

#include "picture/picture.h"
#include "support/fixture_wad.h"
#include "view_fixture.h"

namespace {

uint64_t fnv1a(const std::string& text)
{
    uint64_t h = 0xcbf29ce484222325ULL;
    for (const char c : text) {
        h ^= static_cast<unsigned char>(c);
        h *= 0x100000001b3ULL;
    }
    return h;
}

class SvgTextTest : public mvtest::ViewTest {
protected:
    // Map `map_index` (from 0) of episode 1, or of the MAPxx maps.
    void open(const std::string& path, int map_index)
    {
        ASSERT_TRUE(w.open(path).ok());
        wad::Result<wad::Map> loaded = w.load_map(w.map_id(0, map_index));
        ASSERT_TRUE(loaded.ok()) << loaded.error();
        loaded_map.emplace(std::move(*loaded));
        map = &*loaded_map;
    }
    // The document at `size`, its pieces joined as a file receives them.
    std::string document(int size) const
    {
        return pic::svg_document(*map, pic::full_view_layout(*map, size), "t&<\"x\">.wad E1M5");
    }
    struct Expected {
        int size;
        size_t bytes;
        uint64_t hash;
    };
    void expect_documents(const std::string& what, std::initializer_list<Expected> cases) const
    {
        for (const Expected& c : cases) {
            const std::string text = document(c.size);
            EXPECT_EQ(text.size(), c.bytes) << what << " at " << c.size;
            EXPECT_EQ(fnv1a(text), c.hash)
                << what << " at " << c.size << std::hex << " 0x" << fnv1a(text);
        }
    }
    std::optional<wad::Map> loaded_map;
    const wad::Map* map = nullptr;
};

// A small map with negative coordinates, things at every angle and of
// every symbol kind, at sizes whose scales are far from round numbers.
TEST_F(SvgTextTest, AFixtureMapAtOddSizes)
{
    fixture::MapData data = fixture::sample_map(0, 0);
    data.verts.push_back({-1234, 777});
    int n = 0;
    for (int item : {1, 2001, 3001, 3004, 2011, 2014, 35, 48, 9999}) {
        data.things.push_back({static_cast<int16_t>(-1000 + 97 * n), 333,
                               static_cast<int16_t>(n * 45 % 360), static_cast<int16_t>(item), 7});
        ++n;
    }
    load(data);
    map = &v.doc.map;
    expect_documents("fixture", {{64, 1812, 0x63a2f10435b4e6d9},
                                 {333, 1638, 0x27676a253aab52c6},
                                 {1000, 1635, 0x7527fe8fc6b18e5b},
                                 {16384, 1646, 0x6a0e2fcc49216a5e}});
}

TEST_F(SvgTextTest, FreedoomE1M5AndMap12)
{
    if (!fixture::have_freedoom() || !fixture::have_freedoom2())
        GTEST_SKIP() << "freedoom1.wad and freedoom2.wad are needed";
    dir.emplace();
    ASSERT_NO_FATAL_FAILURE(open(fixture::copy_freedoom(*dir), 4));
    expect_documents("E1M5",
                     {{1024, 500995, 0xb3453929ad548b7a}, {4096, 501069, 0x120e80fe5de43beb}});
    ASSERT_NO_FATAL_FAILURE(open(fixture::copy_freedoom2(*dir), 11));
    expect_documents("MAP12", {{777, 754902, 0x6b7e97798f631831}});
}

} // namespace
