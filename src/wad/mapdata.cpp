// The globals of the open WAD and the map in memory, and the small
// questions every command asks about the current map.
#include "wad/mapdata.h"

#include <cstdio>
#include <cstring>

#include <unistd.h>

namespace wad {

// Rows follow the MAPLUMP_ codes, as do those of kLumpName: a code added or moved in one must
// change in both, or a lump gets another's record size or name.
const int kRecordSize[kLumpsPerMap] = {
    0,
    sizeof(THING_TYPE),
    sizeof(LINED_TYPE),
    sizeof(SIDE_TYPE),
    sizeof(VERT_TYPE),
    sizeof(SEG_TYPE),
    sizeof(SSECT_TYPE),
    sizeof(NODE_TYPE),
    sizeof(SECT_TYPE),
    1,
    1,
};

const char* const kLumpName[kLumpsPerMap] = {
    "",         "THINGS", "LINEDEFS", "SIDEDEFS", "VERTEXES", "SEGS",
    "SSECTORS", "NODES",  "SECTORS",  "REJECT",   "BLOCKMAP",
};

std::string wadname = "doom.wad";
WadFile fwad;
DM_HEAD dhead{};
DM_PTR premap[6]{};
DM_PTR mapstuff[kMapSlots][kLumpsPerMap]{};
bool map_present[kMapSlots]{};
std::string map_problem[kMapSlots];
int episodes = 3;
bool read_only = false;

int ep = 0;
int map = 0;

std::vector<std::byte> waddat[15];
THING_TYPE* things = nullptr;
LINED_TYPE* lines = nullptr;
SIDE_TYPE* sides = nullptr;
VERT_TYPE* verts = nullptr;
SEG_TYPE* segs = nullptr;
SSECT_TYPE* ssects = nullptr;
NODE_TYPE* nodes = nullptr;
SECT_TYPE* sects = nullptr;
int thingcnt = 0, linecnt = 0, sidecnt = 0, vertcnt = 0, segcnt = 0, ssectcnt = 0, nodecnt = 0,
    sectcnt = 0;

int edited[15]{};

std::vector<int> sideline;
std::vector<int> sectline;
std::vector<int> linelist;

// Does no range check: ep 1, map 2 gives slot 11, but ep 0, map 9 gives 9, which is the first map
// of the next episode.
int current_slot()
{
    return ep * kMapsPerEpisode + map;
}

bool current_map_present()
{
    // Each part is tested by itself, before the slot is used as an index, because a map number
    // past 8 can still give a slot inside the table.
    if (ep < 0 || ep >= kMaxEpisodes || map < 0 || map >= kMapsPerEpisode) return false;
    return map_present[current_slot()];
}

std::string wad_basename()
{
    auto slash = wadname.find_last_of('/');
    return slash == std::string::npos ? wadname : wadname.substr(slash + 1);
}

std::string read_only_message()
{
    return wad_basename() + " is read-only: changes cannot be saved";
}

std::string absent_map_message()
{
    // Two ints of up to 11 characters each, the two letters and the NUL take 25 bytes at most.
    char name[32];
    std::snprintf(name, sizeof name, "E%dM%d", ep + 1, map + 1);
    // A selection outside the table has no map_problem entry to read, so it is reported as not in
    // the WAD.
    bool in_table = ep >= 0 && ep < kMaxEpisodes && map >= 0 && map < kMapsPerEpisode;
    if (in_table && !map_problem[current_slot()].empty())
        return std::string(name) + " in " + wad_basename() +
               " is damaged: " + map_problem[current_slot()];
    return std::string(name) + " is not in " + wad_basename();
}

long mem_left()
{
    long pages = ::sysconf(_SC_AVPHYS_PAGES);
    long page_size = ::sysconf(_SC_PAGESIZE);
    // sysconf gives -1 when it cannot tell; 0 then means unknown as well as none.
    if (pages < 0 || page_size < 0) return 0;
    return pages * page_size;
}

void close_wad()
{
    // MAPLUMP_ALL stops at code 8, so the reject and blockmap buffers are released by their own
    // codes.
    freetype(MAPLUMP_ALL);
    freetype(MAPLUMP_REJECT);
    freetype(MAPLUMP_BLOCKMAP);
    fwad.close();
    dhead = DM_HEAD{};
    std::memset(premap, 0, sizeof premap);
    std::memset(mapstuff, 0, sizeof mapstuff);
    for (int s = 0; s < kMapSlots; ++s) {
        map_present[s] = false;
        map_problem[s].clear();
    }
    episodes = 3;
    read_only = false;
    std::memset(edited, 0, sizeof edited);
}

void reset()
{
    close_wad();
    wadname = "doom.wad";
    ep = 0;
    map = 0;
    // Releasing the lumps leaves their counts standing, so after close_wad() alone they may still
    // describe records that are gone.
    thingcnt = linecnt = sidecnt = vertcnt = segcnt = ssectcnt = nodecnt = sectcnt = 0;
}

} // namespace wad
