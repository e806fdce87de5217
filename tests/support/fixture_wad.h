// Fixture WADs for the tests: a small IWAD in the classic layout with known
// records, damaged variants of it, and copies of the real Freedoom IWAD.
//
//   fixture::TempDir dir;
//   std::string path = dir.file("doom.wad");
//   fixture::write_file(path, fixture::classic_wad().bytes());
//
// This code reads and writes WAD files on its own, independently of
// src/wad, so that it can check what the program did to a file.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "support/temp_files.h"
#include "wad/records.h"

namespace fixture {

// ---------------------------------------------------------------- maps

// The records of one map, lump by lump.
struct MapData {
    std::vector<wad::Thing> things;
    std::vector<wad::Linedef> lines;
    std::vector<wad::Sidedef> sides;
    std::vector<wad::Vertex> verts;
    std::vector<wad::Seg> segs;
    std::vector<wad::Subsector> ssects;
    std::vector<wad::Node> nodes;
    std::vector<wad::Sector> sects;
    Bytes reject;
    Bytes blockmap;
};

// The known map stored in every slot of classic_wad(), ep and map 0-based.
// Two rooms side by side (sector 0 on the left, 1 on the right) sharing the
// two-sided linedef 1:
//   verts   0 (0,0) 1 (128,0) 2 (256,0) 3 (256,128) 4 (128,128) 5 (0,128)
//   lines   0: 0-1 side 0 | 1: 1-4 sides 1 (sector 0) and 2 (sector 1)
//           2: 4-5 side 3 | 3: 5-0 side 4 | 4: 1-2 side 5 | 5: 2-3 side 6
//           6: 3-4 side 7
//   sides   sectors 0 0 1 0 0 1 1 1; texture "STARTAN3" (low "-" on side 1)
//   sects   0: floor 0 ceil 128 "FLOOR4_8" "CEIL3_5" 160 0 0
//           1: floor 16 ceil 112 "FLAT1" "F_SKY1" 255 1 0
//   things  0: (1024, -512) ang 90, type 1, flags 7
//           1: (0x440, -480) ang 0, type 3001 (Imp), flags 12
//           2: (64 + slot, 64) ang 270, type 3001, flags 4   (slot = ep*9+map)
//           3: (192, 64) ang 180, type 2001 (Shotgun), flags 1
//   segs 2, ssects 2, nodes 1 (arbitrary known words), reject 1 byte,
//   blockmap 12 bytes.
MapData sample_map(int ep, int map);

// ---------------------------------------------------------------- WADs

struct Lump {
    std::string name; // at most 8 characters
    Bytes data;
};

// A WAD as its lumps in directory order.  bytes() lays it out as the header,
// the lump data in order, then the directory.
struct WadImage {
    std::string ident = "IWAD";
    std::vector<Lump> lumps;

    void add(const std::string& name, Bytes data = {});
    // The marker ExMy (ep, map 0-based) and the ten map lumps.
    void add_map(int ep, int map, const MapData& data);
    Bytes bytes() const;
};

// Six leading lumps (PLAYPAL COLORMAP ENDOOM DEMO1 DEMO2 DEMO3), then
// E1M1 ... E3M9, each sample_map(ep, map).
WadImage classic_wad();

// A TEXTURE1/TEXTURE2 lump in the format's layout: a count, one offset per
// texture, then each texture (its name, 64 x 128, no patches).  The count
// it gives is `count_said` when that is not -1.
Bytes texture_lump(const std::vector<std::string>& names, int32_t count_said = -1);
// classic_wad() followed by TEXTURE1 with `textures` and the `flats`
// (64 x 64 bytes each) between F_START and F_END.
WadImage wad_with_names(const std::vector<std::string>& textures,
                        const std::vector<std::string>& flats);

// Turns records into lump bytes.
template <typename Record>
Bytes to_bytes(const std::vector<Record>& records)
{
    Bytes out(records.size() * sizeof(Record));
    if (!out.empty()) std::memcpy(out.data(), records.data(), out.size());
    return out;
}

// ---------------------------------------------------------------- files

struct Entry {
    uint32_t adr = 0;
    uint32_t size = 0; // bytes
    std::string name;
};
// The directory of a WAD image (empty when the header or directory is not
// inside the bytes).
std::vector<Entry> directory(const Bytes& wad);
// The directory index of lump `lump` belonging to map `marker` ("E1M1"):
// the first entry of that name after the marker.  -1 when there is none.
int find_map_lump(const Bytes& wad, const std::string& marker, const std::string& lump);
// The bytes of that lump (empty when not found).
Bytes map_lump(const Bytes& wad, const std::string& marker, const std::string& lump);

// ---------------------------------------------------------------- damage

// The first `size` bytes only.
Bytes truncated(Bytes wad, size_t size);
// The header's directory offset moved so that the directory ends past the file.
Bytes with_directory_past_end(Bytes wad);
// The directory entry of one map lump made to reach past the end of the file.
Bytes with_lump_past_end(Bytes wad, const std::string& marker, const std::string& lump);
// The identification "iwad" (lower case).
Bytes with_lowercase_ident(Bytes wad);
// sample_map with linedef `line` ending at vertex `vertex`.
MapData with_bad_vertex(MapData data, int line, uint16_t vertex);

// ---------------------------------------------------------------- Freedoom

bool have_freedoom();
// A copy of the installed freedoom1.wad in `dir` (never write the original).
std::string copy_freedoom(const TempDir& dir, const std::string& name = "freedoom1.wad");
// A classic-layout WAD made from freedoom1.wad: six of its lumps that belong
// to no map, then E1M1 ... E3M9 (marker and ten lumps each) copied over.
std::string classic_freedoom(const TempDir& dir, const std::string& name = "classic.wad");

// ---------------------------------------------------------------- Doom II maps, PWADs

bool have_freedoom2();
// A copy of the installed freedoom2.wad (MAP01 ... MAP32) in `dir`.
std::string copy_freedoom2(const TempDir& dir, const std::string& name = "freedoom2.wad");

// The marker and the ten lumps of map `marker` in the WAD `wad`, to be added
// to a WadImage; the marker renamed to `as` when that is given.
std::vector<Lump> map_lumps(const Bytes& wad, const std::string& marker,
                            const std::string& as = "");
// The same map in the Hexen format: 20-byte things, 16-byte linedefs, and a
// BEHAVIOR lump after BLOCKMAP.
std::vector<Lump> as_hexen_map(std::vector<Lump> map);
// A UDMF map: its marker, TEXTMAP and ENDMAP.
std::vector<Lump> udmf_map(const std::string& marker);
// The marker `marker` and the ten lumps of `data`, to be added to a WadImage.
std::vector<Lump> lumps_of(const std::string& marker, const MapData& data);
// `map` without the lumps of the given names (a map not built yet has no
// SEGS, SSECTORS, NODES, REJECT or BLOCKMAP).
std::vector<Lump> without(std::vector<Lump> map, const std::vector<std::string>& names);
// The map lumps a node builder makes.
extern const std::vector<std::string> kNodeLumps;
// Directory entry `index` made to point at `adr`.
Bytes with_entry_offset(Bytes wad, int index, uint32_t adr);
// A PWAD of the given maps (each as map_lumps gives it), in that order.
WadImage pwad_of(const std::vector<std::vector<Lump>>& maps);

} // namespace fixture
