// A paste is one step of the document: undo gives every record back byte
// for byte, redo puts the pasted records in again, and the chosen records
// follow the numbers a paste moves (vertexes go in before a node
// builder's).
#include <gtest/gtest.h>

#include <vector>

#include "mapdoc/document.h"
#include "mapedit/piece.h"
#include "nodes_fixture.h"

namespace {

using Bytes = std::vector<std::byte>;

std::vector<Bytes> shape_of(const wad::Map& m)
{
    return {m.lump_bytes(wad::MAPLUMP_VERTS), m.lump_bytes(wad::MAPLUMP_LINES),
            m.lump_bytes(wad::MAPLUMP_SIDES), m.lump_bytes(wad::MAPLUMP_SECTS)};
}

TEST(Paste, OneStepUndoneByteForByteAndRedone)
{
    wad::Map m = nodes_fixture::map_of(nodes_fixture::two_rooms());
    m.verts.insert(m.verts.count(), wad::Vertex{512, 512}); // a node builder's
    shape::rebuild_cross_references(m);
    doc::Document d(std::move(m));
    d.selection.add(doc::Kind::Vertexes, 6);
    const std::vector<Bytes> loaded = shape_of(d.map);
    const shape::Piece room = shape::piece_of_sectors(d.map, d.topology, {1});
    ASSERT_TRUE(
        d.edit({wad::MAPLUMP_VERTS, wad::MAPLUMP_LINES, wad::MAPLUMP_SIDES, wad::MAPLUMP_SECTS},
               [&] { return shape::paste_piece(d.map, d.topology, room, 0, 1024).ok; }));
    const std::vector<Bytes> pasted = shape_of(d.map);
    EXPECT_EQ(d.map.sects.count(), 3);
    EXPECT_EQ(d.selection.of(doc::Kind::Vertexes), (std::vector<uint16_t>{10}))
        << "the node builder's vertex, moved up past the four pasted";
    ASSERT_FALSE(d.undo().empty());
    EXPECT_EQ(shape_of(d.map), loaded);
    EXPECT_TRUE(d.undo().empty()) << "one step";
    ASSERT_FALSE(d.redo().empty());
    EXPECT_EQ(shape_of(d.map), pasted);
    EXPECT_EQ(d.topology, geo::Topology(d.map));
}

} // namespace
