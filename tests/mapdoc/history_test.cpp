// The history keeps only what each edit changed: a thing added or removed
// is one record in a step, whatever the size of the lump, and taking steps
// back and forward gives every byte of the lump back, its tail included.
#include <gtest/gtest.h>

#include <span>
#include <vector>

#include "mapdoc/document.h"
#include "mapdoc/history.h"
#include "wad/map.h"

namespace {

using Bytes = std::vector<std::byte>;

Bytes things_lump(int count, size_t tail)
{
    Bytes out(static_cast<size_t>(count) * sizeof(wad::Thing) + tail);
    for (size_t i = 0; i < out.size(); ++i) out[i] = static_cast<std::byte>(i * 7 % 251);
    return out;
}

// Runs `change` on the map as one recorded step.
template <typename Change>
void step(doc::History& h, wad::Map& m, Change change)
{
    const doc::Snapshot before = h.take(m, wad::MAPLUMP_THINGS);
    change();
    h.record(m, before);
}

TEST(History, AStepHoldsOnlyTheRecordsChanged)
{
    const wad::Thing t{1, 2, 3, 4, 5};
    const struct {
        const char* what;
        void (*change)(wad::Map&, const wad::Thing&);
        size_t before, after; // bytes the step keeps
    } cases[] = {
        {"inserted at the end",
         [](wad::Map& m, const wad::Thing& r) { m.things.insert(m.things.count(), r); }, 0, 10},
        {"inserted in the middle",
         [](wad::Map& m, const wad::Thing& r) { m.things.insert(500, r); }, 0, 10},
        {"removed", [](wad::Map& m, const wad::Thing&) { m.things.erase(700); }, 10, 0},
        {"one field changed", [](wad::Map& m, const wad::Thing&) { m.things[3].x = 999; }, 10, 10},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        wad::Map m;
        m.set_lump(wad::MAPLUMP_THINGS, things_lump(1000, 0));
        doc::History h;
        step(h, m, [&] { c.change(m, t); });
        h.undo();
        const doc::EditStep& s = h.redo().front();
        EXPECT_EQ(s.before.size(), c.before);
        EXPECT_EQ(s.after.size(), c.after);
        EXPECT_EQ(s.offset % sizeof(wad::Thing), 0u) << "a splice of whole records";
    }
}

// The document puts the steps back and forth, every byte of the lump, its
// stray tail included.
TEST(History, UndoAndRedoGiveEveryByteBack)
{
    doc::Document d;
    wad::Map& m = d.map;
    const Bytes start = things_lump(40, 3); // three stray bytes after the things
    m.set_lump(wad::MAPLUMP_THINGS, start);
    std::vector<Bytes> states{start};
    const auto step = [&](auto change) {
        d.edit(wad::MAPLUMP_THINGS, change);
        states.push_back(m.lump_bytes(wad::MAPLUMP_THINGS));
    };
    step([&] { m.things.erase(0); });
    step([&] { m.things.append_whole({9, 9, 9, 9, 9}); }); // the tail goes
    step([&] { m.things[10].ang = 45; });
    step([&] { m.things.insert(5, {7, 7, 7, 7, 7}); });

    for (size_t i = states.size() - 1; i > 0; --i) {
        ASSERT_EQ(d.undo().steps.size(), 1u);
        EXPECT_EQ(m.lump_bytes(wad::MAPLUMP_THINGS), states[i - 1]) << "undone to state " << i - 1;
    }
    for (size_t i = 1; i < states.size(); ++i) {
        ASSERT_EQ(d.redo().steps.size(), 1u);
        EXPECT_EQ(m.lump_bytes(wad::MAPLUMP_THINGS), states[i]) << "redone to state " << i;
    }
}

// An edit of several lumps is one step: undo takes back every lump it
// changed, and only those, and redo does them all again.
TEST(History, AnEditOfSeveralLumpsIsUndoneWhole)
{
    doc::Document d;
    wad::Map& m = d.map;
    m.set_lump(wad::MAPLUMP_THINGS, things_lump(4, 0));
    m.set_lump(wad::MAPLUMP_VERTS, Bytes(8 * sizeof(wad::Vertex), std::byte{1}));
    m.set_lump(wad::MAPLUMP_LINES, Bytes(3 * sizeof(wad::Linedef), std::byte{2}));
    const auto lumps = [&m] {
        return std::vector<Bytes>{m.lump_bytes(wad::MAPLUMP_THINGS),
                                  m.lump_bytes(wad::MAPLUMP_VERTS),
                                  m.lump_bytes(wad::MAPLUMP_LINES)};
    };
    const doc::History& h = d.history;
    d.edit(wad::MAPLUMP_THINGS, [&] { m.things[1].x = 77; });
    const std::vector<Bytes> before = lumps();
    d.edit({wad::MAPLUMP_VERTS, wad::MAPLUMP_LINES}, [&] {
        m.verts.insert(2, {5, 6});
        m.lines.erase(0);
    });
    const std::vector<Bytes> after = lumps();
    EXPECT_EQ(h.edited()[wad::MAPLUMP_VERTS], 1);
    EXPECT_EQ(h.edited()[wad::MAPLUMP_LINES], 1);

    EXPECT_EQ(d.undo().steps.size(), 2u);
    EXPECT_EQ(lumps(), before);
    EXPECT_EQ(h.edited()[wad::MAPLUMP_VERTS], 0);
    EXPECT_EQ(d.undo().steps.size(), 1u) << "the thing's step before it stays a step of its own";
    d.redo();
    EXPECT_EQ(d.redo().steps.size(), 2u);
    EXPECT_EQ(lumps(), after);
    EXPECT_FALSE(h.can_redo());
}

// The flags: a step flags its lump, undoing to the saved state clears what
// was flagged since, a mark flags a lump with no step, and a new view keeps
// every flag with no step left.
TEST(History, FlagsFollowThePositionAndOutliveTheView)
{
    wad::Map m;
    m.set_lump(wad::MAPLUMP_THINGS, things_lump(4, 0));
    doc::History h;
    step(h, m, [&] { m.things[0].x = 1; });
    EXPECT_EQ(h.edited()[wad::MAPLUMP_THINGS], 1);
    h.undo();
    EXPECT_EQ(h.edited()[wad::MAPLUMP_THINGS], 0);
    EXPECT_EQ(h.changed(), 0);
    h.redo();
    h.saved();
    h.undo();
    EXPECT_EQ(h.edited()[wad::MAPLUMP_THINGS], 1) << "flagged when saved";
    EXPECT_EQ(h.changed(), 1);
    h.mark(wad::MAPLUMP_SECTS);
    EXPECT_EQ(h.edited()[wad::MAPLUMP_SECTS], 1);
    h.start_view();
    EXPECT_EQ(h.steps(), 0u);
    EXPECT_EQ(h.changed(), 0);
    EXPECT_EQ(h.edited()[wad::MAPLUMP_THINGS], 1);
    EXPECT_EQ(h.edited()[wad::MAPLUMP_SECTS], 1);
}

} // namespace
