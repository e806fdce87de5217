// WAD and map records, in memory exactly as in the file: little-endian
// 16-bit fields, 8-byte names padded with NULs (not terminated when full).
// A lump is read as a block of bytes and its records copied out of it as
// they lie.
#pragma once

#include <bit>
#include <cstdint>

namespace wad {

static_assert(std::endian::native == std::endian::little,
              "records are copied as they lie and need a little-endian machine");

struct WadHeader {        // `DM_HEAD`
    char name[4];         // "IWAD"
    uint32_t entry_count; // number of directory entries (`unknown`)
    uint32_t dir_offset;  // file offset of the directory (`maphdr`)
};

struct DirEntry {  // `DM_PTR`
    uint32_t adr;  // file offset of the lump
    uint32_t size; // size in bytes (`cnt`)
    char name[8];
};

struct Thing { // `THING_TYPE`
    int16_t x, y;
    int16_t ang;
    int16_t item;
    int16_t flags;
};

struct Linedef { // `LINED_TYPE`
    int16_t from, to;
    int16_t flag;
    int16_t special; // `tr_flag`: the line's action, 0 for none
    int16_t tag;     // `id_sect`: the sectors the action works on
    int16_t side_idx;
    int16_t side2_idx; // -1: one-sided
};

struct Sidedef { // `SIDE_TYPE`
    int16_t xoff, yoff;
    // The three texture names in the order engines read them.  The classic
    // program named them `low`, `high` and `full` and showed the first under
    // "Lower", though every engine draws it as the upper texture.
    char upper[8];  // `low`
    char lower[8];  // `high`
    char middle[8]; // `full`
    int16_t sect_idx;
};

struct Vertex { // `VERT_TYPE`
    int16_t x, y;
};

struct Seg { // `SEG_TYPE`
    int16_t tmp[6];
};

struct Subsector { // `SSECT_TYPE`
    int16_t count, idx;
};

struct Node { // `NODE_TYPE`
    int16_t tmp[14];
};

struct Sector { // `SECT_TYPE`
    int16_t floor_ht, ceil_ht;
    char floor_desc[8];
    char ceil_desc[8];
    int16_t light;   // `flag1`
    int16_t special; // `flag2`: the sector type
    int16_t tag;     // `flag3`
};

static_assert(sizeof(WadHeader) == 12);
static_assert(sizeof(DirEntry) == 16);
static_assert(sizeof(Thing) == 10);
static_assert(sizeof(Linedef) == 14);
static_assert(sizeof(Sidedef) == 30);
static_assert(sizeof(Vertex) == 4);
static_assert(sizeof(Seg) == 12);
static_assert(sizeof(Subsector) == 4);
static_assert(sizeof(Node) == 28);
static_assert(sizeof(Sector) == 26);

} // namespace wad
