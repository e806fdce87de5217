// How the view shows a record's numbers: the classic hexadecimal fields
// ("%04x", the 16-bit two's-complement form), or signed decimal while the
// view shows values in decimal (N).
#pragma once

#include <string>

#include "mapview/view.h"

namespace mv {

// `value` as a field of `digits` hexadecimal digits ("ffd0"), or in
// decimal ("-48").
std::string shown(const View& v, int value, int digits = 4);
// A record's index: "0x%03x" in hexadecimal, plain decimal otherwise.
std::string shown_index(const View& v, int index);
// A field that names a record: the word as shown() gives it in
// hexadecimal; in decimal the index it names, which is unsigned, and -1
// for none (kNoIndex).
std::string shown_reference(const View& v, int index);

// The field editor's base and width for the view's mode: 5 hexadecimal
// characters as the classic menus, or 6 decimal ones ("-32768").
int field_is_hex(const View& v);
int field_length(const View& v);

} // namespace mv
