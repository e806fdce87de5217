// One map in memory: its lump buffers, the typed views of its records with
// their counts, the edited flags and the cross references the map view
// follows.  A Map is loaded by wad::Wad (wad.h) and given back to it to be
// saved; it owns its buffers, so dropping it frees the map.
#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <vector>

#include "wad/lump_codes.h"
#include "wad/records.h"

namespace wad {

// How a WAD numbers its maps: by episode and map (E1M1 ... E9M9), or by
// map alone (MAP01 ... MAP99), as Doom II maps are.
enum class Numbering : unsigned char { Episodic, ByMap };

// Which map: episode and map within it, both 0-based, shown 1-based.  A map
// numbered by map alone has episode 0 and map xx - 1 (MAP12 is {0, 11}), as
// a patch block header names it.
struct MapId {
    int ep = 0;  // 0-based episode
    int map = 0; // 0-based map
    Numbering numbering = Numbering::Episodic;

    bool by_map() const { return numbering == Numbering::ByMap; }
    // Slot in a WAD's map table: ep * 9 + map, or the map alone.
    int slot() const { return by_map() ? map : ep * kMapsPerEpisode + map; }
    bool in_table() const
    {
        if (by_map()) return ep == 0 && map >= 0 && map < kMaxMapNumber;
        return ep >= 0 && ep < kMaxEpisodes && map >= 0 && map < kMapsPerEpisode;
    }
    // The map's own name, wherever a map is named to the user: "E1M1", or
    // "MAP12" for a map numbered by map alone.
    std::string name() const;
    bool operator==(const MapId&) const = default;
};

// Nonzero: the lump of that code was changed and is written by every save.
using EditedFlags = std::array<int, kEditedFlags>;

class Map {
public:
    Map() = default;
    explicit Map(MapId which) : id(which) {}
    // The typed pointers point into the buffers, which moving keeps.
    Map(Map&&) = default;
    Map& operator=(Map&&) = default;
    Map(const Map&) = delete;
    Map& operator=(const Map&) = delete;

    int slot() const { return id.slot(); }

    // Takes `bytes` as the lump of `code`; codes 1-8 also get their typed
    // pointer and count (whole records only).
    void set_lump(int code, std::vector<std::byte> bytes);
    // Releases the buffer of code 1-10 (11: 1-8 and the cross references);
    // the counts keep their values.
    void release(int code); // freetype

    MapId id;

    // waddat[code] owns the bytes loaded for that code.
    std::vector<std::byte> waddat[kLumpsPerMap];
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

    EditedFlags edited{};
    // Which lumps have a buffer (set_lump), also an empty one: a THINGS lump
    // whose every thing was deleted is still there to be saved.
    std::array<bool, kLumpsPerMap> loaded{};

    // Cross references, built by Wad::load_map():
    //   sideline[j]  the (highest) linedef that uses sidedef j; -1 when no
    //                linedef uses it
    //   linelist     each sector's linedefs (sideline[j] of its sidedefs j in
    //                increasing j, leaving out unused sidedefs), each list
    //                ended by -1; sidecnt + sectcnt entries at most
    //   sectline[k]  where sector k's list starts in linelist
    std::vector<int> sideline;
    std::vector<int> sectline;
    std::vector<int> linelist;
};

} // namespace wad
