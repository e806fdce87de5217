// One problem the map checks found: a stable short code that scripts match
// on, how bad it is, the records it concerns and a place in the map to look.
#pragma once

#include <string>
#include <vector>

namespace checks {

// error: an engine may crash or the map cannot be played; warning: it plays
// but something is wrong; note: untidy.  Listings sort by this order.
enum class Severity { Error, Warning, Note };

enum class Kind { Thing, Linedef, Sidedef, Vertex, Sector };

struct Object {
    Kind kind;
    int index;
    bool operator==(const Object&) const = default;
};

struct Problem {
    Severity severity;
    std::string code; // "unclosed-sector"
    std::vector<Object> objects;
    int x = 0, y = 0; // map position
    std::string message;
};

// The problems of one code a map had past those listed: counted, not kept,
// so that a map of any content is checked in memory bounded by its size.
struct Unlisted {
    Severity severity;
    std::string code;
    long long count = 0;
};

// At most this many problems of one code are listed for a map; the rest
// are counted (Unlisted).
inline constexpr int kMostListedPerCode = 100;

const char* severity_name(Severity s); // "error", "warning", "note"
const char* kind_name(Kind k);         // "linedef", ...

} // namespace checks
