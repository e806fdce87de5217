// The map view on the largest map of freedoom1.wad (most linedefs), on the
// headless host: a full redraw (draw_map), and entering the view (loading,
// checking, cross references, set-up and the first draw).  Each iteration is
// shown once, as the program does at its next wait for input, and turned
// into the window's pixels with the pointer over them (pc::render into an
// RGBA buffer, what the window host sends to SDL); the "presents" counter
// is the host's presents per iteration.
#include <benchmark/benchmark.h>

#include <stdlib.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "catalogue/catalogue.h"
#include "dos/mouse.h"
#include "dos/surface.h"
#include "host/headless/headless.h"
#include "host/host.h"
#include "mapview/mapmode.h"
#include "mapview/mapview.h"
#include "mapview/redraw.h"
#include "mapview/view_checks.h"
#include "pc/render.h"
#include "toolkit/viewport.h"
#include "wad/wad.h"

namespace {

// A copy of the real WAD (the original is never opened for writing), the
// headless host installed and the largest map made current: of
// freedoom1.wad unless told another WAD.
class MapViewBench {
public:
    explicit MapViewBench(const char* source = KESTO_FREEDOOM_WAD) : host_(machine_)
    {
        char pattern[] = "/tmp/kesto-bench-XXXXXX";
        if (!mkdtemp(pattern)) return;
        dir_ = pattern;
        const std::string copy = dir_ + "/" + std::filesystem::path(source).filename().string();
        std::error_code ec;
        std::filesystem::copy_file(source, copy, ec);
        if (ec) return;
        host::install(machine_, &host_);
        if (!wad_.open(copy).ok()) return;
        bgi::reset();
        bgi::set_adapter(bgi::VGA);
        int driver = bgi::DETECT, mode = 0;
        bgi::initgraph(&driver, &mode, "");
        bgi::restorecrtmode();
        tk::reset_viewports();
        dos::reset_mouse();
        uint32_t most = 0;
        for (const wad::FoundMap& found : wad_.maps()) {
            if (!found.present() || found.lumps[wad::MAPLUMP_LINES].size <= most) continue;
            most = found.lumps[wad::MAPLUMP_LINES].size;
            largest_ = found.id;
        }
        ready_ = most > 0;
    }
    ~MapViewBench()
    {
        host::uninstall();
        if (!dir_.empty()) std::filesystem::remove_all(dir_);
    }

    bool ready() const { return ready_; }
    std::string label() const
    {
        char text[64];
        std::snprintf(text, sizeof text, "%s, %d linedefs, %d things", largest_.name().c_str(),
                      view.doc.map.lines.count(), view.doc.map.things.count());
        return text;
    }
    bool enter() { return mv::enter_view(view, wad_, largest_).ok(); }
    uint64_t presents() const { return host_.presents(); }

    // What the window host does at the program's next wait: the picture
    // with the pointer, in the window's pixels.
    void show()
    {
        host_.present(machine_);
        pc::render(machine_, frame_, true);
        benchmark::DoNotOptimize(frame_.pixels.data());
    }

    // What the interaction loop does first: the mouse, the map, the pointer.
    void first_draw()
    {
        dos::resetmouse();
        dos::setupmouse();
        mv::draw_map(view);
        dos::showmouse();
    }
    void leave()
    {
        view.doc.map = wad::Map{};
        dos::hidemouse();
        bgi::restorecrtmode();
    }

