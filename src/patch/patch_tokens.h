// The patch reader's view of a file: white-space-separated tokens, each with
// the line it starts on, so that every complaint can name its line.  The
// file is read in chunks as the tokens are taken, in one pass: what is held
// is one chunk and the token being read, never the file or a line, so a
// patch of any size or line length (a whole dump joined on one line, or a
// stream without end) needs the same small memory.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string_view>

namespace patch {

struct Token {
    // Never empty.  Points into the reader's buffer: valid until the next
    // call of next().
    std::string_view text;
    int line = 0; // 1-based
};

class TokenReader {
public:
    // A token may hold this many bytes; a longer one stops the reader.  A
    // name is 8 characters and a number a few: the bound leaves room for
    // leading zeros and stops an endless run of digits or letters early.
    static constexpr size_t kMaxToken = 4096;

    explicit TokenReader(std::FILE* fp);

    // The next token; false at the end of the file, or when the reader
    // stopped (stopped() says which).  Always advances.
    bool next(Token& tok)
    {
        // Inline, the common case of a dump: one blank, then a token that
        // ends within 16 bytes, well inside the bytes held and the token's
        // bound.  Everything else takes the full path.
        if (pos_ + 24 <= limit_) {
            const char* p = buf_.get() + pos_;
            if (p[0] == ' ' && static_cast<unsigned char>(p[1]) > ' ') {
                if (const char* end = blank_within_16(p + 1)) {
                    after_cr_ = false;
                    tok.text = std::string_view(p + 1, static_cast<size_t>(end - p - 1));
                    tok.line = line_;
                    pos_ = static_cast<size_t>(end - buf_.get());
                    return true;
                }
            }
        }
        return next_in_full(tok);
    }

    // Why reading ended early: a token longer than kMaxToken, or a read error.
    enum class Stop { None, TokenTooLong, ReadError };
    Stop stopped() const { return stop_; }
    // The line the reader was on when it stopped (or is on now).
    int line() const { return line_; }

private:
    bool next_in_full(Token& tok);
    // The first white-space byte among the 16 from p; null when there is
    // none, or a control byte that is not white space comes first.
    static const char* blank_within_16(const char* p)
    {
        constexpr uint64_t kOnes = 0x0101010101010101ULL;
        constexpr uint64_t kHigh = 0x8080808080808080ULL;
        constexpr uint64_t kLowBlanks =
            1ULL << ' ' | 1ULL << '\n' | 1ULL << '\t' | 1ULL << '\r' | 1ULL << '\v' | 1ULL << '\f';
        for (int half = 0; half < 2; ++half, p += 8) {
            uint64_t word;
            std::memcpy(&word, p, sizeof word);
            // The lowest byte below 0x21 is flagged exactly (little-endian:
            // it comes first in the text).
            const uint64_t low = (word - kOnes * 0x21) & ~word & kHigh;
            if (low == 0) continue;
            const int bit = __builtin_ctzll(low);
            const unsigned byte = static_cast<unsigned>(word >> (bit - 7)) & 0xff;
            return (kLowBlanks >> byte) & 1 ? p + bit / 8 : nullptr;
        }
        return nullptr;
    }
    // Moves the bytes from `keep` on to the front of the buffer and reads
    // more behind them; false at the end of the file or on a read error.
    bool refill(size_t keep);
    void stop(Stop why);
    void line_end(bool cr);

    std::FILE* fp_;
    std::unique_ptr<char[]> buf_;
    size_t pos_ = 0;        // the next byte to look at
    size_t end_ = 0;        // bytes held
    size_t limit_ = 0;      // bytes the inline path may look at: end_, or 0 once stopped
    bool after_cr_ = false; // the last byte looked at was a CR
    bool at_eof_ = false;
    int line_ = 1;
    Stop stop_ = Stop::None;
};

// A token beginning with % ends a block.
inline bool is_terminator(const Token& t)
{
    return t.text.front() == '%';
}

// A token beginning with # where a block header is expected starts a
// comment, which runs to the end of its line (the whole-WAD text for git
// diff names each block's map and lump so).
inline bool is_comment(const Token& t)
{
    return t.text.front() == '#';
}

} // namespace patch
