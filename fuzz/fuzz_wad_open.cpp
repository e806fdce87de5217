// Fuzz target: the fuzz input is a WAD file.  It is opened as the program
// opens it, and every map it holds is loaded lump by lump and then whole,
// with its references checked and the cross references built; the lumps
// are saved back unchanged.  Fatal conditions (not a WAD, no memory) end
// the program by design, which is a legal outcome here.
//
// Beyond crashes and undefined behaviour it checks what the rest of the
// program relies on: a present map lies inside the file, a map that passed
// the reference check holds together, its cross references point only at
// real records, and saving unchanged lumps leaves every byte of the file as
// it was.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "dos/program_exit.h"
#include "fuzz_fixture.h"
#include "wad/mapdata.h"

namespace {

std::string wad_path;

[[noreturn]] void finding(const char* what, int slot)
{
    std::fprintf(stderr, "PROPERTY FAILED (E%dM%d): %s\n", slot / 9 + 1, slot % 9 + 1, what);
    std::abort();
}

void check(bool ok, const char* what, int slot)
{
    if (!ok) finding(what, slot);
}

// What getmapmem() promises when it accepts a map.
void check_loaded_map(int slot)
{
    using namespace wad;
    for (int i = 0; i < linecnt; ++i) {
        const LINED_TYPE& l = lines[i];
        check(l.from >= 0 && l.from < vertcnt && l.to >= 0 && l.to < vertcnt,
              "linedef vertex out of range", slot);
        check(l.side_idx >= 0 && l.side_idx < sidecnt, "linedef first sidedef out of range", slot);
        check(l.side2_idx == -1 || (l.side2_idx >= 0 && l.side2_idx < sidecnt),
              "linedef second sidedef out of range", slot);
    }
    for (int j = 0; j < sidecnt; ++j)
        check(sides[j].sect_idx >= 0 && sides[j].sect_idx < sectcnt, "sidedef sector out of range",
              slot);
    check(sideline.size() == static_cast<size_t>(sidecnt), "sideline has the wrong size", slot);
    for (int v : sideline) check(v >= -1 && v < linecnt, "sideline names no linedef", slot);
    check(sectline.size() == static_cast<size_t>(sectcnt), "sectline has the wrong size", slot);
    for (int s = 0; s < sectcnt; ++s) {
        // Each sector's list lies inside linelist, holds linedefs only and ends with -1.
        size_t k = static_cast<size_t>(sectline[s]);
        check(sectline[s] >= 0 && k < linelist.size(), "sectline points outside linelist", slot);
        while (k < linelist.size() && linelist[k] != -1) {
            check(linelist[k] >= 0 && linelist[k] < linecnt, "linelist names no linedef", slot);
            ++k;
        }
        check(k < linelist.size(), "a sector list has no end", slot);
    }
}

void exercise_map(int slot)
{
    using namespace wad;
    ep = slot / kMapsPerEpisode;
    map = slot % kMapsPerEpisode;
    for (int code = MAPLUMP_MARKER + 1; code <= MAPLUMP_BLOCKMAP; ++code) {
        const DM_PTR& e = mapstuff[slot][code];
        check(fwad.holds(e.adr, e.cnt), "a present map has a lump outside the file", slot);
        if (wadread(code).empty()) {
            check(waddat[code].size() == e.cnt, "a loaded lump has the wrong size", slot);
            freetype(code);
        }
    }
    if (wadread(MAPLUMP_ALL).empty()) freetype(MAPLUMP_ALL);

    if (!getmapmem().empty()) {
        check(things == nullptr && lines == nullptr && sideline.empty(),
              "a refused map stays loaded", slot);
        return;
    }
    check_loaded_map(slot);
    // Save every lump of the map unchanged: the file must not change.
    if (wadread(MAPLUMP_REJECT).empty()) edited[MAPLUMP_REJECT] = 1;
    for (int code = MAPLUMP_THINGS; code <= MAPLUMP_SECTS; ++code) edited[code] = 1;
    const std::string saved = save_wad();
    std::memset(edited, 0, sizeof edited);
    freetype(MAPLUMP_REJECT);
    freemapmem();
    check(saved.empty(), "saving a loaded map failed", slot);
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    wad_path = fuzzfix::scratch_file("kesto-fuzz-wad");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (!fuzzfix::put_file(wad_path, data, size)) std::abort();
    wad::reset();
    wad::wadname = wad_path;
    try {
        wad::init_wad();
        for (int slot = 0; slot < wad::kMapSlots; ++slot)
            if (wad::map_present[slot]) exercise_map(slot);
        check(wad::episodes == 3 || wad::episodes == 4, "episodes is neither 3 nor 4", 0);
    } catch (const dos::ProgramExit&) {
        // Not a WAD, or no memory: the program ends with its message.
    }
    wad::freemapmem();
    wad::reset();

    // Saving unchanged lumps must leave the file byte for byte as it came.
    std::FILE* f = std::fopen(wad_path.c_str(), "rb");
    if (!f) std::abort();
    std::string after(size + 1, '\0');
    size_t n = std::fread(after.data(), 1, after.size(), f);
    std::fclose(f);
    check(n == size && (size == 0 || std::memcmp(after.data(), data, size) == 0),
          "the file changed", 0);
    return 0;
}
