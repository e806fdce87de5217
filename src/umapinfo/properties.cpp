// The properties page's fields: their values as the lump has them, and
// what a typed value must be so that the engines read it as meant.
#include "umapinfo/properties.h"

#include <cctype>

namespace umi {

namespace {

std::string upper(std::string_view s)
{
    std::string out(s);
    for (char& c : out) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return out;
}

bool all_digits(std::string_view s)
{
    if (s.empty()) return false;
    for (char c : s)
        if (!std::isdigit(static_cast<unsigned char>(c))) return false;
    return true;
}

// Printable, and without the quote and backslash that not every engine's
// reader takes escaped inside a string.
bool plain_text(std::string_view s)
{
    for (char c : s)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F || c == '"' || c == '\\')
            return false;
    return true;
}

// The characters DOOM's lump and texture names are made of.
bool lump_name(std::string_view s)
{
    if (s.empty() || s.size() > 8) return false;
    for (char c : s)
        if (!std::isalnum(static_cast<unsigned char>(c)) &&
            std::string_view("_-[]").find(c) == std::string_view::npos)
            return false;
    return true;
}

} // namespace

bool is_map_name(std::string_view name)
{
    const std::string n = upper(name);
    if (n.size() == 4 && n[0] == 'E' && n[2] == 'M')
        return n[1] >= '1' && n[1] <= '9' && n[3] >= '1' && n[3] <= '9';
    return n.size() == 5 && n.compare(0, 3, "MAP") == 0 && all_digits(n.substr(3)) &&
           n.substr(3) != "00";
}

std::string value_of(const Document& doc, std::string_view map, std::string_view key)
{
    const MapEntry* m = doc.find(map);
    const Entry* e = m ? m->find(key) : nullptr;
    return e ? e->list.front().text : "";
}

Checked checked(const Field& field, std::string_view typed)
{
    const std::string label = field.label;
    switch (field.form) {
    case Form::Text:
        if (!plain_text(typed)) return {{}, label + " takes printable characters, but no \" or \\"};
        return {Value{Value::Kind::String, std::string(typed)}, ""};
    case Form::Lump:
        if (!lump_name(typed)) return {{}, label + " is a lump name of 1 to 8 letters and digits"};
        return {Value{Value::Kind::String, upper(typed)}, ""};
    case Form::Seconds:
        if (!all_digits(typed) || typed.size() > 6)
            return {{}, label + " is a whole number of seconds"};
        return {Value{Value::Kind::Number, std::to_string(std::stol(std::string(typed)))}, ""};
    case Form::Map:
        if (!is_map_name(typed))
            return {{}, label + " is a map name (MAP01 to MAP99, E1M1 to E9M9)"};
        return {Value{Value::Kind::String, upper(typed)}, ""};
    }
    return {};
}

} // namespace umi
