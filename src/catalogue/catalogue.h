// The thing catalogue: the known thing types with their display names and
// categories, and the short display names of the map lump type codes.
#pragma once

#include <cstdint>

#include "wad/map.h"

namespace wad {
class Wad;
}

namespace cat {

inline constexpr int16_t STYLE_MISC = 0;
inline constexpr int16_t STYLE_SPECIAL = 1;
inline constexpr int16_t STYLE_ENEMY = 2;
inline constexpr int16_t STYLE_WEAPON = 4;
// The style of a type the catalogue does not know: the value of the
// screens' NO_VALUE marker, which means "no value" wherever it is passed.
inline constexpr int16_t STYLE_NONE = static_cast<int16_t>(0xC868);

struct CatalogueEntry { // `ITEMID`
    int16_t item;
    char name[30];
    int16_t style;
};

// A run of catalogue entries: [start, end), cnt of them.
struct START_END {
    int16_t start, end, cnt;
};

// The categories in the order the map view's menu numbers them.
inline constexpr int kCategoryEnemy = 11, kCategorySpecial = 12, kCategoryWeapon = 13,
                     kCategoryMisc = 14;

// Room for the Doom thing types and the Doom II ones with them.
inline constexpr int kCatalogueCapacity = 128;

// Which thing types a catalogue knows: those of Doom, or those of Doom and
// Doom II together, for maps numbered MAPxx; or Doom's under the classic
// program's names, where types 14 and 23 were "Unknown-Inv".
enum class Things { Doom, Doom2, ClassicDoom };

class ThingCatalogue {
public:
    // Fills the table with the known thing types, group after group; the
    // catalogue filled before is forgotten.  The Doom II types follow the
    // Doom ones within each group, so a Doom catalogue's entries keep their
    // places in both.
    void items_set(Things which = Things::Doom);
    // Appends one entry (the name cut to 29 characters); nothing once the
    // table is full.
    void add_item(int16_t x, const char* str, int16_t sty);

    int itemcnt() const { return itemcnt_; }
    const CatalogueEntry& entry(int i) const { return id_[i]; } // `id`
    // The entries of category 11-14 (kCategoryEnemy ... kCategoryMisc); an
    // empty run for any other number.
    START_END category(int row) const;

    int16_t itemstyle(int16_t x) const;   // STYLE_NONE when not in the catalogue
    const char* itemstr(int16_t x) const; // "Not in list******" when not in it

private:
    void name_classically();
    const CatalogueEntry* find(int16_t x) const;
    template <typename Group, typename More>
    void add_group(int row, const Group& entries, const More& more, bool with_more, int16_t style);

    CatalogueEntry id_[kCatalogueCapacity]{};
    int itemcnt_ = 0;
    START_END categories_[kCategoryMisc - kCategoryEnemy + 1]{};
};

// The catalogue of the known thing types, built on first use: the Doom
// types, or with `which` the Doom II types too.
const ThingCatalogue& known_things(Things which = Things::Doom);
// The catalogue a map's things are named from: Doom II's for a map numbered
// MAPxx, Doom's for an ExMy map.
const ThingCatalogue& things_of(const wad::MapId& id);
// The same for a map of a PWAD played on `iwad`: the IWAD's game decides,
// Doom II's catalogue for an IWAD of MAPxx maps, Doom's for one of ExMy
// maps; without an IWAD (null), the map's numbering.
const ThingCatalogue& things_of(const wad::MapId& id, const wad::Wad* iwad);
// The same, with Doom's types under their classic names unless
// `engine_names`.
const ThingCatalogue& things_of(const wad::MapId& id, const wad::Wad* iwad, bool engine_names);

// Shorthands for known_things().
int16_t itemstyle(int16_t x);
const char* itemstr(int16_t x);

const char* elemstr(int code); // 0-10

} // namespace cat
