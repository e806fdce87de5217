// The node lumps of a map written as a PWAD of its own: kept as they are
// when the shape is the one they were made for, built anew when it changed
// or when the map has none.
#include <gtest/gtest.h>

#include "nodes/pwad.h"
#include "nodes_fixture.h"

namespace {

using nodes_fixture::map_of;

TEST(PwadNodes, AreKeptByteForByteWhileTheShapeIsTheirs)
{
    const wad::Map m = map_of(nodes_fixture::two_rooms());
    const wad::Wad none;
    std::string note = "old";
    wad::Result<wad::MapLumps> lumps = nodes::pwad_lumps(none, m, false, note);
    ASSERT_TRUE(lumps) << lumps.error();
    EXPECT_EQ(note, "");
    for (int code = wad::MAPLUMP_THINGS; code <= wad::MAPLUMP_BLOCKMAP; ++code) {
        ASSERT_TRUE(lumps->lumps[static_cast<size_t>(code)]) << code;
        EXPECT_EQ(*lumps->lumps[static_cast<size_t>(code)], m.lump_bytes(code)) << code;
    }
}

TEST(PwadNodes, AreBuiltWhenTheShapeChangedOrTheMapHasNone)
{
    for (const bool unbuilt : {false, true}) {
        SCOPED_TRACE(unbuilt ? "a map without node lumps" : "a reshaped map");
        wad::Map m = map_of(nodes_fixture::two_rooms());
        if (unbuilt)
            for (int code : {wad::MAPLUMP_SEGS, wad::MAPLUMP_SSECTS, wad::MAPLUMP_NODES,
                             wad::MAPLUMP_REJECT, wad::MAPLUMP_BLOCKMAP})
                m.release(code);
        const wad::Wad none;
        std::string note;
        wad::Result<wad::MapLumps> lumps = nodes::pwad_lumps(none, m, !unbuilt, note);
        ASSERT_TRUE(lumps) << lumps.error();
        if (!nodes::builder_available()) {
            EXPECT_NE(note, "");
            continue;
        }
        EXPECT_EQ(note, "");
        wad::Result<nodes::NodeLumps> built = nodes::build(m);
        ASSERT_TRUE(built);
        EXPECT_EQ(lumps->lumps[wad::MAPLUMP_SEGS]->size(), built->segs.size() * sizeof(wad::Seg));
        EXPECT_EQ(*lumps->lumps[wad::MAPLUMP_BLOCKMAP], built->blockmap);
        EXPECT_EQ(*lumps->lumps[wad::MAPLUMP_THINGS], m.lump_bytes(wad::MAPLUMP_THINGS));
    }
}

} // namespace