    mv::View view;

private:
    wad::Wad wad_;
    wad::MapId largest_;
    pc::Machine machine_;
    host::HeadlessHost host_;
    pc::Picture frame_;
    std::string dir_;
    bool ready_ = false;
};

void BM_DrawMap(benchmark::State& state)
{
    MapViewBench bench;
    if (!bench.ready() || !bench.enter()) {
        state.SkipWithError("freedoom1.wad is not available");
        return;
    }
    bench.first_draw();
    bench.show();
    const uint64_t presents_before = bench.presents();
    for (auto _ : state) {
        mv::draw_map(bench.view);
        bench.show();
    }
    state.counters["presents"] =
        benchmark::Counter(static_cast<double>(bench.presents() - presents_before),
                           benchmark::Counter::kAvgIterations);
    state.SetLabel(bench.label());
    bench.leave();
}
BENCHMARK(BM_DrawMap)->Unit(benchmark::kMicrosecond);

void BM_EnterView(benchmark::State& state)
{
    MapViewBench bench;
    if (!bench.ready()) {
        state.SkipWithError("freedoom1.wad is not available");
        return;
    }
    const uint64_t presents_before = bench.presents();
    std::string label;
    for (auto _ : state) {
        if (!bench.enter()) {
            state.SkipWithError("the map did not open");
            return;
        }
        bench.first_draw();
        bench.show();
        state.PauseTiming();
        label = bench.label();
        bench.leave();
        state.ResumeTiming();
    }
    state.counters["presents"] =
        benchmark::Counter(static_cast<double>(bench.presents() - presents_before),
                           benchmark::Counter::kAvgIterations);
    state.SetLabel(label);
}
BENCHMARK(BM_EnterView)->Unit(benchmark::kMicrosecond);

// The full redraw in the state `set` puts the view in.
template <typename Set>
void draw_map_in(benchmark::State& state, Set set)
{
    MapViewBench bench;
    if (!bench.ready() || !bench.enter()) {
        state.SkipWithError("freedoom1.wad is not available");
        return;
    }
    set(bench.view);
    bench.first_draw();
    bench.show();
    for (auto _ : state) {
        mv::draw_map(bench.view);
        bench.show();
    }
    state.SetLabel(bench.label());
    bench.leave();
}

// The same full redraw in vertex mode with the grid shown, the state a
// vertex drag draws in.
void BM_DrawMapVertexGrid(benchmark::State& state)
{
    draw_map_in(state, [](mv::View& v) {
        v.sel.mode = mv::Mode::Vertex;
        v.grid_shown = true;
    });
}
BENCHMARK(BM_DrawMapVertexGrid)->Unit(benchmark::kMicrosecond);

// The same full redraw in line mode, whose every linedef long enough on
// the screen carries a tick on its front; paired with BM_DrawMap, what the
// ticks cost.
void BM_DrawMapLineTicks(benchmark::State& state)
{
    draw_map_in(state, [](mv::View& v) { v.sel.mode = mv::Mode::Line; });
}
BENCHMARK(BM_DrawMapLineTicks)->Unit(benchmark::kMicrosecond);

// One step of dragging a vertex in vertex mode with the grid shown, input
// to present: the vertex moved to the next pointer position and the
// picture drawn anew (as the drag does at every move), then shown.  Paired
// with BM_DrawMap (Home in the classic view) and BM_DrawMapVertexGrid (Home
// in the drag's own state): the drag is to cost at most 1.5 times a full
// redraw, so that it keeps up with the pointer.
void BM_DragVertex(benchmark::State& state)
{
    MapViewBench bench;
    if (!bench.ready() || !bench.enter()) {
        state.SkipWithError("freedoom1.wad is not available");
        return;
    }
    bench.view.sel.mode = mv::Mode::Vertex;
    bench.view.grid_shown = true;
    bench.first_draw();
    bench.show();
    const int vx = bench.view.doc.map.verts.count() / 2;
    const wad::Vertex home = bench.view.doc.map.verts[vx];
    int step = 0;
    for (auto _ : state) {
        step = (step + 1) % 64;
        bench.view.doc.map.verts[vx].x = static_cast<int16_t>(home.x + step);
        bench.view.doc.map.verts[vx].y = static_cast<int16_t>(home.y + step);
        mv::draw_picture(bench.view);
        bench.show();
    }
    bench.view.doc.map.verts[vx] = home;
    state.SetLabel(bench.label());
    bench.leave();
}
BENCHMARK(BM_DragVertex)->Unit(benchmark::kMicrosecond);

// The largest Freedoom map, freedoom2.wad's MAP12 (10884 linedefs), with
// its map checks, which the view runs as it opens and after every edit:
// Home (a full redraw), entering the view, and the end of a vertex drag
// with the next frame.  Targets: entering at most 3 times Home, the drag's
// end with its checks and the frame after it within 8 ms (half a frame).
void BM_DrawMapMAP12(benchmark::State& state)
{
    MapViewBench bench(KESTO_FREEDOOM2_WAD);
    if (!bench.ready() || !bench.enter()) {
        state.SkipWithError("freedoom2.wad is not available");
        return;
    }
    bench.first_draw();
    bench.show();
    for (auto _ : state) {
        mv::draw_map(bench.view);
        bench.show();
    }
    state.SetLabel(bench.label());
    bench.leave();
}
BENCHMARK(BM_DrawMapMAP12)->Unit(benchmark::kMicrosecond);

// Entering the view: the map read, the document made, the first picture
// drawn and shown, which the interaction loop's first pass shows before it
// checks the map (arg 0); and on to the checks done and their count drawn
// and shown (arg 1), when the count appears in the title strip.
void BM_EnterViewMAP12(benchmark::State& state)
{
    MapViewBench bench(KESTO_FREEDOOM2_WAD);
    if (!bench.ready()) {
        state.SkipWithError("freedoom2.wad is not available");
        return;
    }
    const bool with_count = state.range(0) == 1;
    std::string label;
    for (auto _ : state) {
        if (!bench.enter()) {
            state.SkipWithError("the map did not open");
            return;
        }
        bench.first_draw();
        bench.show(); // the picture the loop's first pass shows before the checks
        if (!with_count) state.PauseTiming();
        mv::refresh_checks(bench.view); // the rest of the loop's first pass
        bench.show();
        if (with_count) state.PauseTiming();
        label = bench.label();
        bench.leave();
        // The program enters a map from a view of its own, made afresh
        // (mv::view_map): the last map's document is not part of the entry.
        bench.view = mv::View{};
        state.ResumeTiming();
    }
    state.SetLabel(label);
}
BENCHMARK(BM_EnterViewMAP12)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// A vertex in the middle of the map dragged 8 pixels and back, in vertex
// mode: the press and the moves are untimed; the release (the move made an
// edit of the history, the picture drawn), the checks the loop runs next,
// and the frame shown are timed.
void BM_DragEndMAP12(benchmark::State& state)
{
    MapViewBench bench(KESTO_FREEDOOM2_WAD);
    if (!bench.ready() || !bench.enter()) {
        state.SkipWithError("freedoom2.wad is not available");
        return;
    }
    mv::View& v = bench.view;
    v.sel.mode = mv::Mode::Vertex;
    bench.first_draw();
    mv::refresh_checks(v);
    bench.show();
    const tk::Viewport& area = tk::vport[tk::kMapVP];
    const int x0 = (area.sx1 + area.sx2) / 2, y0 = (area.sy1 + area.sy2) / 2;
    const int vx = v.doc.map.verts.count() / 2;
    int from = x0, to = x0 + 8;
    for (auto _ : state) {
        state.PauseTiming();
        v.loop.px = from;
        v.loop.py = y0;
        mv::start_vertex_drag(v, {vx}, false);
        mv::follow_vertex_drag(v, to, y0);
        bench.show();
        state.ResumeTiming();
        mv::end_selection_press(v, to, y0, true);
        mv::refresh_checks(v);
        bench.show();
        std::swap(from, to);
    }
    state.counters["problems"] = static_cast<double>(v.doc.checks.problems.size());
    state.SetLabel(bench.label());
    bench.leave();
}
BENCHMARK(BM_DragEndMAP12)->Unit(benchmark::kMicrosecond);

} // namespace
