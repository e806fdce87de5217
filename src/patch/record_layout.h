// How each record lump type appears in a patch file: the fields of its record
// in declared order, each with its byte offset and how it is written.  The
// writer and the reader both walk this one table, so they cannot disagree.
#pragma once

#include <cstddef>

#include "wad/map.h"

namespace patch {

enum class FieldKind {
    Hex2, // 16-bit value, lower-case hex, at least 2 digits ("%02x")
    Hex3, // at least 3 digits ("%03x")
    Hex4, // exactly 4 digits ("%04x")
    Dec3, // signed decimal, at least 3 characters ("%03d"): the thing angle
    Name, // 8 bytes, NUL written @ and space written ~
};

struct FieldLayout {
    FieldKind kind;
    int offset; // byte offset in the record
};

struct RecordLayout {
    int size; // record size in bytes
    int nfields;
    FieldLayout fields[14];
    bool trailing_space; // segs and nodes lines end with a blank
};

// The largest record (a sidedef, 30 bytes).
inline constexpr int kMaxRecordSize = 30;

namespace layouts {

using K = FieldKind;

inline constexpr RecordLayout kThings{
    10, 5, {{K::Hex4, 0}, {K::Hex4, 2}, {K::Dec3, 4}, {K::Hex4, 6}, {K::Hex2, 8}}, false};
inline constexpr RecordLayout kLines{14,
                                     7,
                                     {{K::Hex4, 0},
                                      {K::Hex4, 2},
                                      {K::Hex4, 4},
                                      {K::Hex4, 6},
                                      {K::Hex4, 8},
                                      {K::Hex4, 10},
                                      {K::Hex4, 12}},
                                     false};
inline constexpr RecordLayout kSides{
    30,
    6,
    {{K::Hex4, 0}, {K::Hex4, 2}, {K::Name, 4}, {K::Name, 12}, {K::Name, 20}, {K::Hex3, 28}},
    false};
inline constexpr RecordLayout kVerts{4, 2, {{K::Hex4, 0}, {K::Hex4, 2}}, false};
inline constexpr RecordLayout kSegs{
    12,
    6,
    {{K::Hex4, 0}, {K::Hex4, 2}, {K::Hex4, 4}, {K::Hex4, 6}, {K::Hex4, 8}, {K::Hex4, 10}},
    true};
inline constexpr RecordLayout kSsects{4, 2, {{K::Hex4, 0}, {K::Hex4, 2}}, false};
inline constexpr RecordLayout kNodes{28,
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
inline constexpr RecordLayout kSects{26,
                                     7,
                                     {{K::Hex4, 0},
                                      {K::Hex4, 2},
                                      {K::Name, 4},
                                      {K::Name, 12},
                                      {K::Hex4, 20},
                                      {K::Hex4, 22},
                                      {K::Hex4, 24}},
                                     false};

} // namespace layouts

// By lump type code; null for the codes without records.  Known at compile
// time, so that the dump can be generated per type from the same table.
inline constexpr const RecordLayout* kRecordLayouts[] = {
    nullptr,         &layouts::kThings, &layouts::kLines, &layouts::kSides, &layouts::kVerts,
    &layouts::kSegs, &layouts::kSsects, &layouts::kNodes, &layouts::kSects};

// Layout of record lump type code 1-8; null for any other code.
constexpr const RecordLayout* layout_of(int code)
{
    return code >= 1 && code <= 8 ? kRecordLayouts[code] : nullptr;
}

// The loaded records of code 1-8 of `m`, whole records only; null and 0
// when the type holds none.
std::byte* records_of(wad::Map& m, int code);
const std::byte* records_of(const wad::Map& m, int code);
int count_of(const wad::Map& m, int code);

} // namespace patch
