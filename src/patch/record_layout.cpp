#include "patch/record_layout.h"

#include "wad/map.h"

namespace patch {

namespace {

using K = FieldKind;

constexpr RecordLayout kThings{
    10, 5, {{K::Hex4, 0}, {K::Hex4, 2}, {K::Dec3, 4}, {K::Hex4, 6}, {K::Hex2, 8}}, false};
constexpr RecordLayout kLines{14,
                              7,
                              {{K::Hex4, 0},
                               {K::Hex4, 2},
                               {K::Hex4, 4},
                               {K::Hex4, 6},
                               {K::Hex4, 8},
                               {K::Hex4, 10},
                               {K::Hex4, 12}},
                              false};
constexpr RecordLayout kSides{
    30,
    6,
    {{K::Hex4, 0}, {K::Hex4, 2}, {K::Name, 4}, {K::Name, 12}, {K::Name, 20}, {K::Hex3, 28}},
    false};
constexpr RecordLayout kVerts{4, 2, {{K::Hex4, 0}, {K::Hex4, 2}}, false};
constexpr RecordLayout kSegs{
    12,
    6,
    {{K::Hex4, 0}, {K::Hex4, 2}, {K::Hex4, 4}, {K::Hex4, 6}, {K::Hex4, 8}, {K::Hex4, 10}},
    true};
constexpr RecordLayout kSsects{4, 2, {{K::Hex4, 0}, {K::Hex4, 2}}, false};
constexpr RecordLayout kNodes{28,
                              14,
                              {{K::Hex4, 0},
                               {K::Hex4, 2},
                               {K::Hex4, 4},
                               {K::Hex4, 6},
                               {K::Hex4, 8},
                               {K::Hex4, 10},
                               {K::Hex4, 12},
                               {K::Hex4, 14},
                               {K::Hex4, 16},
                               {K::Hex4, 18},
                               {K::Hex4, 20},
                               {K::Hex4, 22},
                               {K::Hex4, 24},
                               {K::Hex4, 26}},
                              true};
constexpr RecordLayout kSects{26,
                              7,
                              {{K::Hex4, 0},
                               {K::Hex4, 2},
                               {K::Name, 4},
                               {K::Name, 12},
                               {K::Hex4, 20},
                               {K::Hex4, 22},
                               {K::Hex4, 24}},
                              false};

constexpr const RecordLayout* kLayouts[] = {nullptr, &kThings, &kLines, &kSides, &kVerts,
                                            &kSegs,  &kSsects, &kNodes, &kSects};

static_assert(sizeof(wad::THING_TYPE) == 10 && sizeof(wad::LINED_TYPE) == 14 &&
              sizeof(wad::SIDE_TYPE) == 30 && sizeof(wad::VERT_TYPE) == 4 &&
              sizeof(wad::SEG_TYPE) == 12 && sizeof(wad::SSECT_TYPE) == 4 &&
              sizeof(wad::NODE_TYPE) == 28 && sizeof(wad::SECT_TYPE) == 26);
static_assert(offsetof(wad::THING_TYPE, flags) == 8 && offsetof(wad::SIDE_TYPE, sect_idx) == 28 &&
              offsetof(wad::SIDE_TYPE, full) == 20 && offsetof(wad::SECT_TYPE, flag1) == 20);

static_assert([] {
    for (const RecordLayout* l : kLayouts)
        if (l && l->size > kMaxRecordSize) return false;
    return true;
}());

template <typename T>
std::byte* bytes(T* p)
{
    return reinterpret_cast<std::byte*>(p);
}

} // namespace

const RecordLayout* layout_of(int code)
{
    return code >= 1 && code <= 8 ? kLayouts[code] : nullptr;
}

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
    return records_of(const_cast<wad::Map&>(m), code);
}

int count_of(const wad::Map& m, int code)
{
    int n = 0;
    switch (code) {
    case wad::MAPLUMP_THINGS: n = m.thingcnt; break;
    case wad::MAPLUMP_LINES: n = m.linecnt; break;
    case wad::MAPLUMP_SIDES: n = m.sidecnt; break;
    case wad::MAPLUMP_VERTS: n = m.vertcnt; break;
    case wad::MAPLUMP_SEGS: n = m.segcnt; break;
    case wad::MAPLUMP_SSECTS: n = m.ssectcnt; break;
    case wad::MAPLUMP_NODES: n = m.nodecnt; break;
    case wad::MAPLUMP_SECTS: n = m.sectcnt; break;
    default: return 0;
    }
    if (!records_of(m, code) || n <= 0) return 0;
    // Never trust a count beyond the bytes actually held.
    const size_t whole = m.waddat[code].size() / static_cast<size_t>(kLayouts[code]->size);
    return static_cast<size_t>(n) < whole ? n : static_cast<int>(whole);
}

} // namespace patch
