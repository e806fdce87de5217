#include "checks/tables.h"

#include <algorithm>
#include <array>
#include <iterator>

#include "catalogue/generalized.h"
#include "catalogue/specials.h"

namespace checks {

namespace {

constexpr int kScroll = 48;
// Specials that never look at their tag.
constexpr int kUntagged[] = {11, 51, 52, 124, kScroll};
// Boom's specials set off by a player that need no sector tag: the exits
// by gunshot and the teleporters to a tagged line.
constexpr int kBoomUntagged[] = {197, 198, 243, 244, 262, 263, 264, 265, 266, 267};
constexpr int kBoomTeleporters[] = {174, 195, 207, 208, 209, 210, 268, 269};

template <size_t N>
bool in(const int (&list)[N], int value)
{
    return std::find(std::begin(list), std::end(list), value) != std::end(list);
}

// The doors worked from their own side (D1, DR) open the sector behind
// them and never look at a tag.
bool manual_door(int special)
{
    const cat::LineSpecial* s = cat::line_special(special);
    return s && s->trigger[0] == 'D';
}

} // namespace

const char* engines_named(Target target)
{
    static const char* const names[] = {"Doom or Doom II", "Boom", "MBF", "MBF21"};
    return names[static_cast<int>(target)];
}

bool known_line_special(int special, Target target)
{
    return cat::special_known(special, target);
}

bool known_sector_type(int type, Target target)
{
    return cat::sector_type_known(type, target);
}

bool manual_door_special(int special)
{
    return manual_door(special);
}

bool is_exit(int special, Target target)
{
    const cat::LineSpecial* s = cat::line_special(special, target);
    return s && s->kind == cat::SpecialKind::Exits;
}

bool ends_map_when_killed(int type)
{
    return type == 88; // the boss brain
}

bool special_uses_tag(int special, Target target)
{
    if (special == 0 || !known_line_special(special, target)) return false;
    if (cat::is_generalized(special)) return !cat::generalized_manual(special);
    if (cat::line_special(special)) return !manual_door(special) && !in(kUntagged, special);
    const cat::LineSpecial* s = cat::line_special(special, target);
    return *s->trigger && !in(kBoomUntagged, special);
}

bool is_teleporter(int special, Target target)
{
    if (special == 39 || special == 97 || special == 125 || special == 126) return true;
    return cat::has_boom(target) && in(kBoomTeleporters, special);
}

Key door_key(int special)
{
    switch (special) {
    case 26:
    case 32:
    case 99:
    case 133: return Key::Blue;
    case 27:
    case 34:
    case 136:
    case 137: return Key::Yellow;
    case 28:
    case 33:
    case 134:
    case 135: return Key::Red;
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

} // namespace checks
