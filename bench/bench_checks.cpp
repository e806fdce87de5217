// How the map checks grow with the size of the map: generated maps of
// square rooms (1000 to 32000 linedefs), a monster in each; and the
// largest Freedoom map.  The
// crossing-line, facing and stuck-thing checks look lines up in a grid, so
// the time per linedef should stay flat (the "BigO" row).
#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

#include "checks/checks.h"
#include "mapview/edit.h"
#include "mapview/view.h"
#include "mapview/view_checks.h"
#include "wad/lump_codes.h"
#include "wad/wad.h"

namespace {

template <typename T>
std::vector<std::byte> bytes_of(const std::vector<T>& records)
{
    std::vector<std::byte> out(records.size() * sizeof(T));
    if (!out.empty()) std::memcpy(out.data(), records.data(), out.size());
    return out;
}

void set_name(char (&field)[8], const char* name)
{
    std::memset(field, 0, sizeof field);
    std::memcpy(field, name, std::strlen(name));
}

// Rooms of 64 units, 16 apart in rows of 100, each of four one-sided
// walls (so that 32000 linedefs take 32000 sidedefs, within the format's
// numbers), a monster in each and the player in the first.
wad::Map rooms_map(int lines_wanted)
{
    std::vector<wad::Vertex> verts;
    std::vector<wad::Linedef> lines;
    std::vector<wad::Sidedef> sides;
    std::vector<wad::Sector> sects;
    std::vector<wad::Thing> things;
    constexpr int kRow = 100, kSize = 64, kStep = 80;
    for (int room = 0; static_cast<int>(lines.size()) + 4 <= lines_wanted; ++room) {
        const int x0 = -16000 + room % kRow * kStep, y0 = -16000 + room / kRow * kStep;
        const auto v = static_cast<int16_t>(verts.size());
        // Clockwise, so that the room is on each wall's right.
        verts.push_back({static_cast<int16_t>(x0), static_cast<int16_t>(y0)});
        verts.push_back({static_cast<int16_t>(x0), static_cast<int16_t>(y0 + kSize)});
        verts.push_back({static_cast<int16_t>(x0 + kSize), static_cast<int16_t>(y0 + kSize)});
        verts.push_back({static_cast<int16_t>(x0 + kSize), static_cast<int16_t>(y0)});
        for (int i = 0; i < 4; ++i) {
            wad::Sidedef side{};
            set_name(side.upper, "-");
            set_name(side.lower, "-");
            set_name(side.middle, "WALL");
            side.sect_idx = static_cast<uint16_t>(room);
            sides.push_back(side);
            lines.push_back({static_cast<uint16_t>(v + i), static_cast<uint16_t>(v + (i + 1) % 4),
                             1, 0, 0, static_cast<uint16_t>(sides.size() - 1), wad::kNoIndex});
        }
        wad::Sector sector{};
        sector.ceil_ht = 128;
        set_name(sector.floor_desc, "FLOOR");
        set_name(sector.ceil_desc, "CEIL");
        sects.push_back(sector);
        things.push_back({static_cast<int16_t>(x0 + kSize / 2),
                          static_cast<int16_t>(y0 + kSize / 2), 0,
                          static_cast<int16_t>(room == 0 ? 1 : 3001), 7});
    }
    wad::Map m(wad::MapId{0, 0, wad::Numbering::ByMap});
    m.set_lump(wad::MAPLUMP_THINGS, bytes_of(things));
    m.set_lump(wad::MAPLUMP_LINES, bytes_of(lines));
    m.set_lump(wad::MAPLUMP_SIDES, bytes_of(sides));
    m.set_lump(wad::MAPLUMP_VERTS, bytes_of(verts));
    m.set_lump(wad::MAPLUMP_SECTS, bytes_of(sects));
    return m;
}

void BM_CheckRooms(benchmark::State& state)
{
    const wad::Map m = rooms_map(static_cast<int>(state.range(0)));
    checks::Resources names;
    names.textures_known = names.flats_known = true;
    names.textures = {"WALL"};
    names.flats = {"FLOOR", "CEIL"};
    size_t found = 0;
    for (auto _ : state) {
        checks::Report r = checks::check_map(m, names, "");
        found = r.problems.size();
        benchmark::DoNotOptimize(r);
    }
    state.counters["problems"] = static_cast<double>(found);
    state.SetComplexityN(m.lines.count());
}
BENCHMARK(BM_CheckRooms)
    ->Arg(1000)
    ->Arg(4000)
    ->Arg(16000)
    ->Arg(32000)
    ->Complexity()
    ->Unit(benchmark::kMillisecond);

// The largest map of freedoom1.wad, as --check reads it.
void BM_CheckE1M5(benchmark::State& state)
{
    wad::Wad w;
    if (!w.open(KESTO_FREEDOOM_WAD)) {
        state.SkipWithError("no freedoom1.wad");
        return;
    }
    const wad::FoundMap* found = w.find("E1M5");
    wad::Result<wad::Map> m = w.load(found->id, wad::MAPLUMP_ALL);
    const checks::Resources names = checks::resources_of(w);
    for (auto _ : state)
        benchmark::DoNotOptimize(checks::check_map(*m, names, found->absent_lumps()));
}
BENCHMARK(BM_CheckE1M5)->Unit(benchmark::kMillisecond);

// What the map view runs after each edit, on the largest Freedoom map
// (freedoom2.wad's MAP12, 10884 linedefs): all the checks.  Arg 0: a thing
// moved, so the nodes still fit and are checked with the rest; arg 1: a
// vertex moved, so the next save builds the nodes anew and they are not
// checked.  Target: within a frame (16 ms) for the redraw after the edit.
void BM_CheckAfterEditMAP12(benchmark::State& state)
{
    wad::Wad w;
    if (!w.open(KESTO_FREEDOOM2_WAD)) {
        state.SkipWithError("no freedoom2.wad");
        return;
    }
    const wad::FoundMap* found = w.find("MAP12");
    wad::Result<wad::Map> m = w.load(found->id, wad::MAPLUMP_ALL);
    const checks::Resources names = checks::resources_of(w);
    const bool shape_edit = state.range(0) == 1;
    const checks::Options nodes{found->absent_lumps(), shape_edit};
    int16_t step = 8;
    for (auto _ : state) {
        if (shape_edit)
            m->verts[0].x = static_cast<int16_t>(m->verts[0].x + step);
        else
            m->things[0].x = static_cast<int16_t>(m->things[0].x + step);
        step = static_cast<int16_t>(-step);
        benchmark::DoNotOptimize(checks::check_map(*m, names, nodes));
    }
    state.counters["linedefs"] = m->lines.count();
}
BENCHMARK(BM_CheckAfterEditMAP12)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// The same as the map view does it after an edit of MAP12, from the edit
// on: the edit recorded in the history, then the checks, the node checks
// taken from the view's last run while the shape and the nodes stay as
// they were, the shape's checked again only near a vertex moved.  Arg 0:
// a thing moved; arg 1: a vertex moved.  The map has no error, so nothing
// is drawn.  Target: within a frame (16 ms).
void BM_ViewChecksAfterEditMAP12(benchmark::State& state)
{
    wad::Wad w;
    if (!w.open(KESTO_FREEDOOM2_WAD)) {
        state.SkipWithError("no freedoom2.wad");
        return;
    }
    wad::Result<wad::Map> m = w.load_map(w.find("MAP12")->id);
    if (!m) {
        state.SkipWithError("MAP12 cannot be read");
        return;
    }
    mv::View v(w, std::move(*m));
    mv::refresh_checks(v);
    if (v.doc.checks.errors != 0) {
        state.SkipWithError("MAP12 has errors: the count would be drawn");
        return;
    }
    const bool shape_edit = state.range(0) == 1;
    int16_t step = 8;
    for (auto _ : state) {
        if (shape_edit)
            mv::edit(v, wad::MAPLUMP_VERTS, [&] {
                const wad::Vertex was = v.doc.map.verts[0];
                v.doc.map.verts[0].x = static_cast<int16_t>(was.x + step);
                v.doc.topology.vertex_moved(v.doc.map, 0, was);
            });
        else
            mv::edit(v, wad::MAPLUMP_THINGS, [&] {
                v.doc.map.things[0].x = static_cast<int16_t>(v.doc.map.things[0].x + step);
            });
        step = static_cast<int16_t>(-step);
        mv::refresh_checks(v);
        benchmark::DoNotOptimize(v.doc.checks.problems.data());
    }
    state.counters["linedefs"] = v.doc.map.lines.count();
    state.counters["problems"] = static_cast<double>(v.doc.checks.problems.size());
}
BENCHMARK(BM_ViewChecksAfterEditMAP12)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

} // namespace

namespace {

// Every map of freedoom2.wad as `--all-maps --check` checks it, the maps
// read before the timing: the checks' part of that command's time.
void BM_CheckAllMapsFreedoom2(benchmark::State& state)
{
    wad::Wad w;
    if (!w.open(KESTO_FREEDOOM2_WAD)) {
        state.SkipWithError("no freedoom2.wad");
        return;
    }
    std::vector<wad::Map> maps;
    std::vector<std::string> absent;
    for (const wad::FoundMap& found : w.maps()) {
        wad::Result<wad::Map> m = w.load(found.id, wad::MAPLUMP_ALL);
        if (!m) continue;
        maps.push_back(std::move(*m));
        absent.push_back(found.absent_lumps());
    }
    const checks::Resources names = checks::resources_of(w);
    for (auto _ : state)
        for (size_t i = 0; i < maps.size(); ++i)
            benchmark::DoNotOptimize(checks::check_map(maps[i], names, absent[i]));
    state.counters["maps"] = static_cast<double>(maps.size());
}
BENCHMARK(BM_CheckAllMapsFreedoom2)->Unit(benchmark::kMillisecond);

} // namespace
