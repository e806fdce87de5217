// The thing catalogue: the known thing types with their display names and
// categories, and the short display names of the map lump type codes.
#pragma once

#include <cstdint>

#include "toolkit/markers.h"

namespace cat {

inline constexpr int16_t STYLE_MISC = 0;
inline constexpr int16_t STYLE_SPECIAL = 1;
inline constexpr int16_t STYLE_ENEMY = 2;
inline constexpr int16_t STYLE_WEAPON = 4;

struct ITEMID {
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

inline constexpr int kCatalogueCapacity = 120;

class ThingCatalogue {
public:
    // Fills the table with the known thing types, group after group; the
    // catalogue filled before is forgotten.
    void items_set();
    // Appends one entry (the name cut to 29 characters); nothing once the
    // table is full.
    void add_item(int16_t x, const char* str, int16_t sty);

    int itemcnt() const { return itemcnt_; }
    const ITEMID& entry(int i) const { return id_[i]; } // `id`
    // The entries of category 11-14 (kCategoryEnemy ... kCategoryMisc); an
    // empty run for any other number.
    START_END category(int row) const;

    int16_t itemstyle(int16_t x) const;   // NO_VALUE when not in the catalogue
    const char* itemstr(int16_t x) const; // "Not in list******" when not in it

private:
    const ITEMID* find(int16_t x) const;
    template <typename Group>
    void add_group(int row, const Group& entries, int16_t style);

    ITEMID id_[kCatalogueCapacity]{};
    int itemcnt_ = 0;
    START_END categories_[kCategoryMisc - kCategoryEnemy + 1]{};
};

// The catalogue of the known thing types, built on first use.
const ThingCatalogue& known_things();

// Shorthands for known_things().
int16_t itemstyle(int16_t x);
const char* itemstr(int16_t x);

const char* elemstr(int code); // 0-10

} // namespace cat
