// Loading a whole map for the view: its record lumps, a check that every
// index between them is in range (the view follows them without looking),
// and the cross references from sidedefs to linedefs and from sectors to
// their linedefs.
#include <cstdio>
#include <new>

#include "dos/console.h"
#include "dos/program_exit.h"
#include "wad/mapdata.h"

namespace wad {

namespace {

std::string bad_reference(const char* lump, int record, const char* what, int value, int count)
{
    char text[120];
    std::snprintf(text, sizeof text, "%s %d names %s %d, the map has %d", lump, record, what, value,
                  count);
    return text;
}

// The first index of the map that points outside its lump, or "".
std::string check_references()
{
    for (int i = 0; i < linecnt; ++i) {
        const LINED_TYPE& l = lines[i];
        if (l.from < 0 || l.from >= vertcnt)
            return bad_reference("LINEDEFS", i, "vertex", l.from, vertcnt);
        if (l.to < 0 || l.to >= vertcnt)
            return bad_reference("LINEDEFS", i, "vertex", l.to, vertcnt);
        if (l.side_idx < 0 || l.side_idx >= sidecnt)
            return bad_reference("LINEDEFS", i, "sidedef", l.side_idx, sidecnt);
        if (l.side2_idx != -1 && (l.side2_idx < 0 || l.side2_idx >= sidecnt))
            return bad_reference("LINEDEFS", i, "sidedef", l.side2_idx, sidecnt);
    }
    for (int j = 0; j < sidecnt; ++j) {
        const SIDE_TYPE& s = sides[j];
        if (s.sect_idx < 0 || s.sect_idx >= sectcnt)
            return bad_reference("SIDEDEFS", j, "sector", s.sect_idx, sectcnt);
    }
    return "";
}

// Sized allocation with the fatal stop of a machine out of memory.
void allocate(std::vector<int>& array, size_t entries)
{
    try {
        array.assign(entries, -1);
    } catch (const std::bad_alloc&) {
        con::clrscr();
        std::printf("Error: Unable to allocate %zu bytes of memory(using far)\n",
                    entries * sizeof(int));
        std::fflush(stdout);
        dos::exit_program(1);
    }
}

void build_sideline()
{
    allocate(sideline, static_cast<size_t>(sidecnt));
    for (int i = 0; i < linecnt; ++i) {
        sideline[lines[i].side_idx] = i;
        if (lines[i].side2_idx != -1) sideline[lines[i].side2_idx] = i;
    }
}

// Sector k's list holds sideline[j] for its sidedefs j in increasing j, then
// -1.  One counting pass sizes every list, so the whole build is linear.
// A sidedef that no linedef uses bounds nothing and is left out.
void build_sector_lists()
{
    allocate(sectline, static_cast<size_t>(sectcnt));
    std::vector<int> per_sector(static_cast<size_t>(sectcnt), 0);
    size_t used = 0;
    for (int j = 0; j < sidecnt; ++j) {
        if (sideline[j] < 0) continue;
        ++per_sector[sides[j].sect_idx];
        ++used;
    }
    allocate(linelist, used + static_cast<size_t>(sectcnt));
    std::vector<int> next(static_cast<size_t>(sectcnt));
    int k = 0;
    for (int s = 0; s < sectcnt; ++s) {
        sectline[s] = k;
        next[s] = k;
        k += per_sector[s];
        linelist[k++] = -1;
    }
    for (int j = 0; j < sidecnt; ++j) {
        if (sideline[j] < 0) continue;
        linelist[next[sides[j].sect_idx]++] = sideline[j];
    }
}

} // namespace

std::string getmapmem()
{
    static const int order[] = {MAPLUMP_THINGS, MAPLUMP_LINES, MAPLUMP_SIDES,  MAPLUMP_VERTS,
                                MAPLUMP_NODES,  MAPLUMP_SECTS, MAPLUMP_SSECTS, MAPLUMP_SEGS};
    for (int code : order) {
        std::string err = wadread(code);
        if (!err.empty()) {
            freemapmem();
            return err;
        }
    }
    std::string bad = check_references();
    if (!bad.empty()) {
        freemapmem();
        return bad;
    }
    build_sideline();
    build_sector_lists();
    return "";
}

} // namespace wad
