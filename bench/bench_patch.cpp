// Dump and apply on the largest map of freedoom1.wad (a copy), beside the
// floor any text dump has to stand on: the lump bytes turned into hex the
// way `xxd -p` writes them, and the plain write of as many bytes as the dump
// has.  Figures: dump within a small factor of the hex floor, apply no
// slower than twice the dump.  The dump and its floors write to a memory
// file system (/dev/shm) where there is one, so that the disk's write-back
// is no part of their figures.
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>

#include "driver/patch_reports.h"
#include "kesto_version.h"
#include "patch/patch.h"
#include "toolkit/identity.h"
#include "wad/wad.h"

namespace {

namespace fs = std::filesystem;

// A private copy of the WAD, opened once, with the largest map selected.
struct LargestMap {
    fs::path dir;
    fs::path out_dir;  // where the dumps go: in memory when it can be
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
        out_dir = dir;
        std::error_code in_memory;
        const fs::path shm = fs::path("/dev/shm") / dir.filename();
        if (fs::is_directory("/dev/shm") && fs::create_directories(shm, in_memory)) out_dir = shm;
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
        for (int c = 1; c <= 8; ++c) {
            const std::vector<std::byte> lump = map.lump_bytes(c);
            bytes.append(reinterpret_cast<const char*>(lump.data()), lump.size());
        }
        char* buf = nullptr;
        size_t len = 0;
        std::FILE* fp = open_memstream(&buf, &len);
        patch::patchwrite(fp, map, wad::MAPLUMP_ALL, kesto::kVersion, drv::ErrorStreamReport());
        std::fclose(fp);
        text.assign(buf, len);
        std::free(buf);
        ok = true;
    }
    ~LargestMap()
    {
        std::error_code ec;
        fs::remove_all(dir, ec);
        fs::remove_all(out_dir, ec);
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
    const fs::path out = m.out_dir / "dump.pat";
    for (auto _ : state) {
        std::FILE* fp = std::fopen(out.c_str(), "w");
        patch::patchwrite(fp, m.map, wad::MAPLUMP_ALL, kesto::kVersion, drv::ErrorStreamReport());
        std::fclose(fp);
    }
    label(state, m.text.size());
}
BENCHMARK(BM_DumpAll)->Unit(benchmark::kMillisecond);

// Writes `size` bytes of `data` to `path` with one write(2), as a fresh file.
void write_file(const fs::path& path, const char* data, size_t size)
{
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (fd < 0) return;
    (void)!::write(fd, data, size);
    ::close(fd);
}

// The floor: the same bytes as `xxd -p` writes them (30 bytes a line),
// formatted by a plain loop through a table of the 256 digit pairs into a
// buffer made once, and written with one write(2).
void BM_HexOfSameBytes(benchmark::State& state)
{
    LargestMap& m = largest();
    if (!m.ok) {
        state.SkipWithError("freedoom1.wad could not be copied");
        return;
    }
    const fs::path out = m.out_dir / "dump.hex";
    static const char kHex[] = "0123456789abcdef";
    char pairs[256][2];
    for (int b = 0; b < 256; ++b) {
        pairs[b][0] = kHex[b >> 4];
        pairs[b][1] = kHex[b & 15];
    }
    const size_t n = m.bytes.size();
    std::string hex(n * 2 + n / 30 + 1, '\n');
    const auto* in = reinterpret_cast<const unsigned char*>(m.bytes.data());
    for (auto _ : state) {
        char* o = hex.data();
        size_t i = 0;
        for (; i + 30 <= n; i += 30) {
            for (size_t k = 0; k < 30; ++k, o += 2) std::memcpy(o, pairs[in[i + k]], 2);
            *o++ = '\n';
        }
        for (; i < n; ++i, o += 2) std::memcpy(o, pairs[in[i]], 2);
        if (n % 30) *o++ = '\n';
        benchmark::DoNotOptimize(hex.data());
        write_file(out, hex.data(), static_cast<size_t>(o - hex.data()));
    }
    label(state, n * 2);
}
BENCHMARK(BM_HexOfSameBytes)->Unit(benchmark::kMillisecond);

// The floor under any dump: writing as many bytes as the dump has, already
// formatted, with one write(2).
void BM_WriteDumpSizedFile(benchmark::State& state)
{
    LargestMap& m = largest();
    if (!m.ok) {
        state.SkipWithError("freedoom1.wad could not be copied");
        return;
    }
    const fs::path out = m.out_dir / "dump.copy";
    for (auto _ : state) write_file(out, m.text.data(), m.text.size());
    label(state, m.text.size());
}
BENCHMARK(BM_WriteDumpSizedFile)->Unit(benchmark::kMillisecond);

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
        const wad::Result<bool> done = patch::dopatch(fp, m.w, selection, drv::ErrorStreamReport());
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
