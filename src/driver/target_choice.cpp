/*
 * Settles the engine target from the first source that yields one.
 */
#include "driver/target_choice.h"

namespace drv {

cat::Target chosen_target(const std::optional<cat::Target>& given, const wad::Wad& w,
                          const settings::Settings& kept)
{
    if (given) return *given;
    if (const std::optional<cat::Target> lump = cat::complvl_target(w)) return *lump;
    // A kept name that matches no target falls back to Vanilla without an error.
    return cat::target_named(kept.get("target", "vanilla")).value_or(cat::Target::Vanilla);
}

} // namespace drv
