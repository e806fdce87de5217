// Converting the tokens of a patch file: whole tokens only, each checked
// against the 16-bit field it is meant for.
#pragma once

#include <cstddef>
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

// Converts `tok` as a field of kind `kind` and stores it at `dest` (2 bytes,
// or 8 for a name).  On a refusal `dest` is not touched.  No allocation:
// the reader calls this for every field of the file.
FieldError convert_field(FieldKind kind, std::string_view tok, std::byte* dest);

// The refusal's words, naming the token ("\"0bbz\" is not a hexadecimal
// number").
std::string field_refusal(FieldError why, std::string_view tok);

// A token as it may be quoted in a message: at most 20 characters.
std::string quoted(std::string_view tok);

} // namespace patch
