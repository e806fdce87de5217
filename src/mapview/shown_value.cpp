/*
 * Formats record numbers by the view's decimal flag, narrowing plain fields to 16 bits but leaving
 * indexes whole.
 */
#include "mapview/shown_value.h"

#include <cstdint>
#include <cstdio>

#include "wad/records.h"

namespace mv {

std::string shown(const View& v, int value, int digits)
{
    char text[16];
    // The low 16 bits are read as signed here and unsigned below: 65488 gives -48 or ffd0.
    if (v.decimal)
        std::snprintf(text, sizeof text, "%d", static_cast<int>(static_cast<int16_t>(value)));
    else
        std::snprintf(text, sizeof text, "%0*x", digits,
                      static_cast<unsigned>(static_cast<uint16_t>(value)));
    return text;
}

std::string shown_index(const View& v, int index)
{
    char text[16];
    std::snprintf(text, sizeof text, v.decimal ? "%d" : "0x%03x", index);
    return text;
}

std::string shown_reference(const View& v, int index)
{
    // In decimal, index 40000 must bypass shown(), whose signed cast would make it -25536.
    if (!v.decimal || index == wad::kNoIndex) return shown(v, index);
    return std::to_string(index);
}

int field_is_hex(const View& v)
{
    return v.decimal ? 0 : 1;
}

int field_length(const View& v)
{
    return v.decimal ? 6 : 5;
}

} // namespace mv
