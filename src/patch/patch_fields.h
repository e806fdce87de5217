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

// Converts `tok` as a field of kind `kind` and stores it at `dest` (2 bytes,
// or 8 for a name).  Returns "" on success, else why it was refused (and
// `dest` is not touched).
std::string convert_field(FieldKind kind, std::string_view tok, std::byte* dest);

// A token as it may be quoted in a message: at most 20 characters.
std::string quoted(std::string_view tok);

} // namespace patch
