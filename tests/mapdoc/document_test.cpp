// Editing a document with no screen: an edit is one step, undo and redo put
// its records back and forth and say what they put, the unsaved mark
// follows, and a change of the shape taken back leaves the cross
// references as the loader would build them.
#include <gtest/gtest.h>

#include <vector>

#include "mapdoc/document.h"
#include "mapedit/mapedit.h"
#include "nodes_fixture.h"

namespace {

using Bytes = std::vector<std::byte>;

doc::Document rooms()
{
    wad::Map m = nodes_fixture::map_of(nodes_fixture::two_rooms());
    shape::rebuild_cross_references(m);
    return doc::Document(std::move(m));
}

struct CrossReferences {
    std::vector<int> sideline, sectline, linelist;
    bool operator==(const CrossReferences&) const = default;
};

CrossReferences cross_references_of(const wad::Map& m)
{
    return {m.sideline, m.sectline, m.linelist};
}

// The ones the loader would build for the records as they are.
CrossReferences fresh_cross_references(const wad::Map& m)
{
    wad::Map copy;
    for (int code = wad::MAPLUMP_THINGS; code <= wad::MAPLUMP_SECTS; ++code)
        copy.set_lump(code, m.lump_bytes(code));
    shape::rebuild_cross_references(copy);
    return cross_references_of(copy);
}

TEST(Document, AnEditIsOneStepThatUndoAndRedoPutBackAndForth)
{
    doc::Document d = rooms();
    const Bytes start = d.map.lump_bytes(wad::MAPLUMP_THINGS);
    EXPECT_TRUE(d.edit(wad::MAPLUMP_THINGS, [&] { d.map.things[1].x = 96; }));
    const Bytes moved = d.map.lump_bytes(wad::MAPLUMP_THINGS);
    EXPECT_EQ(d.history.changed(), 1);
    EXPECT_EQ(d.history.edited()[wad::MAPLUMP_THINGS], 1);
    // A change that says it changed nothing is no step.
    EXPECT_FALSE(d.edit(wad::MAPLUMP_THINGS, [&] { return false; }));
    EXPECT_EQ(d.history.steps(), 1u);

    const doc::Applied undone = d.undo();
    ASSERT_EQ(undone.steps.size(), 1u);
    EXPECT_TRUE(undone.backward);
    const doc::EditStep& s = undone.steps.front();
    EXPECT_EQ(s.code, wad::MAPLUMP_THINGS);
    EXPECT_EQ(s.offset, sizeof(wad::Thing)) << "only the thing changed";
    EXPECT_EQ(undone.now(s), s.before);
    EXPECT_EQ(undone.was(s), s.after);
    EXPECT_EQ(d.map.lump_bytes(wad::MAPLUMP_THINGS), start);
    EXPECT_EQ(d.history.changed(), 0);
    EXPECT_TRUE(d.undo().empty()) << "nothing more to take back";

    const doc::Applied redone = d.redo();
    ASSERT_EQ(redone.steps.size(), 1u);
    EXPECT_FALSE(redone.backward);
    EXPECT_EQ(d.map.lump_bytes(wad::MAPLUMP_THINGS), moved);
    EXPECT_EQ(d.history.changed(), 1);
    EXPECT_TRUE(d.redo().empty());
}

TEST(Document, AChangeOfTheShapeIsTakenBackWholeWithItsCrossReferences)
{
    doc::Document d = rooms();
    const std::vector<int> codes = {wad::MAPLUMP_VERTS, wad::MAPLUMP_LINES, wad::MAPLUMP_SIDES,
                                    wad::MAPLUMP_SECTS};
    std::vector<Bytes> start;
    for (int code : codes) start.push_back(d.map.lump_bytes(code));
    const CrossReferences before = cross_references_of(d.map);
    // The shared wall split in two: a vertex, a linedef and two sidedefs more.
    ASSERT_TRUE(
        d.edit({wad::MAPLUMP_VERTS, wad::MAPLUMP_LINES, wad::MAPLUMP_SIDES, wad::MAPLUMP_SECTS},
               [&] { return shape::split_linedef(d.map, 2, 128, 64).ok; }));
    const CrossReferences split = cross_references_of(d.map);
    ASSERT_NE(split, before);

    const doc::Applied undone = d.undo();
    EXPECT_EQ(undone.steps.size(), codes.size()) << "every lump of the edit, as one";
    for (size_t i = 0; i < codes.size(); ++i)
        EXPECT_EQ(d.map.lump_bytes(codes[i]), start[i]) << codes[i];
    EXPECT_EQ(cross_references_of(d.map), before);

    d.redo();
    EXPECT_EQ(cross_references_of(d.map), split);
    EXPECT_EQ(cross_references_of(d.map), fresh_cross_references(d.map));
}

} // namespace
