/*
 * Turns a target into its word and a word back into a target, and reads the one a WAD names for
 * itself. A lump's text goes through target_named, so it is matched by the same rules as any other
 * word.
 */
#include "catalogue/target.h"

#include <cctype>
#include <string>
#include <vector>

#include "wad/wad.h"

namespace cat {

namespace {

// Indexed by the value of Target, so the words must stand in the enum's order; the loop in
// target_named counts four of them.
constexpr const char* kNames[] = {"vanilla", "boom", "mbf", "mbf21"};

// NUL counts as blank, so a lump padded with zeros still matches.
bool is_blank(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\0';
}

} // namespace

const char* target_name(Target t)
{
    return kNames[static_cast<int>(t)];
}

// Blanks go from the ends only: " MBF21\r\n" gives mbf21, while "mbf 21" or an empty word gives
// none.
std::optional<Target> target_named(std::string_view word)
{
    while (!word.empty() && is_blank(word.front())) word.remove_prefix(1);
    while (!word.empty() && is_blank(word.back())) word.remove_suffix(1);
    std::string lower(word);
    for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    for (int i = 0; i < 4; ++i)
        if (lower == kNames[i]) return static_cast<Target>(i);
    return std::nullopt;
}

Target next_target(Target t)
{
    return t == Target::Mbf21 ? Target::Vanilla : static_cast<Target>(static_cast<int>(t) + 1);
}

std::optional<Target> complvl_target(const wad::Wad& w)
{
    const std::optional<std::vector<std::byte>> lump = w.named_lump("COMPLVL");
    // A word, with room for blanks and a line end around it.
    if (!lump || lump->size() > 64) return std::nullopt;
    // The lump's bytes carry no terminator, so the length is passed along.
    return target_named(std::string(reinterpret_cast<const char*>(lump->data()), lump->size()));
}

} // namespace cat
