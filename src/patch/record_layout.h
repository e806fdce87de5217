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

// Layout of record lump type code 1-8; null for any other code.
const RecordLayout* layout_of(int code);

// The loaded records of code 1-8 of `m` (through its typed pointers and
// counts); null and 0 when the type is not loaded.
std::byte* records_of(wad::Map& m, int code);
const std::byte* records_of(const wad::Map& m, int code);
int count_of(const wad::Map& m, int code);

} // namespace patch
