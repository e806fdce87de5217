// The constructions as the view makes them, each one step of a document: on
// a row of rooms and on Freedoom's MAP01, each checked by the records it
// leaves, by the map checks (no new error, none of the problems it is made
// to avoid) and by one undo giving the records back byte for byte.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "mapdoc/checking.h"
#include "mapdoc/document.h"
#include "mapedit/constructions.h"
#include "mapedit/tags.h"
#include "mapgeom/sector_at.h"
#include "row_of_rooms.h"
#include "wad/resource_names.h"
#include "wad/resource_pictures.h"
#include "wad/wad.h"

namespace {

using Bytes = std::vector<std::byte>;

// The lumps a construction may change. d.edit records these for the undo and records() compares
// the same four, so a change to another lump, such as the things, would not show here.
constexpr std::initializer_list<int> kShape = {wad::MAPLUMP_VERTS, wad::MAPLUMP_LINES,
                                               wad::MAPLUMP_SIDES, wad::MAPLUMP_SECTS};

// The raw bytes of each lump in kShape's order, so comparing two results with == is a comparison
// byte for byte.
std::vector<Bytes> records(const wad::Map& m)
{
    std::vector<Bytes> out;
    for (int code : kShape) out.push_back(m.lump_bytes(code));
    return out;
}

// How many problems of each code the checks find, errors apart.
struct Found {
    int errors = 0;
    // Counts each listed problem under its code, whatever its severity; a code with no problem has
    // no entry and is read as 0 in run_case.
    std::map<std::string, int> by_code;
};
// Running the checks replaces the document's last result, so the counts are copied out: the ones
// taken before an edit outlive the second run. `w` may be null.
Found checked(doc::Document& d, const wad::Wad* w)
{
    doc::run_checks(d, w, nullptr);
    Found f;
    f.errors = d.checks.errors;
    for (const checks::Problem& p : d.checks.problems) ++f.by_code[p.code];
    return f;
}

// Sectors that share a linedef with `k`, each listed once. Both sides of the linedef are looked at
// because `k` may be its front or its back; a one-sided wall gives a negative number and is left
// out.
std::vector<int> neighbours(const wad::Map& m, const geo::Topology& t, int k)
{
    std::vector<int> out;
    for (int s : t.sides_of(k))
        for (int l : t.lines_of_side(s))
            for (int which : {0, 1}) {
                const int o = m.sector_on(m.lines[l], which);
                if (o >= 0 && o != k && std::find(out.begin(), out.end(), o) == out.end())
                    out.push_back(o);
            }
    return out;
}

// A run of `n` sectors each beside the one before, from sector `from`.
bool path_from(const wad::Map& m, const geo::Topology& t, std::vector<int>& path, size_t n)
{
    // Depth-first search that grows `path` in place. The path must hold at least its starting
    // sector, and after a failure it is as the caller gave it.
    if (path.size() == n) return true;
    for (int o : neighbours(m, t, path.back())) {
        // A sector already on the path is passed over, or two rooms side by side would make a run
        // 0, 1, 0, 1 of any length.
        if (std::find(path.begin(), path.end(), o) != path.end()) continue;
        path.push_back(o);
        if (path_from(m, t, path, n)) return true;
        path.pop_back();
    }
    return false;
}
// Tries each sector as the start and takes the first run found; empty when the map has none of
// that length.
std::vector<int> run_of(const wad::Map& m, const geo::Topology& t, size_t n)
{
    for (int k = 0; k < m.sects.count(); ++k) {
        std::vector<int> path{k};
        if (path_from(m, t, path, n)) return path;
    }
    return {};
}

// A sidedef from which auto-align reaches at least `n` walls, tried on the
// map and taken back.
int wall_run(doc::Document& d, int n, int& width, const wad::Wad* w)
{
    // align_walls writes to the map itself, so the offsets are kept here and put back after each
    // try, the successful one too. The next try, and the case's own alignment, then start from the
    // loaded offsets.
    std::vector<std::pair<int16_t, int16_t>> kept;
    for (const wad::Sidedef& s : d.map.sides) kept.emplace_back(s.xoff, s.yoff);
    int found = -1;
    for (int s = 0; s < d.map.sides.count() && found < 0; ++s) {
        const std::string name = shape::aligned_texture(d.map.sides[s]);
        if (name.empty()) continue;
        const shape::Outcome got = shape::align_walls(d.map, d.topology, s, 0, false);
        if (got && got.index >= n) found = s;
        for (int i = 0; i < d.map.sides.count(); ++i)
            std::tie(d.map.sides[i].xoff, d.map.sides[i].yoff) = kept[static_cast<size_t>(i)];
    }
    // Without a WAD the width stays as the caller set it, which is 0 in the auto-align case.
    if (found >= 0 && w)
        width = wad::texture_picture({w}, shape::aligned_texture(d.map.sides[found])).width;
    return found;
}

// One construction on a document: it picks its records, makes it and says
// what the records must show; `avoided` are the problem codes it must not add.
struct Case {
    const char* name;
    std::function<shape::Outcome(doc::Document&, const wad::Wad*)> make;
    std::function<void(const doc::Document&)> expect;
    std::vector<std::string> avoided;
};

struct Picked {
    std::vector<int> sectors;
    // `tag` serves three cases: the lift's tag, the number of sectors before a join, and the first
    // wall's x offset before an alignment. The makes assign the whole struct first, so nothing
    // stays from the case before.
    int side = -1, width = 0, tag = 0;
};
Picked picked; // what the case's make chose, for its expect

bool holds_things(const doc::Document& d, int k)
{
    return std::any_of(d.map.things.begin(), d.map.things.end(), [&](const wad::Thing& t) {
        return geo::sector_at(d.map, d.topology, t.x, t.y) == k;
    });
}

shape::Outcome door(doc::Document& d, const wad::Wad* w)
{
    // A sector with a two-sided linedef to another, that linedef first
    // turned to face into it, as a drawing may leave it.
    for (int k = 0; k < d.map.sects.count(); ++k) {
        // A door is closed down to its floor, so a sector with a thing standing in it is no
        // candidate.
        if (holds_things(d, k)) continue;
        for (int s : d.topology.sides_of(k))
            for (int l : d.topology.lines_of_side(s)) {
                const wad::Linedef& ld = d.map.lines[l];
                const int front = d.map.sector_on(ld, 0), back = d.map.sector_on(ld, 1);
                if (front < 0 || back < 0 || front == back || ld.special != 0) continue;
                // expect_door wants the door at the back of each linedef it shares with another
                // room, so make_door has to turn this one round again. The flip happens inside the
                // edit, and the undo must take it back too.
                if (front != k) (void)shape::flip_linedef(d.map, d.topology, l);
                picked = {{k}};
                const shape::DoorTextures textures =
                    w ? shape::door_textures(wad::resource_names(*w).textures)
                      : shape::DoorTextures{"BIGDOOR2", "DOORTRAK"};
                // The first candidate decides: if make_door refuses it, that refusal is the result
                // and no other sector is tried.
                return shape::make_door(d.map, d.topology, {k}, 1, textures);
            }
    }
    return shape::Outcome::refused("no sector for a door");
}

void expect_door(const doc::Document& d)
{
    const int k = picked.sectors[0];
    EXPECT_EQ(d.map.sects[k].ceil_ht, d.map.sects[k].floor_ht);
    int doors = 0;
    for (const wad::Linedef& l : d.map.lines) {
        const int front = d.map.sector_on(l, 0), back = d.map.sector_on(l, 1);
        // Skips linedefs with the door on both sides or on neither. With k = 3, sides 2 and 3 go
        // on to the checks, while 3 and 3 or 1 and 2 do not.
        if ((front == k) == (back == k)) continue;
        if (back >= 0 && front >= 0) {
            EXPECT_EQ(back, k) << "faces away from the door";
            EXPECT_EQ(l.special, 1);
            // The name fills all eight bytes of the field and leaves no room for a closing zero,
            // so the length is given.
            EXPECT_EQ(std::string(d.map.sides[l.side_idx].upper, 8), "BIGDOOR2");
            ++doors;
        }
    }
    // Without this the loop would pass for a sector that no two-sided linedef borders.
    EXPECT_GT(doors, 0);
}

const Case kCases[] = {
    {"make door", door, expect_door, {"door-facing", "door-one-sided"}},
    {"make lift",
     [](doc::Document& d, const wad::Wad*) {
         picked = {{run_of(d.map, d.topology, 2)[1]}};
         // Taken before the lift is made, so that the expectation can look for the same number on
         // the sector and on the linedefs that work it.
         picked.tag = shape::next_unused_tag(d.map);
         return shape::make_lift(d.map, d.topology, picked.sectors, shape::kLiftSwitched,
                                 picked.tag);
     },
     [](const doc::Document& d) {
         EXPECT_EQ(d.map.sects[picked.sectors[0]].tag, picked.tag);
         const int worked = static_cast<int>(
             std::count_if(d.map.lines.begin(), d.map.lines.end(), [](const wad::Linedef& l) {
                 return l.tag == picked.tag && l.special == 62;
             }));
         EXPECT_GT(worked, 0);
     },
     {"special-without-tag", "missing-tag-sector", "unused-tag"}},
    {"make stairs over five sectors",
     [](doc::Document& d, const wad::Wad*) {
         picked = {run_of(d.map, d.topology, 5)};
         return shape::make_stairs(d.map, d.topology, picked.sectors, 16);
     },
     [](const doc::Document& d) {
         ASSERT_EQ(picked.sectors.size(), 5u);
         // Read after the edit, so it is the rise from step to step that is checked: 0, 16, 32, 48
         // and 64 above the first floor.
         const int base = d.map.sects[picked.sectors[0]].floor_ht;
         for (size_t i = 0; i < 5; ++i) {
             const wad::Sector& s = d.map.sects[picked.sectors[i]];
             EXPECT_EQ(s.floor_ht, base + 16 * static_cast<int>(i));
             EXPECT_GE(s.ceil_ht - s.floor_ht, shape::kPlayerHeight);
         }
     },
     {}},
    {"join two sectors",
     [](doc::Document& d, const wad::Wad*) {
         picked = {run_of(d.map, d.topology, 2)};
         picked.tag = d.map.sects.count();
         return shape::join_sectors(d.map, d.topology, picked.sectors);
     },
     [](const doc::Document& d) {
         // Two sectors become one: from 6 there must be 5. The sidedefs are then checked for a
         // number past the new end, as the sectors behind a removed one move down.
         EXPECT_EQ(d.map.sects.count(), picked.tag - 1);
         for (const wad::Sidedef& s : d.map.sides) EXPECT_LT(s.sect_idx, d.map.sects.count());
     },
     {"unused-sector", "unused-sidedef", "unclosed-sector", "wrong-side-sector"}},
    {"auto-align five walls",
     [](doc::Document& d, const wad::Wad* w) {
         picked = {};
         picked.side = wall_run(d, 5, picked.width, w);
         // The wall the alignment starts from must keep its own offset; the others are fitted to
         // it.
         picked.tag = d.map.sides[picked.side].xoff;
         return shape::align_walls(d.map, d.topology, picked.side, picked.width, true);
     },
     [](const doc::Document& d) { EXPECT_EQ(d.map.sides[picked.side].xoff, picked.tag); },
     {}},
};

// The order matters: problems and records are taken before the edit, the expectation and the
// second check need the changed map, and the undo comes last. A failed ASSERT leaves only this
// function, so the caller goes on with the next case.
void run_case(const Case& c, doc::Document& d, const wad::Wad* w)
{
    const Found before = checked(d, w);
    const std::vector<Bytes> loaded = records(d.map);
    shape::Outcome done;
    // A refused construction makes the edit return false, and the test stops with the refusal's
    // message.
    ASSERT_TRUE(d.edit(kShape, [&] {
        done = c.make(d, w);
        return done.ok;
    })) << done.message;
    if (c.name == std::string("auto-align five walls")) {
        EXPECT_GE(done.index, 5);
    }
    c.expect(d);
    const Found after = checked(d, w);
    // Compared with the count before because a loaded map may bring errors of its own. The message
    // is built only on failure, from the problems of the second run.
    EXPECT_LE(after.errors, before.errors) << [&] {
        std::string all;
        for (const checks::Problem& p : d.checks.problems)
            if (p.severity == checks::Severity::Error) all += p.code + ": " + p.message + "\n";
        return all;
    }();
    for (const std::string& code : c.avoided) {
        const auto count = [&code](const Found& f) {
            const auto at = f.by_code.find(code);
            return at == f.by_code.end() ? 0 : at->second;
        };
        EXPECT_LE(count(after), count(before)) << code;
    }
    d.undo();
    EXPECT_EQ(records(d.map), loaded) << "undo gives the records back";
}

TEST(Constructions, OnARowOfRooms)
{
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        wad::Map m = rooms::row_of_rooms(6);
        shape::rebuild_cross_references(m);
        doc::Document d(std::move(m));
        // With no WAD the door takes its two fixed texture names and the alignment a width of 0.
        run_case(c, d, nullptr);
    }
}

TEST(Constructions, OnFreedoomMap01)
{
    wad::Wad w;
    if (!w.open_file(KESTO_FREEDOOM2_WAD, true).ok() || !w.read_tables().ok())
        GTEST_SKIP() << "no " << KESTO_FREEDOOM2_WAD;
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        // Loaded anew for each case, so one that stops before its undo cannot spoil the next.
        wad::Result<wad::Map> loaded = w.load_map(wad::MapId{0, 0, wad::Numbering::ByMap});
        ASSERT_TRUE(loaded.ok()) << loaded.error();
        doc::Document d(std::move(*loaded));
        run_case(c, d, &w);
    }
}

} // namespace
