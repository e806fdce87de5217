// Random sequences of the shape edits on real maps: after every edit the
// map is consistent, an edit that is refused changes no byte, and the
// topology index the edits keep is the one built afresh.
#include <gtest/gtest.h>

#include <random>
#include <string>

#include "mapedit/draw.h"
#include "mapedit/mapedit.h"
#include "mapgeom/sector_at.h"
#include "wad/wad.h"

namespace {

// Runs up to 1500 random edits on each real map that can be opened, checking the map after every
// one. Before each edit a Snapshot copies the four record tables; RandomEdits then makes the edit
// on the same map and returns a line of text describing it. The test looks for the refusal mark in
// that text to decide whether the tables must equal the snapshot. Edits build on one another, so
// later ones meet shapes that no fixture has.
struct Snapshot {
    std::vector<std::byte> verts, lines, sides, sects;
    explicit Snapshot(const wad::Map& m)
        : verts(m.verts.bytes()), lines(m.lines.bytes()), sides(m.sides.bytes()),
          sects(m.sects.bytes())
    {
    }
    bool operator==(const Snapshot&) const = default;
};

class RandomEdits {
public:
    RandomEdits(wad::Map& m, geo::Topology& t, unsigned seed) : m_(m), t_(t), random_(seed) {}

    // One edit chosen at random; says what it was, for a failure's message.
    std::string step()
    {
        const int what = pick(9);
        switch (what) {
        case 0: {
            const int v = pick(m_.verts.count());
            const auto x = static_cast<int16_t>(m_.verts[v].x + pick(129) - 64);
            const auto y = static_cast<int16_t>(m_.verts[v].y + pick(129) - 64);
            return report("move_vertex " + std::to_string(v), shape::move_vertex(m_, t_, v, x, y));
        }
        case 1: {
            const int s = pick(m_.sects.count());
            return report("move sector " + std::to_string(s),
                          shape::move_vertexes(m_, t_, shape::vertexes_of_sector(m_, t_, s),
                                               pick(65) - 32, pick(65) - 32));
        }
        case 2: {
            // Mostly along a linedef, as a vertex dropped on its neighbour.
            const wad::Linedef& l = m_.lines[pick(m_.lines.count())];
            const int from = l.from, into = pick(4) ? int{l.to} : pick(m_.verts.count());
            return report("join_vertex " + std::to_string(from) + " " + std::to_string(into),
                          shape::join_vertex(m_, t_, from, into));
        }
        case 3: {
            const int line = pick(m_.lines.count());
            const wad::Vertex a = m_.verts[m_.lines[line].from], b = m_.verts[m_.lines[line].to];
            return report("split_linedef " + std::to_string(line),
                          shape::split_linedef(m_, t_, line, static_cast<int16_t>((a.x + b.x) / 2),
                                               static_cast<int16_t>((a.y + b.y) / 2)));
        }
        case 4: {
            // A vertex of a linedef, so that two often meet there.
            const int v = m_.lines[pick(m_.lines.count())].from;
            return report("delete_vertex " + std::to_string(v), shape::delete_vertex(m_, t_, v));
        }
        case 5: {
            const int line = pick(m_.lines.count());
            return report("delete_linedef " + std::to_string(line),
                          shape::delete_linedef(m_, t_, line));
        }
        case 6: {
            const int line = pick(m_.lines.count());
            return report("flip_linedef " + std::to_string(line),
                          shape::flip_linedef(m_, t_, line));
        }
        case 7: {
            // A small shape about a vertex: in a sector, across its walls,
            // or out in the void.
            const wad::Vertex v = m_.verts[pick(m_.verts.count())];
            const int size = 8 + pick(120);
            const auto at = [&](int dx, int dy) {
                return shape::DrawPoint{static_cast<int16_t>(v.x + dx + pick(33) - 16),
                                        static_cast<int16_t>(v.y + dy + pick(33) - 16)};
            };
            const shape::Drawing d{{at(0, 0), at(size, 0), at(size, size), at(0, size)},
                                   pick(4) != 0};
            return report("draw about " + std::to_string(v.x) + "," + std::to_string(v.y),
                          shape::draw(m_, t_, d, shape::drawing_defaults(m_)).outcome);
        }
        default: {
            // The renumbering removals: a record nothing uses, or one in use
            // (refused).
            const std::vector<int> unused = shape::unused_vertexes(m_);
            const int v = !unused.empty() && pick(2)
                              ? unused[static_cast<size_t>(pick(static_cast<int>(unused.size())))]
                              : pick(m_.verts.count());
            return report("remove_vertex " + std::to_string(v), shape::remove_vertex(m_, t_, v));
        }
        }
    }

