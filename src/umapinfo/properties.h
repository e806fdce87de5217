// The map properties a mapper edits most, as UMAPINFO keys: what the
// properties page lists, shows and checks before it writes them.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "umapinfo/umapinfo.h"

namespace umi {

enum class Form {
    Text,    // any printable text: a level name, an author
    Lump,    // a lump or texture name of 1 to 8 characters: music, sky
    Seconds, // a whole number of seconds: the par time
    Map,     // a map name, ExMy or MAPxx: the next maps
};

struct Field {
    const char* key;   // "levelname"
    const char* label; // "Level name"
    Form form;
};

inline constexpr Field kMapFields[] = {
    {"levelname", "Level name", Form::Text},
    {"author", "Author", Form::Text},
    {"music", "Music", Form::Lump},
    {"skytexture", "Sky texture", Form::Lump},
    {"partime", "Par time", Form::Seconds},
    {"next", "Next map", Form::Map},
    {"nextsecret", "Secret exit map", Form::Map},
};

// The first value of `key` in map `map` as text; "" when the map or the
// key is absent.
std::string value_of(const Document& doc, std::string_view map, std::string_view key);

// What was typed for `field`, as the value to write (a lump or map name in
// upper case), or why it cannot be: "Par time is a whole number of seconds".
struct Checked {
    std::optional<Value> value;
    std::string refusal;
};
Checked checked(const Field& field, std::string_view typed);

// Whether `name` is a map name the engines number: E1M1 to E9M9, MAP01 to
// MAP99 (any case).
bool is_map_name(std::string_view name);

} // namespace umi
