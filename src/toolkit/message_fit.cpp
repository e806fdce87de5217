#include "toolkit/message_fit.h"

namespace con {

namespace {

constexpr char kEllipsis[] = "...";
constexpr size_t kEllipsisSize = sizeof kEllipsis - 1;
// What is kept of a shortened name at the least: enough of its start and
// its end (the extension) to know it by.
constexpr size_t kLeastKept = 8;

bool is_blank(char c)
{
    return c == ' ' || c == '\t' || c == '\n';
}

// Punctuation that closes a sentence or a clause after a name, and a
// parenthesis before it: not part of the name, kept whole.
bool is_trailing_mark(char c)
{
    return c == ':' || c == ',' || c == ';' || c == ')';
}

} // namespace

std::string fit_message(const std::string& text, size_t width)
{
    // A closing line end takes no cell.
    const size_t shown = text.size() - (!text.empty() && text.back() == '\n' ? 1 : 0);
    if (shown <= width) return text;
    const size_t excess = shown - width;
    // The longest word, without the marks around it.
    size_t best_at = 0, best_size = 0;
    for (size_t i = 0; i < text.size();) {
        while (i < text.size() && is_blank(text[i])) ++i;
        size_t end = i;
        while (end < text.size() && !is_blank(text[end])) ++end;
        size_t from = i, to = end;
        if (from < to && text[from] == '(') ++from;
        while (to > from && is_trailing_mark(text[to - 1])) --to;
        if (to - from > best_size) {
            best_at = from;
            best_size = to - from;
        }
        i = end;
    }
    if (best_size < excess + kEllipsisSize + kLeastKept) return text;
    const size_t kept = best_size - excess - kEllipsisSize;
    const size_t head = (kept + 1) / 2, tail = kept / 2;
    return text.substr(0, best_at + head) + kEllipsis + text.substr(best_at + best_size - tail);
}

} // namespace con
