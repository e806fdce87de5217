// Opening the WAD: header, directory, and the map directory table.  Maps are
// found by their marker names, so any IWAD whose maps each stand as a marker
// followed by the ten lumps in their usual order can be read, whatever else
// the directory holds around them.
#include <cstdio>
#include <cstring>
#include <new>

#include "dos/program_exit.h"
#include "wad/mapdata.h"

namespace wad {

namespace {

[[noreturn]] void fail(const char* text)
{
    std::fputs(text, stdout);
    std::fflush(stdout);
    dos::exit_program(1);
}

[[noreturn]] void fail_io(const std::string& what, const std::string& reason)
{
    std::printf("Error reading %s of %s: %s\n", what.c_str(), wadname.c_str(), reason.c_str());
    std::fflush(stdout);
    dos::exit_program(1);
}

bool name_is(const char (&field)[8], const char* name)
{
    return std::strncmp(field, name, 8) == 0;
}

std::string marker_name(int e, int m)
{
    return {'E', static_cast<char>('1' + e), 'M', static_cast<char>('1' + m)};
}

// Why the entries from `at` (the marker) on do not make a usable map, or "".
std::string map_problem_at(const std::vector<DM_PTR>& dir, size_t at)
{
    for (int code = 1; code < kLumpsPerMap; ++code) {
        size_t i = at + code;
        if (i >= dir.size()) return std::string(kLumpName[code]) + " is missing";
        if (!name_is(dir[i].name, kLumpName[code])) {
            char found[9] = {};
            std::memcpy(found, dir[i].name, 8);
            return std::string(found) + " stands where " + kLumpName[code] + " should be";
        }
    }
    for (int code = 1; code < kLumpsPerMap; ++code) {
        const DM_PTR& lump = dir[at + code];
        if (!fwad.holds(lump.adr, lump.cnt))
            return std::string(kLumpName[code]) + " lies outside the file";
    }
    return "";
}

void find_maps(const std::vector<DM_PTR>& dir)
{
    episodes = 3;
    for (int e = 0; e < kMaxEpisodes; ++e) {
        for (int m = 0; m < kMapsPerEpisode; ++m) {
            std::string marker = marker_name(e, m);
            size_t at = 0;
            while (at < dir.size() && !name_is(dir[at].name, marker.c_str())) ++at;
            if (at == dir.size()) continue;
            if (e == 3) episodes = 4;
            int slot = e * kMapsPerEpisode + m;
            map_problem[slot] = map_problem_at(dir, at);
            if (!map_problem[slot].empty()) continue;
            for (int code = 0; code < kLumpsPerMap; ++code) mapstuff[slot][code] = dir[at + code];
            map_present[slot] = true;
        }
    }
}

} // namespace

void init_wad(void (*usage_and_die)())
{
    // A WAD opened again starts from an empty table; the selection and the
    // file name stay as the command line set them.
    close_wad();

    if (!fwad.open(wadname).empty()) {
        std::printf("Error opening file %s\n", wadname.c_str());
        std::fflush(stdout);
        if (usage_and_die) usage_and_die();
        dos::exit_program(1);
    }
    read_only = fwad.read_only();

    if (!fwad.holds(0, sizeof dhead)) fail("Error! Not a valid WAD file\n");
    std::string err = fwad.read_at(0, &dhead, sizeof dhead);
    if (!err.empty()) fail_io("the header", err);
    if (std::memcmp(dhead.name, "IWAD", 4) != 0) fail("Error! Not a valid WAD file\n");
    uint64_t dir_bytes = uint64_t{dhead.unknown} * sizeof(DM_PTR);
    if (!fwad.holds(dhead.maphdr, dir_bytes)) fail("Error! Not a valid WAD file\n");

    std::vector<DM_PTR> dir;
    try {
        dir.resize(dhead.unknown);
    } catch (const std::bad_alloc&) {
        std::printf("Error: Unable to allocate %llu bytes of memory(using far)\n",
                    static_cast<unsigned long long>(dir_bytes));
        std::fflush(stdout);
        dos::exit_program(1);
    }
    err = fwad.read_at(dhead.maphdr, dir.data(), dir.size() * sizeof(DM_PTR));
    if (!err.empty()) fail_io("the directory", err);

    for (size_t i = 0; i < 6 && i < dir.size(); ++i) premap[i] = dir[i];
    find_maps(dir);
}

} // namespace wad
