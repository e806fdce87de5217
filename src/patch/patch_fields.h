// Converting the tokens of a patch file: whole tokens only, each checked
// against the 16-bit field it is meant for.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>

#include "patch/record_layout.h"

namespace patch {

// A decimal integer (optional sign, digits only; leading zeros stay decimal,
// so 010 is ten).  Values beyond the range of long saturate.
std::optional<long> parse_decimal(std::string_view tok);

// Why a field token was refused.
enum class FieldError {
    None,
    NotHex,          // not a hexadecimal number
    HexTooWide,      // more than 16 bits
    AngleNotDecimal, // the thing angle is not a decimal number
    AngleOutOfRange, // ... or not a signed 16-bit value
    NameTooLong,     // more than 8 characters
};

// The value of each hexadecimal digit, -1 for every other byte.
inline constexpr std::array<int8_t, 256> kHexValue = [] {
    std::array<int8_t, 256> t{};
    for (int c = 0; c < 256; ++c)
        t[c] = c >= '0' && c <= '9'   ? static_cast<int8_t>(c - '0')
               : c >= 'a' && c <= 'f' ? static_cast<int8_t>(c - 'a' + 10)
               : c >= 'A' && c <= 'F' ? static_cast<int8_t>(c - 'A' + 10)
                                      : int8_t{-1};
    return t;
}();

FieldError convert_field_in_full(FieldKind kind, std::string_view tok, std::byte* dest);

// Converts `tok` as a field of kind `kind` and stores it at `dest` (2 bytes,
// or 8 for a name).  On a refusal `dest` is not touched.  No allocation:
// the reader calls this for every field of the file.
inline FieldError convert_field(FieldKind kind, std::string_view tok, std::byte* dest)
{
    if (tok.size() == 4 && kind != FieldKind::Dec3 && kind != FieldKind::Name) {
        // Four hex digits, as the dump writes most fields, inline.
        const int d0 = kHexValue[static_cast<unsigned char>(tok[0])];
        const int d1 = kHexValue[static_cast<unsigned char>(tok[1])];
        const int d2 = kHexValue[static_cast<unsigned char>(tok[2])];
        const int d3 = kHexValue[static_cast<unsigned char>(tok[3])];
        if ((d0 | d1 | d2 | d3) >= 0) {
            const auto v = static_cast<uint16_t>(d0 << 12 | d1 << 8 | d2 << 4 | d3);
            std::memcpy(dest, &v, sizeof v);
            return FieldError::None;
        }
    }
    return convert_field_in_full(kind, tok, dest);
}

// The refusal's words, naming the token ("\"0bbz\" is not a hexadecimal
// number").
std::string field_refusal(FieldError why, std::string_view tok);

// A token as it may be quoted in a message: at most 20 characters, each
// control byte among them shown as \xNN (a NUL as \x00).
std::string quoted(std::string_view tok);

} // namespace patch
