/*
 * Answers what the checks ask about specials, sector types and thing types by number. Names,
 * triggers and kinds of special come from the catalogue, while the untagged, teleporter, door key
 * and key thing numbers are listed here. The functions keep no state, and a number that is not
 * known gives false or no key.
 */
#include "checks/tables.h"

#include <algorithm>
#include <array>
#include <iterator>

#include "catalogue/specials.h"

namespace checks {

namespace {

constexpr int kScroll = 48;
// Specials that never look at their tag.
constexpr int kUntagged[] = {11, 51, 52, 124, kScroll};

template <size_t N>
bool in(const int (&list)[N], int value)
{
    return std::find(std::begin(list), std::end(list), value) != std::end(list);
}

// The doors worked from their own side (D1, DR) open the sector behind
// them and never look at a tag.
bool manual_door(int special)
{
    // The catalogue gives null for a number it does not have, so the pointer is tested before the
    // trigger is read.
    const cat::LineSpecial* s = cat::line_special(special);
    return s && s->trigger[0] == 'D';
}

} // namespace

// Zero means no special and passes without a lookup.
bool known_line_special(int special)
{
    return special == 0 || cat::line_special(special) != nullptr;
}

bool known_sector_type(int type)
{
    return cat::sector_type(type) != nullptr;
}

// False for 0, for an unknown number, for a door worked from its side and for the listed
// exceptions such as 48, so a tag of 0 on these draws no warning.
bool special_uses_tag(int special)
{
    return special != 0 && known_line_special(special) && !manual_door(special) &&
           !in(kUntagged, special);
}

bool manual_door_special(int special)
{
    return manual_door(special);
}

bool is_exit(int special)
{
    const cat::LineSpecial* s = cat::line_special(special);
    return s && s->kind == cat::SpecialKind::Exits;
}

bool ends_map_when_killed(int type)
{
    return type == 88; // the boss brain
}

bool is_teleporter(int special)
{
    return special == 39 || special == 97 || special == 125 || special == 126;
}

// None covers both doors without a lock and specials that are no door.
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

// Either of two thing types will do for a colour.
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
