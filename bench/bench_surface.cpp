// Line throughput of the surface: a map redraw is ~10k lines into the map
// area (480 x 465), so line() must stay cheap for short map-like lines,
// long random ones and far-away lines that clip to nothing or a few pixels.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "dos/surface.h"
#include "host/host.h"

namespace {

struct Line {
    int x1, y1, x2, y2;
};

constexpr int kLines = 10000;
constexpr int kWidth = 480, kHeight = 465;

class Rng {
public:
    int next(int lo, int hi)
    {
        state_ = state_ * 6364136223846793005ull + 1442695040888963407ull;
        return lo + static_cast<int>((state_ >> 33) % static_cast<uint64_t>(hi - lo + 1));
    }

private:
    uint64_t state_ = 42;
};

std::vector<Line> random_lines(int max_len, int spread)
{
    Rng rng;
    std::vector<Line> lines(kLines);
    for (Line& l : lines) {
        l.x1 = rng.next(-spread, kWidth + spread);
        l.y1 = rng.next(-spread, kHeight + spread);
        if (max_len > 0) {
            l.x2 = l.x1 + rng.next(-max_len, max_len);
            l.y2 = l.y1 + rng.next(-max_len, max_len);
        } else {
            l.x2 = rng.next(-spread, kWidth + spread);
            l.y2 = rng.next(-spread, kHeight + spread);
        }
    }
    return lines;
}

void run(benchmark::State& state, const std::vector<Line>& lines)
{
    pc::Machine machine;
    host::install(machine, nullptr);
    bgi::reset();
    int driver = bgi::DETECT, mode = 0;
    bgi::initgraph(&driver, &mode, "");
    bgi::setviewport(0, 15, kWidth - 1, 15 + kHeight - 1, 1);
    int colour = 0;
    for (auto _ : state) {
        bgi::setcolor(++colour);
        for (const Line& l : lines) bgi::line(l.x1, l.y1, l.x2, l.y2);
        benchmark::DoNotOptimize(machine.display.graphics.pixels.data());
    }
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(lines.size()));
    host::uninstall();
}

// Map-like: short segments (up to 12 pixels each way) over the area.
void BM_Line10kShort(benchmark::State& state)
{
    run(state, random_lines(12, 0));
}
// End points anywhere in the area: long lines, ~200 pixels on average.
void BM_Line10kRandom(benchmark::State& state)
{
    run(state, random_lines(0, 0));
}
// Zoomed in: end points up to a billion pixels away, most clipped away.
void BM_Line10kFarAway(benchmark::State& state)
{
    run(state, random_lines(0, 1000000000));
}

} // namespace

BENCHMARK(BM_Line10kShort)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Line10kRandom)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Line10kFarAway)->Unit(benchmark::kMicrosecond);

// BENCHMARK_MAIN is in bench_patch.cpp: all benchmarks are one program.
