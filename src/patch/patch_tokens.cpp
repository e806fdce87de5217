#include "patch/patch_tokens.h"

namespace patch {

namespace {

// The white space of the C locale; CR of CR LF line ends is one of them.
bool is_blank(char c)
{
    return c == ' ' || c == '\n' || c == '\t' || c == '\r' || c == '\v' || c == '\f';
}

} // namespace

bool TokenReader::next(Token& tok)
{
    while (pos_ < text_.size() && is_blank(text_[pos_])) {
        if (text_[pos_] == '\n') ++line_;
        ++pos_;
    }
    if (pos_ == text_.size()) return false;
    const size_t start = pos_;
    while (pos_ < text_.size() && !is_blank(text_[pos_])) ++pos_;
    tok.text = text_.substr(start, pos_ - start);
    tok.line = line_;
    return true;
}

std::string read_all(std::FILE* fp)
{
    std::string text;
    char chunk[1 << 16];
    size_t n;
    while ((n = std::fread(chunk, 1, sizeof chunk, fp)) > 0) text.append(chunk, n);
    return text;
}

} // namespace patch
