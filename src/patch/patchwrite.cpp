// The dump: lumps of a map as patch blocks.  The record layouts drive the
// writer field by field, and every conversion is a table look-up (a byte's
// two hex digits, a name byte's character) straight into an output chunk
// that goes out with one fwrite when it is nearly full.  The bytes are
// those of the printf formats the format is defined by; the cost is about
// that of copying the text, and the memory one chunk, whatever the lump.
#include <array>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <utility>

#include "patch/patch.h"
#include "patch/record_layout.h"
#include "wad/map.h"

namespace patch {

namespace {

constexpr char kHexDigits[] = "0123456789abcdef";

// The two lower-case hex digits of every byte value.
constexpr std::array<char, 512> kHexPairs = [] {
    std::array<char, 512> t{};
    for (int b = 0; b < 256; ++b) {
        t[2 * b] = kHexDigits[b >> 4];
        t[2 * b + 1] = kHexDigits[b & 15];
    }
    return t;
}();

// A name's eight bytes are handled as one 64-bit word (the records are
// little-endian, so its low byte is the name's first).
constexpr uint64_t kOnes = 0x0101010101010101ULL;
constexpr uint64_t kLow7 = 0x7f7f7f7f7f7f7f7fULL;
constexpr uint64_t kHigh = 0x8080808080808080ULL;

// The high bit of every byte of x that equals b, and no other bit.
constexpr uint64_t bytes_equal(uint64_t x, unsigned char b)
{
    const uint64_t y = x ^ (kOnes * b);
    return ~(((y & kLow7) + kLow7) | y | kLow7);
}

// The same for the bytes from lo to hi (both below 128).
constexpr uint64_t bytes_between(uint64_t x, unsigned char lo, unsigned char hi)
{
    const uint64_t t = x & kLow7;
    return (kOnes * (0x80u + hi) - t) & (t + kOnes * (0x80u - lo)) & ~x & kHigh;
}

static_assert(bytes_equal(0x2000410020ULL, ' ') == 0x8000000080ULL);
static_assert(bytes_equal(0x4100ULL, 0) == 0x8080808080800080ULL);
static_assert(bytes_between(0x0e0d0c0b0a090800ULL, '\t', '\r') == 0x0080808080800000ULL);

// The longest record line: nodes, an index of up to ten digits and 14
// fields of five characters, with room to spare.
constexpr size_t kMaxLine = 128;
constexpr size_t kChunk = 64 * 1024;

// The output of one dump call: a chunk filled by the formatters, written
// to the stream when the next line might not fit.
class Output {
public:
    explicit Output(std::FILE* fp) : fp_(fp), buf_(new char[kChunk]) {}
    explicit Output(std::string& text) : text_(&text), buf_(new char[kChunk]) {}
    ~Output() { flush(); }
    Output(const Output&) = delete;
    Output& operator=(const Output&) = delete;

