// Boom's generalized linedef types (0x2F80 to 0x7FFF): a number whose bit
// fields say what moves, how it is set off and how fast, in words.  And
// Boom's sector types, whose bits above the Doom type add damage, a
// secret, friction and wind.
#pragma once

#include <string>

namespace cat {

inline constexpr int kGeneralizedFirst = 0x2F80;
inline constexpr int kGeneralizedLast = 0x7FFF;

inline bool is_generalized(int number)
{
    return number >= kGeneralizedFirst && number <= kGeneralizedLast;
}

// "Gen floor: W1 down to lowest neighbour floor, slow, no change"; "" for a
// number outside the generalized ranges.
std::string generalized_name(int number);

// Whether the generalized type is set off from its own side (a door
// worked by hand), so that it looks at no tag.
bool generalized_manual(int number);

// The sector type bits Boom adds above the five of Doom's types, and the
// two MBF21 adds above them.
inline constexpr int kSectorDamageMask = 0x0060, kSectorSecret = 0x0080, kSectorFriction = 0x0100,
                     kSectorWind = 0x0200;
inline constexpr int kSectorAltDamage = 0x0400, kSectorKillGrounded = 0x0800;
inline constexpr int kSectorDoomBits = 0x001F;

// The words of the bits above Doom's type: "damage 10, secret"; "" for
// none.  `mbf21` names MBF21's two bits too.
std::string sector_bit_words(int type, bool mbf21);

// The name of sector type bit `bit` (5-11) for the toggles: "damage 5",
// "damage 10", "secret", "friction", "wind", "alternate damage", "kills
// grounded monsters"; nullptr for another bit.
const char* sector_bit_name(int bit);

} // namespace cat
