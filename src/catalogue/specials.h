// The linedef specials and sector types of Doom and Doom II, by number,
// with the names mappers know them by, and the names of a linedef's flag
// bits.  The map view shows and picks them by name; the checks ask which
// numbers the engine acts on.
#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "catalogue/target.h"

namespace cat {

// What a linedef special moves or does; the pick list groups by it.
enum class SpecialKind {
    Doors,
    Lifts,
    Floors,
    Ceilings,
    Teleporters,
    Exits,
    Lights,
    Stairs,
    Crushers,
    Scrollers,
    Other
};
inline constexpr int kSpecialKinds = static_cast<int>(SpecialKind::Other) + 1;

struct LineSpecial {
    int16_t number;
    // How it is set off: W (walk over), S (switch), G (gunshot), D (door,
    // used from its side), with 1 (once) or R (repeatable); "" for a
    // special that acts by itself (the scrolling wall).
    const char* trigger;
    const char* name; // "Door Open Wait Close"
    SpecialKind kind;
};

struct SectorType {
    int16_t number;
    const char* name; // "Secret"
};

// Every special the engine acts on, in number order.
std::span<const LineSpecial> line_specials();
// The special numbered `number`; nullptr for 0 (none) and any number the
// engine does not know.
const LineSpecial* line_special(int number);
const char* kind_name(SpecialKind kind); // "Doors"

// Every sector type the engine takes, in number order, 0 (normal) first.
std::span<const SectorType> sector_types();
const SectorType* sector_type(int number); // nullptr when not known

// The texts the screens show: "1 DR Door Open Wait Close", "0 no special",
// "200 unknown special"; "9 Secret", "15 unknown type".
std::string special_label(int number);
std::string sector_type_label(int number);

// The name of a linedef flag bit (0-8): "impassable" ... "always on map";
// nullptr for a bit the games do not use.
inline constexpr int kLineFlagBits = 9;
const char* line_flag_name(int bit);

// The same for a map made for `target`: Boom's, MBF's and MBF21's specials
// join Doom's, a generalized type is named from its bits, a sector type's
// bits above Doom's are named ("0x00C0 damage 10, secret").  For the
// vanilla target each is the one above.
std::span<const LineSpecial> line_specials(Target target);
const LineSpecial* line_special(int number, Target target);
// Whether the engines of the target act on the special (0 included) or
// the sector type.
bool special_known(int number, Target target);
bool sector_type_known(int number, Target target);
std::string special_label(int number, Target target);
std::string sector_type_label(int number, Target target);

// The linedef flag bits a target's engines read (9, 10 for Boom and MBF,
// 14 for MBF21) and their names: Boom's "passes use" (bit 9), MBF21's
// "blocks walkers" (land monsters: the name fits the menu panel's row) and
// "blocks players" (bits 12, 13); nullptr for a
// bit in between that none of them reads.
int line_flag_bits(Target target);
const char* line_flag_name(int bit, Target target);

// The thing flag bits past Doom's five: Boom's "not in deathmatch" (bit 5)
// and "not in co-op" (bit 6), MBF's "friendly" (bit 7); nullptr for a bit
// the target's engines do not read.
const char* thing_flag_name(int bit, Target target);

} // namespace cat
