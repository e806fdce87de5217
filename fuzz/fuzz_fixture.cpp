/*
 * Builds WAD images in memory for the fuzz targets and provides the files they are written to.
 * Maps come from the sample fixture or, when it is installed, from Freedoom, whose lumps are cut
 * into records; each image starts with the classic fixture's leading lumps, gets its maps, and
 * only then has directory entries swapped to damage it. The seed list combines these images with
 * broken copies of the classic one.
 */
#include "fuzz_fixture.h"

#include <cstdio>
#include <cstdlib>

#include <unistd.h>

namespace fuzzfix {

namespace {

// A trailing partial record is dropped: with 10-byte records, a 25-byte lump gives 2. Copying also
// avoids reading records at unaligned addresses.
template <typename Record>
std::vector<Record> records_of(const Bytes& lump)
{
    std::vector<Record> out(lump.size() / sizeof(Record));
    if (!out.empty()) std::memcpy(out.data(), lump.data(), out.size() * sizeof(Record));
    return out;
}

void add_leading(fixture::WadImage& w)
{
    const fixture::WadImage classic = fixture::classic_wad();
    for (size_t i = 0; i < 6; ++i) w.lumps.push_back(classic.lumps[i]);
}

// Swaps two directory entries of map `marker`, by lump name.
void swap_lumps(fixture::WadImage& w, const std::string& marker, const char* a, const char* b)
{
    size_t m = 0;
    while (m < w.lumps.size() && w.lumps[m].name != marker) ++m;
    // Zero means not found, which works because the leading lumps keep a map's lumps away from
    // index 0.
    size_t ia = 0, ib = 0;
    // Stops ten lumps past the marker, so the same names in the next map are not matched. With no
    // such marker m is the lump count and nothing is swapped.
    for (size_t i = m; i < w.lumps.size() && i <= m + 10; ++i) {
        if (w.lumps[i].name == a) ia = i;
        if (w.lumps[i].name == b) ib = i;
    }
    if (ia && ib) std::swap(w.lumps[ia], w.lumps[ib]);
}

} // namespace

// On false, out is untouched; patch_target_wad() relies on this to keep its sample map.
bool freedoom_map(const std::string& marker, fixture::MapData& out)
{
    if (!fixture::have_freedoom()) return false;
    static const Bytes wad = fixture::read_file(KESTO_FREEDOOM_WAD);
    if (fixture::find_map_lump(wad, marker, "THINGS") < 0) return false;
    auto lump = [&](const char* name) { return fixture::map_lump(wad, marker, name); };
    out.things = records_of<wad::Thing>(lump("THINGS"));
    out.lines = records_of<wad::Linedef>(lump("LINEDEFS"));
    out.sides = records_of<wad::Sidedef>(lump("SIDEDEFS"));
    out.verts = records_of<wad::Vertex>(lump("VERTEXES"));
    out.segs = records_of<wad::Seg>(lump("SEGS"));
    out.ssects = records_of<wad::Subsector>(lump("SSECTORS"));
    out.nodes = records_of<wad::Node>(lump("NODES"));
    out.sects = records_of<wad::Sector>(lump("SECTORS"));
    out.reject = lump("REJECT");
    out.blockmap = lump("BLOCKMAP");
    return true;
}

Bytes patch_target_wad()
{
    fixture::WadImage w;
    add_leading(w);
    for (int ep = 0; ep < 3; ++ep) {
        for (int map = 0; map < 9; ++map) {
            // Numbers count from zero, so this is E2M5. named_lump() in fuzz_patch_apply.cpp lists
            // the same absent and damaged maps and must change together with this layout.
            if (ep == 1 && map == 4) continue;
            fixture::MapData data = fixture::sample_map(ep, map);
            if (ep == 0 && map == 0) freedoom_map("E1M1", data);
            w.add_map(ep, map, data);
        }
    }
    w.add_map(3, 0, fixture::sample_map(3, 0));
    swap_lumps(w, "E3M3", "LINEDEFS", "SIDEDEFS");
    return w.bytes();
}

std::vector<std::pair<std::string, Bytes>> wad_seeds()
{
    std::vector<std::pair<std::string, Bytes>> seeds;
    const Bytes classic = fixture::classic_wad().bytes();
    seeds.emplace_back("classic.wad", classic);
    // One byte short of the 12-byte WAD header.
    seeds.emplace_back("truncated-header.wad", fixture::truncated(classic, 11));
    seeds.emplace_back("truncated-directory.wad", fixture::truncated(classic, classic.size() - 8));
    seeds.emplace_back("directory-past-end.wad", fixture::with_directory_past_end(classic));
    seeds.emplace_back("lump-past-end.wad",
                       fixture::with_lump_past_end(classic, "E1M4", "SECTORS"));
    seeds.emplace_back("lowercase-ident.wad", fixture::with_lowercase_ident(classic));

    fixture::WadImage one;
    add_leading(one);
    one.add_map(0, 0, fixture::with_bad_vertex(fixture::sample_map(0, 0), 2, 6));
    one.add_map(0, 1, fixture::sample_map(0, 1));
    one.add_map(3, 8, fixture::sample_map(3, 8));
    swap_lumps(one, "E1M2", "NODES", "SEGS");
    seeds.emplace_back("bad-vertex-e4.wad", one.bytes());

    seeds.emplace_back("patch-target.wad", patch_target_wad());

    // Real maps, one to a WAD so that a seed stays small enough to mutate fast.
    for (const char* marker : {"E1M1", "E1M6", "E3M9"}) {
        fixture::MapData data;
        if (!freedoom_map(marker, data)) continue;
        fixture::WadImage real;
        add_leading(real);
        // Digits to zero-based numbers: "E3M9" gives ep 2 and map 8.
        const int ep = marker[1] - '1', map = marker[3] - '1';
        real.add_map(ep, map, data);
        seeds.emplace_back(std::string("freedoom-") + marker + ".wad", real.bytes());
    }
    return seeds;
}

std::string scratch_file(const char* prefix)
{
    static std::vector<std::string> made;
    std::string pattern = std::string("/tmp/") + prefix + "-XXXXXX";
    // mkstemp() replaces the X's in place, so pattern then holds the real name.
    const int fd = ::mkstemp(pattern.data());
    if (fd < 0) {
        std::perror("mkstemp");
        std::exit(1);
    }
    ::close(fd);
    // Registered once, on the first file. The list was constructed before the handler was
    // registered, so at exit the handler runs before the list is destroyed.
    if (made.empty())
        std::atexit([] {
            for (const std::string& f : made) ::unlink(f.c_str());
        });
    made.push_back(pattern);
    return pattern;
}

bool put_file(const std::string& path, const void* bytes, size_t n)
{
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return false;
    bool ok = std::fwrite(bytes, 1, n, f) == n;
    // fclose() comes first so that the file is closed even after a short write; it also flushes,
    // so a full disk may show only here.
    ok = std::fclose(f) == 0 && ok;
    return ok;
}

} // namespace fuzzfix
