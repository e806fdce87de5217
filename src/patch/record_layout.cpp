/*
 * Gives untyped access to a map's records: a lump type code selects one array, and the caller gets
 * its first byte and its record count. Combined with the sizes and offsets of the layout table,
 * that reaches any field without naming its struct. The static checks stop the build if the
 * structs drift from the values asserted here.
 */
#include "patch/record_layout.h"

#include "wad/map.h"

namespace patch {

namespace {

// Record i starts at byte i * size, so thing 3 is at 30; padding in a struct would break that.
static_assert(sizeof(wad::Thing) == 10 && sizeof(wad::Linedef) == 14 &&
              sizeof(wad::Sidedef) == 30 && sizeof(wad::Vertex) == 4 && sizeof(wad::Seg) == 12 &&
              sizeof(wad::Subsector) == 4 && sizeof(wad::Node) == 28 && sizeof(wad::Sector) == 26);
static_assert(offsetof(wad::Thing, flags) == 8 && offsetof(wad::Sidedef, sect_idx) == 28 &&
              offsetof(wad::Sidedef, middle) == 20 && offsetof(wad::Sector, light) == 20);
// Segs and nodes are written word by word, whatever their fields mean.
static_assert(offsetof(wad::Seg, offset) == 10 && offsetof(wad::Node, box) == 8 &&
              offsetof(wad::Node, child) == 24);

static_assert([] {
    // Starts at 1 because slot 0 is null.
    for (int code = 1; code <= 8; ++code)
        if (kRecordLayouts[code]->size > kMaxRecordSize) return false;
    return true;
}());

template <typename T>
std::byte* bytes(wad::Records<T>& records)
{
    // Tested explicitly, so the result for an empty array does not depend on data().
    return records.empty() ? nullptr : reinterpret_cast<std::byte*>(records.data());
}

} // namespace

std::byte* records_of(wad::Map& m, int code)
{
    switch (code) {
    case wad::MAPLUMP_THINGS: return bytes(m.things);
    case wad::MAPLUMP_LINES: return bytes(m.lines);
    case wad::MAPLUMP_SIDES: return bytes(m.sides);
    case wad::MAPLUMP_VERTS: return bytes(m.verts);
    case wad::MAPLUMP_SEGS: return bytes(m.segs);
    case wad::MAPLUMP_SSECTS: return bytes(m.ssects);
    case wad::MAPLUMP_NODES: return bytes(m.nodes);
    case wad::MAPLUMP_SECTS: return bytes(m.sects);
    default: return nullptr;
    }
}

const std::byte* records_of(const wad::Map& m, int code)
{
    // The cast only selects the other overload; the return type restores const.
    return records_of(const_cast<wad::Map&>(m), code);
}

int count_of(const wad::Map& m, int code)
{
    switch (code) {
    case wad::MAPLUMP_THINGS: return m.things.count();
    case wad::MAPLUMP_LINES: return m.lines.count();
    case wad::MAPLUMP_SIDES: return m.sides.count();
    case wad::MAPLUMP_VERTS: return m.verts.count();
    case wad::MAPLUMP_SEGS: return m.segs.count();
    case wad::MAPLUMP_SSECTS: return m.ssects.count();
    case wad::MAPLUMP_NODES: return m.nodes.count();
    case wad::MAPLUMP_SECTS: return m.sects.count();
    // Pairs with the null from records_of, so a loop over the count never dereferences it.
    default: return 0;
    }
}

} // namespace patch
