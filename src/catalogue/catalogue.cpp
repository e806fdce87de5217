// The known thing types.  The map view's "Change item to:" menus list them by
// category in this order, so the groups and their entries keep their places.
#include "catalogue/catalogue.h"

#include <cstring>

namespace cat {

namespace {

struct Entry {
    int16_t item;
    const char* name;
};

constexpr Entry kEnemies[] = {
    {7, "Spider Demon"}, {9, "Former Sargent"},   {16, "Cyborg Baron"},    {58, "Spectre"},
    {3001, "Imp"},       {3002, "Pink Demon"},    {3003, "Baron of Hell"}, {3004, "Former Human"},
    {3005, "Cacodemon"}, {3006, "Flaming Skull"},
};

constexpr Entry kWeapons[] = {
    {2001, "Shotgun"},    {2002, "Chain Gun"}, {2003, "Rocket Launcher"},
    {2004, "Plasma Gun"}, {2005, "Chainsaw"},  {2006, "BFG 9000"},
};

constexpr Entry kSpecials[] = {
    {5, "Blue Key"},
    {6, "Yellow Key"},
    {8, "Backpack"},
    {13, "Red Key"},
    {17, "Energy Cell Pack"},
    {38, "Red Skull Key"},
    {39, "Yellow Skull Key"},
    {40, "Blue Skull Key"},
    {2007, "Clip"},
    {2008, "Shotgun Shells"},
    {2010, "Rocket"},
    {2011, "StimPak"},
    {2012, "Medical Kit"},
    {2013, "Soul Sphere"},
    {2014, "Health Bonus"},
    {2015, "Armor Bonus"},
    {2018, "Security Armor"},
    {2019, "Combat Armor"},
    {2022, "Invulnerability Sphere"},
    {2023, "Berserk Pack"},
    {2024, "Blur Sphere"},
    {2025, "Radiation Suit"},
    {2026, "Computer Map"},
    {2045, "Light Visor"},
    {2046, "Box of Rockets"},
    {2047, "Energy Cell"},
    {2048, "Box of Ammo"},
    {2049, "Box of Shells"},
};

constexpr Entry kMisc[] = {
    {1, "Player 1 Start"},
    {2, "Player 2 Start"},
    {3, "Player 3 Start"},
    {4, "Player 4 Start"},
    {10, "Fried Guy"},
    {11, "DEATHMATCH Start"},
    {12, "Fried Guy-2"},
    {14, "Unknown-Inv: 0x0e"},
    {15, "Dead Marine"},
    {18, "Dead Former Human"},
    {19, "Dead Former Sargent"},
    {20, "Dead Imp"},
    {21, "Dead Pink Demon"},
    {22, "Dead Cacodemon"},
    {23, "Unknown-Inv 0x17"},
    {24, "Bloody Goo"},
    {25, "Dead on a Pole"},
    {26, "Dying on Pole"},
    {27, "Skull on a Stick"},
    {28, "Skulls on a Stick"},
    {29, "Skulls on Fire"},
    {30, "Tall Column"},
    {31, "Short Column"},
    {32, "Tall Red Column"},
    {33, "Short Red Column"},
    {34, "Short Light Post"},
    {35, "Candelabra"},
    {36, "Short Column w/Flame"},
    {37, "Short Red Column w/Skull"},
    {41, "Eye floating over candle"},
    {42, "Flaming Skull Shelf"},
    {43, "Small Tree"},
    {44, "Blue Candelabra"},
    {45, "Yellow Candelabra"},
    {46, "Red Candelabra"},
    {47, "Treetop?"},
    {48, "Column"},
    {49, "Dying Legless Prisoner"},
    {50, "Hanging Bareback Prisoner"},
    {51, "One Legged Corpse"},
    {52, "Hanging Headless Corpse"},
    {53, "Hanging Torsoless Corpse"},
    {54, "Big Tree"},
    {55, "Blue Flame"},
    {56, "Yellow Flame"},
    {57, "Red Flame"},
    {59, "Hanging Bareback Prisoner"},
    {60, "Hanging Headless Corpse-2"},
    {61, "High One Legged Corpse"},
    {62, "Hanging Torsoless Corpse"},
    {63, "Dying Legless Prisoner-2"},
    {2028, "Light Post"},
    {2035, "Barrel"},
};

const char* const kElementNames[] = {
    "Mains?",  "Things", "Lines", "Sides",   "Vertexes", "Segs",
    "S_Sects", "Nodes",  "Sects", "Rejects", "Blkmaps",
};

const char kNotInList[] = "Not in list******";

} // namespace

template <typename Group>
void ThingCatalogue::add_group(int row, const Group& entries, int16_t style)
{
    START_END& range = categories_[row - kCategoryEnemy];
    range.start = static_cast<int16_t>(itemcnt_);
    for (const Entry& e : entries) add_item(e.item, e.name, style);
    range.end = static_cast<int16_t>(itemcnt_);
    range.cnt = static_cast<int16_t>(range.end - range.start);
}

const ITEMID* ThingCatalogue::find(int16_t x) const
{
    for (int i = 0; i < itemcnt_; ++i)
        if (id_[i].item == x) return &id_[i];
    return nullptr;
}

void ThingCatalogue::items_set()
{
    *this = ThingCatalogue{};
    add_group(kCategoryEnemy, kEnemies, STYLE_ENEMY);
    add_group(kCategoryWeapon, kWeapons, STYLE_WEAPON);
    add_group(kCategorySpecial, kSpecials, STYLE_SPECIAL);
    add_group(kCategoryMisc, kMisc, STYLE_MISC);
}

void ThingCatalogue::add_item(int16_t x, const char* str, int16_t sty)
{
    if (itemcnt_ >= kCatalogueCapacity) return;
    ITEMID& entry = id_[itemcnt_++];
    entry.item = x;
    std::strncpy(entry.name, str, sizeof entry.name - 1);
    entry.name[sizeof entry.name - 1] = '\0';
    entry.style = sty;
}

START_END ThingCatalogue::category(int row) const
{
    if (row < kCategoryEnemy || row > kCategoryMisc) return {};
    return categories_[row - kCategoryEnemy];
}

int16_t ThingCatalogue::itemstyle(int16_t x) const
{
    const ITEMID* entry = find(x);
    return entry ? entry->style : NO_VALUE;
}

const char* ThingCatalogue::itemstr(int16_t x) const
{
    const ITEMID* entry = find(x);
    return entry ? entry->name : kNotInList;
}

const ThingCatalogue& known_things()
{
    static const ThingCatalogue catalogue = [] {
        ThingCatalogue c;
        c.items_set();
        return c;
    }();
    return catalogue;
}

int16_t itemstyle(int16_t x)
{
    return known_things().itemstyle(x);
}

const char* itemstr(int16_t x)
{
    return known_things().itemstr(x);
}

const char* elemstr(int code)
{
    if (code < 0 || code > 10) return "";
    return kElementNames[code];
}

} // namespace cat
