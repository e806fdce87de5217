// The public tables of Doom's and Doom II's linedef specials and sector
// types.  Both games run the same engine, so one table serves both.
#include "catalogue/specials.h"

#include <algorithm>
#include <cstdio>
#include <vector>

#include "catalogue/boom_specials.h"
#include "catalogue/generalized.h"

namespace cat {

namespace {

using K = SpecialKind;

// Turns the numbers of line specials, sector types, special kinds and line flags into names. Two
// tables hold one row per known number, and by_number finds a row in them by binary search.
// line_special and sector_type hand out that row or null, and the two label functions build a text
// from it, with a fallback wording for a number that has no row. Kinds and flag bits index plain
// name arrays instead. The tables are constant, so the functions share no changing state and may
// be called in any order.
constexpr LineSpecial kSpecials[] = {
    {1, "DR", "Door Open Wait Close", K::Doors},
    {2, "W1", "Door Open Stay", K::Doors},
    {3, "W1", "Door Close Stay", K::Doors},
    {4, "W1", "Door Open Wait Close", K::Doors},
    {5, "W1", "Floor Raise to Lowest Ceiling", K::Floors},
    {6, "W1", "Crusher Start Fast", K::Crushers},
    {7, "S1", "Stairs Raise by 8", K::Stairs},
    {8, "W1", "Stairs Raise by 8", K::Stairs},
    {9, "S1", "Donut", K::Floors},
    {10, "W1", "Lift Lower Wait Raise", K::Lifts},
    {11, "S1", "Exit Level", K::Exits},
    {12, "W1", "Light to Brightest Adjacent", K::Lights},
    {13, "W1", "Light Change to 255", K::Lights},
    {14, "S1", "Floor Raise by 32 Change Texture", K::Floors},
    {15, "S1", "Floor Raise by 24 Change Texture", K::Floors},
    {16, "W1", "Door Close Wait Open", K::Doors},
    {17, "W1", "Light Start Blinking", K::Lights},
    {18, "S1", "Floor Raise to Next Higher", K::Floors},
    {19, "W1", "Floor Lower to Highest Adjacent", K::Floors},
    {20, "S1", "Floor Raise to Next Higher Change Texture", K::Floors},
    {21, "S1", "Lift Lower Wait Raise", K::Lifts},
    {22, "W1", "Floor Raise to Next Higher Change Texture", K::Floors},
    {23, "S1", "Floor Lower to Lowest Adjacent", K::Floors},
    {24, "G1", "Floor Raise to Lowest Ceiling", K::Floors},
    {25, "W1", "Crusher Start Slow", K::Crushers},
    {26, "DR", "Door Open Wait Close Blue Key", K::Doors},
    {27, "DR", "Door Open Wait Close Yellow Key", K::Doors},
    {28, "DR", "Door Open Wait Close Red Key", K::Doors},
    {29, "S1", "Door Open Wait Close", K::Doors},
    {30, "W1", "Floor Raise by Shortest Lower Texture", K::Floors},
    {31, "D1", "Door Open Stay", K::Doors},
    {32, "D1", "Door Open Stay Blue Key", K::Doors},
    {33, "D1", "Door Open Stay Red Key", K::Doors},
    {34, "D1", "Door Open Stay Yellow Key", K::Doors},
    {35, "W1", "Light Change to 35", K::Lights},
    {36, "W1", "Floor Lower to 8 Above Highest Fast", K::Floors},
    {37, "W1", "Floor Lower to Lowest Change Texture and Type", K::Floors},
    {38, "W1", "Floor Lower to Lowest Adjacent", K::Floors},
    {39, "W1", "Teleport", K::Teleporters},
    {40, "W1", "Ceiling Raise to Highest Ceiling", K::Ceilings},
    {41, "S1", "Ceiling Lower to Floor", K::Ceilings},
    {42, "SR", "Door Close Stay", K::Doors},
    {43, "SR", "Ceiling Lower to Floor", K::Ceilings},
    {44, "W1", "Ceiling Lower to 8 Above Floor", K::Ceilings},
    {45, "SR", "Floor Lower to Highest Adjacent", K::Floors},
    {46, "GR", "Door Open Stay", K::Doors},
    {47, "G1", "Floor Raise to Next Higher Change Texture", K::Floors},
    {48, "", "Scroll Texture Left", K::Scrollers},
    {49, "S1", "Crusher Start Slow", K::Crushers},
    {50, "S1", "Door Close Stay", K::Doors},
    {51, "S1", "Secret Exit", K::Exits},
    {52, "W1", "Exit Level", K::Exits},
    {53, "W1", "Lift Start Moving Up and Down", K::Lifts},
    {54, "W1", "Lift Stop", K::Lifts},
    {55, "S1", "Floor Raise to 8 Below Ceiling Crush", K::Floors},
    {56, "W1", "Floor Raise to 8 Below Ceiling Crush", K::Floors},
    {57, "W1", "Crusher Stop", K::Crushers},
    {58, "W1", "Floor Raise by 24", K::Floors},
    {59, "W1", "Floor Raise by 24 Change Texture and Type", K::Floors},
    {60, "SR", "Floor Lower to Lowest Adjacent", K::Floors},
    {61, "SR", "Door Open Stay", K::Doors},
    {62, "SR", "Lift Lower Wait Raise", K::Lifts},
    {63, "SR", "Door Open Wait Close", K::Doors},
    {64, "SR", "Floor Raise to Lowest Ceiling", K::Floors},
    {65, "SR", "Floor Raise to 8 Below Ceiling Crush", K::Floors},
    {66, "SR", "Floor Raise by 24 Change Texture", K::Floors},
    {67, "SR", "Floor Raise by 32 Change Texture", K::Floors},
    {68, "SR", "Floor Raise to Next Higher Change Texture", K::Floors},
    {69, "SR", "Floor Raise to Next Higher", K::Floors},
    {70, "SR", "Floor Lower to 8 Above Highest Fast", K::Floors},
    {71, "S1", "Floor Lower to 8 Above Highest Fast", K::Floors},
    {72, "WR", "Ceiling Lower to 8 Above Floor", K::Ceilings},
    {73, "WR", "Crusher Start Slow", K::Crushers},
    {74, "WR", "Crusher Stop", K::Crushers},
    {75, "WR", "Door Close Stay", K::Doors},
    {76, "WR", "Door Close Wait Open", K::Doors},
    {77, "WR", "Crusher Start Fast", K::Crushers},
    {79, "WR", "Light Change to 35", K::Lights},
    {80, "WR", "Light to Brightest Adjacent", K::Lights},
    {81, "WR", "Light Change to 255", K::Lights},
    {82, "WR", "Floor Lower to Lowest Adjacent", K::Floors},
    {83, "WR", "Floor Lower to Highest Adjacent", K::Floors},
    {84, "WR", "Floor Lower to Lowest Change Texture and Type", K::Floors},
    {86, "WR", "Door Open Stay", K::Doors},
    {87, "WR", "Lift Start Moving Up and Down", K::Lifts},
    {88, "WR", "Lift Lower Wait Raise", K::Lifts},
    {89, "WR", "Lift Stop", K::Lifts},
    {90, "WR", "Door Open Wait Close", K::Doors},
    {91, "WR", "Floor Raise to Lowest Ceiling", K::Floors},
    {92, "WR", "Floor Raise by 24", K::Floors},
    {93, "WR", "Floor Raise by 24 Change Texture and Type", K::Floors},
    {94, "WR", "Floor Raise to 8 Below Ceiling Crush", K::Floors},
    {95, "WR", "Floor Raise to Next Higher Change Texture", K::Floors},
    {96, "WR", "Floor Raise by Shortest Lower Texture", K::Floors},
    {97, "WR", "Teleport", K::Teleporters},
    {98, "WR", "Floor Lower to 8 Above Highest Fast", K::Floors},
    {99, "SR", "Door Open Stay Fast Blue Key", K::Doors},
    {100, "W1", "Stairs Raise by 16 Fast Crush", K::Stairs},
    {101, "S1", "Floor Raise to Lowest Ceiling", K::Floors},
    {102, "S1", "Floor Lower to Highest Adjacent", K::Floors},
    {103, "S1", "Door Open Stay", K::Doors},
    {104, "W1", "Light Change to Darkest Adjacent", K::Lights},
    {105, "WR", "Door Open Wait Close Fast", K::Doors},
    {106, "WR", "Door Open Stay Fast", K::Doors},
    {107, "WR", "Door Close Stay Fast", K::Doors},
    {108, "W1", "Door Open Wait Close Fast", K::Doors},
    {109, "W1", "Door Open Stay Fast", K::Doors},
    {110, "W1", "Door Close Stay Fast", K::Doors},
    {111, "S1", "Door Open Wait Close Fast", K::Doors},
    {112, "S1", "Door Open Stay Fast", K::Doors},
    {113, "S1", "Door Close Stay Fast", K::Doors},
    {114, "SR", "Door Open Wait Close Fast", K::Doors},
    {115, "SR", "Door Open Stay Fast", K::Doors},
    {116, "SR", "Door Close Stay Fast", K::Doors},
    {117, "DR", "Door Open Wait Close Fast", K::Doors},
    {118, "D1", "Door Open Stay Fast", K::Doors},
    {119, "W1", "Floor Raise to Next Higher", K::Floors},
    {120, "WR", "Lift Lower Wait Raise Fast", K::Lifts},
    {121, "W1", "Lift Lower Wait Raise Fast", K::Lifts},
    {122, "S1", "Lift Lower Wait Raise Fast", K::Lifts},
    {123, "SR", "Lift Lower Wait Raise Fast", K::Lifts},
    {124, "W1", "Secret Exit", K::Exits},
    {125, "W1", "Teleport Monsters Only", K::Teleporters},
    {126, "WR", "Teleport Monsters Only", K::Teleporters},
    {127, "S1", "Stairs Raise by 16 Fast Crush", K::Stairs},
    {128, "WR", "Floor Raise to Next Higher", K::Floors},
    {129, "WR", "Floor Raise to Next Higher Fast", K::Floors},
    {130, "W1", "Floor Raise to Next Higher Fast", K::Floors},
    {131, "S1", "Floor Raise to Next Higher Fast", K::Floors},
    {132, "SR", "Floor Raise to Next Higher Fast", K::Floors},
    {133, "S1", "Door Open Stay Fast Blue Key", K::Doors},
    {134, "SR", "Door Open Stay Fast Red Key", K::Doors},
    {135, "S1", "Door Open Stay Fast Red Key", K::Doors},
    {136, "SR", "Door Open Stay Fast Yellow Key", K::Doors},
    {137, "S1", "Door Open Stay Fast Yellow Key", K::Doors},
    {138, "SR", "Light Change to 255", K::Lights},
    {139, "SR", "Light Change to 35", K::Lights},
    {140, "S1", "Floor Raise by 512", K::Floors},
    {141, "W1", "Crusher Start Slow Silent", K::Crushers},
};

// Rows must stay in ascending order of number, as by_number searches this table too. There is no
// row for 15, so the position of a row is not its number beyond 14: type 16 sits at index 15.
constexpr SectorType kSectorTypes[] = {
    {0, "Normal"},
    {1, "Light Blinks Randomly"},
    {2, "Light Blinks 0.5 s"},
    {3, "Light Blinks 1 s"},
    {4, "Damage 20% and Light Blinks 0.5 s"},
    {5, "Damage 10%"},
    // No effect in either game; kept so that a map that uses it is not
    // called wrong.
    {6, "Unused"},
    {7, "Damage 5%"},
    {8, "Light Glows"},
    {9, "Secret"},
    {10, "Door Closes 30 s After Start"},
    {11, "Damage 20% and End Level"},
    {12, "Light Blinks 0.5 s Synchronized"},
    {13, "Light Blinks 1 s Synchronized"},
    {14, "Door Opens 5 min After Start"},
    {16, "Damage 20%"},
    {17, "Light Flickers Randomly"},
};

// Indexed by the numeric value of SpecialKind, so the names must follow the order of that enum. A
// name too many does not compile, but one too few leaves a null pointer at the end, which
// kind_name would return.
const char* const kKindNames[kSpecialKinds] = {
    "Doors",  "Lifts",  "Floors",   "Ceilings",  "Teleporters", "Exits",
    "Lights", "Stairs", "Crushers", "Scrollers", "Other",
};

const char* const kFlagNames[kLineFlagBits] = {
    "impassable", "blocks monsters", "two-sided",    "upper unpegged", "lower unpegged",
    "secret",     "blocks sound",    "never on map", "always on map",
};

// Serves both tables, whose row types need only a member called number. The table must be sorted
// by it: a row added out of order can make itself or its neighbours impossible to find. The result
// points into the table, or is null when no row has the number.
template <typename T, size_t N>
const T* by_number(const T (&table)[N], int number)
{
    // Finds the first row whose number is not below the one wanted, which is the match or the
    // place where it would stand.
    const auto at = std::lower_bound(std::begin(table), std::end(table), number,
                                     [](const T& e, int n) { return e.number < n; });
    // The end test must come first, since 142 in kSpecials lands past the last row and there is
    // nothing to read. A gap lands on the next row: 78 stops at 79, the numbers differ, and the
    // result is null.
    return at != std::end(table) && at->number == number ? at : nullptr;
}

template <typename T>
const T* by_number(std::span<const T> table, int number)
{
    const auto at = std::lower_bound(table.begin(), table.end(), number,
                                     [](const T& e, int n) { return e.number < n; });
    return at != table.end() && at->number == number ? &*at : nullptr;
}

// Doom's specials with those the target's engines added, in number order.
std::vector<LineSpecial> joined_specials(Target target)
{
    std::vector<LineSpecial> all(std::begin(kSpecials), std::end(kSpecials));
    const auto add = [&all](std::span<const LineSpecial> more) {
        all.insert(all.end(), more.begin(), more.end());
    };
    if (has_boom(target)) add(boom_specials());
    if (has_mbf(target)) add(mbf_specials());
    if (has_mbf21(target)) add(mbf21_specials());
    std::sort(all.begin(), all.end(),
              [](const LineSpecial& a, const LineSpecial& b) { return a.number < b.number; });
    return all;
}

const char* const kBoomLineFlags[] = {"passes use", nullptr, nullptr, "blocks walkers",
                                      "blocks players"};
const char* const kBoomThingFlags[] = {"not in deathmatch", "not in co-op", "friendly"};

} // namespace

// The span views the constant table without copying it, so it stays valid for the whole run. Rows
// come in order of number, not grouped by kind, and a caller that wants one kind has to filter.
std::span<const LineSpecial> line_specials()
{
    return kSpecials;
}

// Null for 0 as well as for unknown numbers, since the table starts at 1; special_label tells the
// two cases apart.
const LineSpecial* line_special(int number)
{
    return by_number(kSpecials, number);
}

const char* kind_name(SpecialKind kind)
{
    const int k = static_cast<int>(kind);
    // Both bounds are tested because a cast can give the enum a value outside its named ones. Such
    // a kind gets an empty text, not null, so the result can be printed directly.
    return k >= 0 && k < kSpecialKinds ? kKindNames[k] : "";
}

// Unlike the line specials, this table includes number 0, so a list made from it offers "Normal"
// as its first row.
std::span<const SectorType> sector_types()
{
    return kSectorTypes;
}

const SectorType* sector_type(int number)
{
    return by_number(kSectorTypes, number);
}

// Builds the number, the trigger and the name, parted by single spaces: 1 gives "1 DR Door Open
// Wait Close". The number always leads, so even an unknown special can be recognised.
std::string special_label(int number)
{
    std::string text = std::to_string(number);
    // Must come before the lookup: 0 has no row and would otherwise be labelled as unknown.
    if (number == 0) return text + " no special";
    const LineSpecial* s = line_special(number);
    if (!s) return text + " unknown special";
    // Special 48 has an empty trigger, and skipping it avoids a double space: "48 Scroll Texture
    // Left". In the usual Doom notation the letter is the way of activation (D door, S switch, W
    // walking over, G gunfire), and 1 or R means once or repeatable.
    if (*s->trigger) text = text + " " + s->trigger;
    return text + " " + s->name;
}

// Type 0 needs no case of its own because it has a row: the result is "0 Normal". Type 15 has none
// and gives "15 unknown type".
std::string sector_type_label(int number)
{
    const SectorType* t = sector_type(number);
    // The std::string around the space is needed, as two character pointers cannot be added; it
    // also makes both branches yield a string.
    return std::to_string(number) + (t ? std::string(" ") + t->name : " unknown type");
}

// Takes the bit's position, 0 for the lowest. Outside the named bits the result is null, not the
// empty text kind_name gives, so a caller must test it before printing.
const char* line_flag_name(int bit)
{
    return bit >= 0 && bit < kLineFlagBits ? kFlagNames[bit] : nullptr;
}

std::span<const LineSpecial> line_specials(Target target)
{
    static const std::vector<LineSpecial> tables[] = {
        joined_specials(Target::Vanilla), joined_specials(Target::Boom),
        joined_specials(Target::Mbf), joined_specials(Target::Mbf21)};
    return tables[static_cast<int>(target)];
}

const LineSpecial* line_special(int number, Target target)
{
    return by_number(line_specials(target), number);
}

bool special_known(int number, Target target)
{
    return number == 0 || line_special(number, target) ||
           (has_boom(target) && is_generalized(number));
}

bool sector_type_known(int number, Target target)
{
    if (!has_boom(target)) return sector_type(number) != nullptr;
    const int known_bits = has_mbf21(target) ? 0x0FFF : 0x03FF;
    return number >= 0 && (number & ~known_bits) == 0 &&
           sector_type(number & kSectorDoomBits) != nullptr;
}

std::string special_label(int number, Target target)
{
    if (!has_boom(target)) return special_label(number);
    if (is_generalized(number)) return std::to_string(number) + " " + generalized_name(number);
    const LineSpecial* s = line_special(number, target);
    if (number == 0 || !s) return special_label(number);
    std::string text = std::to_string(number);
    if (*s->trigger) text = text + " " + s->trigger;
    return text + " " + s->name;
}

std::string sector_type_label(int number, Target target)
{
    if (!has_boom(target) || (number >= 0 && number <= kSectorDoomBits))
        return sector_type_label(number);
    char hex[8];
    std::snprintf(hex, sizeof hex, "0x%04X", number & 0xFFFF);
    if (!sector_type_known(number, target)) return std::string(hex) + " unknown type";
    const int doom = number & kSectorDoomBits;
    std::string text = hex;
    if (doom != 0) text += std::string(" ") + sector_type(doom)->name + ",";
    return text + " " + sector_bit_words(number, has_mbf21(target));
}

int line_flag_bits(Target target)
{
    return has_mbf21(target) ? 14 : has_boom(target) ? 10 : kLineFlagBits;
}

const char* line_flag_name(int bit, Target target)
{
    if (bit < kLineFlagBits || bit >= line_flag_bits(target)) return line_flag_name(bit);
    return kBoomLineFlags[bit - kLineFlagBits];
}

const char* thing_flag_name(int bit, Target target)
{
    if (bit == 5 || bit == 6) return has_boom(target) ? kBoomThingFlags[bit - 5] : nullptr;
    if (bit == 7) return has_mbf(target) ? kBoomThingFlags[2] : nullptr;
    return nullptr;
}

} // namespace cat