    // Where the next line of at most kMaxLine bytes goes.
    char* line()
    {
        if (used_ > kChunk - kMaxLine) flush();
        return buf_.get() + used_;
    }
    void done(const char* end) { used_ = static_cast<size_t>(end - buf_.get()); }
    void flush()
    {
        if (used_ > 0 && text_) text_->append(buf_.get(), used_);
        if (used_ > 0 && fp_) std::fwrite(buf_.get(), 1, used_, fp_);
        used_ = 0;
    }

private:
    std::FILE* fp_ = nullptr;
    std::string* text_ = nullptr;
    std::unique_ptr<char[]> buf_;
    size_t used_ = 0;
};

// "%03d" of the record index, counted up in place: one increment per line
// instead of a conversion.
class IndexText {
public:
    // Copies the index to `out` (a fixed-size copy: the bytes past the
    // index are overwritten by what follows it).
    char* put(char* out) const
    {
        std::memcpy(out, text_, sizeof text_);
        return out + size_;
    }
    void increment()
    {
        int i = size_ - 1;
        while (i >= 0 && text_[i] == '9') text_[i--] = '0';
        if (i >= 0) {
            ++text_[i];
        } else { // 999 becomes 1000
            text_[0] = '1';
            text_[size_++] = '0';
        }
    }

private:
    char text_[12] = {'0', '0', '0'}; // room for every int
    int size_ = 3;
};

uint16_t word_at(const std::byte* p)
{
    uint16_t v;
    std::memcpy(&v, p, sizeof v);
    return v;
}

char* put_pair(char* out, unsigned byte)
{
    std::memcpy(out, &kHexPairs[2 * byte], 2);
    return out + 2;
}

// "%04x" of a 16-bit value.
char* put_hex4(char* out, uint16_t v)
{
    return put_pair(put_pair(out, v >> 8), v & 0xff);
}

// "%03x": three digits, four when the value needs them.
char* put_hex3(char* out, uint16_t v)
{
    if (v > 0xfff) return put_hex4(out, v);
    *out++ = kHexDigits[v >> 8];
    return put_pair(out, v & 0xff);
}

// "%02x": two digits, or as many as the value needs.
char* put_hex2(char* out, uint16_t v)
{
    return v > 0xff ? put_hex3(out, v) : put_pair(out, v);
}

// "%03d" of a signed 16-bit value: at least three characters, a minus sign
// counted in the width.
char* put_dec3(char* out, int v)
{
    char digits[8];
    int n = 0;
    unsigned mag = v < 0 ? 0U - static_cast<unsigned>(v) : static_cast<unsigned>(v);
    do {
        digits[n++] = static_cast<char>('0' + mag % 10);
        mag /= 10;
    } while (mag != 0);
    if (v < 0) *out++ = '-';
    for (int pad = (v < 0 ? 2 : 3) - n; pad > 0; --pad) *out++ = '0';
    while (n > 0) *out++ = digits[--n];
    return out;
}

// The eight bytes of a name, NUL written @ and a space ~, so that a name is
// always one token.  `changes` is set when the text would not be read back
// as these bytes: @ and ~ read back as NUL and space, white space written
// as it is splits the token.  A leading % is read back as a name (only a
// % where a record would begin ends a block).  The record itself is not
// touched.
char* put_name(char* out, const std::byte* p, bool& changes)
{
    uint64_t name;
    std::memcpy(&name, p, sizeof name);
    const uint64_t shown =
        name + (bytes_equal(name, '\0') >> 7) * '@' + (bytes_equal(name, ' ') >> 7) * ('~' - ' ');
    std::memcpy(out, &shown, sizeof shown);
    changes |=
        (bytes_equal(name, '@') | bytes_equal(name, '~') | bytes_between(name, '\t', '\r')) != 0;
    return out + 8;
}

// A blank and one field; the kind is known when the writer of a type is
// generated, so no choice is left for the run.
template <FieldKind Kind>
char* put_field(char* out, const std::byte* p, bool& changes)
{
    *out++ = ' ';
    if constexpr (Kind == FieldKind::Hex4) return put_hex4(out, word_at(p));
    if constexpr (Kind == FieldKind::Hex3) return put_hex3(out, word_at(p));
    if constexpr (Kind == FieldKind::Hex2) return put_hex2(out, word_at(p));
    if constexpr (Kind == FieldKind::Dec3) return put_dec3(out, static_cast<int16_t>(word_at(p)));
    if constexpr (Kind == FieldKind::Name) return put_name(out, p, changes);
}

// The records whose names would not apply back unchanged, as the user is
// told of them: the first few by number, the rest counted.
class ChangingNames {
public:
    void add(int record)
    {
        if (count_ < kShown) shown_[count_] = record;
        ++count_;
    }
    // "SIDEDEFS 12, 40: names that do not apply back unchanged"; "" for none.
    std::string message(int code) const
    {
        if (count_ == 0) return "";
        std::string text = wad::kLumpName[code];
        for (int i = 0; i < count_ && i < kShown; ++i)
            text += (i == 0 ? " " : ", ") + std::to_string(shown_[i]);
        if (count_ > kShown) text += " and " + std::to_string(count_ - kShown) + " more";
        return text + ": names that do not apply back unchanged";
    }

private:
    static constexpr int kShown = 3;
    int shown_[kShown] = {};
    int count_ = 0;
};

void put_header(Output& out, const wad::MapId& id, int dtype, const char* version)
{
    char* line = out.line();
    const int n = std::snprintf(line, kMaxLine, "%d %d %d %.16s\n", id.ep, id.map, dtype, version);
    out.done(line + n);
}

// The record lines of lump type Code, generated from its layout.
template <int Code>
void write_records(Output& out, const std::byte* rec, int count, ChangingNames& names)
{
    constexpr const RecordLayout& lay = *layout_of(Code);
    IndexText index;
    for (int i = 0; i < count; ++i, rec += lay.size, index.increment()) {
        char* o = index.put(out.line());
        bool changes = false;
        [&]<size_t... F>(std::index_sequence<F...>)
        {
            ((o = put_field<lay.fields[F].kind>(o, rec + lay.fields[F].offset, changes)), ...);
        }
        (std::make_index_sequence<static_cast<size_t>(lay.nfields)>{});
        if (lay.trailing_space) *o++ = ' ';
        *o++ = '\n';
        out.done(o);
        if (changes) names.add(i);
    }
}

using RecordWriter = void (*)(Output&, const std::byte*, int, ChangingNames&);
constexpr RecordWriter kRecordWriters[] = {nullptr,          write_records<1>, write_records<2>,
                                           write_records<3>, write_records<4>, write_records<5>,
                                           write_records<6>, write_records<7>, write_records<8>};

void write_block(Output& out, const wad::Map& m, int dtype, const char* version,
                 const Reporter& report)
{
    put_header(out, m.id, dtype, version);
    ChangingNames names;
    if (layout_of(dtype))
        kRecordWriters[dtype](out, records_of(m, dtype), count_of(m, dtype), names);
    else
        report.say("Not yet supported");
    char* o = out.line();
    std::memcpy(o, "%\n", 2);
    out.done(o + 2);
    // The text stays as it always was (stored patch files rely on it), but
    // the user hears which records it does not give back.
    if (const std::string said = names.message(dtype); !said.empty()) report.say(said);
}

} // namespace

std::string record_lines(int code, const std::byte* records, int count)
{
    std::string text;
    if (!layout_of(code)) return text;
    Output out(text);
    ChangingNames names;
    kRecordWriters[code](out, records, count, names);
    out.flush();
    return text;
}

void patchwrite(std::FILE* fp, const wad::Map& m, int dtype, const char* version,
                const Reporter& report)
{
    Output out(fp);
    if (dtype == wad::MAPLUMP_ALL) {
        // Every lump the map has: one not built yet has no nodes to dump.
        for (int t = wad::MAPLUMP_THINGS; t <= wad::MAPLUMP_SECTS; ++t)
            if (m.loaded[static_cast<size_t>(t)]) write_block(out, m, t, version, report);
        return;
    }
    write_block(out, m, dtype, version, report);
}

} // namespace patch
