// UMAPINFO, the text lump in which Boom-compatible engines find a map's
// name, author, music, sky, par time and the maps after it.  A lump is read
// into its map entries with the place of every part in the text, so that an
// edit changes only the bytes of the entry it touches: the other entries,
// the other maps, the comments and the layout stay as the author wrote them.
//
//   umi::Parsed read = umi::parse(text);
//   if (read.ok()) text = umi::with_value(*read.document, "MAP01", "levelname", {"Hall"});
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace umi {

// Bytes [begin, end) of the text.
struct Span {
    size_t begin = 0, end = 0;
};

struct Value {
    enum class Kind { String, Number, Word };
    Kind kind = Kind::String;
    std::string text; // a string without its quotes, escapes resolved
};

// `key = value, value ...`; the key in lower case, as the engines match it.
struct Entry {
    std::string key;
    Span whole;  // from the key to the end of the last value
    Span values; // from the first value to the end of the last
    std::vector<Value> list;
};

// `MAP name { entries }`; the name in upper case.
struct MapEntry {
    std::string name;
    Span whole; // from MAP to the closing brace, inclusive
    size_t open_brace = 0, close_brace = 0;
    std::vector<Entry> entries;

    // The last entry of `key`, as the engines take the last; none when absent.
    const Entry* find(std::string_view key) const;
};

struct Document {
    std::string text;
    std::vector<MapEntry> maps;

    // The last entry of map `name` (any case); none when the lump has none.
    const MapEntry* find(std::string_view name) const;
};

struct Parsed {
    std::optional<Document> document;
    // Why the text is not UMAPINFO, with its line: "line 3: expected '='
    // after levelname".
    std::string error;
    bool ok() const { return document.has_value(); }
};

Parsed parse(std::string_view text);

// The text of `doc` with `key` of map `map` set to `value` (its last entry
// edited in place, else a line added before the map's closing brace, else a
// new map entry at the end), or with every entry of `key` removed when
// `value` is empty.  Nothing else in the text changes.
std::string with_value(const Document& doc, std::string_view map, std::string_view key,
                       const std::optional<Value>& value);

// A value as it is written: a string quoted, with \ before " and \.
std::string written(const Value& v);

} // namespace umi
