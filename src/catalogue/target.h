// The engine a map is made for, which decides the tables its specials,
// sector types, flags and things are named and checked from.  The driver
// decides it once for a run and hands it down as a plain value.
#pragma once

#include <optional>
#include <string_view>

namespace wad {
class Wad;
}

namespace cat {

// In the order the main menu steps through them.
enum class Target { Vanilla, Boom, Mbf, Mbf21 };

// "vanilla", "boom", "mbf", "mbf21": the words of the COMPLVL lump, the
// setting and --target.
const char* target_name(Target t);
// The target a word names, in any case; none for any other word.
std::optional<Target> target_named(std::string_view word);
// The one after `t`, back to vanilla after mbf21.
Target next_target(Target t);

// The target the WAD's COMPLVL lump names (its last one); none when it has
// no such lump or the lump names no target.
std::optional<Target> complvl_target(const wad::Wad& w);

// The compatibility level the engines that read -complevel play the
// target at: 9 (Boom), 11 (MBF), 21 (MBF21); 0 for vanilla, which is
// played by the engines that play only Doom's maps.
inline int complevel_of(Target t)
{
    static constexpr int levels[] = {0, 9, 11, 21};
    return levels[static_cast<int>(t)];
}

// Whether the target takes Boom's tables (every target but vanilla), MBF's
// (mbf and mbf21) and MBF21's.
inline bool has_boom(Target t)
{
    return t != Target::Vanilla;
}
inline bool has_mbf(Target t)
{
    return t == Target::Mbf || t == Target::Mbf21;
}
inline bool has_mbf21(Target t)
{
    return t == Target::Mbf21;
}

} // namespace cat
