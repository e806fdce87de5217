// Reading UMAPINFO: map entries of `key = value` lines, with C and C++
// comments anywhere between the parts.  Every part keeps its place in the
// text for the edits; a text that is not UMAPINFO is refused with the line
// it went wrong on, never half read.
#include <cctype>
#include <stdexcept>

#include "umapinfo/umapinfo.h"

namespace umi {

namespace {

enum class Tok { End, Word, Number, String, Open, Close, Equals, Comma };

// A token's span covers its bytes in the text, quotes included for a string, while its text leaves
// the quotes out. At the end of the text the span is empty and the kind stays End.
struct Token {
    Tok kind = Tok::End;
    Span span;
    std::string text; // a word as written, a number, a string's contents
};

// Thrown by the scanner and the parser alike to give up from any depth; parse() catches it and
// hands its message on as the error.
struct Refused : std::runtime_error {
    using std::runtime_error::runtime_error;
};

bool word_start(char c)
{
    // The cast matters: std::isalpha is undefined for a negative char, which a byte above 0x7F can
    // be.
    return std::isalpha(static_cast<unsigned char>(c)) || c == '_';
}

bool word_char(char c)
{
    return std::isalnum(static_cast<unsigned char>(c)) || c == '_';
}

bool digit(char c)
{
    return std::isdigit(static_cast<unsigned char>(c)) != 0;
}

std::string upper(std::string s)
{
    for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return s;
}

std::string lower(std::string s)
{
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

class Scanner {
public:
    explicit Scanner(std::string_view text) : text_(text)
    {
        // The mark is stepped over, not cut off, so that spans still count bytes from the start of
        // the whole text.
        if (text_.substr(0, 3) == "\xEF\xBB\xBF") at_ = 3; // a UTF-8 mark
    }

    // The next token, past blanks and comments.
    Token next()
    {
        skip_blanks();
        Token t;
        // Taken after the blanks, so that a span begins on the token's own first byte.
        t.span = {at_, at_};
        if (at_ >= text_.size()) return t;
        const char c = text_[at_];
        if (c == '"') {
            string_token(t);
        } else if (word_start(c)) {
            while (at_ < text_.size() && word_char(text_[at_])) ++at_;
            t.kind = Tok::Word;
        } else if (digit(c) ||
                   ((c == '-' || c == '+') && at_ + 1 < text_.size() && digit(text_[at_ + 1]))) {
            // This byte is the sign or the first digit. Digits and dots then follow in any mix, so
            // 1.2.3 is one number; a sign with no digit right after it ends up in punctuation()
            // and is refused.
            ++at_;
            while (at_ < text_.size() && (digit(text_[at_]) || text_[at_] == '.')) ++at_;
            t.kind = Tok::Number;
        } else {
            // An unexpected character throws here, before at_ moves on, so that the message names
            // the line it stands on.
            t.kind = punctuation(c);
            ++at_;
        }
        t.span.end = at_;
        // string_token() has already filled in a string's text, with the escapes resolved; copying
        // the span would bring the quotes and backslashes back.
        if (t.kind != Tok::String)
            t.text = std::string(text_.substr(t.span.begin, at_ - t.span.begin));
        return t;
    }

    // "line 3: " for the line of byte `at`.
    std::string line_of(size_t at) const
    {
        int line = 1;
        for (size_t i = 0; i < at && i < text_.size(); ++i) line += text_[i] == '\n';
        return "line " + std::to_string(line) + ": ";
    }

private:
    Tok punctuation(char c) const
    {
        switch (c) {
        case '{': return Tok::Open;
        case '}': return Tok::Close;
        case '=': return Tok::Equals;
        case ',': return Tok::Comma;
        default: break;
        }
        // Unsigned, so that byte 0xE9 prints as 0xE9 and not as a sign-extended int.
        const auto byte = static_cast<unsigned char>(c);
        char shown[16];
        if (std::isprint(byte))
            std::snprintf(shown, sizeof shown, "'%c'", c);
        else
            std::snprintf(shown, sizeof shown, "byte 0x%02X", byte);
        throw Refused(line_of(at_) + "unexpected " + shown);
    }

    void string_token(Token& t)
    {
        // The opening quote's place is kept for the message: a missing closing quote shows only at
        // the end of the text, far from the line to mend. Line feeds inside a string are accepted.
        const size_t start = at_++;
        t.kind = Tok::String;
        for (;;) {
            if (at_ >= text_.size())
                throw Refused(line_of(start) + "a string has no closing quote");
            const char c = text_[at_++];
            if (c == '"') return;
            // Whatever follows the backslash is taken as it is: \" gives a quote and \n the letter
            // n. This undoes what written() adds. A backslash as the very last byte is kept, and
            // the next round refuses the open string.
            if (c == '\\' && at_ < text_.size()) {
                t.text += text_[at_++];
                continue;
            }
            t.text += c;
        }
    }

    void skip_blanks()
    {
        while (at_ < text_.size()) {
            const char c = text_[at_];
            if (c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f' || c == '\v') {
                ++at_;
            } else if (text_.compare(at_, 2, "//") == 0) {
                while (at_ < text_.size() && text_[at_] != '\n') ++at_;
            } else if (text_.compare(at_, 2, "/*") == 0) {
                const size_t end = text_.find("*/", at_ + 2);
                if (end == std::string_view::npos)
                    throw Refused(line_of(at_) + "a comment has no closing */");
                at_ = end + 2;
            } else {
                return;
            }
        }
    }

    std::string_view text_;
    size_t at_ = 0;
};

// What a token is called in a message: "'levelname'", "the end of the text".
std::string shown(const Token& t)
{
    switch (t.kind) {
    case Tok::End: return "the end of the text";
    case Tok::String: return "a string";
    default: return "'" + t.text + "'";
    }
}

// A recursive descent parser with one token of lookahead: tok_ is the next token not yet used up.
// map_entry() and entry() start on their first token and leave tok_ just past their last; value()
// only looks at tok_.
class Parser {
public:
    explicit Parser(std::string_view text) : scan_(text) { take(); }

    // `text` must be the very text the constructor was given, since the spans are places in it and
    // the edits apply them to doc.text.
    Document document(std::string_view text)
    {
        Document doc;
        doc.text = std::string(text);
        while (tok_.kind != Tok::End) doc.maps.push_back(map_entry());
        return doc;
    }

private:
    void take() { tok_ = scan_.next(); }

    [[noreturn]] void refuse(const std::string& why) const
    {
        throw Refused(scan_.line_of(tok_.span.begin) + why);
    }

    MapEntry map_entry()
    {
        if (tok_.kind != Tok::Word || lower(tok_.text) != "map")
            refuse("expected MAP, found " + shown(tok_));
        MapEntry m;
        m.whole.begin = tok_.span.begin;
        take();
        if (tok_.kind != Tok::Word) refuse("expected a map name after MAP, found " + shown(tok_));
        m.name = upper(tok_.text);
        take();
        if (tok_.kind != Tok::Open)
            refuse("expected '{' after MAP " + m.name + ", found " + shown(tok_));
        m.open_brace = tok_.span.begin;
        take();
        while (tok_.kind != Tok::Close) {
            // Without this test the end of the text would be reported as a missing key instead of
            // a missing brace.
            if (tok_.kind == Tok::End) refuse("MAP " + m.name + " has no closing '}'");
            if (tok_.kind != Tok::Word)
                refuse("expected a key or '}' in MAP " + m.name + ", found " + shown(tok_));
            m.entries.push_back(entry());
        }
        m.close_brace = tok_.span.begin;
        m.whole.end = tok_.span.end;
        take();
        return m;
    }

    Entry entry()
    {
        Entry e;
        e.key = lower(tok_.text);
        e.whole.begin = tok_.span.begin;
        take();
        if (tok_.kind != Tok::Equals)
            refuse("expected '=' after " + e.key + ", found " + shown(tok_));
        take();
        // For `next = "MAP02"` at the start of a text, whole is [0, 14) and values is [7, 14), the
        // quotes included, so an edit can replace the value as written.
        e.values.begin = tok_.span.begin;
        for (;;) {
            e.list.push_back(value(e.key));
            // Must come before take(), which replaces tok_ and with it the place where this value
            // ends.
            e.values.end = e.whole.end = tok_.span.end;
            take();
            // A comma demands another value, so a trailing one is refused in value(). Anything
            // else ends the entry; no line end is needed between entries.
            if (tok_.kind != Tok::Comma) return e;
            take();
        }
    }

    Value value(const std::string& key) const
    {
        switch (tok_.kind) {
        case Tok::String: return {Value::Kind::String, tok_.text};
        case Tok::Number: return {Value::Kind::Number, tok_.text};
        case Tok::Word: return {Value::Kind::Word, tok_.text};
        default: refuse("expected a value for " + key + ", found " + shown(tok_));
        }
    }

    Scanner scan_;
    Token tok_;
};

} // namespace

Parsed parse(std::string_view text)
{
    Parsed out;
    try {
        Parser parser(text);
        // The document is set only once the whole text has been read, so a refusal leaves it
        // empty. Other exceptions, such as running out of memory, pass through to the caller.
        out.document = parser.document(text);
    } catch (const Refused& refused) {
        out.error = refused.what();
    }
    return out;
}

} // namespace umi
