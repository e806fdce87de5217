// The linedef specials and sector types of Doom and Doom II, by number,
// with the names mappers know them by, and the names of a linedef's flag
// bits.  The map view shows and picks them by name; the checks ask which
// numbers the engine acts on.
#pragma once

#include <cstdint>
#include <span>
#include <string>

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

} // namespace cat
