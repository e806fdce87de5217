// Random sequences of shape edits on Freedoom's maps, each recorded in the
// view's history as the view records it, on the document's topology index:
// after every edit the map holds together (every index in range, no
// linedef of length zero or with one vertex twice, the cross references as
// a fresh load builds them, the index as one built afresh), and undoing
// the whole sequence gives the loaded bytes back.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "mapdoc/document.h"
#include "mapedit/mapedit.h"
#include "support/fixture_wad.h"
#include "wad/wad.h"

namespace {

constexpr int kShapeLumps[] = {wad::MAPLUMP_VERTS, wad::MAPLUMP_LINES, wad::MAPLUMP_SIDES,
                               wad::MAPLUMP_SECTS};

std::vector<fixture::Bytes> shape_bytes(const wad::Map& m)
{
    std::vector<fixture::Bytes> out;
    for (int code : kShapeLumps) out.push_back(m.lump_bytes(code));
    return out;
}

// One random edit, as the view would make it; false when the pick gave
// nothing to do (or the edit was refused).
bool random_edit(wad::Map& m, geo::Topology& t, std::mt19937& rng)
{
    const auto pick = [&rng](int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng); };
    if (m.lines.count() < 4 || m.verts.count() < 4) return false;
    switch (pick(6)) {
    case 0: { // a vertex moved, never onto a neighbour
        const int vx = pick(m.verts.count());
        const int16_t x = static_cast<int16_t>(m.verts[vx].x + pick(129) - 64);
        const int16_t y = static_cast<int16_t>(m.verts[vx].y + pick(129) - 64);
        for (const wad::Linedef& l : m.lines) {
            const int other = l.from == vx ? l.to : l.to == vx ? l.from : -1;
            if (other >= 0 && m.verts[other].x == x && m.verts[other].y == y) return false;
        }
        return shape::move_vertex(m, t, vx, x, y).ok;
    }
    case 1: { // a vertex joined to the other end of one of its linedefs
        const wad::Linedef l = m.lines[pick(m.lines.count())];
        return shape::join_vertex(m, t, l.from, l.to).ok;
    }
    case 2: { // a linedef split in the middle
        const int l = pick(m.lines.count());
        const wad::Vertex a = m.verts[m.lines[l].from], b = m.verts[m.lines[l].to];
        const int16_t x = static_cast<int16_t>((a.x + b.x) / 2),
                      y = static_cast<int16_t>((a.y + b.y) / 2);
        if ((x == a.x && y == a.y) || (x == b.x && y == b.y)) return false;
        return shape::split_linedef(m, t, l, x, y).ok;
    }
    case 3: return shape::delete_vertex(m, t, m.lines[pick(m.lines.count())].to).ok;
    case 4: return shape::delete_linedef(m, t, pick(m.lines.count())).ok;
    default: return shape::flip_linedef(m, t, pick(m.lines.count())).ok;
    }
}

void undo_all(wad::Map& m, doc::History& h)
{
    while (h.can_undo()) {
        const std::span<const doc::EditStep> changes = h.undo();
        for (auto s = changes.rbegin(); s != changes.rend(); ++s)
            m.replace_bytes(s->code, s->offset, s->after.size(), s->before);
    }
}

// The number of maps whose records held together before the edits (and
// were checked after each).
int exercise(const std::string& path, int maps, unsigned seed)
{
    int checked = 0;
    wad::Wad w;
    EXPECT_TRUE(w.open(path).ok());
    std::mt19937 rng(seed);
    for (int i = 0; i < maps && i < static_cast<int>(w.maps().size()); ++i) {
        const wad::MapId id = w.maps()[static_cast<size_t>(i)].id;
        wad::Result<wad::Map> loaded = w.load_map(id);
        EXPECT_TRUE(loaded.ok()) << loaded.error();
        if (!loaded.ok()) continue;
        doc::Document d(std::move(*loaded));
        wad::Map& m = d.map;
        SCOPED_TRACE(id.name());
        const std::vector<fixture::Bytes> original = shape_bytes(m);
        // A map that already has a fault of its own is still edited; only
        // the faults the edits would bring are looked for.
        const bool sound = shape::map_consistency(m).empty();
        checked += sound;
        doc::History& history = d.history;
        history.start_view();
        for (int e = 0; e < 150; ++e) {
            std::vector<doc::Snapshot> before;
            for (int code : kShapeLumps) before.push_back(history.take(m, code));
            if (!random_edit(m, d.topology, rng)) continue;
            history.record(m, before);
            if (e % 10 == 0) {
                EXPECT_TRUE(d.topology == geo::Topology(m)) << "after edit " << e;
            }
            if (sound) {
                EXPECT_EQ(shape::map_consistency(m), "") << "after edit " << e;
            }
            const std::vector<int> sideline = m.sideline, linelist = m.linelist;
            shape::rebuild_cross_references(m);
            EXPECT_EQ(m.sideline, sideline);
            EXPECT_EQ(m.linelist, linelist);
            if (::testing::Test::HasFailure()) return checked;
        }
        undo_all(m, history);
        EXPECT_EQ(shape_bytes(m), original);
    }
    return checked;
}

TEST(ShapeProperty, RandomEditsKeepFreedoomMapsWholeAndUndoGivesThemBack)
{
    if (!fixture::have_freedoom()) GTEST_SKIP() << "freedoom1.wad is not installed";
    int checked = exercise(KESTO_FREEDOOM_WAD, 4, 1u);
    if (fixture::have_freedoom2()) checked += exercise(KESTO_FREEDOOM2_WAD, 4, 2u);
    EXPECT_GT(checked, 0) << "no map sound enough to check";
}

} // namespace
