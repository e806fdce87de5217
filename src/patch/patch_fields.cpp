#include "patch/patch_fields.h"

#include <array>
#include <climits>
#include <cstdint>
#include <cstdio>
#include <cstring>

namespace patch {

namespace {

// Splits off an optional sign; true when it was a minus.
bool take_sign(std::string_view& tok)
{
    if (!tok.empty() && (tok.front() == '+' || tok.front() == '-')) {
        const bool minus = tok.front() == '-';
        tok.remove_prefix(1);
        return minus;
    }
    return false;
}

void store_word(std::byte* dest, uint16_t v)
{
    std::memcpy(dest, &v, sizeof v);
}

// Hexadecimal as the dump writes it (a sign and a 0x prefix are accepted as
// well).  The value must fit in 16 bits; a negative one must be a signed
// 16-bit value.
FieldError convert_hex(std::string_view tok, std::byte* dest)
{
    std::string_view digits = tok;
    const bool minus = take_sign(digits);
    if (digits.size() > 2 && digits[0] == '0' && (digits[1] == 'x' || digits[1] == 'X'))
        digits.remove_prefix(2);
    if (digits.empty()) return FieldError::NotHex;
    unsigned v = 0;
    for (char c : digits) {
        const int d = kHexValue[static_cast<unsigned char>(c)];
        if (d < 0) return FieldError::NotHex;
        v = v * 16 + static_cast<unsigned>(d);
        if (v > 0xffff) return FieldError::HexTooWide;
    }
    if (minus && v > 0x8000) return FieldError::HexTooWide;
    store_word(dest, static_cast<uint16_t>(minus ? 0x10000 - v : v));
    return FieldError::None;
}

FieldError convert_angle(std::string_view tok, std::byte* dest)
{
    const std::optional<long> v = parse_decimal(tok);
    if (!v) return FieldError::AngleNotDecimal;
    if (*v < INT16_MIN || *v > INT16_MAX) return FieldError::AngleOutOfRange;
    store_word(dest, static_cast<uint16_t>(static_cast<int16_t>(*v)));
    return FieldError::None;
}

// At most 8 characters, padded with NULs; @ stands for a NUL, ~ for a space.
FieldError convert_name(std::string_view tok, std::byte* dest)
{
    if (tok.size() > 8) return FieldError::NameTooLong;
    for (size_t i = 0; i < 8; ++i) {
        const char c = i < tok.size() ? tok[i] : '\0';
        dest[i] = static_cast<std::byte>(c == '@' ? '\0' : c == '~' ? ' ' : c);
    }
    return FieldError::None;
}

} // namespace

std::optional<long> parse_decimal(std::string_view tok)
{
    const bool minus = take_sign(tok);
    if (tok.empty()) return std::nullopt;
    long v = 0;
    for (char c : tok) {
        if (c < '0' || c > '9') return std::nullopt;
        if (v <= (LONG_MAX - 9) / 10)
            v = v * 10 + (c - '0');
        else
            v = LONG_MAX;
    }
    return minus ? -v : v;
}

FieldError convert_field_in_full(FieldKind kind, std::string_view tok, std::byte* dest)
{
    switch (kind) {
    case FieldKind::Hex2:
    case FieldKind::Hex3:
    case FieldKind::Hex4: return convert_hex(tok, dest);
    case FieldKind::Dec3: return convert_angle(tok, dest);
    case FieldKind::Name: return convert_name(tok, dest);
    }
    return FieldError::NotHex;
}

std::string field_refusal(FieldError why, std::string_view tok)
{
    switch (why) {
    case FieldError::None: break;
    case FieldError::NotHex: return quoted(tok) + " is not a hexadecimal number";
    case FieldError::HexTooWide: return quoted(tok) + " does not fit in 16 bits";
    case FieldError::AngleNotDecimal:
        return std::string("angle ") + quoted(tok) + " is not a decimal number";
    case FieldError::AngleOutOfRange:
        return std::string("angle ") + quoted(tok) + " is outside -32768 to 32767";
    case FieldError::NameTooLong:
        return std::string("name ") + quoted(tok) + " is longer than 8 characters";
    }
    return "";
}

std::string quoted(std::string_view tok)
{
    constexpr size_t kMax = 20;
    std::string q(1, '"');
    for (const char c : tok.substr(0, kMax)) {
        const auto byte = static_cast<unsigned char>(c);
        // A control byte would cut the message short (NUL) or garble the
        // line it is shown on: it is shown by its number instead.
        if (byte < 0x20 || byte == 0x7f) {
            char escaped[5];
            std::snprintf(escaped, sizeof escaped, "\\x%02x", byte);
            q.append(escaped);
        } else {
            q.push_back(c);
        }
    }
    q.append(tok.size() <= kMax ? "\"" : "...\"");
    return q;
}

} // namespace patch
