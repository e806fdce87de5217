// Dump and apply on the largest map of freedoom1.wad (a copy), beside the
// floor any text dump has to stand on: the lump bytes turned into hex the
// way `xxd -p` writes them.  Figures: dump within a small factor of the hex
// floor, apply no slower than twice the dump.
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "patch/patch.h"
#include "toolkit/identity.h"
#include "wad/wad.h"

namespace {

namespace fs = std::filesystem;

// A private copy of the WAD, opened once, with the largest map selected.
struct LargestMap {
    fs::path dir;
    std::string text;  // the dump of its eight record lumps
    std::string bytes; // the same lumps' bytes, in the same order
    bool ok = false;
    wad::Wad w;
    wad::MapId id; // the map with the most lump bytes
    wad::Map map;  // its eight record lumps, loaded

    LargestMap()
    {
        dir =
            fs::temp_directory_path() / (std::string("kesto_bench_") + std::to_string(::getpid()));
        fs::create_directories(dir);
        const fs::path copy = dir / "freedoom1.wad";
        std::error_code ec;
        fs::copy_file(KESTO_FREEDOOM_WAD, copy, fs::copy_options::overwrite_existing, ec);
        if (ec) return;
        if (!w.open(copy.string()).ok()) return;
        con::set_version();
        uint64_t best = 0;
        for (const wad::FoundMap& found : w.maps()) {
            if (!found.present()) continue;
            uint64_t size = 0;
            for (int c = 1; c <= 8; ++c) size += found.lumps[c].size;
            if (size > best) {
                best = size;
                id = found.id;
            }
        }
        wad::Result<wad::Map> loaded = w.load(id, wad::MAPLUMP_ALL);
        if (!loaded) return;
        map = std::move(*loaded);
        for (int c = 1; c <= 8; ++c)
            bytes.append(reinterpret_cast<const char*>(map.waddat[c].data()), map.waddat[c].size());
        char* buf = nullptr;
        size_t len = 0;
        std::FILE* fp = open_memstream(&buf, &len);
        patch::patchwrite(fp, map, wad::MAPLUMP_ALL, patch::Reporter::error_stream());
        std::fclose(fp);
        text.assign(buf, len);
        std::free(buf);
        ok = true;
    }
    ~LargestMap()
    {
        std::error_code ec;
        fs::remove_all(dir, ec);
    }
};

LargestMap& largest()
{
    static LargestMap m;
    return m;
}

void label(benchmark::State& state, size_t bytes)
{
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes));
    char text[64];
    std::snprintf(text, sizeof text, "E%dM%d, %zu lump bytes", largest().id.ep + 1,
                  largest().id.map + 1, largest().bytes.size());
    state.SetLabel(text);
}

// The dump of all record lumps of the map into a file.
void BM_DumpAll(benchmark::State& state)
{
    LargestMap& m = largest();
    if (!m.ok) {
        state.SkipWithError("freedoom1.wad could not be copied");
        return;
    }
    const fs::path out = m.dir / "dump.pat";
    for (auto _ : state) {
        std::FILE* fp = std::fopen(out.c_str(), "w");
        patch::patchwrite(fp, m.map, wad::MAPLUMP_ALL, patch::Reporter::error_stream());
        std::fclose(fp);
    }
    label(state, m.text.size());
}
BENCHMARK(BM_DumpAll)->Unit(benchmark::kMillisecond);

// The floor: the same bytes as `xxd -p` writes them (30 bytes a line).
void BM_HexOfSameBytes(benchmark::State& state)
{
    LargestMap& m = largest();
    if (!m.ok) {
        state.SkipWithError("freedoom1.wad could not be copied");
        return;
    }
    const fs::path out = m.dir / "dump.hex";
    static const char kHex[] = "0123456789abcdef";
    for (auto _ : state) {
        std::string hex;
        hex.reserve(m.bytes.size() * 2 + m.bytes.size() / 30 + 1);
        for (size_t i = 0; i < m.bytes.size(); ++i) {
            const auto b = static_cast<unsigned char>(m.bytes[i]);
            hex.push_back(kHex[b >> 4]);
            hex.push_back(kHex[b & 15]);
            if (i % 30 == 29) hex.push_back('\n');
        }
        hex.push_back('\n');
        std::FILE* fp = std::fopen(out.c_str(), "w");
        std::fwrite(hex.data(), 1, hex.size(), fp);
        std::fclose(fp);
    }
    label(state, m.bytes.size() * 2);
}
BENCHMARK(BM_HexOfSameBytes)->Unit(benchmark::kMillisecond);

// Applying the unchanged dump: eight lumps read, every record converted
// and checked, eight lumps written back.
void BM_ApplyDump(benchmark::State& state)
{
    LargestMap& m = largest();
    if (!m.ok) {
        state.SkipWithError("freedoom1.wad could not be copied");
        return;
    }
    // The block messages would swamp the figures.
    std::fflush(stderr);
    const int saved_stderr = ::dup(2);
    const int devnull = ::open("/dev/null", O_WRONLY);
    ::dup2(devnull, 2);
    bool applied = true;
    for (auto _ : state) {
        std::FILE* fp = fmemopen(m.text.data(), m.text.size(), "r");
        wad::MapId selection;
        const wad::Result<bool> done =
            patch::dopatch(fp, m.w, selection, patch::Reporter::error_stream());
        applied = done.ok() && *done && applied;
        std::fclose(fp);
    }
    std::fflush(stderr);
    ::dup2(saved_stderr, 2);
    ::close(saved_stderr);
    ::close(devnull);
    if (!applied) state.SkipWithError("the dump did not apply");
    label(state, m.text.size());
}
BENCHMARK(BM_ApplyDump)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
