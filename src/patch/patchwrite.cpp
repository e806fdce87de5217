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

#include "patch/patch.h"
#include "patch/record_layout.h"
#include "toolkit/identity.h"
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

// How a name byte is written: NUL as @ and a space as ~, so that a name is
// always one token.
constexpr std::array<char, 256> kNameChar = [] {
    std::array<char, 256> t{};
    for (int c = 0; c < 256; ++c) t[c] = c == '\0' ? '@' : c == ' ' ? '~' : static_cast<char>(c);
    return t;
}();

// Name bytes the reader takes otherwise than the writer meant them: @ and ~
// read back as NUL and space, and white space that is written as it is
// splits the token.  (A name that starts with % is the other such case.)
constexpr std::array<bool, 256> kNameByteChanges = [] {
    std::array<bool, 256> t{};
    for (unsigned char c : {'@', '~', '\t', '\n', '\v', '\f', '\r'}) t[c] = true;
    return t;
}();

// The longest record line: nodes, an index of up to ten digits and 14
// fields of five characters, with room to spare.
constexpr size_t kMaxLine = 128;
constexpr size_t kChunk = 64 * 1024;

// The output of one dump call: a chunk filled by the formatters, written
// to the stream when the next line might not fit.
class Output {
public:
    explicit Output(std::FILE* fp) : fp_(fp), buf_(new char[kChunk]) {}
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
        if (used_ > 0) std::fwrite(buf_.get(), 1, used_, fp_);
        used_ = 0;
    }

private:
    std::FILE* fp_;
    std::unique_ptr<char[]> buf_;
    size_t used_ = 0;
};

// "%03d" of the record index, counted up in place: one increment per line
// instead of a conversion.
class IndexText {
public:
    const char* begin() const { return digits_ + first_; }
    size_t size() const { return sizeof digits_ - static_cast<size_t>(first_); }
    void increment()
    {
        int i = sizeof digits_ - 1;
        while (digits_[i] == '9') digits_[i--] = '0';
        if (i < first_) {
            first_ = i;
            digits_[i] = '1';
        } else {
            ++digits_[i];
        }
    }

private:
    char digits_[12] = {'0', '0', '0', '0', '0', '0', '0', '0', '0', '0', '0', '0'};
    int first_ = sizeof digits_ - 3;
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

// The eight bytes of a name; `changes` is set when the text would not be
// read back as these bytes.  The record itself is not touched.
char* put_name(char* out, const std::byte* p, bool& changes)
{
    bool odd = static_cast<char>(p[0]) == '%';
    for (int i = 0; i < 8; ++i) {
        const auto c = static_cast<unsigned char>(p[i]);
        out[i] = kNameChar[c];
        odd |= kNameByteChanges[c];
    }
    changes |= odd;
    return out + 8;
}

char* put_field(char* out, const FieldLayout& f, const std::byte* rec, bool& changes)
{
    const std::byte* p = rec + f.offset;
    switch (f.kind) {
    case FieldKind::Hex4: return put_hex4(out, word_at(p));
    case FieldKind::Hex3: return put_hex3(out, word_at(p));
    case FieldKind::Hex2: return put_hex2(out, word_at(p));
    case FieldKind::Dec3: return put_dec3(out, static_cast<int16_t>(word_at(p)));
    case FieldKind::Name: return put_name(out, p, changes);
    }
    return out;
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

void put_header(Output& out, const wad::MapId& id, int dtype)
{
    char* line = out.line();
    const int n = std::snprintf(line, kMaxLine, "%d %d %d %4.2f\n", id.ep, id.map, dtype,
                                static_cast<double>(con::version));
    out.done(line + n);
}

void write_records(Output& out, const RecordLayout& lay, const std::byte* rec, int count,
                   ChangingNames& names)
{
    IndexText index;
    for (int i = 0; i < count; ++i, rec += lay.size, index.increment()) {
        char* o = out.line();
        std::memcpy(o, index.begin(), index.size());
        o += index.size();
        bool changes = false;
        for (int f = 0; f < lay.nfields; ++f) {
            *o++ = ' ';
            o = put_field(o, lay.fields[f], rec, changes);
        }
        if (lay.trailing_space) *o++ = ' ';
        *o++ = '\n';
        out.done(o);
        if (changes) names.add(i);
    }
}

void write_block(Output& out, const wad::Map& m, int dtype, const Reporter& report)
{
    put_header(out, m.id, dtype);
    ChangingNames names;
    if (const RecordLayout* lay = layout_of(dtype))
        write_records(out, *lay, records_of(m, dtype), count_of(m, dtype), names);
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

void patchwrite(std::FILE* fp, const wad::Map& m, int dtype, const Reporter& report)
{
    Output out(fp);
    if (dtype == wad::MAPLUMP_ALL) {
        for (int t = wad::MAPLUMP_THINGS; t <= wad::MAPLUMP_SECTS; ++t)
            write_block(out, m, t, report);
        return;
    }
    write_block(out, m, dtype, report);
}

} // namespace patch
