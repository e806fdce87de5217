/*
 * Turns single problems, the counts of those left unlisted and the tally of a run into strings,
 * each in a plain form and a JSON form. The functions that build them only return text, with no
 * newline at its end, so writing it out and ending the line is left to the caller. Map names and
 * messages go through an escaping helper that suits the form, while severity names, codes and kind
 * names are put in unescaped and so must hold no quote, backslash or control character. A Tally is
 * filled by its count methods before a summary is made from it.
 */
#include "checks/listing.h"

#include <algorithm>
#include <cstdio>

namespace checks {

namespace {

// Names come from the file and may hold any byte: the listing shows what
// is not printable ASCII as \xNN, so that a line stays one line.
std::string printable(const std::string& text)
{
    std::string out;
    for (const char ch : text) {
        // Where char is signed, a byte such as 0xe9 is negative: it would reach snprintf as
        // ffffffe9 instead of e9.
        const auto c = static_cast<unsigned char>(ch);
        if (c >= 0x20 && c < 0x7f) {
            out += ch;
        } else {
            char hex[8];
            std::snprintf(hex, sizeof hex, "\\x%02x", c);
            out += hex;
        }
    }
    return out;
}

// A JSON string: any byte not printable ASCII as \u00NN, so that the line
// is valid UTF-8 whatever the file held.
std::string json_string(const std::string& text)
{
    std::string out = "\"";
    for (const char ch : text) {
        const auto c = static_cast<unsigned char>(ch);
        // Both characters lie in the printable range, so they must be caught before the next test:
        // copied bare, a quote would end the string early.
        if (ch == '"' || ch == '\\') {
            out += '\\';
            out += ch;
        } else if (c >= 0x20 && c < 0x7f) {
            out += ch;
        } else {
            char hex[8];
            std::snprintf(hex, sizeof hex, "\\u%04x", c);
            out += hex;
        }
    }
    return out + "\"";
}

std::string plural(int n, const char* one, const char* many)
{
    return std::to_string(n) + " " + (n == 1 ? one : many);
}

// 4499907 as "4,499,907".
std::string grouped(long long n)
{
    const std::string digits = std::to_string(n);
    std::string out;
    for (size_t i = 0; i < digits.size(); ++i) {
        // A comma goes before a digit when the digits left, itself included, are a multiple of
        // three: of the 7 in 4499907, at i = 1 (6 left) and i = 4 (3 left). Without i > 0, a
        // number of six digits would begin with a comma. A minus sign would count as a digit, so n
        // is to be zero or more.
        if (i > 0 && (digits.size() - i) % 3 == 0) out += ',';
        out += digits[i];
    }
    return out;
}

} // namespace

// Only the three severity counts change here; maps, unreadable and not_checked are left to the
// caller.
void Tally::count(const Problem& p)
{
    switch (p.severity) {
    case Severity::Error: ++errors; break;
    case Severity::Warning: ++warnings; break;
    case Severity::Note: ++notes; break;
    }
}

void Tally::count(const Unlisted& u)
{
    // The count is capped at 1,073,741,824 before it is narrowed, so that the cast to int keeps
    // its value.
    const int n = static_cast<int>(std::min<long long>(u.count, 1 << 30));
    switch (u.severity) {
    case Severity::Error: errors += n; break;
    case Severity::Warning: warnings += n; break;
    case Severity::Note: notes += n; break;
    }
}

std::string unlisted_line(const std::string& map, const Unlisted& u)
{
    return printable(map) + " " + severity_name(u.severity) + " " + u.code + " and " +
           grouped(u.count) + " more " + u.code;
}

std::string unlisted_json(const std::string& map, const Unlisted& u)
{
    // The number goes in without grouping, since a JSON number cannot hold commas.
    return "{\"map\":" + json_string(map) + ",\"severity\":\"" + severity_name(u.severity) +
           "\",\"code\":\"" + u.code + "\",\"more\":" + std::to_string(u.count) + "}";
}

std::string problem_line(const std::string& map, const Problem& p)
{
    std::string line = printable(map) + " " + severity_name(p.severity) + " " + p.code + " ";
    // A problem of the whole map names no object, as with a count over the vanilla limits, and
    // reads "MAP01 error vanilla-limit map at (0,0): ...". The JSON form gives an empty array
    // instead.
    if (p.objects.empty()) line += "map";
    for (size_t i = 0; i < p.objects.size(); ++i) {
        if (i > 0) line += ", ";
        line +=
            std::string(kind_name(p.objects[i].kind)) + " " + std::to_string(p.objects[i].index);
    }
    return line + " at (" + std::to_string(p.x) + "," + std::to_string(p.y) +
           "): " + printable(p.message);
}

std::string problem_json(const std::string& map, const Problem& p)
{
    std::string line = "{\"map\":" + json_string(map) + ",\"severity\":\"" +
                       severity_name(p.severity) + "\",\"code\":\"" + p.code + "\",\"objects\":[";
    for (size_t i = 0; i < p.objects.size(); ++i) {
        if (i > 0) line += ",";
        line += std::string("{\"kind\":\"") + kind_name(p.objects[i].kind) +
                "\",\"index\":" + std::to_string(p.objects[i].index) + "}";
    }
    return line + "],\"x\":" + std::to_string(p.x) + ",\"y\":" + std::to_string(p.y) +
           ",\"message\":" + json_string(p.message) + "}";
}

std::string summary_line(const Tally& t)
{
    std::string line =
        plural(t.maps, "map", "maps") + " checked: " + plural(t.errors, "error", "errors") + ", " +
        plural(t.warnings, "warning", "warnings") + ", " + plural(t.notes, "note", "notes");
    // Unreadable maps are mentioned only when there are some; the JSON summary has the field even
    // at 0, so that its keys stay the same.
    if (t.unreadable > 0) line += "; " + plural(t.unreadable, "map", "maps") + " could not be read";
    for (const std::string& what : t.not_checked) line += "; " + what;
    return line;
}

std::string summary_json(const Tally& t)
{
    std::string line = "{\"summary\":{\"maps\":" + std::to_string(t.maps) +
                       ",\"unreadable\":" + std::to_string(t.unreadable) +
                       ",\"errors\":" + std::to_string(t.errors) +
                       ",\"warnings\":" + std::to_string(t.warnings) +
                       ",\"notes\":" + std::to_string(t.notes) + ",\"not_checked\":[";
    for (size_t i = 0; i < t.not_checked.size(); ++i) {
        if (i > 0) line += ",";
        line += json_string(t.not_checked[i]);
    }
    return line + "]}}";
}

} // namespace checks
