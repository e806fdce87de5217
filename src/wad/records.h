// WAD and map records, in memory exactly as in the file: little-endian
// 16-bit fields, 8-byte names padded with NULs (not terminated when full).
// A lump is read as a block of bytes and its records copied out of it as
// they lie.
//
// A field that names another record holds its index unsigned, as engines
// that lift the classic limits read it: 0 to 65534 name a record, and
// 65535 names none where a map may leave one out (a linedef's sides).
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>

namespace wad {

// The index that names no record.
inline constexpr uint16_t kNoIndex = 0xFFFF;

// The most records a lump may hold for all of them to be named: indices 0
// to 65534.
inline constexpr int kMaxRecords = kNoIndex;

// A node's child with this bit set is a subsector (the rest of the word its
// index), else a node.
inline constexpr uint16_t kSubsectorBit = 0x8000;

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

struct Linedef {       // `LINED_TYPE`
    uint16_t from, to; // the start and end vertex
    int16_t flag;
    int16_t special;    // `tr_flag`: the line's action, 0 for none
    int16_t tag;        // `id_sect`: the sectors the action works on
    uint16_t side_idx;  // the front (right) sidedef
    uint16_t side2_idx; // the back (left) sidedef; kNoIndex: one-sided
};

struct Sidedef { // `SIDE_TYPE`
    int16_t xoff, yoff;
    // The three texture names in the order engines read them.  The classic
    // program named them `low`, `high` and `full` and showed the first under
    // "Lower", though every engine draws it as the upper texture.
    char upper[8];     // `low`
    char lower[8];     // `high`
    char middle[8];    // `full`
    uint16_t sect_idx; // the sector it faces
};

struct Vertex { // `VERT_TYPE`
    int16_t x, y;
};

// The node builder's records, which the engine draws and walks.

struct Seg {          // `SEG_TYPE`: `tmp[0]` to `tmp[5]`
    uint16_t start;   // the vertex it runs from
    uint16_t end;     // and to
    int16_t angle;    // its direction, a full turn in 65536 steps
    uint16_t linedef; // the linedef it is a part of
    int16_t side;     // which side of that linedef it draws: 0 front, 1 back
    int16_t offset;   // how far along the linedef's side it starts
};

struct Subsector {      // `SSECT_TYPE`
    uint16_t count;     // how many segs
    uint16_t first_seg; // `idx`: the first of them
};

// A node's box of the map units under one child.
struct BoundingBox {
    int16_t top, bottom, left, right;
};

struct Node { // `NODE_TYPE`: `tmp[0]` to `tmp[13]`
    // The partition line, from (x, y) along (dx, dy).
    int16_t x, y, dx, dy;
    BoundingBox box[2]; // of the right child, then of the left
    uint16_t child[2];  // right then left: a node, or a subsector by kSubsectorBit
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
static_assert(sizeof(BoundingBox) == 8 && offsetof(Node, child) == 24);

} // namespace wad
