#include "checks/tables.h"

#include <algorithm>
#include <array>
#include <iterator>

namespace checks {

namespace {

// The linedef specials the Doom II engine acts on (Doom's are among them),
// by how they are set off.
constexpr int kWalkOver[] = {2,  3,  4,   5,   6,   8,   10,  12,  13,  16,  17,  19,  22,  25,
                             30, 35, 36,  37,  38,  39,  40,  44,  52,  53,  54,  56,  57,  58,
                             59, 100, 104, 108, 109, 110, 119, 121, 124, 125, 130, 141,
                             72, 73, 74,  75,  76,  77,  79,  80,  81,  82,  83,  84,  86,  87,
                             88, 89, 90,  91,  92,  93,  94,  95,  96,  97,  98,  105, 106, 107,
                             120, 126, 128, 129};
constexpr int kShot[] = {24, 46, 47};
constexpr int kManualDoors[] = {1, 26, 27, 28, 31, 32, 33, 34, 117, 118};
constexpr int kSwitches[] = {7,   9,   11,  14,  15,  18,  20,  21,  23,  29,  41,  49,  50,
                             51,  55,  71,  101, 102, 103, 111, 112, 113, 122, 127, 131, 133,
                             135, 137, 140, 42,  43,  45,  60,  61,  62,  63,  64,  65,  66,
                             67,  68,  69,  70,  99,  114, 115, 116, 123, 132, 134, 136, 138, 139};
constexpr int kScroll = 48;
// Specials that never look at their tag.
constexpr int kUntagged[] = {11, 51, 52, 124, kScroll};

template <size_t N>
bool in(const int (&list)[N], int value)
{
    return std::find(std::begin(list), std::end(list), value) != std::end(list);
}

struct Radius {
    int type, radius;
};

// Players and monsters: the things that move, and are held where they
// overlap a wall.  A decoration that does is placed so; it never moves.
constexpr Radius kRadii[] = {
    {1, 16},    {2, 16},    {3, 16},    {4, 16},                                  // players
    {3004, 20}, {9, 20},    {3001, 20}, {3002, 30}, {58, 30},  {3006, 16}, {3005, 31},
    {3003, 24}, {16, 40},   {7, 128},   {65, 20},   {69, 24},  {68, 64},   {71, 31},
    {66, 20},   {67, 48},   {64, 20},   {84, 20},   {72, 16},                     // monsters
};

} // namespace

bool known_line_special(int special)
{
    return special == 0 || in(kWalkOver, special) || in(kShot, special) ||
           in(kManualDoors, special) || in(kSwitches, special) || special == kScroll;
}

bool known_sector_type(int type)
{
    return type >= 0 && type <= 17 && type != 15;
}

bool special_uses_tag(int special)
{
    return special != 0 && known_line_special(special) && !in(kManualDoors, special) &&
           !in(kUntagged, special);
}

bool is_teleporter(int special)
{
    return special == 39 || special == 97 || special == 125 || special == 126;
}

Key door_key(int special)
{
    switch (special) {
    case 26: case 32: case 99: case 133: return Key::Blue;
    case 27: case 34: case 136: case 137: return Key::Yellow;
    case 28: case 33: case 134: case 135: return Key::Red;
    default: return Key::None;
    }
}

bool gives_key(int type, Key key)
{
    switch (key) {
    case Key::Blue: return type == 5 || type == 40;
    case Key::Yellow: return type == 6 || type == 39;
    case Key::Red: return type == 13 || type == 38;
    case Key::None: return false;
    }
    return false;
}

const char* key_name(Key key)
{
    switch (key) {
    case Key::Blue: return "blue";
    case Key::Yellow: return "yellow";
    case Key::Red: return "red";
    case Key::None: break;
    }
    return "no";
}

int moving_radius(int type)
{
    for (const Radius& r : kRadii)
        if (r.type == type) return r.radius;
    return 0;
}

} // namespace checks
