// One map in memory: the records of its lumps, each lump's own growable
// list, and the cross references the map view follows.  A Map is loaded by
// wad::Wad (wad.h) and given back to it to be saved; it owns its records, so
// dropping it frees the map.
#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "wad/lump_codes.h"
#include "wad/record_list.h"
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

// The map a marker name stands for: ExMy (episodes and maps 1 to 9) or
// MAPxx (01 to 99), in capitals as a directory holds them; nothing for any
// other name.
std::optional<MapId> map_named(std::string_view name);

// Nonzero: the lump of that code was changed and is written by every save.
using EditedFlags = std::array<int, kEditedFlags>;

class Map {
public:
    Map() = default;
    explicit Map(MapId which) : id(which) {}
    Map(Map&&) = default;
    Map& operator=(Map&&) = default;
    Map(const Map&) = delete;
    Map& operator=(const Map&) = delete;

    int slot() const { return id.slot(); }

    // Takes `bytes` as the lump of `code` (1-10): the records of codes 1-8,
    // with any bytes past the last whole record kept as they are.
    void set_lump(int code, std::vector<std::byte> bytes);
    // Frees the lump of code 1-10 (11: 1-8 and the cross references), as
    // `freetype` does.
    void release(int code);

    // ---- a lump by its code, for the code that works on any of them
    // (saving, the patch files, the history): its size and bytes as the
    // file holds them, and a change of bytes [offset, offset + length).
    size_t lump_size(int code) const;
    std::vector<std::byte> lump_bytes(int code) const;
    void replace_bytes(int code, size_t offset, size_t length, std::span<const std::byte> put);

    // ---- the references between records, followed.  A field names a
    // record by its index (Records::has tells whether the map has it), or
    // none (kNoIndex); a map as read may name any number.  The getters give
    // the record's index, or -1 for none and for one the map does not have.

    // Both ends name vertexes: the linedef has a place in the map.
    bool has_ends(const Linedef& l) const { return verts.has(l.from) && verts.has(l.to); }
    // The sidedef on side `which` of `l`: 0 the front, 1 the back.
    int sidedef_on(const Linedef& l, int which) const
    {
        return named(sides, which == 0 ? l.side_idx : l.side2_idx);
    }
    int sector_of(const Sidedef& s) const { return named(sects, s.sect_idx); }
    // The sector on side `which` of `l`, through its sidedef there.
    int sector_on(const Linedef& l, int which) const
    {
        const int s = sidedef_on(l, which);
        return s < 0 ? -1 : sector_of(sides[s]);
    }

    MapId id;

    Records<Thing> things;
    Records<Linedef> lines;
    Records<Sidedef> sides;
    Records<Vertex> verts;
    Records<Seg> segs;
    Records<Subsector> ssects;
    Records<Node> nodes;
    Records<Sector> sects;
    std::vector<std::byte> reject, blockmap;

    // Which lumps have been loaded (set_lump), also an empty one: a THINGS
    // lump whose every thing was deleted is still there to be saved.
    std::array<bool, kLumpsPerMap> loaded{};

    // Cross references, built by Wad::load_map():
    //   sideline[j]  the (highest) linedef that uses sidedef j; -1 when no
    //                linedef uses it
    //   linelist     each sector's linedefs (sideline[j] of its sidedefs j in
    //                increasing j, leaving out unused sidedefs), each list
    //                ended by -1; as many entries as sidedefs and sectors
    //                at most
    //   sectline[k]  where sector k's list starts in linelist
    std::vector<int> sideline;
    std::vector<int> sectline;
    std::vector<int> linelist;

private:
    template <typename T>
    static int named(const Records<T>& records, int i)
    {
        return records.has(i) ? i : -1;
    }
};

} // namespace wad
