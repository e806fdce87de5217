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
#include "mapview/draw.h"
#include "mapview/mapview.h"
#include "pc/render.h"
#include "toolkit/viewport.h"
#include "wad/mapdata.h"

namespace {

// A copy of the real WAD (the original is never opened for writing), the
// headless host installed and the largest map made current.
class MapViewBench {
public:
    MapViewBench() : host_(machine_)
    {
        char pattern[] = "/tmp/kesto-bench-XXXXXX";
        if (!mkdtemp(pattern)) return;
        dir_ = pattern;
        const std::string copy = dir_ + "/freedoom1.wad";
        std::error_code ec;
        std::filesystem::copy_file(KESTO_FREEDOOM_WAD, copy, ec);
        if (ec) return;
        host::install(machine_, &host_);
        wad::reset();
        wad::wadname = copy;
        wad::init_wad();
        cat::items_set();
        bgi::reset();
        bgi::set_adapter(bgi::VGA);
        int driver = bgi::DETECT, mode = 0;
        bgi::initgraph(&driver, &mode, "");
        bgi::restorecrtmode();
        tk::reset_viewports();
        dos::reset_mouse();
        uint32_t most = 0;
        for (int slot = 0; slot < wad::kMapSlots; ++slot) {
            if (!wad::map_present[slot] || wad::mapstuff[slot][wad::MAPLUMP_LINES].cnt <= most)
                continue;
            most = wad::mapstuff[slot][wad::MAPLUMP_LINES].cnt;
            wad::ep = slot / wad::kMapsPerEpisode;
            wad::map = slot % wad::kMapsPerEpisode;
        }
        ready_ = most > 0;
    }
    ~MapViewBench()
    {
        wad::reset();
        host::uninstall();
        if (!dir_.empty()) std::filesystem::remove_all(dir_);
    }

    bool ready() const { return ready_; }
    std::string label() const
    {
        char text[64];
        std::snprintf(text, sizeof text, "E%dM%d, %d linedefs, %d things", wad::ep + 1,
                      wad::map + 1, wad::linecnt, wad::thingcnt);
        return text;
    }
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
    static void first_draw()
    {
        dos::resetmouse();
        dos::setupmouse();
        mv::draw_map();
        dos::showmouse();
    }
    static void leave()
    {
        wad::freemapmem();
        dos::hidemouse();
        bgi::restorecrtmode();
    }

private:
    pc::Machine machine_;
    host::HeadlessHost host_;
    pc::Picture frame_;
    std::string dir_;
    bool ready_ = false;
};

void BM_DrawMap(benchmark::State& state)
{
    MapViewBench bench;
    if (!bench.ready() || !mv::enter_view()) {
        state.SkipWithError("freedoom1.wad is not available");
        return;
    }
    MapViewBench::first_draw();
    bench.show();
    const uint64_t presents_before = bench.presents();
    for (auto _ : state) {
        mv::draw_map();
        bench.show();
    }
    state.counters["presents"] =
        benchmark::Counter(static_cast<double>(bench.presents() - presents_before),
                           benchmark::Counter::kAvgIterations);
    state.SetLabel(bench.label());
    MapViewBench::leave();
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
        if (!mv::enter_view()) {
            state.SkipWithError("the map did not open");
            return;
        }
        MapViewBench::first_draw();
        bench.show();
        state.PauseTiming();
        label = bench.label();
        MapViewBench::leave();
        state.ResumeTiming();
    }
    state.counters["presents"] =
        benchmark::Counter(static_cast<double>(bench.presents() - presents_before),
                           benchmark::Counter::kAvgIterations);
    state.SetLabel(label);
}
BENCHMARK(BM_EnterView)->Unit(benchmark::kMicrosecond);

} // namespace
