// The patch reader's view of a file: white-space-separated tokens, each with
// the line it starts on, so that every complaint can name its line.
#pragma once

#include <cstdio>
#include <string>
#include <string_view>

namespace patch {

struct Token {
    std::string_view text; // never empty
    int line = 0;          // 1-based
};

class TokenReader {
public:
    explicit TokenReader(std::string_view text) : text_(text) {}
    // The next token; false at the end of the text.  Always advances.
    bool next(Token& tok);

private:
    std::string_view text_;
    size_t pos_ = 0;
    int line_ = 1;
};

// A token beginning with % ends a block.
inline bool is_terminator(const Token& t)
{
    return t.text.front() == '%';
}

// The whole of a stream, read from where it stands to its end.
std::string read_all(std::FILE* fp);

} // namespace patch
