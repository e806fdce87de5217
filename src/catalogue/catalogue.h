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

inline constexpr int kCatalogueCapacity = 120;
extern ITEMID id[kCatalogueCapacity];
extern int itemcnt;

// Rows of the map view's menu table; rows 11-14 hold the category ranges
// (11 ENEMY, 12 SPECIAL, 13 WEAPON, 14 MISC) and are written here only.
struct START_END {
    int16_t start, end, cnt;
};
inline constexpr int kMenuRows = 40;
extern START_END Mrows[kMenuRows];

void items_set(); // builds the catalogue (once per run)
void add_item(int16_t x, const char* str, int16_t sty);
int16_t itemstyle(int16_t x);   // NO_VALUE when not in the catalogue
const char* itemstr(int16_t x); // "Not in list******" when not in the catalogue
const char* elemstr(int code);  // 0-10

void reset(); // empty catalogue (tests)

} // namespace cat
