// Editing UMAPINFO in its own text: only the bytes of the value set, or of
// the line removed or added, change, in the text's own line ends and
// indentation, so that a lump written back differs from the author's where
// the user edited and nowhere else.
#include <cctype>

#include "umapinfo/umapinfo.h"

namespace umi {

namespace {

bool blank(std::string_view s)
{
    return s.find_first_not_of(" \t\r") == std::string_view::npos;
}

std::string line_end_of(const std::string& text)
{
    return text.find("\r\n") != std::string::npos ? "\r\n" : "\n";
}

size_t line_start(const std::string& text, size_t at)
{
    const size_t nl = at == 0 ? std::string::npos : text.rfind('\n', at - 1);
    return nl == std::string::npos ? 0 : nl + 1;
}

// The blanks before `at` when nothing else stands before it on its line.
std::optional<std::string> indent_before(const std::string& text, size_t at)
{
    const size_t start = line_start(text, at);
    const std::string lead = text.substr(start, at - start);
    if (!blank(lead)) return std::nullopt;
    return lead;
}

// `text` without `e`: its whole line when nothing else is on it.
std::string without(const std::string& text, const Entry& e)
{
    const size_t start = line_start(text, e.whole.begin);
    size_t end = text.find('\n', e.whole.end);
    const size_t line_end = end == std::string::npos ? text.size() : end;
    if (blank(std::string_view(text).substr(start, e.whole.begin - start)) &&
        blank(std::string_view(text).substr(e.whole.end, line_end - e.whole.end)))
        return text.substr(0, start) +
               text.substr(end == std::string::npos ? text.size() : end + 1);
    return text.substr(0, e.whole.begin) + text.substr(e.whole.end);
}

// `key = value` added as the last entry of `m`.
std::string added(const std::string& text, const MapEntry& m, const std::string& line)
{
    const std::string eol = line_end_of(text);
    std::string indent = "    ";
    if (!m.entries.empty())
        indent = indent_before(text, m.entries.back().whole.begin).value_or(indent);
    if (indent_before(text, m.close_brace)) {
        const size_t at = line_start(text, m.close_brace);
        return text.substr(0, at) + indent + line + eol + text.substr(at);
    }
    // On the brace's line: kept apart from what stands before the brace.
    const char before = text[m.close_brace - 1];
    const std::string lead = before == ' ' || before == '\t' ? "" : " ";
    return text.substr(0, m.close_brace) + lead + line + " " + text.substr(m.close_brace);
}

std::string new_map(const std::string& text, std::string_view map, const std::string& line)
{
    const std::string eol = line_end_of(text);
    std::string out = text;
    if (!out.empty() && out.back() != '\n') out += eol;
    if (!out.empty()) out += eol;
    return out + "MAP " + std::string(map) + eol + "{" + eol + "    " + line + eol + "}" + eol;
}

} // namespace

std::string written(const Value& v)
{
    if (v.kind != Value::Kind::String) return v.text;
    std::string out = "\"";
    for (char c : v.text) {
        if (c == '"' || c == '\\') out += '\\';
        out += c;
    }
    return out + "\"";
}

std::string with_value(const Document& doc, std::string_view map, std::string_view key_given,
                       const std::optional<Value>& value)
{
    std::string key(key_given);
    for (char& c : key) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    const MapEntry* m = doc.find(map);
    if (!value) {
        if (!m) return doc.text;
        std::string text = doc.text;
        // Back to front, so that the places of the earlier ones still hold.
        for (auto e = m->entries.rbegin(); e != m->entries.rend(); ++e)
            if (e->key == key) text = without(text, *e);
        return text;
    }
    const std::string line = key + " = " + written(*value);
    if (!m) return new_map(doc.text, map, line);
    if (const Entry* e = m->find(key))
        return doc.text.substr(0, e->values.begin) + written(*value) +
               doc.text.substr(e->values.end);
    return added(doc.text, *m, line);
}

} // namespace umi
