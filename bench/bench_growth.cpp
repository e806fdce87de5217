// How entering the map view grows with the size of the map: generated maps
// of 1000, 4000, 16000 and 32000 linedefs (square rooms of four one-sided
// walls on a grid, a thing in each), each entered as the user does: loaded,
// checked, cross-referenced, set up and drawn once.  The time per linedef
// should stay flat; Google Benchmark's fitted complexity says so in one
// word (its "BigO" row).
#include <benchmark/benchmark.h>

#include <stdlib.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "catalogue/catalogue.h"
#include "dos/mouse.h"
#include "dos/surface.h"
#include "driver/startup.h"
#include "host/headless/headless.h"
#include "host/host.h"
#include "mapview/mapview.h"
#include "mapview/redraw.h"
#include "toolkit/viewport.h"
#include "wad/wad.h"

namespace {

using Bytes = std::vector<char>;

// Copies the records' memory as it stands, so the generated file is right only while each struct's
// layout, padding and byte order included, is the one a WAD stores. An empty vector adds nothing.
template <typename Record>
void append(Bytes& out, const std::vector<Record>& records)
{
    const char* p = reinterpret_cast<const char*>(records.data());
    out.insert(out.end(), p, p + records.size() * sizeof(Record));
}

// Zero-pads short names and cuts long ones at eight bytes. A name of exactly eight, such as
// STARTAN3 or LINEDEFS, fills the field and leaves no terminating zero.
void set_name(char (&field)[8], const char* name)
{
    std::memset(field, 0, sizeof field);
    std::memcpy(field, name, std::min(std::strlen(name), sizeof field));
}

// An IWAD holding E1M1 only: `rooms` squares of 96 units, 128 apart.
Bytes generated_wad(int rooms)
{
    const int per_row = 100;
    std::vector<wad::Thing> things;
    std::vector<wad::Linedef> lines;
    std::vector<wad::Sidedef> sides;
    std::vector<wad::Vertex> verts;
    std::vector<wad::Sector> sects;
    for (int r = 0; r < rooms; ++r) {
        // Room 250 has column 50 and row 2, so it starts at (6400, 256). The largest run, 8000
        // rooms, reaches 12768 across and 10208 up, within int16_t.
        const auto x = static_cast<int16_t>((r % per_row) * 128),
                   y = static_cast<int16_t>((r / per_row) * 128);
        // Index of the room's first corner, taken before the four are added. With 8000 rooms the
        // last value is 31996, which still fits; many more rooms would overflow it.
        const auto v = static_cast<int16_t>(verts.size());
        verts.push_back({x, y});
        verts.push_back({static_cast<int16_t>(x + 96), y});
        verts.push_back({static_cast<int16_t>(x + 96), static_cast<int16_t>(y + 96)});
        verts.push_back({x, static_cast<int16_t>(y + 96)});
        for (int i = 0; i < 4; ++i) {
            // Taken before the push below, so it is the index of the sidedef this wall is about to
            // get.
            const auto s = static_cast<uint16_t>(sides.size());
            // The modulo closes the square: the fourth wall runs from v + 3 back to v.
            lines.push_back({static_cast<uint16_t>(v + i), static_cast<uint16_t>(v + (i + 1) % 4),
                             1, 0, 0, s, wad::kNoIndex});
            wad::Sidedef side{};
            set_name(side.upper, "-");
            set_name(side.lower, "-");
            set_name(side.middle, "STARTAN3");
            side.sect_idx = static_cast<uint16_t>(r);
            sides.push_back(side);
        }
        wad::Sector sect{0, 128, {}, {}, 160, 0, 0};
        set_name(sect.floor_desc, "FLOOR4_8");
        set_name(sect.ceil_desc, "CEIL3_5");
        sects.push_back(sect);
        // The thing stands at the room's centre; only the first room gets type 1.
        things.push_back({static_cast<int16_t>(x + 48), static_cast<int16_t>(y + 48), 90,
                          static_cast<int16_t>(r == 0 ? 1 : 3001), 7});
    }

    const char* names[] = {"E1M1",     "THINGS", "LINEDEFS", "SIDEDEFS", "VERTEXES", "SEGS",
                           "SSECTORS", "NODES",  "SECTORS",  "REJECT",   "BLOCKMAP"};
    // Room for the header, which is filled in last because it holds the directory's position,
    // known only once all lumps are in.
    Bytes data(12);
    std::vector<wad::DirEntry> dir(11);
    // The offset is noted before the fill and the size is what the fill added, so an empty fill
    // leaves a directory entry of size 0.
    auto lump = [&](int i, auto&& fill) {
        dir[i].adr = static_cast<uint32_t>(data.size());
        fill();
        dir[i].size = static_cast<uint32_t>(data.size() - dir[i].adr);
        set_name(dir[i].name, names[i]);
    };
    lump(0, [] {});
    lump(1, [&] { append(data, things); });
    lump(2, [&] { append(data, lines); });
    lump(3, [&] { append(data, sides); });
    lump(4, [&] { append(data, verts); });
    for (int i = 5; i <= 7; ++i) lump(i, [] {}); // no BSP: the view does not use it
    lump(8, [&] { append(data, sects); });
    for (int i = 9; i <= 10; ++i) lump(i, [] {});
    // The directory is appended straight after the lumps, so the data's present size is its
    // offset; this must be read before that append.
    wad::WadHeader head{{'I', 'W', 'A', 'D'}, 11, static_cast<uint32_t>(data.size())};
    std::memcpy(data.data(), &head, sizeof head);
    append(data, dir);
    return data;
}

void BM_EnterGeneratedMap(benchmark::State& state)
{
    const int linedefs = static_cast<int>(state.range(0));
    char pattern[] = "/tmp/kesto-bench-XXXXXX";
    if (!mkdtemp(pattern)) {
        state.SkipWithError("no temporary directory");
        return;
    }
    const std::string dir = pattern, path = dir + "/generated.wad";
    const Bytes wad_bytes = generated_wad(linedefs / 4);
    std::FILE* f = std::fopen(path.c_str(), "wb");
    // A failure here is not reported at once: it leaves `opened` false, and the loop's first pass
    // reports it.
    const bool written =
        f && std::fwrite(wad_bytes.data(), 1, wad_bytes.size(), f) == wad_bytes.size();
    if (f) std::fclose(f);

    pc::Machine machine;
    host::HeadlessHost host(machine);
    host::install(machine, &host);
    wad::Wad w;
    const bool opened = written && w.open(path).ok();
    bgi::reset();
    tk::reset_viewports();
    dos::reset_mouse();
    // The graphics check of the interactive start-up, then text mode.
    drv::open_grafix();
    bgi::restorecrtmode();

    for (auto _ : state) {
        mv::View v;
        // Leaves by break, not return, so that the host is still uninstalled and the directory
        // removed.
        if (!opened || !mv::enter_view(v, w, wad::MapId{}).ok()) {
            state.SkipWithError("the generated map did not open");
            break;
        }
        // What the interaction loop does first, then the picture shown.
        dos::resetmouse();
        dos::setupmouse();
        mv::draw_map(v);
        dos::showmouse();
        if (host::Host* h = host::current()) h->present(host::machine());
        state.PauseTiming();
        // Empties the map while the clock is stopped; the view itself is destroyed after timing
        // resumes.
        v.doc.map = wad::Map{};
        dos::hidemouse();
        bgi::restorecrtmode();
        state.ResumeTiming();
    }
    state.SetComplexityN(linedefs);
    // Inverting the rate gives seconds per linedef: 4 ms for 16000 linedefs is 250 ns.
    state.counters["ns_per_linedef"] = benchmark::Counter(
        static_cast<double>(linedefs),
        benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    // The installed host and its machine are locals, so they are withdrawn before going out of
    // scope.
    host::uninstall();
    std::filesystem::remove_all(dir);
}
// With oN the fit is forced to a straight line: its coefficient is the time per linedef, and the
// RMS row shows how far the runs stray from it.
BENCHMARK(BM_EnterGeneratedMap)
    ->Arg(1000)
    ->Arg(4000)
    ->Arg(16000)
    ->Arg(32000)
    ->Unit(benchmark::kMicrosecond)
    ->Complexity(benchmark::oN);

} // namespace
