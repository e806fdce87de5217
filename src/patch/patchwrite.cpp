// The dump: lumps of a map as patch blocks.  Each block is
// formatted into one buffer with hand-made number conversions (the bytes are
// those of the printf formats the format is defined by) and written with a
// single fwrite, so a dump costs about what copying its text costs.
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>

#include "patch/patch.h"
#include "patch/record_layout.h"
#include "toolkit/identity.h"
#include "wad/map.h"

namespace patch {

namespace {

constexpr char kHexDigits[] = "0123456789abcdef";

// "%0<min_digits>x" of a 16-bit value.
void put_hex(std::string& out, uint16_t v, int min_digits)
{
    int digits = v > 0xfff ? 4 : v > 0xff ? 3 : v > 0xf ? 2 : 1;
    if (digits < min_digits) digits = min_digits;
    for (int shift = (digits - 1) * 4; shift >= 0; shift -= 4)
        out.push_back(kHexDigits[(v >> shift) & 0xf]);
}

// "%03d": at least three characters, a minus sign counted in the width.
void put_dec3(std::string& out, long v)
{
    char digits[24];
    int n = 0;
    unsigned long mag = v < 0 ? 0UL - static_cast<unsigned long>(v) : static_cast<unsigned long>(v);
    do {
        digits[n++] = static_cast<char>('0' + mag % 10);
        mag /= 10;
    } while (mag != 0);
    if (v < 0) out.push_back('-');
    for (int pad = (v < 0 ? 2 : 3) - n; pad > 0; --pad) out.push_back('0');
    while (n > 0) out.push_back(digits[--n]);
}

// A name is always one token: NUL shows as @, a space as ~.  The record
// itself is not touched.
void put_name(std::string& out, const std::byte* p)
{
    for (int i = 0; i < 8; ++i) {
        const char c = static_cast<char>(p[i]);
        out.push_back(c == '\0' ? '@' : c == ' ' ? '~' : c);
    }
}

uint16_t word_at(const std::byte* p)
{
    uint16_t v;
    std::memcpy(&v, p, sizeof v);
    return v;
}

void put_field(std::string& out, const FieldLayout& f, const std::byte* rec)
{
    const std::byte* p = rec + f.offset;
    switch (f.kind) {
    case FieldKind::Hex2: put_hex(out, word_at(p), 2); break;
    case FieldKind::Hex3: put_hex(out, word_at(p), 3); break;
    case FieldKind::Hex4: put_hex(out, word_at(p), 4); break;
    case FieldKind::Dec3: put_dec3(out, static_cast<int16_t>(word_at(p))); break;
    case FieldKind::Name: put_name(out, p); break;
    }
}

void put_header(std::string& out, const wad::MapId& id, int dtype)
{
    char line[64];
    const int n = std::snprintf(line, sizeof line, "%d %d %d %4.2f\n", id.ep, id.map, dtype,
                                static_cast<double>(con::version));
    out.append(line, static_cast<size_t>(n));
}

void write_block(std::FILE* fp, const wad::Map& m, int dtype, const Reporter& report)
{
    std::string out;
    put_header(out, m.id, dtype);
    if (const RecordLayout* lay = layout_of(dtype)) {
        const std::byte* rec = records_of(m, dtype);
        const int count = count_of(m, dtype);
        // Longest line: nodes, 14 fields of 5 characters after the index.
        out.reserve(out.size() + static_cast<size_t>(count) * (16 + 5 * lay->nfields) + 2);
        for (int i = 0; i < count; ++i, rec += lay->size) {
            put_dec3(out, i);
            for (int f = 0; f < lay->nfields; ++f) {
                out.push_back(' ');
                put_field(out, lay->fields[f], rec);
            }
            if (lay->trailing_space) out.push_back(' ');
            out.push_back('\n');
        }
    } else {
        report.say("Not yet supported");
    }
    out.append("%\n");
    std::fwrite(out.data(), 1, out.size(), fp);
}

} // namespace

void patchwrite(std::FILE* fp, const wad::Map& m, int dtype, const Reporter& report)
{
    if (dtype == wad::MAPLUMP_ALL) {
        for (int t = wad::MAPLUMP_THINGS; t <= wad::MAPLUMP_SECTS; ++t)
            write_block(fp, m, t, report);
        return;
    }
    write_block(fp, m, dtype, report);
}

} // namespace patch
