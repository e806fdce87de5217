// The WAD that is open and the one map that is in memory: the map directory
// table, the loaded lumps with their record counts, the edited flags, the
// current episode and map, and the cross-reference arrays of the map view.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "wad/records.h"
#include "wad/wad_file.h"

namespace wad {

// Map lump type codes: an entry of a map, or all record lumps at once.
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
inline constexpr int kMaxEpisodes = 4;
inline constexpr int kMapSlots = kMaxEpisodes * kMapsPerEpisode;

// Record size of codes 1-8 (index by code; 1 for 9 and 10, 0 for 0).
extern const int kRecordSize[kLumpsPerMap];
// Directory names of codes 1-10 ("THINGS" ... "BLOCKMAP"); "" for 0.
extern const char* const kLumpName[kLumpsPerMap];

// ---- the open WAD

extern std::string wadname; // "doom.wad" unless -w names another
extern WadFile fwad;        // the open WAD; every access goes through it
extern DM_HEAD dhead;
extern DM_PTR premap[6]; // the first six directory entries (unused)
// mapstuff[slot][code], slot = ep * 9 + map.  A map is found by its marker
// name ExMy followed by its ten lumps in order; slots of absent maps are
// all zero and map_present[] is false.
extern DM_PTR mapstuff[kMapSlots][kLumpsPerMap];
extern bool map_present[kMapSlots];
extern std::string map_problem[kMapSlots]; // why an absent map is absent ("" = not in the WAD)
extern int episodes;                       // 3, or 4 when the WAD holds an E4 map
extern bool read_only;                     // the file could be read but not written
// The WAD's file name without its directories, as messages name it.
std::string wad_basename();
// "freedoom1.wad is read-only: changes cannot be saved"
std::string read_only_message();

// ---- the current map

extern int ep;  // 0-based episode
extern int map; // 0-based map

// ---- loaded lumps

// waddat[code] owns the bytes most recently loaded for that code.
extern std::vector<std::byte> waddat[15];
extern THING_TYPE* things;
extern LINED_TYPE* lines;
extern SIDE_TYPE* sides;
extern VERT_TYPE* verts;
extern SEG_TYPE* segs;
extern SSECT_TYPE* ssects;
extern NODE_TYPE* nodes;
extern SECT_TYPE* sects;
extern int thingcnt, linecnt, sidecnt, vertcnt, segcnt, ssectcnt, nodecnt, sectcnt;

// Nonzero: the loaded lump of that code was changed and is written by every save.
extern int edited[15];

// Cross-reference arrays, built by getmapmem():
//   sideline[j]  the (highest) linedef that uses sidedef j; -1 when no
//                linedef uses it
//   linelist     each sector's linedefs (sideline[j] of its sidedefs j in
//                increasing j, leaving out unused sidedefs), each list ended
//                by -1; sidecnt + sectcnt entries at most
//   sectline[k]  where sector k's list starts in linelist
extern std::vector<int> sideline;
extern std::vector<int> sectline;
extern std::vector<int> linelist;

// ---- operations (all on the map in slot ep * 9 + map)

int current_slot(); // ep * 9 + map
bool current_map_present();
// "E2M1 is not in doom1.wad" or "E1M3 in doom1.wad is damaged: ..."
std::string absent_map_message();

// Opens wadname and reads its header and map table.  Fatal conditions
// print their message on standard output and end the program; when the
// file cannot be opened, `usage_and_die` (if given) shows the usage text.
void init_wad(void (*usage_and_die)() = nullptr);
// Loads one lump of the current map (or 1-8 for 11).  Returns "" or why
// nothing was loaded: the map is absent, or the file could not be read.
// Code 0 (the marker, size 0) ends the program as a failed allocation.
std::string wadread(int code);
// Releases the buffer of code 1-10 (11: 1-8 and the cross references);
// the counts keep their values.
void freetype(int code);
// Loads lumps 1-8 and builds the cross references.  Returns "" when every
// vertex, sidedef and sector reference of the map is valid, else a message
// naming the first bad record (the map is then freed again).
std::string getmapmem();
void freemapmem();
// Writes every edited lump of the current map back in place.  Returns ""
// on success, else why nothing (or not everything) was saved.
std::string save_wad();
// Writes one loaded lump back in place; "" or the reason it failed.
std::string write_lump(int code);

// Bytes of memory the system reports as available.
long mem_left();

// Closes the WAD and forgets its tables, loaded lumps and edited flags; the
// file name and the selection stay.
void close_wad();
// Back to the state before init_wad (tests).
void reset();

} // namespace wad
