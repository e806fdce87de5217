// The patch reader's view of a file: white-space-separated tokens, each with
// the line it starts on, so that every complaint can name its line.  The
// file is read in chunks as the tokens are taken, in one pass: what is held
// is one chunk and the token being read, never the file, so a patch of any
// size (or a stream without end) needs the same small memory.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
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
    // A line may hold this many bytes before its line end; a longer one
    // stops the reader (no patch the dump writes comes near it).
    static constexpr size_t kMaxLine = 64 * 1024;

    explicit TokenReader(std::FILE* fp);

    // The next token; false at the end of the file, or when the reader
    // stopped (stopped() says which).  Always advances.
    bool next(Token& tok);

    // Why reading ended early: a line longer than kMaxLine, or a read error.
    enum class Stop { None, LineTooLong, ReadError };
    Stop stopped() const { return stop_; }
    // The line the reader was on when it stopped (or is on now).
    int line() const { return line_; }

private:
    // Moves the bytes from `keep` on to the front of the buffer and reads
    // more behind them; false at the end of the file or on a read error.
    bool refill(size_t keep);
    // Sets limit_: where the current line reaches kMaxLine + 1 bytes, as an
    // index into the buffer, but no further than the bytes held.
    void set_limit();
    bool too_long() const; // the line holds more than kMaxLine bytes before pos_
    void line_end(size_t at, bool cr);

    std::FILE* fp_;
    std::unique_ptr<char[]> buf_;
    size_t pos_ = 0;         // the next byte to look at
    size_t end_ = 0;         // bytes held
    size_t limit_ = 0;       // set_limit()
    int64_t base_ = 0;       // file offset of buf_[0]
    int64_t line_start_ = 0; // file offset of the current line's first byte
    bool after_cr_ = false;  // the last byte looked at was a CR
    bool at_eof_ = false;
    int line_ = 1;
    Stop stop_ = Stop::None;
};

// A token beginning with % ends a block.
inline bool is_terminator(const Token& t)
{
    return t.text.front() == '%';
}

} // namespace patch
