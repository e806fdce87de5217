// The map lump type codes: which entry of a map, or all record lumps at
// once.  They index a map's table entries, its lumps and its edited flags,
// and are the type of a patch block.
#pragma once

#include "wad/records.h"

namespace wad {

enum : int {
    MAPLUMP_MARKER = 0,
    MAPLUMP_THINGS = 1,
    MAPLUMP_LINES = 2,
    MAPLUMP_SIDES = 3,
    MAPLUMP_VERTS = 4,
    MAPLUMP_SEGS = 5,
    MAPLUMP_SSECTS = 6,
    MAPLUMP_NODES = 7,
    MAPLUMP_SECTS = 8,
    MAPLUMP_REJECT = 9,
    MAPLUMP_BLOCKMAP = 10,
    MAPLUMP_ALL = 11,
};

inline constexpr int kLumpsPerMap = 11; // marker + ten lumps
inline constexpr int kMapsPerEpisode = 9;
inline constexpr int kMaxEpisodes = 9; // E1 ... E9
inline constexpr int kMapSlots = kMaxEpisodes * kMapsPerEpisode;
inline constexpr int kMaxMapNumber = 99; // MAP01 ... MAP99
// Episodes a WAD's menu steps through at least, and -e accepts at least.
inline constexpr int kClassicEpisodes = 3, kClassicEpisodeLimit = 4;
// The edited flags are indexed by lump code; the table has room for 15.
inline constexpr int kEditedFlags = 15;
// The edited flag a node build sets for the BLOCKMAP it made: saves write
// the block map only then, never for an edit of its bytes.
inline constexpr int kBuiltBlockmapFlag = 12;

// Record size of codes 1-8 (index by code; 1 for 9 and 10, 0 for 0).
inline constexpr int kRecordSize[kLumpsPerMap] = {
    0,           sizeof(Thing),     sizeof(Linedef), sizeof(Sidedef), sizeof(Vertex),
    sizeof(Seg), sizeof(Subsector), sizeof(Node),    sizeof(Sector),  1,
    1,
};

// Directory names of codes 1-10 ("THINGS" ... "BLOCKMAP"); "" for 0.
inline constexpr const char* kLumpName[kLumpsPerMap] = {
    "",         "THINGS", "LINEDEFS", "SIDEDEFS", "VERTEXES", "SEGS",
    "SSECTORS", "NODES",  "SECTORS",  "REJECT",   "BLOCKMAP",
};

} // namespace wad
