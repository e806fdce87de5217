#include "patch/patch_tokens.h"

#include <algorithm>
#include <array>
#include <cstring>

namespace patch {

namespace {

// Room for the longest token kept across a read, and a chunk behind it.
constexpr size_t kChunk = 64 * 1024;
constexpr size_t kCapacity = TokenReader::kMaxToken + 1 + kChunk;

// The white space of the C locale; CR of CR LF line ends is one of them.
constexpr std::array<bool, 256> kBlank = [] {
    std::array<bool, 256> t{};
    for (unsigned char c : {' ', '\n', '\t', '\r', '\v', '\f'}) t[c] = true;
    return t;
}();

bool is_blank(char c)
{
    return kBlank[static_cast<unsigned char>(c)];
}

// The same for a byte known to be below 0x21, without a memory look-up.
constexpr uint64_t kLowBlanks =
    1ULL << ' ' | 1ULL << '\n' | 1ULL << '\t' | 1ULL << '\r' | 1ULL << '\v' | 1ULL << '\f';
bool is_low_blank(unsigned c)
{
    return (kLowBlanks >> c) & 1;
}

// The first white-space byte in [p, stop), or stop.  Eight bytes at a
// time: a word with no byte below 0x21 holds no white space, and the
// lowest flagged byte of the test below is exact.
const char* token_end(const char* p, const char* stop)
{
    constexpr uint64_t kOnes = 0x0101010101010101ULL;
    constexpr uint64_t kHigh = 0x8080808080808080ULL;
    while (stop - p >= 8) {
        uint64_t word;
        std::memcpy(&word, p, sizeof word);
        const uint64_t low = (word - kOnes * 0x21) & ~word & kHigh;
        if (low == 0) {
            p += 8;
            continue;
        }
        // Little-endian: the lowest flagged byte comes first in the text.
        const int bit = __builtin_ctzll(low);
        p += bit / 8;
        if (is_low_blank(static_cast<unsigned>(word >> (bit - 7)) & 0xff)) return p;
        ++p; // a control byte that is not white space
    }
    while (p < stop && !is_blank(*p)) ++p;
    return p;
}

} // namespace

TokenReader::TokenReader(std::FILE* fp) : fp_(fp), buf_(new char[kCapacity]) {}

void TokenReader::stop(Stop why)
{
    stop_ = why;
    limit_ = 0; // no more tokens, on the inline path either
}

void TokenReader::line_end(bool cr)
{
    // CR LF is one line end, a CR or an LF alone is one as well.
    if (cr || !after_cr_) ++line_;
    after_cr_ = cr;
}

bool TokenReader::refill(size_t keep)
{
    if (at_eof_ || stop_ != Stop::None) return false;
    const size_t kept = end_ - keep;
    std::memmove(buf_.get(), buf_.get() + keep, kept);
    pos_ -= keep;
    end_ = kept;
    const size_t n = std::fread(buf_.get() + end_, 1, kCapacity - end_, fp_);
    end_ += n;
    limit_ = end_;
    if (n > 0) return true;
    if (std::ferror(fp_))
        stop(Stop::ReadError);
    else
        at_eof_ = true;
    return false;
}

bool TokenReader::next_in_full(Token& tok)
{
    if (stop_ != Stop::None) return false;
    // White space of any length is passed over; only the token is held.
    for (;;) {
        const char* const buf = buf_.get();
        size_t i = pos_;
        while (i < end_) {
            const auto c = static_cast<unsigned char>(buf[i]);
            if (c > ' ' || !is_low_blank(c)) break;
            ++i;
            if (c == '\n' || c == '\r')
                line_end(c == '\r');
            else
                after_cr_ = false;
        }
        pos_ = i;
        if (i < end_) break; // a token starts here
        if (!refill(pos_)) return false;
    }
    after_cr_ = false;
    // Every scan ends one byte past the token's bound, so that an endless
    // token is noticed after kMaxToken bytes, not at its end.
    size_t start = pos_;
    for (;;) {
        const char* const buf = buf_.get();
        const size_t stop_at = std::min(end_, start + kMaxToken + 1);
        pos_ = static_cast<size_t>(token_end(buf + pos_, buf + stop_at) - buf);
        if (pos_ < stop_at) break; // ended by white space
        if (pos_ - start > kMaxToken) {
            stop(Stop::TokenTooLong);
            return false;
        }
        const size_t held = pos_ - start;
        const bool more = refill(start);
        start = pos_ - held;
        if (!more) {
            if (stop_ != Stop::None) return false;
            break; // the file's last token
        }
    }
    tok.text = std::string_view(buf_.get() + start, pos_ - start);
    tok.line = line_;
    return true;
}

} // namespace patch
