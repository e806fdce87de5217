// The undo history: what it costs in memory, and what Ctrl+Z of an Insert
// costs in a crowded map against the Insert itself.
//
// What the undo history costs in memory: 8,000 things added one by one to
// freedoom1.wad's E1M1 in a headless view, as Insert adds them, each one a
// step of the history.  The history keeps only what each edit changed, so
// the process's peak resident size stays far below 150 MB; the figure is
// the "peak_rss_mb" counter (or /usr/bin/time -v around a run of this
// benchmark alone).
#include <benchmark/benchmark.h>

#include <sys/resource.h>

#include "dos/mouse.h"
#include "dos/surface.h"
#include "driver/startup.h"
#include "host/headless/headless.h"
#include "host/host.h"
#include "mapview/mapmode.h"
#include "mapview/mapview.h"
#include "mapview/redraw.h"
#include "toolkit/viewport.h"
#include "wad/wad.h"

namespace {

constexpr int kInserts = 8000;

double peak_rss_mb()
{
    rusage usage{};
    ::getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024.0; // kilobytes on Linux
}

void BM_ThingInsertsHistoryMemory(benchmark::State& state)
{
    pc::Machine machine;
    host::HeadlessHost host(machine);
    host::install(machine, &host);
    wad::Wad w;
    const bool opened = w.open(KESTO_FREEDOOM_WAD).ok();
    bgi::reset();
    tk::reset_viewports();
    dos::reset_mouse();
    drv::open_grafix();
    bgi::restorecrtmode();

    size_t steps = 0;
    for (auto _ : state) {
        mv::View v;
        if (!opened || !mv::enter_view(v, w, w.map_id(0, 0)).ok()) {
            state.SkipWithError("freedoom1.wad's E1M1 did not open");
            break;
        }
        dos::resetmouse();
        dos::setupmouse();
        mv::draw_map(v);
        // The pointer over the middle of the map area, no menu open.
        v.sel.mouse_vp = tk::kMapVP;
        v.loop.px = 320;
        v.loop.py = 200;
        for (int i = 0; i < kInserts; ++i) mv::add_thing(v);
        steps = v.doc.history.steps();
        benchmark::DoNotOptimize(v.doc.map.things.count());
        v.doc.map = wad::Map{};
        bgi::restorecrtmode();
    }
    state.counters["history_steps"] = static_cast<double>(steps);
    state.counters["peak_rss_mb"] = peak_rss_mb();
    host::uninstall();
}
BENCHMARK(BM_ThingInsertsHistoryMemory)->Iterations(1)->Unit(benchmark::kMillisecond);

// E1M1 with 40,000 things more, spread over its linedefs' ends, in a
// headless view drawn whole: the map of the Insert and Ctrl+Z figures.
class CrowdedView {
public:
    static constexpr int kThings = 40000;
    CrowdedView() : host_(machine_)
    {
        host::install(machine_, &host_);
        bgi::reset();
        tk::reset_viewports();
        dos::reset_mouse();
        drv::open_grafix();
        bgi::restorecrtmode();
        if (!w_.open(KESTO_FREEDOOM_WAD).ok() || !mv::enter_view(v, w_, w_.map_id(0, 0)).ok())
            return;
        dos::resetmouse();
        dos::setupmouse();
        const int verts = v.doc.map.verts.count();
        for (int i = 0; i < kThings && verts > 0; ++i) {
            const wad::Vertex& at = v.doc.map.verts[i % verts];
            v.doc.map.things.append_whole(
                wad::Thing{static_cast<int16_t>(at.x + 8 * (i / verts % 5)),
                           static_cast<int16_t>(at.y + 8 * (i / verts / 5)),
                           static_cast<int16_t>(i * 45 % 360), 3001, 7});
        }
        mv::draw_map(v);
        v.sel.mouse_vp = tk::kMapVP;
        v.loop.px = 320;
        v.loop.py = 200;
        ready = true;
    }
    ~CrowdedView()
    {
        v.doc.map = wad::Map{};
        bgi::restorecrtmode();
        host::uninstall();
    }
    pc::Machine machine_;
    host::HeadlessHost host_;
    wad::Wad w_;
    mv::View v;
    bool ready = false;
};

// Insert of one thing at the pointer, each taken back untimed.
void BM_InsertIn40kThings(benchmark::State& state)
{
    CrowdedView c;
    if (!c.ready) {
        state.SkipWithError("freedoom1.wad's E1M1 did not open");
        return;
    }
    for (auto _ : state) {
        mv::add_thing(c.v);
        state.PauseTiming();
        mv::undo(c.v);
        state.ResumeTiming();
    }
    state.counters["things"] = c.v.doc.map.things.count();
}
BENCHMARK(BM_InsertIn40kThings)->Unit(benchmark::kMillisecond)->UseRealTime();

// Ctrl+Z of that Insert: the thing's symbol erased and its neighbours drawn
// again, not every thing.
void BM_UndoInsertIn40kThings(benchmark::State& state)
{
    CrowdedView c;
    if (!c.ready) {
        state.SkipWithError("freedoom1.wad's E1M1 did not open");
        return;
    }
    for (auto _ : state) {
        state.PauseTiming();
        mv::add_thing(c.v);
        state.ResumeTiming();
        mv::undo(c.v);
    }
    state.counters["things"] = c.v.doc.map.things.count();
}
BENCHMARK(BM_UndoInsertIn40kThings)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