    // A point somewhere in the map's box, for sector_at.
    std::pair<double, double> point()
    {
        const wad::Vertex v = m_.verts[pick(m_.verts.count())];
        // The half keeps x off the whole coordinates of the vertexes, while y stays whole and so
        // can be level with a vertex.
        return {v.x + pick(257) - 128 + 0.5, v.y + pick(257) - 128};
    }

    int made = 0;

private:
    // The distribution includes both its ends, hence the - 1; below must be at least 1.
    int pick(int below) { return std::uniform_int_distribution<int>(0, below - 1)(random_); }

    std::string report(std::string what, const shape::Outcome& done)
    {
        made += done.ok;
        // Two rows of the info panel.
        EXPECT_LE(done.message.size(), 38u) << done.message;
        // The test searches for "(refused", so this wording must change together with it.
        return what + (done.ok ? "" : " (refused: " + done.message + ")");
    }

    wad::Map& m_;
    geo::Topology& t_;
    std::mt19937 random_;
};

struct RealMap {
    const char* wad;
    wad::MapId id;
};

TEST(RandomEdits, RealMapsStayConsistent)
{
    const RealMap maps[] = {
        {KESTO_FREEDOOM_WAD, {0, 0, wad::Numbering::Episodic}},
        {KESTO_FREEDOOM_WAD, {2, 6, wad::Numbering::Episodic}},
        {KESTO_FREEDOOM2_WAD, {0, 0, wad::Numbering::ByMap}},
        {KESTO_FREEDOOM2_WAD, {0, 12, wad::Numbering::ByMap}},
    };
    int tried = 0;
    for (const RealMap& real : maps) {
        wad::Wad w;
        if (!w.open_file(real.wad, true).ok() || !w.read_tables().ok()) continue;
        wad::Result<wad::Map> loaded = w.load_map(real.id);
        ASSERT_TRUE(loaded.ok()) << loaded.error();
        wad::Map& m = *loaded;
        const std::string name = real.id.name();
        ASSERT_EQ(shape::map_consistency(m), "") << name << " as loaded";
        geo::Topology index(m);
        RandomEdits edits(m, index, 22u + static_cast<unsigned>(real.id.slot()));
        for (int i = 0; i < 1500 && m.lines.count() > 0; ++i) {
            const Snapshot before(m);
            const std::string what = edits.step();
            const std::string fault = shape::map_consistency(m);
            ASSERT_EQ(fault, "") << name << " edit " << i << ": " << what;
            if (what.find("(refused") != std::string::npos) {
                ASSERT_TRUE(Snapshot(m) == before) << name << " edit " << i << ": " << what;
            }
            // The index against one built afresh, at every few edits (a
            // build costs as much as a few edits).
            if (i % 4 == 0) {
                ASSERT_TRUE(index == geo::Topology(m)) << name << " edits to " << i << ": " << what;
            }
            for (int p = 0; i % 50 == 0 && p < 10; ++p) {
                const auto [x, y] = edits.point();
                const int s = geo::sector_at(m, index, x, y);
                ASSERT_TRUE(s >= -1 && s < m.sects.count()) << name << " at " << x << "," << y;
            }
        }
        EXPECT_TRUE(index == geo::Topology(m)) << name << " after the edits";
        EXPECT_GT(edits.made, 500) << name; // the edits were mostly made, not refused
        ++tried;
    }
    if (tried == 0) GTEST_SKIP() << "no freedoom WADs";
}

} // namespace
