// The shape edits on the index they keep: a linedef of Freedoom 2's MAP12
// (10884 linedefs) split and the split taken back by deleting its vertex,
// and a vertex moved there and back, each with the topology index kept up
// to date; beside them the index built afresh, which is what an edit saved
// by keeping it.
#include <benchmark/benchmark.h>

#include "mapedit/mapedit.h"
#include "mapgeom/topology.h"
#include "wad/wad.h"

namespace {

wad::Map map12()
{
    wad::Wad w;
    if (!w.open(KESTO_FREEDOOM2_WAD).ok()) return {};
    wad::Result<wad::Map> loaded = w.load_map({0, 11, wad::Numbering::ByMap});
    return loaded.ok() ? std::move(*loaded) : wad::Map{};
}

void BM_SplitAndDeleteMAP12(benchmark::State& state)
{
    wad::Map m = map12();
    if (m.lines.empty()) return state.SkipWithError("no freedoom2.wad");
    geo::Topology t(m);
    int line = 0;
    for (auto _ : state) {
        line = (line + 997) % m.lines.count();
        const wad::Vertex a = m.verts[m.lines[line].from], b = m.verts[m.lines[line].to];
        const shape::Outcome split =
            shape::split_linedef(m, t, line, static_cast<int16_t>((a.x + b.x) / 2),
                                 static_cast<int16_t>((a.y + b.y) / 2));
        if (split) benchmark::DoNotOptimize(shape::delete_vertex(m, t, split.index));
    }
}
BENCHMARK(BM_SplitAndDeleteMAP12)->Unit(benchmark::kMicrosecond);

void BM_MoveVertexMAP12(benchmark::State& state)
{
    wad::Map m = map12();
    if (m.lines.empty()) return state.SkipWithError("no freedoom2.wad");
    geo::Topology t(m);
    int v = 0;
    for (auto _ : state) {
        v = (v + 997) % m.verts.count();
        const wad::Vertex was = m.verts[v];
        benchmark::DoNotOptimize(shape::move_vertex(m, t, v, static_cast<int16_t>(was.x + 8),
                                                    static_cast<int16_t>(was.y + 8)));
        benchmark::DoNotOptimize(shape::move_vertex(m, t, v, was.x, was.y));
    }
}
BENCHMARK(BM_MoveVertexMAP12)->Unit(benchmark::kMicrosecond);

void BM_TopologyBuiltAfreshMAP12(benchmark::State& state)
{
    const wad::Map m = map12();
    if (m.lines.empty()) return state.SkipWithError("no freedoom2.wad");
    for (auto _ : state) benchmark::DoNotOptimize(geo::Topology(m));
}
BENCHMARK(BM_TopologyBuiltAfreshMAP12)->Unit(benchmark::kMicrosecond);

} // namespace
