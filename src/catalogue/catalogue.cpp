// The known thing types.  The map view's "Change item to:" menus list them by
// category in this order, so the groups and their entries keep their places.
#include "catalogue/catalogue.h"

#include <cstdio>
#include <cstring>

#include "wad/wad.h"

namespace cat {

namespace {

// Builds lists of thing types, each with a number, a name and a drawing style, and answers lookups
// by number. items_set() clears a catalogue and appends four groups in turn through add_group(),
// which records where each group lies in the one shared array; find() then serves the style and
// name lookups. known_things() builds one catalogue for each choice of game on first use and
// shares it from then on, and the things_of() overloads pick among these from the map's numbering,
// the IWAD and the wish for classic names.
struct Entry {
    int16_t item;
    const char* name;
};

// Ten entries, which take indices 0 to 9 of every catalogue because this group is added first. An
// entry put in here shifts the start of all the later groups, which add_group() works out anew.
constexpr Entry kEnemies[] = {
    {7, "Spider Demon"}, {9, "Former Sargent"},   {16, "Cyborg Baron"},    {58, "Spectre"},
    {3001, "Imp"},       {3002, "Pink Demon"},    {3003, "Baron of Hell"}, {3004, "Former Human"},
    {3005, "Cacodemon"}, {3006, "Flaming Skull"},
};

constexpr Entry kWeapons[] = {
    {2001, "Shotgun"},    {2002, "Chain Gun"}, {2003, "Rocket Launcher"},
    {2004, "Plasma Gun"}, {2005, "Chainsaw"},  {2006, "BFG 9000"},
};

// Keys, ammunition, health, armour and powers share this one group, and so one style.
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

// The number is what identifies an entry, not the name: 50 and 59 share a name, as do 53 and 62.
// Types 14 and 23 are renamed in the classic catalogue, so taking either out of here would leave
// name_classically() nothing to change for it.
constexpr Entry kMisc[] = {
    {1, "Player 1 Start"},
    {2, "Player 2 Start"},
    {3, "Player 3 Start"},
    {4, "Player 4 Start"},
    {10, "Fried Guy"},
    {11, "DEATHMATCH Start"},
    {12, "Fried Guy-2"},
    {14, "Teleport Destination"},
    {15, "Dead Marine"},
    {18, "Dead Former Human"},
    {19, "Dead Former Sargent"},
    {20, "Dead Imp"},
    {21, "Dead Pink Demon"},
    {22, "Dead Cacodemon"},
    {23, "Dead Lost Soul"},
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

// Doom II's thing types, each added after its group's Doom entries.
constexpr Entry kDoom2Enemies[] = {
    {64, "Arch-Vile"},      {65, "Former Commando"}, {66, "Revenant"},       {67, "Mancubus"},
    {68, "Arachnotron"},    {69, "Hell Knight"},     {71, "Pain Elemental"}, {72, "Commander Keen"},
    {84, "Wolfenstein SS"}, {88, "Boss Brain"},
};

constexpr Entry kDoom2Weapons[] = {
    {82, "Super Shotgun"},
};

constexpr Entry kDoom2Specials[] = {
    {83, "Megasphere"},
};

constexpr Entry kDoom2Misc[] = {
    {70, "Burning Barrel"},
    {73, "Hanging Victim, Guts Removed"},
    {74, "Hanging Victim, No Guts/Brain"},
    {75, "Hanging Torso, Looking Down"},
    {76, "Hanging Torso, Open Skull"},
    {77, "Hanging Torso, Looking Up"},
    {78, "Hanging Torso, No Brain"},
    {79, "Pool of Blood and Bones"},
    {80, "Pool of Blood"},
    {81, "Pool of Brains"},
    {85, "Tall Techno Lamp"},
    {86, "Short Techno Lamp"},
    // The boss brain's spawner and the spots its cubes fly to: markers, not
    // monsters, so they are drawn like the other markers.
    {87, "Spawn Spot"},
    {89, "Boss Shooter"},
    // Not a thing of the game: map editors leave their 3D view's camera in
    // the map (Freedoom's MAP13 and MAP24 hold one); the game ignores it.
    {32000, "Map Editor Camera"},
};

// The position is the code that elemstr() is given: 0 is "Mains?", 8 is "Sects" and 10 is
// "Blkmaps". A name added or moved here must keep that match, and the upper limit in elemstr()
// must follow the length.
const char* const kElementNames[] = {
    "Mains?",  "Things", "Lines", "Sides",   "Vertexes", "Segs",
    "S_Sects", "Nodes",  "Sects", "Rejects", "Blkmaps",
};

const char kNotInList[] = "Not in list******";

} // namespace

// A template because the groups are arrays of different lengths, and taking them by reference
// keeps the length for the loops. The row is not checked here, so it must be one of the category
// constants from kCategoryEnemy to kCategoryMisc.
template <typename Group, typename More>
void ThingCatalogue::add_group(int row, const Group& entries, const More& more, bool with_more,
                               int16_t style)
{
    START_END& range = categories_[row - kCategoryEnemy];
    // Groups lie one after another, so the current count is where this one starts. After the ten
    // Doom enemies the weapons start at 10; with the ten of Doom II as well they start at 20.
    range.start = static_cast<int16_t>(itemcnt_);
    for (const Entry& e : entries) add_item(e.item, e.name, style);
    if (with_more)
        for (const Entry& e : more) add_item(e.item, e.name, style);
    // The end is one past the last entry: the six Doom weapons give start 10, end 16 and count 6.
    // It is read from the item count and not from the table lengths, so entries that add_item()
    // dropped for lack of room are not counted.
    range.end = static_cast<int16_t>(itemcnt_);
    range.cnt = static_cast<int16_t>(range.end - range.start);
}

// A linear search in which the first entry with the number wins. The pointer leads into this
// catalogue's own array, so it must not be used after items_set() or once the catalogue is gone.
const CatalogueEntry* ThingCatalogue::find(int16_t x) const
{
    for (int i = 0; i < itemcnt_; ++i)
        if (id_[i].item == x) return &id_[i];
    return nullptr;
}

// Starts from an empty catalogue, so it can be called again with another choice without leaving
// old entries behind. The order of the add_group() calls fixes the order of the ranges in the
// array.
void ThingCatalogue::items_set(Things which)
{
    *this = ThingCatalogue{};
    const bool doom2 = which == Things::Doom2;
    add_group(kCategoryEnemy, kEnemies, kDoom2Enemies, doom2, STYLE_ENEMY);
    add_group(kCategoryWeapon, kWeapons, kDoom2Weapons, doom2, STYLE_WEAPON);
    add_group(kCategorySpecial, kSpecials, kDoom2Specials, doom2, STYLE_SPECIAL);
    add_group(kCategoryMisc, kMisc, kDoom2Misc, doom2, STYLE_MISC);
    // Has to come after the groups are added, since it renames entries that are already in the
    // array.
    if (which == Things::ClassicDoom) name_classically();
}

// Changes only the text; number, style and place stay, so the ranges remain right. Type 23, for
// one, goes from "Dead Lost Soul" to "Unknown-Inv 0x17", its own number in hexadecimal.
void ThingCatalogue::name_classically()
{
    struct ClassicName {
        int16_t item;
        const char* name;
    };
    // The classic program's table knew these two types by number alone.
    constexpr ClassicName kClassicNames[] = {{14, "Unknown-Inv: 0x0e"}, {23, "Unknown-Inv 0x17"}};
    for (const ClassicName& c : kClassicNames)
        for (int i = 0; i < itemcnt_; ++i)
            if (id_[i].item == c.item) std::snprintf(id_[i].name, sizeof id_[i].name, "%s", c.name);
}

void ThingCatalogue::add_item(int16_t x, const char* str, int16_t sty)
{
    // A full catalogue drops further entries silently, and lookups then treat those types as
    // unknown.
    if (itemcnt_ >= kCatalogueCapacity) return;
    CatalogueEntry& entry = id_[itemcnt_++];
    entry.item = x;
    // One byte is held back for the terminator, so a name that is too long is cut short. The
    // memset below fills the rest with zeros, which both ends the string and leaves no stray bytes
    // after it.
    const size_t n = strnlen(str, sizeof entry.name - 1);
    std::memcpy(entry.name, str, n);
    std::memset(entry.name + n, 0, sizeof entry.name - n);
    entry.style = sty;
}

START_END ThingCatalogue::category(int row) const
{
    // The row is tested before it is used as an index; one outside the categories gets a
    // value-initialised range.
    if (row < kCategoryEnemy || row > kCategoryMisc) return {};
    return categories_[row - kCategoryEnemy];
}

int16_t ThingCatalogue::itemstyle(int16_t x) const
{
    const CatalogueEntry* entry = find(x);
    return entry ? entry->style : STYLE_NONE;
}

// Never returns null: an unknown number gives the fixed text, so the result can be printed
// directly. A known name points into the catalogue and lives as long as it does.
const char* ThingCatalogue::itemstr(int16_t x) const
{
    const CatalogueEntry* entry = find(x);
    return entry ? entry->name : kNotInList;
}

// The first call builds all three catalogues, whichever is asked for; the language makes that
// initialisation happen once even with several threads. Each choice gives the same object every
// time, and things_of() depends on that when it compares addresses.
const ThingCatalogue& known_things(Things which)
{
    static const auto build = [](Things w) {
        ThingCatalogue c;
        c.items_set(w);
        return c;
    };
    static const ThingCatalogue doom = build(Things::Doom);
    static const ThingCatalogue doom2 = build(Things::Doom2);
    static const ThingCatalogue classic = build(Things::ClassicDoom);
    if (which == Things::ClassicDoom) return classic;
    return which == Things::Doom2 ? doom2 : doom;
}

const ThingCatalogue& things_of(const wad::MapId& id)
{
    return known_things(id.by_map() ? Things::Doom2 : Things::Doom);
}

// The IWAD decides when it holds maps, even against the form of the map's own id: with an IWAD
// numbered ByMap, a map named by episode still gets the Doom II list. With no IWAD, or one without
// maps, the id alone decides.
const ThingCatalogue& things_of(const wad::MapId& id, const wad::Wad* iwad)
{
    if (!iwad || iwad->maps().empty()) return things_of(id);
    return known_things(iwad->numbering() == wad::Numbering::ByMap ? Things::Doom2 : Things::Doom);
}

const ThingCatalogue& things_of(const wad::MapId& id, const wad::Wad* iwad, bool engine_names)
{
    const ThingCatalogue& known = things_of(id, iwad);
    // Compares addresses, not contents, to see whether the Doom catalogue was chosen. Only that
    // one has a classic twin, so a Doom II choice is returned as it is even when engine names are
    // not wanted.
    if (engine_names || &known != &known_things(Things::Doom)) return known;
    return known_things(Things::ClassicDoom);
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
    // Guards both ends of the eleven names; any other code gives an empty string and not a null
    // pointer.
    if (code < 0 || code > 10) return "";
    return kElementNames[code];
}

} // namespace cat
